/*
 * Calculates the flow under a vertical gate from the water levels at its two end nodes. Init turns
 * the record's levels into heights above the upstream invert, and SetSetting moves the relative
 * opening towards its target. GetInflow orders the two sides by level, derives contraction and
 * limiting tailwater, and hands them to GetGateFlow, which also sets dqdh. Each change of setting
 * has to be followed by UpdateOpening, because the weir branch reads the cached hCrit and cWeir.
 */
#include "network/Slide.h"

#include "network/Const.h"
#include "network/ElementContext.h"
#include "network/Node.h"
#include "network/OpeningLaw.h"
#include "network/UnitConverter.h"
#include "network/ValueCheck.h"
#include "xsect/Xsect.h"

#include <FluvioInterface/ISchieber.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
// Heads and depths at or below this pass no flow [ft].
constexpr double kMinHead = 0.0001;
// Contraction of the jet under a sharp-edged gate, as a polynomial in the relative opening a / yUp.
constexpr double kMuFree = 0.615;
// Ordered from the constant term upwards. At a / yUp = 1 the terms add up to 0.999, so the
// contraction practically vanishes when the edge just touches the water.
constexpr std::array<double, 7> kMuPolynomial{kMuFree, -0.1207, 2.0287, -10.512, 24.844, -26.46, 10.604};
const double kRootTwoG = std::sqrt(2.0 * Const::GRAVITY);
} // namespace

Slide::Slide(ElementContext& context) : Link(context) {
    context.slides.push_back(this);
    // Init can return before it creates the real section, while Validate and UpdateOpening
    // dereference xsect, so a placeholder shape is set here.
    xsect = Xsect::Create(FluvioInterface::EProfiltyp::Dummy, std::wstring(), 0.0, std::nullopt, std::nullopt,
                          std::nullopt, context);
}

void Slide::Init(const FluvioInterface::ISchieber& record) {
    auto& context = Context();
    if (context.Options().checkUniqueNames)
        Unique<Link>(record.Name());
    NetObject::Init(record.Name());
    Link::Init(record.SchachtOben(), record.SchachtUnten());
    const auto& units = *context.inputUnits;
    ValueCheck check(context, L"Schieber " + std::wstring(name));
    const bool liftGiven = check.Finite(L"MaximaleHubhoehe", record.MaximaleHubhoehe());
    (void)check.NonNegative(L"Auslassbeiwert", record.Auslassbeiwert());
    const bool speedGiven = check.NonNegative(L"Verfahrgeschwindigkeit", record.Verfahrgeschwindigkeit());
    const bool widthGiven = check.NonNegative(L"Geometrie2", record.Geometrie2());
    const bool startGiven = check.Finite(L"Anfangsstellung", record.Anfangsstellung());
    const double invert1 = node1 ? node1->invertElev : 0.0;
    // The record gives levels, not heights: with the invert at 100 and a highest position of 102,
    // hMax is 2, and a start position of 101 yields initTarget 0.5.
    const double hMax = liftGiven ? units.Length(record.MaximaleHubhoehe()) - invert1 : 0.0;
    // The sill lies at the upstream invert.
    offset1 = 0.0;
    offset2 = node2 ? invert1 - node2->invertElev : 0.0;
    cDisch = record.Auslassbeiwert();
    if (!liftGiven || !check.Positive(L"MaximaleHubhoehe über der Sohle", context.outputUnits->Length(hMax)))
        return;
    // A speed of 0 moves the gate at once, as an opening time of 0 does for an orifice.
    const double speed = speedGiven ? units.Length(record.Verfahrgeschwindigkeit()) : 0.0;
    // A duration, not a rate: 2 ft of lift at 0.01 ft/s gives 200 s.
    orate = speed > 0.0 ? hMax / speed : 0.0;
    // A gate lowered below its sill is closed.
    if (startGiven)
        initTarget = std::max((units.Length(record.Anfangsstellung()) - invert1) / hMax, 0.0);
    if (!widthGiven)
        return;
    try {
        xsect = Xsect::Create(record.Profiltyp(), std::wstring(), context.outputUnits->Length(hMax),
                              record.Geometrie2(), 0.0, 0.0, context);
    } catch (...) {
        context.RaiseError(ErrorLevel::Fatal, MessageId::FullAreaNotPositive, name);
        throw;
    }
    if (xsect->isDummy || xsect->aFull <= 0.0)
        context.RaiseError(ErrorLevel::Fatal, MessageId::FullAreaNotPositive, name);
}

void Slide::Validate() {
    offset1 = std::max(offset1, 0.0);
    offset2 = std::max(offset2, 0.0);
    SetSetting(0.0);
    surfLength = OpeningLaw::SurfaceLength(Context().RouteStep(), xsect->yFull);
    gateSurfArea = 0.0;
    Link::Validate();
}

void Slide::SetSetting(double tStep) {
    setting = OpeningLaw::Travel(setting, targetSetting, tStep, orate);
    UpdateOpening();
}

void Slide::InitState() {
    Link::InitState();
    targetSetting = initTarget;
    // Set directly rather than through SetSetting, so the gate starts in its initial position
    // instead of travelling there at orate.
    setting = targetSetting;
    UpdateOpening();
}

void Slide::UpdateOpening() {
    hCrit = std::max(setting * xsect->yFull, 0.0);
    // Flow with the water just at the gate edge; GetGateFlow scales it down for a partly filled
    // opening.
    cWeir = cDisch * std::sqrt(hCrit) * xsect->GetArea(hCrit) * kRootTwoG;
}

double Slide::NoFlow() {
    newDepth = 0.0;
    flowClass = FlowClass::Dry;
    gateSurfArea = kMinHead * surfLength;
    dqdh = 0.0;
    return 0.0;
}

double Slide::GetLinkInflow(double tStep) {
    if (!node1)
        return 0.0;
    // A storage node's level drives the opening law; a junction holds no water under the tree-shaped
    // models, so the structure passes on what reaches it, as a conduit does.
    const double q = node1->isStorage ? GetInflow() : Link::GetInflow();
    return node1->GetMaxOutflow(q, tStep);
}

double Slide::ContractionCoefficient(double a, double yUp) {
    if (yUp <= kMinHead)
        return kMuFree;
    const double r = a / yUp;
    double mu = 0.0;
    // Horner's scheme, from the highest power down: r = 0.5 gives about 0.639.
    for (auto c = kMuPolynomial.rbegin(); c != kMuPolynomial.rend(); ++c)
        mu = mu * r + *c;
    return mu;
}

double Slide::GetInflow() {
    if (setting == 0.0 || !node1 || !node2)
        return NoFlow();
    double h1 = node1->newDepth + node1->invertElev;
    // Where the policy ignores the tailwater, the upstream invert stands in for it, so h2 cannot
    // exceed h1 at a non-negative depth and the flow does not reverse.
    double h2 =
        Context().Policy().structuresSeeTailwater ? node2->newDepth + node2->invertElev : node1->invertElev;
    double dir = 1.0;
    double yUp = node1->newDepth;
    double yDn = node2->newDepth;
    // From here on h1 and yUp belong to the side with the higher level; dir carries the direction
    // back into q.
    if (h2 > h1) {
        dir = -1.0;
        std::swap(h1, h2);
        std::swap(yUp, yDn);
    }
    const double hcrest = node1->invertElev + offset1;
    const double a = setting * xsect->yFull;
    const double f = a > yUp ? yUp / a : 1.0;
    // Has to come before the two formulas below, which divide by yUp and a.
    if (yUp - yDn <= kMinHead || yUp <= kMinHead || a <= 0.0)
        return NoFlow();
    const double mu = ContractionCoefficient(a, yUp);
    // Sequent depth of the contracted jet: a tailwater above it drowns the outflow.
    const double yLim = 0.5 * mu * a * (std::sqrt(1.0 + 16.0 * yUp / (a * mu * (1.0 + mu * a / yUp))) - 1.0);

    flowClass = FlowClass::Subcritical;
    if (h2 < hcrest)
        flowClass = dir > 0.0 ? FlowClass::DownstreamCritical : FlowClass::UpstreamCritical;
    newDepth = a * f;
    gateSurfArea = xsect->GetWidth(newDepth) * surfLength;
    double q = dir * GetGateFlow(yUp, yDn, yLim, mu, f);
    // Applies to the weir branch alone, since GetGateFlow handles a drowned jet itself. With h1 >=
    // h2 > hcrest the ratio stays between 0 and 1.
    if (f < 1.0 && h2 > hcrest)
        q *= OpeningLaw::SubmergenceFactor((h2 - hcrest) / (h1 - hcrest));
    return q;
}

double Slide::GetGateFlow(double yUp, double yDn, double yLim, double mu, double f) {
    if (yUp <= 0.0 || f <= 0.0) {
        dqdh = 0.0;
        return 0.0;
    }
    if (f < 1.0) {
        // The water does not reach the gate edge: it flows as over a weir.
        const double q = cWeir * std::pow(f, 1.5);
        // f * hCrit is the upstream depth, and q grows with its power 1.5, hence the factor.
        dqdh = hCrit > 0.0 ? 1.5 * q / (f * hCrit) : 0.0;
        return q;
    }
    const double a = setting * xsect->yFull;
    const double area = xsect->GetArea(a);
    const double r = mu * a / yUp;
    const double s = 1.0 + r;
    double q = mu / std::sqrt(s) * area * std::sqrt(2.0 * Const::GRAVITY * yUp);
    dqdh = q / (2.0 * yUp);
    if (yDn > yLim) {
        const double t = 1.0 - mu * a / yDn;
        const double u = 1.0 - 2.0 * r * t;
        const double w = u * u + (yDn / yUp) * (yDn / yUp) - 1.0;
        // As yDn approaches yUp, w approaches u squared and the factor falls to 0, so the flow
        // dies out. A negative w has no root and leaves the free flow in place.
        if (w >= 0.0)
            q *= std::sqrt(std::max((u - std::sqrt(w)) * s, 0.0));
    }
    return q;
}

} // namespace Orvo::Fluvio::Simulation
