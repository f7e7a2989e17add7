/*
 * Gives the Newton search its residual and derivative and copies the section values of each
 * evaluation into the caller's Points, where Evaluated can fetch them afterwards without a second
 * section lookup.
 */
#include "routing/EvalContinuity.h"

#include "xsect/Xsect.h"

namespace Orvo::Fluvio::Simulation {

EvalContinuity::EvalContinuity(const Xsect& section, double f, double coeff1, double coeff2, Points& found)
    : xsect(&section), flowFactor(f), c1(coeff1), c2(coeff2), aFull(section.aFull), points(&found) {}

bool EvalContinuity::Points::Evaluated(double a, Point& point) const {
    // An unset point holds NaN, which equals no area, so it is passed over; areas match exactly,
    // without tolerance.
    for (const Point* p : {&last, &root, &known}) {
        if (p->a == a) {
            point = *p;
            return true;
        }
    }
    return false;
}

void EvalContinuity::func(double a, double& f, double& df) {
    Point& last = points->last;
    // The same evaluation as the outflow's afterwards, so that a known point and the search agree.
    if (a == points->known.a) {
        last = points->known;
    } else {
        last.a = a;
        xsect->GetSofAWithSlopeAndDepthOfShare(a, last.s, last.slope, last.y);
    }
    f = flowFactor * last.s + c1 * a + c2;
    // The table slope is per unit of real area, so the chain rule brings in aFull.
    df = flowFactor * aFull * last.slope + c1;
    if (f == 0.0)
        points->root = last;
}

} // namespace Orvo::Fluvio::Simulation
