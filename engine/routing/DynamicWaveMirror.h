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
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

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

/// A field of Object and its copy in Array, with the occasions W of the copy.
template <Ways W, class Object, class ObjectValue, class Array, class ArrayValue> struct Field {
    using ArrayType = Array;
    static constexpr Ways WAYS = W;
    ObjectValue Object::*object;
    ArrayValue Array::*array;
    const char* name;
};

template <Ways W, class Object, class ObjectValue, class Array, class ArrayValue>
constexpr Field<W, Object, ObjectValue, Array, ArrayValue> Pair(ObjectValue Object::*object,
                                                                ArrayValue Array::*array, const char* name) {
    return {object, array, name};
}

using NodeFlow = DynamicWave::NodeFlow;
using NodeState = DynamicWave::NodeState;
using ConduitState = DynamicWave::ConduitState;

// clang-format off
/// A node and its two array entries.
inline constexpr std::tuple NODE{
    Pair<AT_INIT>(&Node::invertElev, &NodeFlow::invertElev, "invertElev"),
    Pair<AT_INIT>(&Node::isOutfall, &NodeFlow::isOutfall, "isOutfall"),
    Pair<AT_INIT>(&Node::isStorage, &NodeFlow::isStorage, "isStorage"),
    Pair<AT_INIT>(&Node::canPond, &NodeFlow::canPond, "canPond"),
    Pair<AT_INIT>(&Node::degree, &NodeFlow::degree, "degree"),
    Pair<AT_INIT>(&Node::fullDepth, &NodeState::fullDepth, "fullDepth"),
    Pair<AT_INIT>(&Node::fullVolume, &NodeState::fullVolume, "fullVolume"),
    Pair<AT_INIT>(&Node::surDepth, &NodeState::surDepth, "surDepth"),
    Pair<AT_INIT | AT_WRITE_BACK>(&Node::oldSurfArea, &NodeState::oldSurfArea, "oldSurfArea"),
    Pair<AT_GATHER | AT_PUSH>(&Node::newDepth, &NodeFlow::newDepth, "newDepth"),
    Pair<AT_GATHER | AT_PUSH | BOOKED_AT_OUTFALLS>(&Node::newVolume, &NodeState::newVolume, "newVolume"),
    Pair<AT_GATHER>(&Node::oldDepth, &NodeState::oldDepth, "oldDepth"),
    Pair<AT_GATHER>(&Node::oldVolume, &NodeState::oldVolume, "oldVolume"),
    Pair<AT_GATHER>(&Node::oldNetInflow, &NodeState::oldNetInflow, "oldNetInflow"),
    Pair<AT_GATHER>(&Node::newLatFlow, &NodeState::newLatFlow, "newLatFlow"),
    Pair<AT_GATHER | AT_WRITE_BACK | STEP_REWRITES | BOOKED_AT_OUTFALLS>(&Node::overflow, &NodeState::overflow, "overflow"),
    Pair<AT_PUSH | STEP_REWRITES | BOOKED_AT_OUTFALLS>(&Node::inflow, &NodeFlow::inflow, "inflow"),
    Pair<AT_PUSH | STEP_REWRITES>(&Node::outflow, &NodeFlow::outflow, "outflow"),
    Pair<AT_PUSH>(&Node::newSurfArea, &NodeFlow::newSurfArea, "newSurfArea"),
    Pair<AT_WRITE_BACK>(&Node::converged, &NodeFlow::converged, "converged"),
    Pair<AT_WRITE_BACK>(&Node::sumdqdh, &NodeFlow::sumdqdh, "sumdqdh"),
    Pair<AT_WRITE_BACK>(&Node::dYdT, &NodeState::dYdT, "dYdT"),
    Pair<AT_WRITE_BACK>(&Node::overflowVolume, &NodeState::overflowVolume, "overflowVolume"),
};

/// A true conduit and its array entry. The conduit's q2 is its q1 at the end of a step: the dynamic wave
/// keeps one flow per barrel.
inline constexpr std::tuple CONDUIT{
    Pair<AT_INIT>(&Conduit::offset1, &ConduitState::offset1, "offset1"),
    Pair<AT_INIT>(&Conduit::offset2, &ConduitState::offset2, "offset2"),
    Pair<AT_INIT>(&Conduit::barrels, &ConduitState::barrels, "barrels"),
    Pair<AT_INIT>(&Conduit::modLength, &ConduitState::modLength, "modLength"),
    Pair<AT_INIT>(&Conduit::roughFactor, &ConduitState::roughFactor, "roughFactor"),
    Pair<AT_INIT>(&Conduit::roughnessApproach, &ConduitState::prandtlColebrook, "roughnessApproach"),
    Pair<AT_INIT>(&Conduit::beta, &ConduitState::beta, "beta"),
    Pair<AT_INIT>(&Conduit::qFull, &ConduitState::qFull, "qFull"),
    Pair<AT_INIT>(&Conduit::qLimit, &ConduitState::qLimit, "qLimit"),
    Pair<AT_INIT>(&Conduit::hasLosses, &ConduitState::hasLosses, "hasLosses"),
    Pair<AT_STEP_START>(&Conduit::oldFlow, &ConduitState::oldFlow, "oldFlow"),
    Pair<AT_INIT | AT_WRITE_BACK>(&Conduit::newFlow, &ConduitState::newFlow, "newFlow"),
    Pair<AT_INIT | AT_WRITE_BACK>(&Conduit::q1, &ConduitState::q1, "q1"),
    Pair<AT_WRITE_BACK>(&Conduit::q2, &ConduitState::q1, "q2"),
    Pair<AT_INIT | AT_WRITE_BACK>(&Conduit::a1, &ConduitState::a1, "a1"),
    Pair<AT_WRITE_BACK>(&Conduit::a2, &ConduitState::a2, "a2"),
    Pair<AT_INIT | AT_WRITE_BACK>(&Conduit::dqdh, &ConduitState::dqdh, "dqdh"),
    Pair<AT_INIT | AT_WRITE_BACK>(&Conduit::flowClass, &ConduitState::flowClass, "flowClass"),
    Pair<AT_INIT | AT_WRITE_BACK>(&Conduit::froude, &ConduitState::froude, "froude"),
    Pair<AT_WRITE_BACK>(&Conduit::bypassed, &ConduitState::bypassed, "bypassed"),
    Pair<AT_WRITE_BACK>(&Conduit::surfArea1, &ConduitState::surfArea1, "surfArea1"),
    Pair<AT_WRITE_BACK>(&Conduit::surfArea2, &ConduitState::surfArea2, "surfArea2"),
    Pair<AT_INIT | AT_WRITE_BACK>(&Conduit::newDepth, &ConduitState::newDepth, "newDepth"),
    Pair<AT_INIT | AT_WRITE_BACK>(&Conduit::newVolume, &ConduitState::newVolume, "newVolume"),
    Pair<AT_INIT | AT_WRITE_BACK>(&Conduit::y1, &ConduitState::y1, "y1"),
    Pair<AT_INIT | AT_WRITE_BACK>(&Conduit::y2, &ConduitState::y2, "y2"),
    Pair<AT_WRITE_BACK>(&Conduit::capacityLimited, &ConduitState::capacityLimited, "capacityLimited"),
};

/// The cross section of a true conduit and the conduit's array entry.
inline constexpr std::tuple SECTION{
    Pair<AT_INIT>(&Xsect::yFull, &ConduitState::yFull, "yFull"),
    Pair<AT_INIT>(&Xsect::aFull, &ConduitState::aFull, "aFull"),
    Pair<AT_INIT>(&Xsect::isOpen, &ConduitState::isOpen, "isOpen"),
    Pair<AT_INIT>(&Xsect::rFull, &ConduitState::rFull, "rFull"),
    Pair<AT_INIT>(&Xsect::wMax, &ConduitState::wMax, "wMax"),
};
// clang-format on

/// Calls visit with every entry of table that has one of the occasions in Selected and none in Excluded.
template <Ways Selected, Ways Excluded = 0, class Table, class Visit>
[[gnu::always_inline]] inline void ForEach(const Table& table, Visit&& visit) {
    std::apply(
        [&](const auto&... field) {
            const auto one = [&](const auto& f) {
                constexpr Ways ways = std::remove_cvref_t<decltype(f)>::WAYS;
                if constexpr ((ways & Selected) != 0 && (ways & Excluded) == 0) {
                    visit(f);
                }
            };
            (one(field), ...);
        },
        table);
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

/// The one of arrays that holds the copies of field.
template <class F, class... Arrays> [[gnu::always_inline]] inline auto& ArrayOf(const F&, Arrays&... arrays) {
    return Pick<typename F::ArrayType>(arrays...);
}

/// Copies the selected fields of object into the arrays.
template <Ways Selected, class Table, class Object, class... Arrays>
[[gnu::always_inline]] inline void ToArrays(const Table& table, const Object& object, Arrays&... arrays) {
    ForEach<Selected>(table, [&](const auto& f) {
        auto& copy = ArrayOf(f, arrays...).*(f.array);
        copy = static_cast<std::remove_reference_t<decltype(copy)>>(object.*(f.object));
    });
}

/// Copies the selected fields of the arrays into object.
template <Ways Selected, class Table, class Object, class... Arrays>
[[gnu::always_inline]] inline void ToObject(const Table& table, Object& object, const Arrays&... arrays) {
    ForEach<Selected>(table, [&](const auto& f) {
        auto& field = object.*(f.object);
        field = static_cast<std::remove_reference_t<decltype(field)>>(ArrayOf(f, arrays...).*(f.array));
    });
}

/// Hints the cache to fetch the selected fields of object, which a pass is about to read.
template <Ways Selected, class Table, class Object>
[[gnu::always_inline]] inline void PrefetchToRead(const Table& table, const Object& object) {
    ForEach<Selected>(table, [&](const auto& f) { PrefetchFields(object.*(f.object)); });
}

/// Hints the cache to fetch the selected fields of object, which a pass is about to write.
template <Ways Selected, class Table, class Object>
[[gnu::always_inline]] inline void PrefetchToWrite(const Table& table, Object& object) {
    ForEach<Selected>(table, [&](const auto& f) { PrefetchFieldsToWrite(object.*(f.object)); });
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
    ForEach<Selected, Excluded>(table, [&](const auto& f) {
        const auto& copy = ArrayOf(f, arrays...).*(f.array);
        using Copy = std::remove_cvref_t<decltype(copy)>;
        if (differs == nullptr && !SameBits(static_cast<Copy>(object.*(f.object)), copy)) {
            differs = f.name;
        }
    });
    return differs;
}

} // namespace Orvo::Fluvio::Simulation::Mirror
