#include "network/Orifice.h"

#include "network/Const.h"
#include "network/ElementContext.h"
#include "network/Node.h"
#include "network/OpeningLaw.h"
#include "network/UnitConverter.h"
#include "network/ValueCheck.h"
#include "xsect/Xsect.h"

#include <FluvioInterface/IGrundSeitenauslass.h>

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
// Heads and depths at or below this pass no flow [ft].
constexpr double kMinHead = 0.0001;
// Ratio of the discharge coefficient of a horizontal opening to that of its rim acting as a weir, which
// fixes the head at which the opening drowns.
constexpr double kBottomWeirRatio = 0.414;
// Head loss of a flap gate: (4 / g) v^2 e^(-1.15 v / sqrt(head)).
constexpr double kFlapLossFactor = 4.0 / Const::GRAVITY;
constexpr double kFlapLossDecay = 1.15;
const double kRootTwoG = std::sqrt(2.0 * Const::GRAVITY);
} // namespace

Orifice::Orifice(ElementContext& context) : Link(context) {
    context.orifices.push_back(this);
    // An orifice whose record is refused keeps a section without geometry, which passes no flow.
    xsect = Xsect::Create(FluvioInterface::EProfiltyp::Dummy, std::wstring(), 0.0, std::nullopt, std::nullopt,
                          std::nullopt, context);
}

void Orifice::Init(const FluvioInterface::IGrundSeitenauslass& record) {
    auto& context = Context();
    if (context.Options().checkUniqueNames)
        Unique<Link>(record.Name());
    NetObject::Init(record.Name());
    Link::Init(record.SchachtOben(), record.SchachtUnten());
    const bool geometry = CheckRecord(record);
    const auto& units = *context.inputUnits;
    orificeType =
        record.Typ() == FluvioInterface::EGrundSeitenauslass::Grundauslass ? kBottomOutlet : kSideOutlet;
    // An edge that is not a number is reported; the opening then sits at the upstream invert.
    const double invert1 = node1 ? node1->invertElev : 0.0;
    const double lowerEdge =
        std::isfinite(record.HoeheUnterkante()) ? units.Length(record.HoeheUnterkante()) : invert1;
    offset1 = lowerEdge - invert1;
    offset2 = node2 ? lowerEdge - node2->invertElev : lowerEdge;
    cDisch = record.Auslassbeiwert();
    hasFlapGate = record.Rueckschlagklappe();
    orate = record.Oeffnungszeit().value_or(0.0);
    if (!geometry)
        return;
    try {
        xsect = Xsect::Create(record.Profiltyp(), std::wstring(), record.Geometrie1(), record.Geometrie2(),
                              0.0, 0.0, context);
    } catch (...) {
        context.RaiseError(ErrorLevel::Fatal, MessageId::FullAreaNotPositive, name);
        throw;
    }
    if (xsect->isDummy || xsect->aFull <= 0.0)
        context.RaiseError(ErrorLevel::Fatal, MessageId::FullAreaNotPositive, name);
    // An opening above the manhole can only pass water that has already flooded it.
    if (node1 && !node1->isOutfall && node1->fullDepth > 0.0 && offset1 >= node1->fullDepth)
        context.RaiseError(ErrorLevel::Fehler, MessageId::OpeningAboveNode, name, node1->name);
}

bool Orifice::CheckRecord(const FluvioInterface::IGrundSeitenauslass& record) {
    ValueCheck check(Context(), L"Grund-/Seitenauslass " + std::wstring(name));
    (void)check.Finite(L"HoeheUnterkante", record.HoeheUnterkante());
    (void)check.NonNegative(L"Auslassbeiwert", record.Auslassbeiwert());
    (void)check.NonNegative(L"Oeffnungszeit", record.Oeffnungszeit());
    const bool height = check.Positive(L"Geometrie1", record.Geometrie1());
    const bool width = check.NonNegative(L"Geometrie2", record.Geometrie2());
    return height && width;
}

void Orifice::Validate() {
    offset1 = std::max(offset1, 0.0);
    offset2 = std::max(offset2, 0.0);
    SetSetting(0.0);
    surfLength = OpeningLaw::SurfaceLength(Context().RouteStep(), xsect->yFull);
    gateSurfArea = 0.0;
    // A bottom outlet lies in the floor and leaves the manhole as deep as it is.
    if (orificeType == kSideOutlet)
        Link::Validate();
}

void Orifice::SetSetting(double tStep) {
    setting = OpeningLaw::Travel(setting, targetSetting, tStep, orate);
    UpdateOpening();
}

void Orifice::InitState() {
    Link::InitState();
    UpdateOpening();
}

void Orifice::UpdateOpening() {
    const double h = setting * xsect->yFull;
    const double area = xsect->GetArea(h);
    cOrif = cDisch * area * kRootTwoG;
    double k = 0.0;
    if (orificeType == kBottomOutlet) {
        hCrit = cDisch / kBottomWeirRatio * xsect->GetAoverL(h);
        k = cDisch * std::sqrt(std::max(hCrit, 0.0));
    } else {
        hCrit = h;
        k = cDisch * std::sqrt(std::max(h, 0.0) / 2.0);
    }
    // The weir flow of the filled opening equals its orifice flow at the head hCrit (the mid-height of a
    // side outlet), so the flow runs on continuously as the opening drowns.
    cWeir = k * area * kRootTwoG;
}

double Orifice::NoFlow() {
    newDepth = 0.0;
    flowClass = FlowClass::Dry;
    gateSurfArea = kMinHead * surfLength;
    dqdh = 0.0;
    return 0.0;
}

double Orifice::GetLinkInflow(double tStep) {
    if (!node1)
        return 0.0;
    // A storage node's level drives the opening law; a junction holds no water under the tree-shaped
    // models, so the structure passes on what reaches it, as a conduit does.
    const double q = node1->isStorage ? GetInflow() : Link::GetInflow();
    return node1->GetMaxOutflow(q, tStep);
}

double Orifice::GetInflow() {
    if (setting == 0.0 || !node1 || !node2)
        return NoFlow();
    double h1 = node1->newDepth + node1->invertElev;
    double h2 =
        Context().Policy().structuresSeeTailwater ? node2->newDepth + node2->invertElev : node1->invertElev;
    double dir = 1.0;
    double yUp = node1->newDepth;
    if (h1 < h2) {
        dir = -1.0;
        std::swap(h1, h2);
        yUp = node2->newDepth;
    }
    const double opening = setting * xsect->yFull;
    const double hcrest = node1->invertElev + offset1;
    double head = 0.0;
    double f = 1.0;
    if (orificeType == kBottomOutlet) {
        if (h1 >= hcrest)
            head = hcrest < h2 ? h1 - h2 : h1 - hcrest;
        f = hCrit > 0.0 ? std::min(head / hCrit, 1.0) : 1.0;
    } else {
        const double hcrown = hcrest + opening;
        const double hmid = 0.5 * (hcrest + hcrown);
        if (h1 < hcrown && hcrest < hcrown)
            f = (h1 - hcrest) / (hcrown - hcrest);
        head = f < 1.0 ? h1 - hcrest : h1 - std::max(hmid, h2);
    }
    if (head <= kMinHead || yUp <= kMinHead || SetFlapGate(dir))
        return NoFlow();

    flowClass = FlowClass::Subcritical;
    if (h2 < hcrest)
        flowClass = dir > 0.0 ? FlowClass::DownstreamCritical : FlowClass::UpstreamCritical;
    if (orificeType == kSideOutlet) {
        newDepth = opening * f;
        gateSurfArea = xsect->GetWidth(newDepth) * surfLength;
    } else {
        newDepth = opening;
        gateSurfArea = xsect->GetArea(newDepth);
    }
    double q = dir * GetOrificeFlow(head, f, hasFlapGate);
    if (f < 1.0 && h2 > hcrest)
        q *= OpeningLaw::SubmergenceFactor((h2 - hcrest) / (h1 - hcrest));
    return q;
}

double Orifice::GetOrificeFlow(double head, double f, bool withFlapGate) {
    if (head <= 0.0 || f <= 0.0) {
        dqdh = 0.0;
        return 0.0;
    }
    double q = 0.0;
    const bool weirFlow = f < 1.0;
    if (weirFlow) {
        q = cWeir * std::pow(f, 1.5);
        dqdh = hCrit > 0.0 ? 1.5 * q / (f * hCrit) : 0.0;
    } else {
        q = cOrif * std::sqrt(head);
        dqdh = q / (2.0 * head);
    }
    const double area = xsect->GetArea(setting * xsect->yFull);
    if (!withFlapGate || area <= 0.0)
        return q;
    // The flap hangs in the jet and takes a velocity head that fades as the head grows.
    const double v = q / area;
    const double hLoss = kFlapLossFactor * v * v * std::exp(-kFlapLossDecay * v / std::sqrt(head));
    if (weirFlow)
        f = hCrit > 0.0 ? std::max(f - hLoss / hCrit, 0.0) : 0.0;
    else
        head = std::max(head - hLoss, 0.0);
    return GetOrificeFlow(head, f, false);
}

} // namespace Orvo::Fluvio::Simulation
