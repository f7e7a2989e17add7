#include "network/Weir.h"

#include "network/Const.h"
#include "network/ElementContext.h"
#include "network/Node.h"
#include "network/UnitConverter.h"
#include "network/ValueCheck.h"
#include "xsect/Xsect.h"

#include <FluvioInterface/IWehr.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Orvo::Fluvio::Simulation {

namespace {
using FluvioInterface::EProfiltyp;

// The water surface over a weir reaches at most this far upstream [ft].
constexpr double MAX_SURF_LENGTH = 200.0;
// Heads [ft] at or below this pass nothing.
constexpr double MIN_HEAD = 0.0001;
// Each end contraction shortens the crest by this share of the head.
constexpr double END_CONTRACTION = 0.1;
// A weir has two ends that can contract the nappe.
constexpr double MAX_END_CONTRACTIONS = 2.0;
// Exponents of the rectangular and the triangular weir laws, and of the submergence reduction.
constexpr double RECT_EXPONENT = 1.5;
constexpr double TRIANGLE_EXPONENT = 2.5;
constexpr double SUBMERGENCE_EXPONENT = 0.385;
// Head loss of a flap gate: 4/g times the velocity head, fading with the velocity relative to the head.
constexpr double FLAP_LOSS_FACTOR = 4.0 / Const::GRAVITY;
constexpr double FLAP_LOSS_DECAY = 1.15;
// A weir counts as spilling above this flow [ft3/s].
constexpr double SPILL_FLOW = Const::MIN_RUNOFF_FLOW;

EProfiltyp ShapeOf(Weir::WeirType type) {
    switch (type) {
    case Weir::WeirType::VNotch:
        return EProfiltyp::Dreieck;
    case Weir::WeirType::Trapezoidal:
        return EProfiltyp::Trapez;
    default:
        return EProfiltyp::RechteckOffen;
    }
}

bool KnownType(int32_t type) {
    return type >= static_cast<int32_t>(Weir::WeirType::Transverse) &&
           type <= static_cast<int32_t>(Weir::WeirType::Trapezoidal);
}
} // namespace

Weir::Weir(ElementContext& context) : Link(context) {
    initTarget = 1.0;
    context.weirs.push_back(this);
    // A weir whose record is refused keeps a section without geometry, on which every operation is harmless.
    xsect = Xsect::Create(EProfiltyp::Dummy, std::wstring(), 0.0, std::nullopt, std::nullopt, std::nullopt,
                          context);
}

Weir::~Weir() = default;

void Weir::Init(const FluvioInterface::IWehr& record) {
    auto& context = Context();
    if (context.Options().checkUniqueNames)
        Unique<Link>(record.Name());
    NetObject::Init(record.Name());
    Link::Init(record.SchachtOben(), record.SchachtUnten());
    const bool usable = CheckRecord(record);
    const auto& units = *context.inputUnits;
    // A crest that is no number was reported; the weir then sits at its upstream invert.
    const double crest = std::isfinite(record.Schwellenhoehe()) ? units.Length(record.Schwellenhoehe())
                         : node1                                ? node1->invertElev
                                                                : 0.0;
    offset1 = node1 ? crest - node1->invertElev : crest;
    offset2 = node2 ? crest - node2->invertElev : crest;
    cDisch1 = KorrekturVerlustbeiwert(record.Ueberfallbeiwert());
    cDisch2 =
        record.SeitenUeberfallbeiwert() ? KorrekturVerlustbeiwert(*record.SeitenUeberfallbeiwert()) : cDisch1;
    endCon = record.EndCon().value_or(0.0);
    hasFlapGate = record.Rueckschlagklappe();
    const auto typeNumber = static_cast<int32_t>(record.Typ());
    weirType = KnownType(typeNumber) ? static_cast<WeirType>(typeNumber) : WeirType::Transverse;
    if (usable)
        xsect = Xsect::Create(ShapeOf(weirType), std::wstring(), record.Geometrie1(), record.Geometrie2(),
                              record.Geometrie3(), record.Geometrie4(), context);
    if (const auto top = record.Anfangsstellung(); top && std::isfinite(*top)) {
        const double crestRecord = record.Schwellenhoehe();
        if (*top <= crestRecord)
            initTarget = 1.0;
        else if (*top >= crestRecord + record.Geometrie1())
            initTarget = 0.0;
        else if (xsect->yFull > 0.0)
            initTarget = (xsect->yFull - units.Length(*top - crestRecord)) / xsect->yFull;
    }
    slope = xsect->Slope();
    ReportOpeningAboveLids();
}

void Weir::ReportOpeningAboveLids() {
    auto& context = Context();
    // A crest above the manhole top lets the manhole flood before the weir spills.
    if (node1 && !node1->isStorage && node1->fullDepth > 0.0 && offset1 > node1->fullDepth) {
        (void)context.RaiseError(ErrorLevel::Fehler, MessageId::WeirCrestAboveLid, name, node1->name);
        return;
    }
    // Validation deepens a manhole to the top of every opening in it, so the manhole would flood later
    // than its lid says.
    for (const auto& [node, offset] : {std::pair{node1, offset1}, std::pair{node2, offset2}}) {
        if (node && !node->isStorage && !node->isOutfall && node->fullDepth > 0.0 &&
            offset + xsect->yFull > node->fullDepth) {
            (void)context.RaiseError(ErrorLevel::Fehler, MessageId::WeirOpeningAboveLid, name, node->name);
        }
    }
}

bool Weir::CheckRecord(const FluvioInterface::IWehr& record) {
    ValueCheck check(Context(), L"Wehr " + std::wstring(name));
    const auto typeNumber = static_cast<int32_t>(record.Typ());
    if (!KnownType(typeNumber))
        check.Unknown(L"Typ", typeNumber);
    if (record.SchachtOben() == record.SchachtUnten())
        (void)Context().RaiseError(ErrorLevel::Fatal, MessageId::PipeToItself, name, record.SchachtOben());
    (void)check.Finite(L"Schwellenhoehe", record.Schwellenhoehe());
    (void)check.Positive(L"Ueberfallbeiwert", record.Ueberfallbeiwert());
    (void)check.NonNegative(L"SeitenUeberfallbeiwert", record.SeitenUeberfallbeiwert());
    if (check.NonNegative(L"EndCon", record.EndCon()) && record.EndCon())
        (void)check.AtMost(L"EndCon", *record.EndCon(), MAX_END_CONTRACTIONS);
    (void)check.Finite(L"Anfangsstellung", record.Anfangsstellung());
    bool geometry = check.Positive(L"Geometrie1", record.Geometrie1());
    const auto type = KnownType(typeNumber) ? static_cast<WeirType>(typeNumber) : WeirType::Transverse;
    // The crest length of a rectangle and the top width of a V-notch carry all the flow; a trapezoid may
    // have a pointed bottom.
    if (!record.Geometrie2()) {
        check.Missing(L"Geometrie2");
        geometry = false;
    } else if (type == WeirType::Trapezoidal) {
        geometry = check.NonNegative(L"Geometrie2", record.Geometrie2()) && geometry;
    } else {
        geometry = check.Positive(L"Geometrie2", *record.Geometrie2()) && geometry;
    }
    if (type == WeirType::Trapezoidal) {
        for (const auto& [field, value] :
             {std::pair{L"Geometrie3", record.Geometrie3()}, std::pair{L"Geometrie4", record.Geometrie4()}}) {
            if (!value) {
                check.Missing(field);
                geometry = false;
            } else {
                geometry = check.NonNegative(field, value) && geometry;
            }
        }
    }
    return geometry && check.Passed();
}

double Weir::KorrekturVerlustbeiwert(double mu) const {
    const double g = Context().outputUnits->Length(Const::GRAVITY);
    return mu * 2.0 / 3.0 * std::sqrt(2.0 * g);
}

double Weir::CrestElevation() const {
    return (node1 ? node1->invertElev : 0.0) + offset1;
}

void Weir::InitFlowRouting() {
    Link::InitFlowRouting();
    // A manhole stores water over its surface until the level passes the top of the opening, as below the
    // crown of its highest pipe; without that a weir's manhole would take the surcharge law from its invert.
    const double top = CrestElevation() + xsect->yFull;
    for (Node* node : {node1, node2})
        if (node)
            node->crownElev = std::max(node->crownElev, top);
}

void Weir::Validate() {
    offset1 = std::max(offset1, 0.0);
    offset2 = std::max(offset2, 0.0);
    tailwaterActs = Context().Policy().structuresSeeTailwater;
    const double yFull = xsect->yFull;
    surfLength = std::min(2.0 * Context().RouteStep() * std::sqrt(Const::GRAVITY * std::max(yFull, 0.0)),
                          MAX_SURF_LENGTH);
    weirSurfArea = 0.0;
    double q1 = 0.0;
    double q2 = 0.0;
    GetFlow(yFull, 1.0, false, q1, q2);
    cSurcharge = yFull > 0.0 ? (q1 + q2) / std::sqrt(yFull / 2.0) : 0.0;
    Link::Validate();
}

void Weir::SetSetting(double /*tStep*/) {
    // A plate cannot be lowered below the crest or raised above the opening.
    setting = std::clamp(targetSetting, 0.0, 1.0);
    if (setting == 0.0 || xsect->yFull <= 0.0) {
        cSurcharge = 0.0;
        return;
    }
    const double y = setting * xsect->yFull;
    double q1 = 0.0;
    double q2 = 0.0;
    GetFlow(y, 1.0, false, q1, q2);
    cSurcharge = (q1 + q2) / std::sqrt(y / 2.0);
}

void Weir::InitState() {
    Link::InitState();
    targetSetting = initTarget;
    weirSurfArea = 0.0;
}

void Weir::InitStats() {
    Link::InitStats();
    weirStats.Init();
}

void Weir::UpdateStats(double tStep, DateTime date) {
    Link::UpdateStats(tStep, date);
    if (newFlow <= SPILL_FLOW) {
        weirStats.spilling = false;
        return;
    }
    if (!weirStats.spilling)
        ++weirStats.overflowEvents;
    weirStats.spilling = true;
    weirStats.overflowVolume += newFlow * tStep;
    weirStats.overflowDuration += tStep;
}

double Weir::GetLinkInflow(double tStep) {
    if (!node1)
        return 0.0;
    // A storage node's level drives the weir law; a junction holds no water under the tree-shaped models, so
    // the weir passes on what reaches it, as a conduit does.
    const double q = node1->isStorage ? GetInflow() : Link::GetInflow();
    return node1->GetMaxOutflow(q, tStep);
}

double Weir::GetInflow() {
    if (setting == 0.0 || !node1 || !node2) {
        flowClass = FlowClass::Dry;
        weirSurfArea = 0.0;
        return 0.0;
    }
    double h1 = node1->newDepth + node1->invertElev;
    double h2 = tailwaterActs ? node2->newDepth + node2->invertElev : node1->invertElev;
    const double dir = h1 > h2 ? 1.0 : -1.0;
    if (dir < 0.0)
        std::swap(h1, h2);
    const double yFull = xsect->yFull;
    const double hCrest = node1->invertElev + offset1;
    const double hCrown = hCrest + yFull;
    const double effCrest = hCrest + (1.0 - setting) * yFull;
    const double head = h1 - effCrest;
    dqdh = 0.0;
    if (head <= MIN_HEAD || hCrown <= effCrest || SetFlapGate(dir)) {
        newDepth = 0.0;
        flowClass = FlowClass::Dry;
        weirSurfArea = 0.0;
        return 0.0;
    }
    flowClass = FlowClass::Subcritical;
    if (h2 < effCrest)
        flowClass = dir > 0.0 ? FlowClass::DownstreamCritical : FlowClass::UpstreamCritical;
    const double y = yFull - (hCrown - std::min(h1, hCrown));
    weirSurfArea = xsect->GetWofY(y) * surfLength;
    if (h1 >= hCrown) {
        // The opening runs full: orifice flow under the head over its centre, or over the tailwater.
        const double h = h1 - std::max((effCrest + hCrown) / 2.0, h2);
        const double q = GetSurchargedFlow(h, hCrown - effCrest);
        newDepth = hCrown - effCrest;
        return dir * q;
    }
    double q1 = 0.0;
    double q2 = 0.0;
    GetFlow(head, dir, hasFlapGate, q1, q2);
    if (h2 > effCrest) {
        // Tailwater above the crest drowns the nappe.
        const double r = (h2 - effCrest) / (h1 - effCrest);
        const double e = weirType == WeirType::VNotch ? TRIANGLE_EXPONENT : RECT_EXPONENT;
        q1 *= std::pow(1.0 - std::pow(r, e), SUBMERGENCE_EXPONENT);
        if (q2 > 0.0)
            q2 *= std::pow(1.0 - std::pow(r, TRIANGLE_EXPONENT), SUBMERGENCE_EXPONENT);
    }
    newDepth = h1 - effCrest;
    return (q1 + q2) * dir;
}

void Weir::FreeFlow(double head, double& q1, double& q2) const {
    q1 = 0.0;
    q2 = 0.0;
    if (head <= 0.0)
        return;
    // The weir laws hold in the project's units, in which the coefficients were given.
    const auto& out = *Context().outputUnits;
    const double h = out.Length(head);
    const auto contracted = [&](double crest) { return std::max(crest - END_CONTRACTION * endCon * h, 0.0); };
    WeirType type = weirType;
    // A V-notch with its plate raised is a trapezoid whose bottom is the plate.
    if (type == WeirType::VNotch && setting < 1.0)
        type = WeirType::Trapezoidal;
    switch (type) {
    case WeirType::VNotch:
        q1 = cDisch1 * slope * std::pow(h, TRIANGLE_EXPONENT);
        break;
    case WeirType::Trapezoidal: {
        const double y0 = (1.0 - setting) * xsect->yFull;
        q1 = cDisch1 * contracted(out.Length(xsect->GetWofY(y0))) * std::pow(h, RECT_EXPONENT);
        q2 = cDisch2 * slope * std::pow(h, TRIANGLE_EXPONENT);
        break;
    }
    default:
        q1 = cDisch1 * contracted(out.Length(xsect->wMax)) * std::pow(h, RECT_EXPONENT);
        break;
    }
    const auto& in = *Context().inputUnits;
    q1 = in.Flow(q1);
    q2 = in.Flow(q2);
}

double Weir::FlapGateLoss(double v, double head) const {
    return FLAP_LOSS_FACTOR * v * v * std::exp(-FLAP_LOSS_DECAY * v / std::sqrt(head));
}

void Weir::GetFlow(double head, double /*dir*/, bool withFlapGate, double& q1, double& q2) {
    dqdh = 0.0;
    FreeFlow(head, q1, q2);
    if (head <= 0.0)
        return;
    if (withFlapGate) {
        const double area = GetWeirArea(head);
        if (area > 0.0) {
            const double v = (q1 + q2) / area;
            head = std::max(head - FlapGateLoss(v, head), 0.0);
            FreeFlow(head, q1, q2);
        }
    }
    dqdh = GetDqDh(head, q1, q2);
}

double Weir::GetSurchargedFlow(double h, double y) {
    h = std::max(h, 0.0);
    double q = cSurcharge * std::sqrt(h);
    if (hasFlapGate && y > 0.0) {
        const double area = GetWeirArea(y);
        if (area > 0.0) {
            const double v = q / area;
            h = std::max(h - FlapGateLoss(v, y), 0.0);
            q = cSurcharge * std::sqrt(h);
        }
    }
    dqdh = h > 0.0 ? q / (2.0 * h) : 0.0;
    return q;
}

double Weir::GetWeirArea(double h) const {
    const double y0 = (1.0 - setting) * xsect->yFull;
    return xsect->GetAofY(y0 + h) - xsect->GetAofY(y0);
}

double Weir::GetDqDh(double h, double q1, double q2) const {
    if (std::fabs(h) < MIN_HEAD)
        return 0.0;
    const double r1 = std::fabs(q1 / h);
    const double r2 = std::fabs(q2 / h);
    switch (weirType) {
    case WeirType::VNotch:
        return r2 == 0.0 ? TRIANGLE_EXPONENT * r1 : RECT_EXPONENT * r1 + TRIANGLE_EXPONENT * r2;
    case WeirType::Trapezoidal:
        return RECT_EXPONENT * r1 + TRIANGLE_EXPONENT * r2;
    default:
        return RECT_EXPONENT * r1;
    }
}

} // namespace Orvo::Fluvio::Simulation
