#include "network/Conduit.h"

#include "network/Const.h"
#include "network/ElementContext.h"
#include "network/Node.h"
#include "network/UnitConverter.h"
#include "network/ValueCheck.h"
#include "xsect/IrregularProfile.h"
#include "xsect/ShapeCustom.h"
#include "xsect/ShapeFilledCircular.h"
#include "xsect/ShapeForceMain.h"
#include "xsect/Xsect.h"

#include <FluvioInterface/IRohr.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Orvo::Fluvio::Simulation {

namespace {
using FluvioInterface::EProfiltyp;

// Offsets of a pipe end above its node's invert below this are rounding of the two elevations [ft].
constexpr double OFFSET_ROUNDING = 1e-9;
// Courant time is taken at 90 % of the wave travel time over the computational length.
constexpr double COURANT_SHARE = 0.9;
// Exponent and factor of the test for a conduit that runs supercritical when full.
constexpr double SUPERCRITICAL_EXPONENT = 0.1666667;
constexpr double SUPERCRITICAL_FACTOR = 0.3;
// Depths and areas below these carry no velocity or Froude number.
constexpr double MIN_VELOCITY_DEPTH = 0.01;
constexpr double MIN_VELOCITY_AREA = 0.0001;
constexpr double MIN_FROUDE_DEPTH = 0.0001;
// Halvings of the section depth when the critical-depth search of the section fails (1e-15 of the depth).
constexpr int CRITICAL_BISECTIONS = 50;
// Millimetres of sand roughness per foot.
constexpr double MM_PER_FT = 1000.0 * Const::FT_M;

// Full-flow velocity of a circle-equivalent pipe of diameter d at slope s with sand roughness k [ft] by the
// Prandtl-Colebrook law.
double ColebrookVelocity(double d, double s, double kFt) {
    const double w = std::sqrt(2.0 * Const::GRAVITY * std::fabs(s) * d);
    if (d <= 0.0 || w <= 0.0)
        return 0.0;
    return -2.0 * w * std::log10(Const::PC_FAK1 / (d * w) + kFt / (Const::PC_FAK2 * d));
}

// Profile numbers with a meaning: 0 and the reserved numbers that give a section without geometry, the
// named shapes and the special profiles.
constexpr int32_t kLastNumberedShape = 69;
constexpr int32_t kFirstReservedDummy = 28;
constexpr int32_t kLastReservedDummy = 49;
bool KnownProfileType(int32_t type) {
    return (type >= 0 && type <= kLastNumberedShape) || type == static_cast<int32_t>(EProfiltyp::Trapez) ||
           type == static_cast<int32_t>(EProfiltyp::Sonderprofil901);
}

bool IsDummyProfileType(int32_t type) {
    return !KnownProfileType(type) || type == 0 || type == static_cast<int32_t>(EProfiltyp::Dummy) ||
           (type >= kFirstReservedDummy && type <= kLastReservedDummy);
}

// The shapes whose second geometry value is a width, a filling or a roughness without a default.
bool ProfileTypeNeedsWidth(EProfiltyp type) {
    switch (type) {
    case EProfiltyp::Rechteck:
    case EProfiltyp::Druckleitung:
    case EProfiltyp::KreisTeilverfuellt:
    case EProfiltyp::RechteckOffen:
    case EProfiltyp::Dreieck:
    case EProfiltyp::EllipseHorizontal:
    case EProfiltyp::EllipseVertikal:
    case EProfiltyp::Parabolisch:
    case EProfiltyp::Potenzfunktion:
    case EProfiltyp::RechteckDreieckSohle:
    case EProfiltyp::RechteckRundeSohle:
    case EProfiltyp::KorbbogenModifiziert:
    case EProfiltyp::Trapez:
        return true;
    default:
        return false;
    }
}
} // namespace

Conduit::Conduit(ElementContext& context) : Link(context) {
    barrels = 1;
    isConduit = true;
    context.conduits.push_back(this);
    // A conduit whose record is refused (a duplicate name, a section the factory cannot build) stays in the
    // registry; a section without geometry keeps every later operation on it harmless.
    xsect = Xsect::Create(FluvioInterface::EProfiltyp::Dummy, std::wstring(), 0.0, std::nullopt, std::nullopt,
                          std::nullopt, context);
}

Conduit::~Conduit() = default;

void Conduit::Init(const FluvioInterface::IRohr& record) {
    auto& context = Context();
    if (context.Options().checkUniqueNames)
        Unique<Link>(record.Name());
    NetObject::Init(record.Name());
    Link::Init(record.SchachtOben(), record.SchachtUnten());
    // A section whose geometry is refused is not built: the pipe keeps the section without geometry.
    if (CheckRecord(record) && CheckSpecialProfile(record)) {
        try {
            xsect = Xsect::Create(record.Profiltyp(), record.Sonderprofilbezeichnung(), record.Geometrie1(),
                                  record.Geometrie2(), record.Geometrie3(), record.Geometrie4(), context);
        } catch (...) {
            // The host learns of the refused section from the exception. The pipe stays attached to its nodes
            // with the section without geometry it was built with, so a later run is refused instead.
            context.RaiseError(ErrorLevel::Fatal, MessageId::FullAreaNotPositive, name);
            throw;
        }
    }
    const auto& units = *context.inputUnits;
    length = units.Length(record.Laenge());
    modLength = length;
    roughness = record.Rauigkeitsbeiwert();
    roughnessApproach = record.Rauigkeitsansatz();
    TakeProfileRoughness();
    geom1 = units.Length(record.Geometrie1());
    if (const auto g = record.Geometrie2())
        geom2 = units.Length(*g);
    if (const auto g = record.Geometrie3())
        geom3 = units.Length(*g);
    if (const auto g = record.Geometrie4())
        geom4 = *g;
    const double upInvert = units.Length(record.SohlhoeheOben());
    const double downInvert = units.Length(record.SohlhoeheUnten());
    offset1 = node1 ? upInvert - node1->invertElev : upInvert;
    offset2 = node2 ? downInvert - node2->invertElev : downInvert;
    if (const auto c = record.AustrittsverlustBer())
        cLossOutlet = *c;
    if (const auto c = record.EintrittsverlustBer())
        cLossInlet = *c;
    if (const auto c = record.WandreibungsverlustBer())
        cLossAvg = *c;
    hasFlapGate = record.Rueckschlagklappe();
    if (const auto n = record.Anzahl())
        barrels = static_cast<int16_t>(std::clamp<int32_t>(*n, std::numeric_limits<int16_t>::min(),
                                                           std::numeric_limits<int16_t>::max()));
    if (const auto q = record.Anfangsdurchfluss())
        q0 = units.Flow(*q);
    if (const auto q = record.MaximalerDurchfluss())
        qLimit = units.Flow(*q);
    // Reported here as well, because the run's test for fatal faults precedes its own validation.
    ReportInvalidData();
}

bool Conduit::CheckRecord(const FluvioInterface::IRohr& record) {
    ValueCheck check(Context(), L"Rohr " + std::wstring(name));
    const auto type = record.Profiltyp();
    const auto typeNumber = static_cast<int32_t>(type);
    if (!KnownProfileType(typeNumber))
        check.Unknown(L"Profiltyp", typeNumber);
    if (record.SchachtOben() == record.SchachtUnten())
        (void)Context().RaiseError(ErrorLevel::Fatal, MessageId::PipeToItself, name, record.SchachtOben());
    // A height of 0 builds a section without area, which the full-area check reports.
    if (IsDummyProfileType(typeNumber))
        (void)check.Finite(L"Geometrie1", record.Geometrie1());
    else
        (void)check.NonNegative(L"Geometrie1", record.Geometrie1());
    (void)check.NonNegative(L"Geometrie2", record.Geometrie2());
    (void)check.NonNegative(L"Geometrie3", record.Geometrie3());
    (void)check.NonNegative(L"Geometrie4", record.Geometrie4());
    if (ProfileTypeNeedsWidth(type) && !record.Geometrie2())
        check.Missing(L"Geometrie2");
    if ((type == FluvioInterface::EProfiltyp::Potenzfunktion ||
         type == FluvioInterface::EProfiltyp::Trapez) &&
        !record.Geometrie3())
        check.Missing(L"Geometrie3");
    if (type == FluvioInterface::EProfiltyp::Trapez && !record.Geometrie4())
        check.Missing(L"Geometrie4");
    const bool geometry = check.Passed();
    // A length of 0 is reported by the conduit's validation.
    if (check.Finite(L"Laenge", record.Laenge()) && record.Laenge() < 0.0)
        (void)check.Positive(L"Laenge", record.Laenge());
    (void)check.Finite(L"Rauigkeitsbeiwert", record.Rauigkeitsbeiwert());
    (void)check.Finite(L"SohlhoeheOben", record.SohlhoeheOben());
    (void)check.Finite(L"SohlhoeheUnten", record.SohlhoeheUnten());
    (void)check.NonNegative(L"AustrittsverlustBer", record.AustrittsverlustBer());
    (void)check.NonNegative(L"EintrittsverlustBer", record.EintrittsverlustBer());
    (void)check.NonNegative(L"WandreibungsverlustBer", record.WandreibungsverlustBer());
    (void)check.Finite(L"Anfangsdurchfluss", record.Anfangsdurchfluss());
    (void)check.NonNegative(L"MaximalerDurchfluss", record.MaximalerDurchfluss());
    return geometry;
}

bool Conduit::CheckSpecialProfile(const FluvioInterface::IRohr& record) {
    const auto type = record.Profiltyp();
    if (type != EProfiltyp::Sonderprofil && type != EProfiltyp::Sonderprofil69 &&
        type != EProfiltyp::Sonderprofil901)
        return true;
    // A missing or unusable profile would leave a section of the wrong shape or without water area.
    auto& context = Context();
    const std::wstring& profileName = record.Sonderprofilbezeichnung();
    const Profile* profile = context.FindProfile(profileName);
    if (!profile) {
        (void)context.RaiseError(ErrorLevel::Fatal, MessageId::SpecialProfileNotFound, name, profileName);
        return false;
    }
    if (!profile->IsUsable()) {
        (void)context.RaiseError(ErrorLevel::Fatal, MessageId::SpecialProfileUnusable, name, profileName);
        return false;
    }
    return true;
}

void Conduit::RefreshProfileSection() {
    auto* custom = dynamic_cast<ShapeCustom*>(xsect.get());
    if (!custom)
        return;
    auto& context = Context();
    for (Profile* profile : context.profiles)
        if (profile == &custom->profile) {
            profile->Refresh(context.Options());
            custom->Refresh();
            break;
        }
}

void Conduit::TakeProfileRoughness() {
    const auto* custom = dynamic_cast<const ShapeCustom*>(xsect.get());
    const auto* transect = custom ? dynamic_cast<const IrregularProfile*>(&custom->profile) : nullptr;
    if (!transect)
        return;
    roughness = transect->channelRoughness;
    roughnessApproach = false;
}

void Conduit::ReportInvalidData() {
    // The host hears of a pipe's unusable values once, however often the network is validated.
    if (invalidDataReported)
        return;
    auto& context = Context();
    const auto report = [&](MessageId id, std::wstring_view pipeName = {}) {
        context.RaiseError(ErrorLevel::Fatal, id, pipeName);
        invalidDataReported = true;
    };
    // A negative length was reported with the record's other values.
    if (length == 0.0)
        report(MessageId::ZeroLength);
    if (barrels <= 0)
        report(MessageId::BarrelsNotPositive);
    if (!xsect->isDummy && xsect->aFull <= 0.0)
        report(MessageId::FullAreaNotPositive, name);
    // A Manning n must be positive; a sand roughness of 0 is a hydraulically smooth pipe.
    if (!xsect->isDummy && (roughnessApproach ? roughness < 0.0 : roughness <= 0.0))
        report(MessageId::RoughnessNotPositive);
}

void Conduit::SetGeometrie(FluvioInterface::EProfiltyp profileType, double g1, double g2) {
    auto& context = Context();
    // A geometry that cannot be built is reported and leaves the old section in place.
    ValueCheck check(context, L"Rohr " + std::wstring(name));
    if (!KnownProfileType(static_cast<int32_t>(profileType)))
        check.Unknown(L"Profiltyp", static_cast<int32_t>(profileType));
    (void)check.NonNegative(L"Geometrie1", g1);
    (void)check.NonNegative(L"Geometrie2", g2);
    if (!check.Passed())
        return;
    // The new section is built first, so that a refused geometry leaves the old one in place.
    auto replacement = Xsect::Create(profileType, std::wstring(), g1, g2, 0.0, 0.0, context);
    geom1 = context.inputUnits->Length(g1);
    geom2 = context.inputUnits->Length(g2);
    xsect = std::move(replacement);
    ForgetArea();
    Validate();
}

void Conduit::Reverse() {
    std::swap(node1, node2);
    std::swap(offset1, offset2);
    std::swap(cLossInlet, cLossOutlet);
    slope = -slope;
    q0 = -q0;
    direction = static_cast<int16_t>(-direction);
}

double Conduit::CelerityDepth() const {
    if (!xsect->isOpen)
        return xsect->yFull;
    const double topWidth = xsect->GetWofY(xsect->yFull);
    return topWidth > 0.0 ? xsect->aFull / topWidth : xsect->yFull;
}

double Conduit::FullFlowBeta(double s, double n) const {
    if (xsect->isDummy || xsect->aFull <= 0.0 || xsect->sFull <= 0.0)
        return 0.0;
    if (!roughnessApproach)
        return n > 0.0 ? Const::PHI * std::sqrt(std::fabs(s)) / n : 0.0;
    const double v = ColebrookVelocity(4.0 * xsect->rFull, s, n / MM_PER_FT);
    return v * xsect->aFull / xsect->sFull;
}

double Conduit::GetLengthFactor(double n) {
    if (length <= 0.0 || xsect->aFull <= 0.0)
        return 1.0;
    double v = 0.0;
    if (!roughnessApproach)
        v = n > 0.0 ? Const::PHI / n * std::sqrt(std::fabs(slope)) * xsect->sFull / xsect->aFull : 0.0;
    else
        v = ColebrookVelocity(4.0 * xsect->rFull, slope, n / MM_PER_FT);
    const auto& context = Context();
    double dt = context.RouteStep();
    const double lengtheningStep = context.Options().lengtheningStep;
    if (lengtheningStep != 0.0)
        dt = std::min(dt, lengtheningStep);
    const double f = (std::sqrt(Const::GRAVITY * CelerityDepth()) + v) * dt / length;
    return std::max(f, 1.0);
}

void Conduit::Validate() {
    const auto& context = Context();
    const auto& options = context.Options();
    const RoutingPolicy policy = context.Policy();

    RefreshProfileSection();
    TakeProfileRoughness();
    // An end within rounding of its node's invert lies on it: the two elevations come from separate numbers
    // of the host (and through a unit conversion), and whether an end is above the invert decides which
    // surface the node equation counts.
    if (offset1 < OFFSET_ROUNDING)
        offset1 = 0.0;
    if (offset2 < OFFSET_ROUNDING)
        offset2 = 0.0;

    ReportInvalidData();

    // Sediment raises the effective invert at both ends; repeated validations add it only once.
    const auto* filled = dynamic_cast<const ShapeFilledCircular*>(xsect.get());
    const double filledDepth = filled ? filled->yBot : 0.0;
    offset1 += filledDepth - filledOffset;
    offset2 += filledDepth - filledOffset;
    filledOffset = filledDepth;

    slope = GetSlope();
    if (policy.reverseAdverseConduits && !xsect->isDummy && slope < 0.0)
        Reverse();

    auto* forceMain = policy.forceMainFriction ? dynamic_cast<ShapeForceMain*>(xsect.get()) : nullptr;
    effRoughness = forceMain ? forceMain->GetEquivN(slope) : roughness;

    double s = slope;
    double f = 1.0;
    const bool minLengthGiven = !options.noMinConduitLength;
    if (policy.lengthenConduits && !xsect->isDummy &&
        (options.lengtheningStep > 0.0 || (minLengthGiven && options.minConduitLength > 0.0))) {
        if (!minLengthGiven) {
            f = GetLengthFactor(effRoughness);
            if (f != 1.0) {
                modLength = f * length;
                s = slope / f;
                effRoughness /= std::sqrt(f);
            }
        } else if (length < options.minConduitLength) {
            modLength = options.minConduitLength;
        }
    }
    if (forceMain)
        forceMain->roughFactor = forceMain->GetRoughFactor(f);

    roughFactor = Const::GRAVITY * std::pow(effRoughness / Const::PHI, 2);
    beta = FullFlowBeta(s, effRoughness);
    qFull = xsect->sFull * beta;
    qMax = xsect->sMax * beta;
    superCritical = beta / std::sqrt(Const::GRAVITY) * std::pow(xsect->yFull, SUPERCRITICAL_EXPONENT) *
                        SUPERCRITICAL_FACTOR >=
                    1.0;
    hasLosses = cLossInlet != 0.0 || cLossOutlet != 0.0 || cLossAvg != 0.0;
    vFull = xsect->aFull > 0.0 ? qFull / xsect->aFull : 0.0;
    const double celerity = std::fabs(vFull) + std::sqrt(Const::GRAVITY * std::max(CelerityDepth(), 0.0));
    courantTime = celerity > 0.0 ? COURANT_SHARE * modLength / celerity : 0.0;

    Link::Validate();
}

double Conduit::GetSlope() {
    const double e1 = offset1 + (node1 ? node1->invertElev : 0.0);
    const double e2 = offset2 + (node2 ? node2->invertElev : 0.0);
    const double dz = std::max(std::fabs(e1 - e2), Const::MIN_DELTA_Z);
    const double l = GetLength();
    double s = 1.0;
    if (l > dz)
        s = dz / std::sqrt(l * l - dz * dz);
    else if (l > 0.0)
        s = dz / l;
    const double minSlope = Context().Options().minSlope;
    if (minSlope > 0.0 && s < minSlope)
        s = minSlope;
    return e2 > e1 ? -s : s;
}

double Conduit::GetLength() {
    return length;
}

void Conduit::InitState() {
    Link::InitState();
    ForgetArea();
    newDepth = GetYnorm(barrels > 0 ? q0 / barrels : 0.0);
    oldDepth = newDepth;
}

void Conduit::InitFlowRouting() {
    Link::InitFlowRouting();
    const double q = barrels > 0 ? newFlow / barrels : 0.0;
    q1 = q;
    q2 = q;
    q1Old = q;
    q2Old = q;
    a1 = xsect->GetArea(newDepth);
    a2 = a1;
    newVolume = length * a1 * barrels;
    oldVolume = newVolume;
    if (node1)
        node1->crownElev = std::max(node1->crownElev, node1->invertElev + offset1 + xsect->yFull);
    if (node2)
        node2->crownElev = std::max(node2->crownElev, node2->invertElev + offset2 + xsect->yFull);
}

void Conduit::SetNewLinkState() {
    SetNewLinkStateAtDepths(xsect->GetYofA(a1), xsect->GetYofA(a2));
}

void Conduit::SetNewLinkStateAtDepths(double depth1, double depth2) {
    newVolume = 0.5 * (a1 + a2) * length * barrels;
    y1 = depth1;
    y2 = depth2;
    newDepth = 0.5 * (y1 + y2);
    if (node1)
        node1->UpdateNodeDepth(y1 + offset1);
    if (node2)
        node2->UpdateNodeDepth(y2 + offset2);
    isFull = a1 >= xsect->aFull;
}

void Conduit::SetOldHydState() {
    Link::SetOldHydState();
    q1Old = q1;
    q2Old = q2;
}

double Conduit::GetLinkInflow(double tStep) {
    const double q = GetInflow();
    return node1 ? node1->GetMaxOutflow(q, tStep) : 0.0;
}

double Conduit::GetYnorm(double q) {
    q = std::fabs(q);
    if (xsect->isDummy || q == 0.0 || beta <= 0.0)
        return 0.0;
    if (q > qMax)
        return xsect->yFull;
    return xsect->GetYofA(xsect->GetAofS(q / beta));
}

double Conduit::GetYcrit(double q) {
    q = std::fabs(q);
    const double y = xsect->GetYcrit(q);
    if (y >= 0.0)
        return y;
    // The section's bracketed search found no sign change. The critical flow rises with the depth, so a
    // bisection over the whole section finds the depth instead of handing on the search's sentinel.
    xsect->targetFlow = q;
    if (xsect->CriticalFlowResidual(xsect->yFull) <= 0.0)
        return xsect->yFull;
    double lo = 0.0;
    double hi = xsect->yFull;
    for (int i = 0; i < CRITICAL_BISECTIONS; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (xsect->CriticalFlowResidual(mid) < 0.0)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

double Conduit::GetVelocity(double q, double y) {
    if (y <= MIN_VELOCITY_DEPTH || barrels <= 0)
        return 0.0;
    if (y != lastAreaDepth)
        KeepArea(y, xsect->GetArea(y));
    const double area = lastArea;
    return area <= MIN_VELOCITY_AREA ? 0.0 : (q / barrels) / area;
}

double Conduit::GetFroude(double v, double y) {
    if (y <= MIN_FROUDE_DEPTH)
        return 0.0;
    if (!xsect->isOpen && xsect->yFull - y <= MIN_FROUDE_DEPTH)
        return 0.0;
    const double area = xsect->GetArea(y);
    const double width = xsect->GetWidth(y);
    if (area <= 0.0 || width <= 0.0)
        return 0.0;
    return std::fabs(v) / std::sqrt(Const::GRAVITY * area / width);
}

} // namespace Orvo::Fluvio::Simulation
