/*
 * Searches a bracketed interval for the zero of a function. The Newton search falls back to
 * halving the bracket, and the Ridder search evaluates the midpoint and its own estimate in each
 * round. At the iteration limit the first reports 0, while the second returns its latest estimate.
 */
#include "xsect/FindRoot.h"

#include <cmath>

namespace Orvo::Fluvio::Simulation {

// The function must be negative at x1 and positive at x2, because the sign of f alone decides
// which end moves; x1 may exceed x2.
int FindRoot::NewtonSearch(double x1, double x2, double& x, double xacc, NewtonMethod& evaluator) {
    double xlo = x1;
    double xhi = x2;
    double dx = std::fabs(x2 - x1);
    double dxold = dx;
    double f = 0.0;
    double df = 0.0;
    evaluator.func(x, f, df);
    int evaluations = 1;
    for (int j = 1; j <= MaxIterations; ++j) {
        // With df = 0 the product is f squared, so a zero slope leads to halving and not to a
        // division. On [0, 2] with x = 1, f = -1 and df = 2 it is -3, and the Newton step goes to
        // 1.5.
        const bool leavesBracket = ((x - xhi) * df - f) * ((x - xlo) * df - f) >= 0.0;
        if (leavesBracket || std::fabs(2.0 * f) > std::fabs(dxold * df)) {
            dxold = dx;
            dx = 0.5 * (xhi - xlo);
            x = xlo + dx;
            if (x == xlo)
                break;
        } else {
            dxold = dx;
            dx = f / df;
            const double previous = x;
            x -= dx;
            if (x == previous)
                break;
        }
        if (std::fabs(dx) < xacc)
            break;
        evaluator.func(x, f, df);
        ++evaluations;
        if (f < 0.0)
            xlo = x;
        else
            xhi = x;
    }
    return evaluations <= MaxIterations ? evaluations : 0;
}

double FindRoot::RidderSearch(double x1, double x2, double xacc, RidderMethod& evaluator) {
    double flo = evaluator.func(x1);
    double fhi = evaluator.func(x2);
    if (flo == 0.0)
        return x1;
    if (fhi == 0.0)
        return x2;
    // Negated so that a NaN at either end also gives NoRoot.
    if (!(flo > 0.0 && fhi < 0.0) && !(flo < 0.0 && fhi > 0.0))
        return NoRoot;
    double ans = 0.5 * (x1 + x2);
    double xl = x1;
    double xh = x2;
    for (int j = 1; j <= MaxIterations; ++j) {
        const double xm = 0.5 * (xl + xh);
        const double fm = evaluator.func(xm);
        const double s = std::sqrt(fm * fm - flo * fhi);
        if (s == 0.0)
            return ans;
        // With flo = -1, fm = 1 and fhi = 3 on [0, 1], s is 2 and the estimate 0.25.
        const double xnew = xm + (xm - xl) * ((flo >= fhi ? 1.0 : -1.0) * fm / s);
        if (std::fabs(xnew - ans) <= xacc)
            return ans;
        ans = xnew;
        const double fnew = evaluator.func(ans);
        // A sign change between midpoint and estimate gives the narrowest bracket, so it is tested
        // first.
        if (sign(fm, fnew) != fm) {
            xl = xm;
            flo = fm;
            xh = ans;
            fhi = fnew;
        } else if (sign(flo, fnew) != flo) {
            xh = ans;
            fhi = fnew;
        } else if (sign(fhi, fnew) != fhi) {
            xl = ans;
            flo = fnew;
        } else {
            return ans;
        }
        if (std::fabs(xh - xl) <= xacc)
            return ans;
    }
    return ans;
}

double FindRoot::sign(double a, double b) {
    return b >= 0.0 ? std::fabs(a) : -std::fabs(a);
}

} // namespace Orvo::Fluvio::Simulation
