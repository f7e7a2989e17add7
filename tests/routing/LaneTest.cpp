// Every lane operation gives in each lane the bit pattern of the same operation on that lane's double, the
// scalar form the shared laws use: over every pair of a table of values with ties, signed zeros,
// subnormals, infinities and NaN.

#include "routing/FixedPower.h"
#include "routing/LaneOperations.h"
#include "routing/ScalarLaneOps.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace Sim = Orvo::Fluvio::Simulation;
namespace Law = Orvo::Fluvio::Simulation::LinkFlow;

namespace {

using FluvioTest::LaneOperationTable;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
// Must equal the four lanes that the table's functions read and write, since the result arrays are
// sized by it.
constexpr std::size_t LANES = 4;

// The 16 values form 256 ordered pairs. Both signs of zero are listed because they compare equal
// yet differ in their bits, and 1e300 is large enough for its square to overflow to infinity.
const std::vector<double>& Values() {
    static const std::vector<double> values{0.0,     -0.0,  1.0,       -1.0,
                                            0.5,     2.5,   3.0,       1e-310,
                                            -1e-310, 1e300, -1e300,    std::numeric_limits<double>::max(),
                                            INF,     -INF,  NAN_VALUE, -NAN_VALUE};
    return values;
}

// Uses the same 1.0 and 0.0 that the lane side writes for a mask, so comparisons pass through the
// same bitwise check as arithmetic.
double Mask(bool m) {
    return m ? 1.0 : 0.0;
}

// Each operation: the lane function and the scalar form on one lane's doubles.
struct Add {
    // LANE is a pointer to a table member, so the typed test can pick the lane function from the
    // operation type alone, and Scalar computes the value expected in one lane.
    static constexpr auto LANE = &LaneOperationTable::add;
    static double Scalar(double a, double b) { return a + b; }
};
struct Subtract {
    static constexpr auto LANE = &LaneOperationTable::subtract;
    static double Scalar(double a, double b) { return a - b; }
};
struct Multiply {
    static constexpr auto LANE = &LaneOperationTable::multiply;
    static double Scalar(double a, double b) { return a * b; }
};
struct Divide {
    static constexpr auto LANE = &LaneOperationTable::divide;
    static double Scalar(double a, double b) { return a / b; }
};
struct Negate {
    static constexpr auto LANE = &LaneOperationTable::negate;
    // For 0.0 this gives -0.0, whereas 0.0 - a would give 0.0; the bitwise check tells the two
    // apart.
    static double Scalar(double a, double) { return -a; }
};
struct Min {
    static constexpr auto LANE = &LaneOperationTable::min;
    // For a tie of 0.0 and -0.0 the bits show which operand was returned, so both orders of such a
    // pair are worth testing.
    static double Scalar(double a, double b) { return Law::Min(a, b); }
};
struct Max {
    static constexpr auto LANE = &LaneOperationTable::max;
    static double Scalar(double a, double b) { return Law::Max(a, b); }
};
struct Abs {
    static constexpr auto LANE = &LaneOperationTable::abs;
    static double Scalar(double a, double) { return Law::Abs(a); }
};
struct Sqrt {
    static constexpr auto LANE = &LaneOperationTable::sqrt;
    static double Scalar(double a, double) { return Law::Sqrt(a); }
};
struct Less {
    static constexpr auto LANE = &LaneOperationTable::less;
    static double Scalar(double a, double b) { return Mask(a < b); }
};
struct LessEqual {
    static constexpr auto LANE = &LaneOperationTable::lessEqual;
    static double Scalar(double a, double b) { return Mask(a <= b); }
};
struct Greater {
    static constexpr auto LANE = &LaneOperationTable::greater;
    static double Scalar(double a, double b) { return Mask(a > b); }
};
struct GreaterEqual {
    static constexpr auto LANE = &LaneOperationTable::greaterEqual;
    static double Scalar(double a, double b) { return Mask(a >= b); }
};
struct Equal {
    static constexpr auto LANE = &LaneOperationTable::equal;
    static double Scalar(double a, double b) { return Mask(a == b); }
};
struct Both {
    static constexpr auto LANE = &LaneOperationTable::both;
    static double Scalar(double a, double b) { return Mask(a < b && a >= 0.0); }
};
struct Either {
    static constexpr auto LANE = &LaneOperationTable::either;
    static double Scalar(double a, double b) { return Mask(a < b || a >= 0.0); }
};
struct Negation {
    static constexpr auto LANE = &LaneOperationTable::negation;
    // Not the same as a >= b: with a NaN operand a < b is false, so this gives 1 where
    // GreaterEqual gives 0.
    static double Scalar(double a, double b) { return Mask(!(a < b)); }
};
struct SelectMask {
    static constexpr auto LANE = &LaneOperationTable::selectMask;
    // The choice is between two masks, not two numbers. For a = 1 and b = 2 it tests a and gives
    // 1; for a = 1 and b = -1 it tests b and gives 0.
    static double Scalar(double a, double b) { return Mask(a < b ? a >= 0.0 : b >= 0.0); }
};
struct ConstantMasks {
    static constexpr auto LANE = &LaneOperationTable::constantMasks;
    // Only a < b remains, since the lane expression joins its other comparison with an all-false
    // mask.
    static double Scalar(double a, double b) { return Mask(a < b); }
};
struct Select {
    static constexpr auto LANE = &LaneOperationTable::select;
    static double Scalar(double a, double b) { return Law::Select(a < b, a, b); }
};
struct Masked {
    static constexpr auto LANE = &LaneOperationTable::masked;
    static double Scalar(double a, double b) { return Law::Masked(a <= b, a); }
};
struct LoadStore {
    static constexpr auto LANE = &LaneOperationTable::loadStore;
    static double Scalar(double a, double) { return a; }
};
struct Of {
    static constexpr auto LANE = &LaneOperationTable::of;
    // Here the lanes are built from four separate doubles, so a swapped argument order would show
    // up as a value in the wrong lane.
    static double Scalar(double a, double) { return a; }
};

// The support check comes first, so the lane file, which may be compiled for AVX2, is not entered
// on a processor that fails it. Null therefore covers both an unsuitable processor and a build
// without lanes.
const LaneOperationTable* Operations() {
    return Sim::FixedPowerLanesSupported() ? FluvioTest::LaneOperations() : nullptr;
}

template <class Operation> class LaneOperation : public ::testing::Test {};

using Operations_ = ::testing::Types<Add, Subtract, Multiply, Divide, Negate, Min, Max, Abs, Sqrt, Less,
                                     LessEqual, Greater, GreaterEqual, Equal, Both, Either, Negation,
                                     SelectMask, ConstantMasks, Select, Masked, LoadStore, Of>;
// The test body runs once for each listed type. A new operation needs a table member, a struct
// with LANE and Scalar, and an entry in this list; without the entry it goes untested.
TYPED_TEST_SUITE(LaneOperation, Operations_);

TYPED_TEST(LaneOperation, GivesInEachLaneTheScalarResultBitForBit) {
    const LaneOperationTable* table = Operations();
    if (table == nullptr) {
        GTEST_SKIP() << "the processor has no four-lane vectors";
    }
    // every ordered pair of the values, four pairs at a time, with each pair in every lane once
    std::vector<double> a;
    std::vector<double> b;
    for (double x : Values()) {
        for (double y : Values()) {
            a.push_back(x);
            b.push_back(y);
        }
    }
    // Taken before the vectors grow, so that the modulo below keeps picking from the original 256
    // pairs.
    const std::size_t pairs = a.size();
    // Each pass appends a copy rotated by shift. As 256 is a multiple of four, every copy starts
    // at lane 0, and pair p lands in lane (p - shift) mod 4: pair 5 stands in lane 1 at first,
    // then in lanes 0, 3 and 2.
    for (std::size_t shift = 1; shift < LANES; ++shift) {
        for (std::size_t i = 0; i < pairs; ++i) {
            a.push_back(a[(i + shift) % pairs]);
            b.push_back(b[(i + shift) % pairs]);
        }
    }
    while (a.size() % LANES != 0) {
        a.push_back(1.0);
        b.push_back(1.0);
    }
    // Each call consumes four neighbouring pairs, so the vectors' length must be a multiple of
    // LANES or the last call would read past the end.
    for (std::size_t i = 0; i < a.size(); i += LANES) {
        std::array<double, LANES> result{};
        (table->*TypeParam::LANE)(&a[i], &b[i], result.data());
        for (std::size_t l = 0; l < LANES; ++l) {
            const double scalar = TypeParam::Scalar(a[i + l], b[i + l]);
            // of two NaN operands the compiler may pass on either (it may swap the operands of + and *)
            if (std::isnan(a[i + l]) && std::isnan(b[i + l]) && std::isnan(scalar)) {
                // Only NaN-ness is asked for here. Comparisons of two NaNs do not come this way,
                // because their scalar result is 1.0 or 0.0, and they stay under the exact check.
                ASSERT_TRUE(std::isnan(result[l])) << "lane " << l;
                continue;
            }
            // Comparing the bits separates 0.0 from -0.0 and lets a NaN match an identical NaN,
            // neither of which == on doubles would do.
            ASSERT_EQ(std::bit_cast<uint64_t>(result[l]), std::bit_cast<uint64_t>(scalar))
                << "a = " << a[i + l] << ", b = " << b[i + l] << " in lane " << l;
        }
    }
}

TEST(LaneGather, ReadsEachLanesEntry) {
    const LaneOperationTable* table = Operations();
    if (table == nullptr) {
        GTEST_SKIP() << "the processor has no four-lane vectors";
    }
    // There are more entries than lanes, so an index can reach beyond the first four, and -0.0 and
    // NaN show whether the bits are copied unchanged.
    const std::array<double, 6> entries{10.0, -0.0, NAN_VALUE, INF, 4.5, 5.5};
    // The index sets cover the plain order, a repeated entry and the reverse order. The second
    // one, 5, 5, 0, 4, must give 5.5, 5.5, 10.0, 4.5.
    for (const std::array<int32_t, LANES>& index :
         {std::array<int32_t, LANES>{0, 1, 2, 3}, std::array<int32_t, LANES>{5, 5, 0, 4},
          std::array<int32_t, LANES>{3, 2, 1, 0}}) {
        std::array<double, LANES> result{};
        table->gather(entries.data(), index.data(), result.data());
        for (std::size_t l = 0; l < LANES; ++l) {
            EXPECT_EQ(std::bit_cast<uint64_t>(result[l]),
                      std::bit_cast<uint64_t>(entries[static_cast<std::size_t>(index[l])]))
                << "lane " << l;
        }
    }
}

} // namespace
