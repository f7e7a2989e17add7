#pragma once
// Every cross-section class built with non-unit dimensions, for the tests that hold for all shapes.

#include "xsect/Xsect.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Orvo::Fluvio::Simulation::Testing {

struct NamedShape {
    std::string name;
    std::function<std::unique_ptr<Xsect>()> make;
    double depthTolerance; ///< share of yFull within which Y(A(y)) returns y
    double areaTolerance;  ///< share of aFull within which A(S(a)) returns a
};

/// Prints the shape's name in test output.
inline void PrintTo(const NamedShape& shape, std::ostream* os) {
    *os << shape.name;
}

/// One instance of every shape class (full depth 1.7 ft).
const std::vector<NamedShape>& AllShapes();

} // namespace Orvo::Fluvio::Simulation::Testing
