#pragma once
// The lane operations of the engine, applied to four values at a time through plain functions, so that a
// test compiled for any processor can compare them with the same operations on doubles.

#include <cstdint>

namespace FluvioTest {

/// One lane operation on the four lanes of a and of b; a lane mask comes back as 1 or 0 in each lane.
using LaneOperation = void (*)(const double* a, const double* b, double* result);

struct LaneOperationTable {
    LaneOperation add, subtract, multiply, divide, negate;
    LaneOperation min, max, abs, sqrt;
    LaneOperation less, lessEqual, greater, greaterEqual, equal;
    LaneOperation both, either, negation, selectMask, constantMasks;
    LaneOperation select, masked, loadStore, of;
    /// table[index[l]] in lane l.
    void (*gather)(const double* table, const int32_t* index, double* result);
};

/// The lane operations, or nullptr where the tests were not compiled for four-lane vectors.
const LaneOperationTable* LaneOperations();

} // namespace FluvioTest
