/*
 * Keeps the water balance of a node that stores volume, converting between depth, surface area and
 * volume by a table or a power law. Init checks the record and then loads one of the two laws; a
 * non-null areaTable selects the table in the conversions. In a routing step SetOverflow clears
 * the `updated` flag, and UpdateStorageState then repeats outflow, losses, volume and depth until
 * the depth settles. These steps exchange their values through newDepth and newVolume, so their
 * order matters.
 */
#include "network/Storage.h"

#include "network/Conduit.h"
#include "network/ElementContext.h"
#include "network/Link.h"
#include "network/Table.h"
#include "network/UnitConverter.h"
#include "network/ValueCheck.h"
#include "xsect/FindRoot.h"
#include "xsect/Xsect.h"

#include <FluvioInterface/ISpeicherschacht.h>

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
// Depths below this count as dry for evaporation [ft].
constexpr double WET_DEPTH = 0.0001;
// Accuracy of the depth searched for a volume of the power law [ft].
constexpr double DEPTH_TOL = 0.001;
// The outflow balance of the tree-shaped models: at most MAX_ITER - 1 under-relaxed sweeps until the depth
// moves by at most STOP_TOL [ft].
constexpr int MAX_ITER = 10;
// Weight of the newly computed depth; the previous sweep's depth keeps the remaining 0.45.
constexpr double OMEGA = 0.55;
constexpr double STOP_TOL = 0.005;

// Volume of the power law minus a target volume, with the surface area as its derivative.
class EvalVolDiff final : public NewtonMethod {
public:
    EvalVolDiff(double a, double b, double c, double target)
        : coefficient(a), exponent(b), constant(c), volume(target) {}
    void func(double d, double& f, double& df) override {
        // A negative depth tried by the search would make pow return NaN for a fractional
        // exponent.
        const double y = std::max(d, 0.0);
        f = constant * y + coefficient / (exponent + 1.0) * std::pow(y, exponent + 1.0) - volume;
        df = coefficient * std::pow(y, exponent) + constant;
    }

private:
    double coefficient;
    double exponent;
    double constant;
    double volume;
};
} // namespace

Storage::Storage(ElementContext& context) : Node(context) {
    isStorage = true;
    context.storages.push_back(this);
}

Storage::~Storage() = default;

void Storage::Init(const FluvioInterface::ISpeicherschacht& record) {
    Node::Init(record.Name());
    // The outcome is not tested here, so the clamps below and in ReadAreaLaw still have to keep
    // the stored values usable.
    CheckRecord(record);
    const auto& units = *Context().inputUnits;
    invertElev = units.Length(record.Sohlhoehe());
    crownElev = invertElev;
    // The full level is an elevation: 105 over an invert of 100 gives a full depth of 5.
    fullDepth = std::max(units.Length(record.HoeheVollfuellung()) - invertElev, 0.0);
    // A start level below the invert means an empty storage, never a negative depth.
    if (const auto level = record.Anfangswasserstand())
        initDepth = std::max(units.Length(*level) - invertElev, 0.0);
    evapFactor = record.Verdunstungsfaktor().value_or(0.0);
    if (const auto area = record.Ueberstauflaeche())
        pondedArea = units.Area(*area);
    ReadAreaLaw(record);
}

void Storage::CheckRecord(const FluvioInterface::ISpeicherschacht& record) {
    ValueCheck check(Context(), L"Speicherschacht " + std::wstring(name));
    const bool invert = check.Finite(L"Sohlhoehe", record.Sohlhoehe());
    const bool full = check.Finite(L"HoeheVollfuellung", record.HoeheVollfuellung());
    (void)check.Finite(L"Anfangswasserstand", record.Anfangswasserstand());
    (void)check.NonNegative(L"Verdunstungsfaktor", record.Verdunstungsfaktor());
    (void)check.NonNegative(L"Ueberstauflaeche", record.Ueberstauflaeche());
    // Compared only when both levels are finite, so an invalid number does not draw a second
    // message about the lid. Both are still in record units, so no conversion is needed.
    if (invert && full && record.HoeheVollfuellung() < record.Sohlhoehe())
        (void)Context().RaiseError(ErrorLevel::Fatal, MessageId::LidBelowInvert, name,
                                   ValueCheck::Number(record.HoeheVollfuellung()));
    if (record.Typ() == FluvioInterface::ESpeicherschacht::Funktional) {
        // A negative exponent makes the area infinite at the floor, which no basin has.
        (void)check.NonNegative(L"Exponent", record.Exponent());
        const bool a = check.NonNegative(L"Koeffizient", record.Koeffizient());
        const bool c = check.NonNegative(L"Konstante", record.Konstante());
        // Both zero leaves no area at any depth, so no volume has a depth.
        if (a && c && record.Koeffizient() && record.Konstante() && record.Exponent() &&
            *record.Koeffizient() == 0.0 && *record.Konstante() == 0.0)
            (void)Context().RaiseError(ErrorLevel::Fatal, MessageId::StorageWithoutArea, name);
        return;
    }
    // A missing table passes silently here because ReadAreaLaw reports it.
    const auto table = record.Tabelle();
    if (!table)
        return;
    bool rising = true;
    bool anyArea = false;
    for (std::size_t i = 0; i < table->size(); ++i) {
        const auto& row = (*table)[i];
        (void)check.NonNegative(L"Tabelle", row.Key);
        if (check.NonNegative(L"Tabelle", row.Value) && row.Value > 0.0)
            anyArea = true;
        // Written as a negated comparison so that NaN fails too. Equal depths also fail: 0, 1, 1
        // is refused.
        if (i > 0 && !(row.Key > (*table)[i - 1].Key))
            rising = false;
    }
    if (!rising)
        (void)Context().RaiseError(ErrorLevel::Fatal, MessageId::CurveNotIncreasing,
                                   L"Speicherschacht " + std::wstring(name), L"Tabelle");
    // Held back when an earlier check has failed, so one bad value does not also produce this
    // message.
    if (!anyArea && check.Passed())
        (void)Context().RaiseError(ErrorLevel::Fatal, MessageId::StorageWithoutArea, name);
}

void Storage::ReadAreaLaw(const FluvioInterface::ISpeicherschacht& record) {
    const auto& units = *Context().inputUnits;
    if (record.Typ() == FluvioInterface::ESpeicherschacht::Funktional) {
        const auto b = record.Exponent();
        const auto a = record.Koeffizient();
        const auto c = record.Konstante();
        // All three parameters are required; if one is missing, the law keeps its zero defaults
        // and GetSurfArea returns 0.
        if (!b || !a || !c) {
            (void)Context().RaiseError(ErrorLevel::Fatal, MessageId::StorageFunctionalIncomplete, name);
            return;
        }
        // a refused negative exponent leaves a finite law behind
        areaExponent = std::max(*b, 0.0);
        areaCoefficient = units.Length(*a);
        areaConstant = units.Area(*c);
        return;
    }
    const auto table = record.Tabelle();
    if (!table) {
        (void)Context().RaiseError(ErrorLevel::Fatal, MessageId::StorageTableMissing, name);
        return;
    }
    // Depth goes into x and area into y, which makes the table's integral a volume and its inverse
    // a depth.
    areaTable = std::make_unique<Table>();
    for (const auto& row : *table)
        areaTable->AddEntry(units.Length(row.Key), units.Area(row.Value));
}

double Storage::FunctionalVolume(double depth) const {
    // Integral of the area law from the floor up. With coefficient 2, exponent 1 and constant 10,
    // a depth of 3 gives 30 + 9 = 39.
    return areaConstant * depth +
           areaCoefficient / (areaExponent + 1.0) * std::pow(depth, areaExponent + 1.0);
}

double Storage::GetVolume(double depth) {
    if (depth <= 0.0)
        return 0.0;
    // While fullVolume is still 0 the law itself is evaluated, even at full depth; afterwards the
    // volume is capped here.
    if (depth >= fullDepth && fullVolume > 0.0)
        return fullVolume;
    if (areaTable)
        return areaTable->GetArea(depth);
    return FunctionalVolume(depth);
}

void Storage::SetOutletDepth(double /*yNorm*/, double /*yCrit*/, double /*z*/) {}

double Storage::GetSurfArea(double depth) {
    // An empty table falls through to the power law, whose coefficients ReadAreaLaw leaves at 0 in
    // table mode.
    if (areaTable && areaTable->Size() > 0)
        return areaTable->LookupEx(depth);
    if (areaExponent == 0.0)
        return areaConstant + areaCoefficient;
    return areaCoefficient * std::pow(std::max(depth, 0.0), areaExponent) + areaConstant;
}

// Inverse of GetVolume. The power law is solved in closed form when the area is constant or has no
// constant part; only the mixed law needs a numerical search.
double Storage::GetDepth(double volume) {
    if (fullVolume > 0.0 && volume >= fullVolume)
        return fullDepth;
    if (volume <= 0.0)
        return 0.0;
    double depth = 0.0;
    if (areaTable) {
        depth = areaTable->GetInverseArea(volume);
    } else if (areaCoefficient + areaConstant <= 0.0) {
        // a storage without area (refused at Init) holds no water below its full depth
        depth = fullDepth;
    } else if (areaExponent == 0.0) {
        depth = volume / (areaConstant + areaCoefficient);
    } else if (areaConstant == 0.0) {
        depth = std::pow(volume / (areaCoefficient / (areaExponent + 1.0)), 1.0 / (areaExponent + 1.0));
    } else {
        // Start value for the search, taking the area at a depth of 1 as constant. A volume of 39
        // with coefficient 2, exponent 1 and constant 10 starts at 3.25; the root is 3.
        depth = volume / (areaConstant + areaCoefficient);
        (void)FindRoot::Newton(0.0, fullDepth, depth, DEPTH_TOL,
                               EvalVolDiff(areaCoefficient, areaExponent, areaConstant, volume));
    }
    // Depths above the lid do not come from here; UpdateStorageState takes them from
    // GetPondedDepth.
    return std::min(depth, fullDepth);
}

void Storage::CheckOutlets() {}

void Storage::InitStats(DateTime startDate) {
    Node::InitStats(startDate);
    storageStats.Init(startDate);
}

double Storage::GetLosses(double tStep) {
    double loss = 0.0;
    if (evapFactor > 0.0) {
        double area = 0.0;
        if (oldDepth > WET_DEPTH)
            area += GetSurfArea(oldDepth);
        if (newDepth > WET_DEPTH)
            area += GetSurfArea(newDepth);
        // The factor 0.5 averages the old and new areas. A dry end counts as zero area: dry before
        // and 200 now evaporates from 100.
        loss = 0.5 * area * Context().Options().evaporationRate * evapFactor * tStep;
    }
    loss = std::min(loss, 0.5 * (oldVolume + newVolume));
    lastLosses = loss;
    return loss;
}

void Storage::UpdateStats(double tStep, DateTime date) {
    Node::UpdateStats(tStep, date);
    // The strict comparison keeps the time at which the maximum was first reached.
    if (newVolume > storageStats.maxVolume) {
        storageStats.maxVolume = newVolume;
        storageStats.maxVolumeTime = date;
    }
}

void Storage::SetOverflow(double /*tStep*/) {
    updated = false;
    overflow = 0.0;
}

// The storage routine of the tree-shaped models sets the state; the plain node update would overwrite it.
void Storage::SetNewNodeState(double /*tStep*/) {}

void Storage::UpdateNodeDepth(double /*depth*/) {}

double Storage::GetOutflow(Link* link) {
    if (!link || !link->isConduit || !link->xsect)
        return 0.0;
    // Depth above the conduit's inlet: at a storage depth of 3 and an offset of 1, a conduit 1.5
    // high runs full and draws qFull.
    const double h = newDepth - link->offset1;
    if (h <= 0.0)
        return 0.0;
    const Xsect& xsect = *link->xsect;
    if (h >= xsect.yFull)
        return link->qFull;
    return xsect.GetSofA(xsect.GetAofY(h)) * static_cast<const Conduit&>(*link).beta;
}

void Storage::InitState() {
    Node::InitState();
    residenceTime = 0.0;
}

double Storage::GetStorageOutflow(std::size_t linkPosition, double tStep) {
    const auto& sorted = Context().sortedLinks;
    double outflowSum = 0.0;
    // Stops at the first link with another upstream node, so a wrong start position yields a sum
    // of 0 rather than an error.
    for (std::size_t i = linkPosition; i < sorted.size() && sorted[i]->node1 == this; ++i)
        outflowSum += sorted[i]->GetLinkInflow(tStep);
    return outflowSum;
}

void Storage::UpdateStorageState(std::size_t linkPosition, double tStep) {
    if (updated)
        return;
    const bool waterReturn = Context().Options().waterReturn;
    // The part of the balance that the sweeps do not change. An old volume of 1000, an old net
    // inflow of 4, an inflow of 6 and a step of 10 give 1050.
    const double vFixed = oldVolume + 0.5 * (oldNetInflow + inflow) * tStep;
    double d1 = newDepth;
    for (int iter = 1; iter < MAX_ITER; ++iter) {
        const double outflowSum = GetStorageOutflow(linkPosition, tStep);
        double vNew = std::max(vFixed - 0.5 * outflowSum * tStep - GetLosses(tStep), 0.0);
        overflow = 0.0;
        if (vNew > fullVolume) {
            // Water already above the lid at the start of the step is not counted again: with a
            // full volume of 1000, an old volume of 1040 and a new one of 1060, a step of 10 gives
            // 2, not 6.
            overflow = (vNew - std::max(oldVolume, fullVolume)) / tStep;
            if (!waterReturn)
                vNew = fullVolume;
        }
        newVolume = vNew;
        double d2 = vNew > fullVolume ? GetPondedDepth(vNew) : GetDepth(vNew);
        // Damps the swing between outflow and depth: from 2 towards a computed 3 the depth moves
        // to 2.55.
        d2 = (1.0 - OMEGA) * d1 + OMEGA * d2;
        const bool done = std::fabs(d2 - d1) <= STOP_TOL;
        // Stored before the next sweep because the links' outflow and GetLosses read it. If no
        // sweep meets the tolerance, the last state stands.
        newDepth = d2;
        d1 = d2;
        if (done)
            break;
    }
    updated = true;
}

} // namespace Orvo::Fluvio::Simulation
