#pragma once
// Which fields of the element objects the dynamic wave's compact arrays mirror, and when each copy is made,
// listed once. An entry pairs a field of an element with its copy in one of the arrays; small templates walk
// the lists, and since every list is a constant and every selection is decided at compile time, each walk
// unrolls into the plain copies it stands for.

#include "network/Conduit.h"
#include "network/ElementPrefetch.h"
#include "network/Node.h"
#include "routing/DynamicWave.h"
#include "xsect/Xsect.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Orvo::Fluvio::Simulation::Mirror {

/// When a mirrored field is copied; an entry may name several occasions.
using Ways = uint8_t;
inline constexpr Ways AT_INIT = 1;        ///< object to array when the arrays are built for a run
inline constexpr Ways AT_GATHER = 2;      ///< object to array at the start of every step
inline constexpr Ways AT_STEP_START = 4;  ///< object to array by the first trial, when an element was written
inline constexpr Ways AT_PUSH = 8;        ///< array to object before an element's own operation reads it
inline constexpr Ways AT_WRITE_BACK = 16; ///< array to object at the end of every step
/// The routing step rewrites the object field before its trials, so it agrees with the array only between
/// the steps.
inline constexpr Ways STEP_REWRITES = 32;
/// The booking of an outfall's system outflow at the end of the step rewrites the field on the outfall.
inline constexpr Ways BOOKED_AT_OUTFALLS = 64;
/// Every field that the write-back leaves equal on both sides.
inline constexpr Ways LEFT_EQUAL = AT_PUSH | AT_WRITE_BACK;

/// The class and the value type of a pointer to a data member.
template <class P> struct MemberOf;
template <class C, class T> struct MemberOf<T C::*> {
    using Class = C;
    using Value = T;
};

/// A field of an element and its copy in an array, with the occasions W of the copy. Both are named by
/// constant member pointers, so that every access compiles to a plain field access. A walk copies in the
/// order of its list, so fields that lie side by side on both sides are listed side by side and move
/// together.
template <Ways W, auto ObjectField, auto ArrayField> struct Field {
    using ArrayType = typename MemberOf<decltype(ArrayField)>::Class;
    static constexpr Ways WAYS = W;
    static constexpr auto OBJECT = ObjectField;
    static constexpr auto ARRAY = ArrayField;
    const char* name;
};

using NodeFlow = DynamicWave::NodeFlow;
using NodeState = DynamicWave::NodeState;
using ConduitState = DynamicWave::ConduitState;

// clang-format off
/// A node and its two array entries.
inline constexpr std::tuple NODE{
    Field<AT_INIT, &Node::invertElev, &NodeFlow::invertElev>{"invertElev"},
    Field<AT_INIT, &Node::isOutfall, &NodeFlow::isOutfall>{"isOutfall"},
    Field<AT_INIT, &Node::isStorage, &NodeFlow::isStorage>{"isStorage"},
    Field<AT_INIT, &Node::canPond, &NodeFlow::canPond>{"canPond"},
    Field<AT_INIT, &Node::degree, &NodeFlow::degree>{"degree"},
    Field<AT_INIT, &Node::fullDepth, &NodeState::fullDepth>{"fullDepth"},
    Field<AT_INIT, &Node::fullVolume, &NodeState::fullVolume>{"fullVolume"},
    Field<AT_INIT, &Node::surDepth, &NodeState::surDepth>{"surDepth"},
    Field<AT_GATHER | AT_PUSH, &Node::newDepth, &NodeFlow::newDepth>{"newDepth"},
    Field<AT_GATHER, &Node::oldDepth, &NodeState::oldDepth>{"oldDepth"},
    Field<AT_GATHER, &Node::oldVolume, &NodeState::oldVolume>{"oldVolume"},
    Field<AT_PUSH | STEP_REWRITES | BOOKED_AT_OUTFALLS, &Node::inflow, &NodeFlow::inflow>{"inflow"},
    Field<AT_PUSH | STEP_REWRITES, &Node::outflow, &NodeFlow::outflow>{"outflow"},
    Field<AT_PUSH, &Node::newSurfArea, &NodeFlow::newSurfArea>{"newSurfArea"},
    Field<AT_GATHER | AT_PUSH | BOOKED_AT_OUTFALLS, &Node::newVolume, &NodeState::newVolume>{"newVolume"},
    Field<AT_GATHER, &Node::oldNetInflow, &NodeState::oldNetInflow>{"oldNetInflow"},
    Field<AT_GATHER, &Node::newLatFlow, &NodeState::newLatFlow>{"newLatFlow"},
    Field<AT_WRITE_BACK, &Node::converged, &NodeFlow::converged>{"converged"},
    Field<AT_WRITE_BACK, &Node::sumdqdh, &NodeFlow::sumdqdh>{"sumdqdh"},
    Field<AT_INIT | AT_WRITE_BACK, &Node::oldSurfArea, &NodeState::oldSurfArea>{"oldSurfArea"},
    Field<AT_WRITE_BACK, &Node::dYdT, &NodeState::dYdT>{"dYdT"},
    Field<AT_GATHER | AT_WRITE_BACK | STEP_REWRITES | BOOKED_AT_OUTFALLS,
          &Node::overflow, &NodeState::overflow>{"overflow"},
    Field<AT_WRITE_BACK, &Node::overflowVolume, &NodeState::overflowVolume>{"overflowVolume"},
};

/// A true conduit and its array entry. The conduit's q2 is its q1 at the end of a step: the dynamic wave
/// keeps one flow per barrel.
inline constexpr std::tuple CONDUIT{
    Field<AT_INIT, &Conduit::offset1, &ConduitState::offset1>{"offset1"},
    Field<AT_INIT, &Conduit::offset2, &ConduitState::offset2>{"offset2"},
    Field<AT_INIT, &Conduit::barrels, &ConduitState::barrels>{"barrels"},
    Field<AT_INIT, &Conduit::modLength, &ConduitState::modLength>{"modLength"},
    Field<AT_INIT, &Conduit::roughFactor, &ConduitState::roughFactor>{"roughFactor"},
    Field<AT_INIT, &Conduit::roughnessApproach, &ConduitState::prandtlColebrook>{"roughnessApproach"},
    Field<AT_INIT, &Conduit::beta, &ConduitState::beta>{"beta"},
    Field<AT_INIT, &Conduit::qFull, &ConduitState::qFull>{"qFull"},
    Field<AT_INIT, &Conduit::qLimit, &ConduitState::qLimit>{"qLimit"},
    Field<AT_INIT, &Conduit::hasLosses, &ConduitState::hasLosses>{"hasLosses"},
    Field<AT_STEP_START, &Conduit::oldFlow, &ConduitState::oldFlow>{"oldFlow"},
    Field<AT_INIT | AT_WRITE_BACK, &Conduit::newFlow, &ConduitState::newFlow>{"newFlow"},
    Field<AT_INIT | AT_WRITE_BACK, &Conduit::q1, &ConduitState::q1>{"q1"},
    Field<AT_WRITE_BACK, &Conduit::q2, &ConduitState::q1>{"q2"},
    Field<AT_INIT | AT_WRITE_BACK, &Conduit::a1, &ConduitState::a1>{"a1"},
    Field<AT_WRITE_BACK, &Conduit::a2, &ConduitState::a2>{"a2"},
    Field<AT_INIT | AT_WRITE_BACK, &Conduit::dqdh, &ConduitState::dqdh>{"dqdh"},
    Field<AT_INIT | AT_WRITE_BACK, &Conduit::flowClass, &ConduitState::flowClass>{"flowClass"},
    Field<AT_INIT | AT_WRITE_BACK, &Conduit::froude, &ConduitState::froude>{"froude"},
    Field<AT_WRITE_BACK, &Conduit::bypassed, &ConduitState::bypassed>{"bypassed"},
    Field<AT_WRITE_BACK, &Conduit::surfArea1, &ConduitState::surfArea1>{"surfArea1"},
    Field<AT_WRITE_BACK, &Conduit::surfArea2, &ConduitState::surfArea2>{"surfArea2"},
    Field<AT_INIT | AT_WRITE_BACK, &Conduit::newDepth, &ConduitState::newDepth>{"newDepth"},
    Field<AT_INIT | AT_WRITE_BACK, &Conduit::newVolume, &ConduitState::newVolume>{"newVolume"},
    Field<AT_INIT | AT_WRITE_BACK, &Conduit::y1, &ConduitState::y1>{"y1"},
    Field<AT_INIT | AT_WRITE_BACK, &Conduit::y2, &ConduitState::y2>{"y2"},
    Field<AT_WRITE_BACK, &Conduit::capacityLimited, &ConduitState::capacityLimited>{"capacityLimited"},
};

/// The cross section of a true conduit and the conduit's array entry.
inline constexpr std::tuple SECTION{
    Field<AT_INIT, &Xsect::yFull, &ConduitState::yFull>{"yFull"},
    Field<AT_INIT, &Xsect::aFull, &ConduitState::aFull>{"aFull"},
    Field<AT_INIT, &Xsect::isOpen, &ConduitState::isOpen>{"isOpen"},
    Field<AT_INIT, &Xsect::rFull, &ConduitState::rFull>{"rFull"},
    Field<AT_INIT, &Xsect::wMax, &ConduitState::wMax>{"wMax"},
};
// clang-format on

// Every step of a walk is forced inline: left out of line, a visit costs a call per field, and a cache hint
// alone in a function of its own is dropped with the call as if it had no effect.

/// Calls visit with f when f has one of the occasions in Selected and none in Excluded.
template <Ways Selected, Ways Excluded, class F, class Visit>
[[gnu::always_inline]] inline void VisitIf(const F& f, Visit& visit) {
    if constexpr ((F::WAYS & Selected) != 0 && (F::WAYS & Excluded) == 0) {
        visit(f);
    }
}

template <Ways Selected, Ways Excluded, class Table, class Visit, std::size_t... I>
[[gnu::always_inline]] inline void ForEachAt(const Table& table, Visit& visit, std::index_sequence<I...>) {
    (VisitIf<Selected, Excluded>(std::get<I>(table), visit), ...);
}

/// Calls visit with every entry of table that has one of the occasions in Selected and none in Excluded.
template <Ways Selected, Ways Excluded = 0, class Table, class Visit>
[[gnu::always_inline]] inline void ForEach(const Table& table, Visit&& visit) {
    ForEachAt<Selected, Excluded>(table, visit, std::make_index_sequence<std::tuple_size_v<Table>>{});
}

/// The one of arrays that holds the copies of the entries whose array is Array.
template <class Array, class First, class... Rest>
[[gnu::always_inline]] inline auto& Pick(First& first, Rest&... rest) {
    if constexpr (std::is_same_v<std::remove_const_t<First>, Array>) {
        return first;
    } else {
        return Pick<Array>(rest...);
    }
}

/// The element's side of field.
template <class F, class Object> [[gnu::always_inline]] inline auto& ObjectSide(const F&, Object& object) {
    return object.*(F::OBJECT);
}

/// The copy of field in the one of arrays that holds it.
template <class F, class... Arrays>
[[gnu::always_inline]] inline auto& ArraySide(const F&, Arrays&... arrays) {
    return Pick<typename F::ArrayType>(arrays...).*(F::ARRAY);
}

// An element and the solver's arrays never overlap; saying so lets the compiler move fields that lie side by
// side on both sides together.

/// Copies the selected fields of object into the arrays.
template <Ways Selected, class Table, class Object, class... Arrays>
[[gnu::always_inline]] inline void ToArrays(const Table& table, const Object& __restrict object,
                                            Arrays& __restrict... arrays) {
    ForEach<Selected>(
        table, [&](const auto& f) __attribute__((always_inline)) {
            auto& copy = ArraySide(f, arrays...);
            copy = static_cast<std::remove_reference_t<decltype(copy)>>(ObjectSide(f, object));
        });
}

/// Copies the selected fields of the arrays into object.
template <Ways Selected, class Table, class Object, class... Arrays>
[[gnu::always_inline]] inline void ToObject(const Table& table, Object& __restrict object,
                                            const Arrays& __restrict... arrays) {
    ForEach<Selected>(
        table, [&](const auto& f) __attribute__((always_inline)) {
            auto& field = ObjectSide(f, object);
            field = static_cast<std::remove_reference_t<decltype(field)>>(ArraySide(f, arrays...));
        });
}

/// Hints the cache to fetch the selected fields of object, which a pass is about to read.
template <Ways Selected, class Table, class Object>
[[gnu::always_inline]] inline void PrefetchToRead(const Table& table, const Object& object) {
    ForEach<Selected>(
        table, [&](const auto& f) __attribute__((always_inline)) { PrefetchFields(ObjectSide(f, object)); });
}

/// Hints the cache to fetch the selected fields of object, which a pass is about to write.
template <Ways Selected, class Table, class Object>
[[gnu::always_inline]] inline void PrefetchToWrite(const Table& table, Object& object) {
    ForEach<Selected>(
        table, [&](const auto& f)
                   __attribute__((always_inline)) { PrefetchFieldsToWrite(ObjectSide(f, object)); });
}

/// Whether two values are the same bit for bit, so that zeros of either sign and not-a-numbers count too.
template <class T> bool SameBits(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, double>) {
        return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
    } else {
        return a == b;
    }
}

/// The name of the first selected field in which object and the arrays differ; null when they agree.
template <Ways Selected, Ways Excluded, class Table, class Object, class... Arrays>
const char* FirstDifference(const Table& table, const Object& object, const Arrays&... arrays) {
    const char* differs = nullptr;
    ForEach<Selected, Excluded>(
        table, [&](const auto& f) __attribute__((always_inline)) {
            const auto& copy = ArraySide(f, arrays...);
            using Copy = std::remove_cvref_t<decltype(copy)>;
            if (differs == nullptr && !SameBits(static_cast<Copy>(ObjectSide(f, object)), copy)) {
                differs = f.name;
            }
        });
    return differs;
}

} // namespace Orvo::Fluvio::Simulation::Mirror
