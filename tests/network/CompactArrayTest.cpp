/*
 * Pins down the storage rules of CompactArray: an array is one pointer wide, an empty one has null
 * data, and resizing, assigning, copying and moving keep the values a vector would show. Contents
 * are compared through a vector copy, block identity through data().
 */
#include "network/CompactArray.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace Orvo::Fluvio::Simulation {
namespace {

std::vector<double> Values(const CompactArray<double>& a) {
    return std::vector<double>(a.begin(), a.end());
}

TEST(CompactArray, EmptyArrayHoldsNoBlock) {
    const CompactArray<double> a;
    // One pointer is all the object may hold, so the length cannot be a second member beside it.
    EXPECT_EQ(sizeof(a), sizeof(void*));
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.data(), nullptr);
    EXPECT_EQ(a.begin(), a.end());
}

struct ResizeCase {
    std::size_t count;
    std::vector<double> expected;
};

// Each case starts again from 1, 2, 3 with 7 as the fill value. A count of 5 gives 1, 2, 3, 7, 7,
// while a count of 2 just drops the 3.
TEST(CompactArray, ResizeKeepsPresentValuesAndFillsNewPlaces) {
    const ResizeCase cases[] = {
        {5, {1.0, 2.0, 3.0, 7.0, 7.0}}, // grows
        {2, {1.0, 2.0}},                // shrinks
        {3, {1.0, 2.0, 3.0}},           // same length
        {0, {}},                        // frees the block
    };
    for (const ResizeCase& c : cases) {
        CompactArray<double> a{1.0, 2.0, 3.0};
        a.resize(c.count, 7.0);
        EXPECT_EQ(Values(a), c.expected) << "count " << c.count;
        EXPECT_EQ(a.size(), c.count);
        EXPECT_EQ(a.data() == nullptr, c.count == 0);
    }
}

// Covers both paths, since the first assign keeps the length at 2 and the second grows it to 3. No
// old value may survive either.
TEST(CompactArray, AssignRefillsEveryValue) {
    CompactArray<double> a{1.0, 2.0};
    a.assign(2, 0.5);
    EXPECT_EQ(Values(a), (std::vector<double>{0.5, 0.5}));
    a.assign(3, 4.0);
    EXPECT_EQ(Values(a), (std::vector<double>{4.0, 4.0, 4.0}));
    a.clear();
    EXPECT_TRUE(a.empty());
}

TEST(CompactArray, CopiesAreIndependentAndMovesTakeTheBlock) {
    CompactArray<double> a{1.0, 2.0};
    CompactArray<double> copy(a);
    copy[0] = 9.0;
    EXPECT_EQ(Values(a), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(Values(copy), (std::vector<double>{9.0, 2.0}));

    copy = a;
    EXPECT_EQ(Values(copy), (std::vector<double>{1.0, 2.0}));
    // Equal values alone would also hold if both arrays shared one block, so the addresses must
    // differ too.
    EXPECT_NE(copy.data(), a.data());

    // The address is taken before the move, because afterwards the source no longer has it.
    const double* block = a.data();
    CompactArray<double> moved(std::move(a));
    EXPECT_EQ(moved.data(), block);
    EXPECT_TRUE(a.empty()); // NOLINT(bugprone-use-after-move): a moved-from array is empty

    moved = {3.0};
    EXPECT_EQ(Values(moved), (std::vector<double>{3.0}));
}

} // namespace
} // namespace Orvo::Fluvio::Simulation
