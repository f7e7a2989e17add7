/*
 * Evaluates the one-argument functions of the expression language by code number, keeping no
 * state; an argument outside a function's domain, such as a negative one for the square root,
 * raises no error here but gives the NaN or infinity of the maths library.
 */
#include "quality/MathFunctionTable.h"

#include <cmath>

namespace Orvo::Fluvio::Simulation::MathFunctionTable {

namespace {
constexpr double HALF_PI = 1.5707963267948966;
} // namespace

double Apply(int32_t code, double x) {
    switch (code) {
    case 13:
        return std::cos(x);
    case 14:
        return std::sin(x);
    case 15:
        return std::tan(x);
    case 16:
        return 1.0 / std::tan(x);
    case 17:
        return std::fabs(x);
    case 18:
        return x < 0.0 ? -1.0 : (x > 0.0 ? 1.0 : 0.0);
    case 19:
        return std::sqrt(x);
    case 20:
        return std::log(x);
    case 21:
        return std::exp(x);
    case 22:
        return std::asin(x);
    case 23:
        return std::acos(x);
    case 24:
        return std::atan(x);
    case 25:
        // Stays between 0 and pi without a jump at zero: x = -1 gives 1.5708 + 0.7854 = 2.3562.
        return HALF_PI - std::atan(x);
    case 26:
        return std::sinh(x);
    case 27:
        return std::cosh(x);
    case 28:
        return std::tanh(x);
    case 29:
        return (std::exp(x) + std::exp(-x)) / (std::exp(x) - std::exp(-x));
    case 30:
        return std::log10(x);
    case 31:
        return x <= 0.0 ? 0.0 : 1.0;
    default:
        return x;
    }
}

} // namespace Orvo::Fluvio::Simulation::MathFunctionTable
