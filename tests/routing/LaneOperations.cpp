// Compiled for four-lane vectors like the engine's lane files; it includes nothing but the lane type, so that
// no function it compiles is shared with the rest of the test program.

#include "routing/LaneOperations.h"

#if defined(__AVX2__)

#include "routing/Lane.h"

namespace FluvioTest {

namespace {

using Orvo::Fluvio::Simulation::Lane;
using Orvo::Fluvio::Simulation::LaneMask;

void Write(Lane r, double* result) {
    r.Store(result);
}
// Bits packs the mask into an integer whose bit l stands for lane l, so bits 5 (binary 0101) is
// written as 1, 0, 1, 0.
void Write(LaneMask m, double* result) {
    const int bits = Orvo::Fluvio::Simulation::Bits(m);
    for (int l = 0; l < 4; ++l) {
        result[l] = ((bits >> l) & 1) != 0 ? 1.0 : 0.0;
    }
}

// The type f returns picks the Write overload, so arithmetic and comparisons share this one path.
// Four doubles are read from each of a and b and four are written to result, also when the
// operation uses only one operand.
template <class F> void Apply(const double* a, const double* b, double* result, F f) {
    Write(f(Lane::Load(a), Lane::Load(b)), result);
}

// The using directive lets an expression call engine functions such as MaskOf, which takes a bool
// and so cannot be found through a Lane argument. The cast of y to void keeps expressions in x
// alone free of unused-parameter warnings.
#define FLUVIO_LANE_OPERATION(name, expression)                                                              \
    void name(const double* a, const double* b, double* result) {                                            \
        Apply(a, b, result, [](Lane x, Lane y) {                                                             \
            using namespace Orvo::Fluvio::Simulation;                                                        \
            static_cast<void>(y);                                                                            \
            return expression;                                                                               \
        });                                                                                                  \
    }

// Most expressions have a Scalar counterpart in LaneTest.cpp and must change together with it.
// ConstantMasks reduces to x < y, because the all-true mask keeps its first term and the all-false
// mask removes the second.
FLUVIO_LANE_OPERATION(Add, x + y)
FLUVIO_LANE_OPERATION(Subtract, x - y)
FLUVIO_LANE_OPERATION(Multiply, x* y)
FLUVIO_LANE_OPERATION(Divide, x / y)
FLUVIO_LANE_OPERATION(Negate, -x)
FLUVIO_LANE_OPERATION(MinOf, Min(x, y))
FLUVIO_LANE_OPERATION(MaxOf, Max(x, y))
FLUVIO_LANE_OPERATION(AbsOf, Abs(x))
FLUVIO_LANE_OPERATION(SqrtOf, Sqrt(x))
FLUVIO_LANE_OPERATION(Less, x < y)
FLUVIO_LANE_OPERATION(LessEqual, x <= y)
FLUVIO_LANE_OPERATION(Greater, x > y)
FLUVIO_LANE_OPERATION(GreaterEqual, x >= y)
FLUVIO_LANE_OPERATION(Equal, x == y)
FLUVIO_LANE_OPERATION(Both, x < y && x >= Lane(0.0))
FLUVIO_LANE_OPERATION(Either, x < y || x >= Lane(0.0))
FLUVIO_LANE_OPERATION(Negation, !(x < y))
FLUVIO_LANE_OPERATION(SelectMask, Select(x < y, x >= Lane(0.0), y >= Lane(0.0)))
FLUVIO_LANE_OPERATION(ConstantMasks, (MaskOf(true) && x < y) || (MaskOf(false) && x >= y))
FLUVIO_LANE_OPERATION(SelectOf, Select(x < y, x, y))
FLUVIO_LANE_OPERATION(MaskedOf, Masked(x <= y, x))
FLUVIO_LANE_OPERATION(LoadStore, x)

void OfValues(const double* a, const double*, double* result) {
    // The second parameter is unnamed because it only makes the signature fit LaneOperation.
    Lane::Of(a[0], a[1], a[2], a[3]).Store(result);
}

void GatherOf(const double* table, const int32_t* index, double* result) {
    // The four 32-bit indices travel as one 128-bit vector. The load is the unaligned one because
    // an int32_t array need not start on a 16-byte boundary.
    Orvo::Fluvio::Simulation::Gather(table, _mm_loadu_si128(reinterpret_cast<const __m128i*>(index)))
        .Store(result);
}

// Designated initialisers must stand in the order in which LaneOperationTable declares its
// members. A member left out here would be a null function pointer, which the tests would call.
constexpr LaneOperationTable TABLE{.add = Add,
                                   .subtract = Subtract,
                                   .multiply = Multiply,
                                   .divide = Divide,
                                   .negate = Negate,
                                   .min = MinOf,
                                   .max = MaxOf,
                                   .abs = AbsOf,
                                   .sqrt = SqrtOf,
                                   .less = Less,
                                   .lessEqual = LessEqual,
                                   .greater = Greater,
                                   .greaterEqual = GreaterEqual,
                                   .equal = Equal,
                                   .both = Both,
                                   .either = Either,
                                   .negation = Negation,
                                   .selectMask = SelectMask,
                                   .constantMasks = ConstantMasks,
                                   .select = SelectOf,
                                   .masked = MaskedOf,
                                   .loadStore = LoadStore,
                                   .of = OfValues,
                                   .gather = GatherOf};

} // namespace

const LaneOperationTable* LaneOperations() {
    // The table has static storage, so the pointer stays valid for the whole run and the caller
    // must not free it.
    return &TABLE;
}

} // namespace FluvioTest

#else

namespace FluvioTest {

// Defining the same function in builds without AVX2 keeps the test program linking; the null
// result makes the tests skip.
const LaneOperationTable* LaneOperations() {
    return nullptr;
}

} // namespace FluvioTest

#endif
