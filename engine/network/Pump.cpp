/*
 * Reads a pump record, converts its curves to engine units and computes the pumped flow in each
 * routing step. Init resolves the control node and the type first, because the switch depths and
 * the curve rows are measured from that node's invert. Validate then takes the flow and argument
 * range from the finished curve. While routing, CheckSwitchLevels writes targetSetting, GetInflow
 * takes it over into setting and picks the law by pumpType, and UpdateStats books the result.
 * stepIndex carries the current curve row from one call to the next and also selects the row that
 * the statistics are booked to.
 */
#include "network/Pump.h"

#include "network/ElementContext.h"
#include "network/Node.h"
#include "network/Table.h"
#include "network/UnitConverter.h"
#include "network/ValueCheck.h"
#include "xsect/ShapeDummy.h"

#include <FluvioInterface/IPumpe.h>

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
using FluvioInterface::EPumpentyp;

// Step of the curve argument over which the slope of a continuous curve is taken [ft].
constexpr double SLOPE_STEP = 0.001;
// The last row of a step curve holds its step up to this far beyond its own x.
constexpr double LAST_STEP_WIDTH = 1.0;
// A pump moves water above this magnitude [ft3/s].
constexpr double PUMPING_LIMIT = 1e-05;

// Maps the host's type to the engine's code. A value outside the enumeration falls through to -1,
// which CheckRecord reports before the code can reach pumpType.
int32_t TypeCode(EPumpentyp type) {
    switch (type) {
    case EPumpentyp::VolumenStufen:
        return Pump::VolumeSteps;
    case EPumpentyp::WasserstandStufen:
        return Pump::DepthSteps;
    case EPumpentyp::FoerderhoeheKontinuierlich:
        return Pump::HeadContinuous;
    case EPumpentyp::WasserstandKontinuierlich:
        return Pump::DepthContinuous;
    case EPumpentyp::Ideal:
        return Pump::Ideal;
    case EPumpentyp::Stellwert:
        return Pump::Setting;
    }
    return -1;
}
} // namespace

Pump::Pump(ElementContext& context) : Link(context) {
    isPump = true;
    context.pumps.push_back(this);
}

// Defined here because the header only forward-declares Table, and the unique_ptr members need the
// complete type to delete their curves.
Pump::~Pump() = default;

void Pump::Init(const FluvioInterface::IPumpe& record) {
    auto& context = Context();
    if (context.Options().checkUniqueNames)
        Unique<Link>(record.Name());
    NetObject::Init(record.Name());
    Link::Init(record.SchachtOben(), record.SchachtUnten());
    // The upstream node controls the pump unless the record names another one; an unknown name is
    // reported and falls back to node1.
    controlNode = node1;
    const std::wstring controlName = record.Steuerschacht();
    if (!controlName.empty()) {
        controlNode = GetByName<Node>(controlName);
        if (!controlNode) {
            (void)context.RaiseError(ErrorLevel::Fatal, MessageId::PumpControlNodeNotFound, name,
                                     controlName);
            controlNode = node1;
        }
    }
    xsect = std::make_unique<ShapeDummy>();
    const bool usable = CheckRecord(record);
    const auto& units = *context.inputUnits;
    const double controlInvert = controlNode ? controlNode->invertElev : 0.0;
    // Levels become depths above the control node's invert: level 103 over invert 100 gives depth
    // 3. A missing level leaves the depth at 0, and CheckSwitchLevels ignores depths that are not
    // positive.
    if (const auto level = record.Einschalthoehe())
        onDepth = units.Length(*level) - controlInvert;
    if (const auto level = record.Ausschalthoehe())
        offDepth = units.Length(*level) - controlInvert;
    initSetting = record.Anfangsstatus() ? 1.0 : 0.0;
    // A setting pump delivers its setting as a flow of the host's flow unit.
    settingFlow = units.Flow(1.0);
    const auto rows = record.Tabelle();
    if ((!rows || rows->empty()) && record.Typ() != EPumpentyp::Ideal) {
        (void)context.RaiseError(ErrorLevel::Fatal, MessageId::PumpCurveMissing, name);
        // The type stays at its default and curve stays null, so GetInflow finds no curve and
        // yields zero flow.
        return;
    }
    if (!usable)
        return;
    // Must be set before BuildCurve, which reads pumpType to choose the units and the meaning of
    // the rows.
    pumpType = TypeCode(record.Typ());
    savedPumpType = pumpType;
    if (pumpType == Ideal || pumpType == Setting)
        return;
    curve = BuildCurve(*rows);
    if (const auto down = record.TabelleRunter(); down && !down->empty())
        curveDown = BuildCurve(*down);
}

// Only an unknown type makes the record unusable. Reversed switch levels and bad curve rows are
// reported, yet the result stays true and Init goes on to build the curves.
bool Pump::CheckRecord(const FluvioInterface::IPumpe& record) {
    ValueCheck check(Context(), L"Pumpe " + std::wstring(name));
    const bool on = check.Finite(L"Einschalthoehe", record.Einschalthoehe());
    const bool off = check.Finite(L"Ausschalthoehe", record.Ausschalthoehe());
    if (on && off && record.Einschalthoehe() && record.Ausschalthoehe() &&
        *record.Ausschalthoehe() > *record.Einschalthoehe())
        (void)Context().RaiseError(ErrorLevel::Fatal, MessageId::PumpSwitchLevelsReversed, name,
                                   ValueCheck::Number(*record.Ausschalthoehe()));
    if (TypeCode(record.Typ()) < 0) {
        check.Unknown(L"Typ", static_cast<int32_t>(record.Typ()));
        return false;
    }
    if (record.Typ() == EPumpentyp::Ideal || record.Typ() == EPumpentyp::Stellwert)
        return true;
    if (const auto rows = record.Tabelle())
        CheckCurve(*rows, L"Tabelle");
    if (const auto rows = record.TabelleRunter())
        CheckCurve(*rows, L"TabelleRunter");
    return true;
}

void Pump::CheckCurve(const FluvioInterface::Table& rows, const wchar_t* field) {
    ValueCheck check(Context(), L"Pumpe " + std::wstring(name));
    bool rising = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        (void)check.Finite(field, rows[i].Key);
        (void)check.NonNegative(field, rows[i].Value);
        // Written as a negated comparison so that equal keys and NaN keys also count as not
        // rising.
        if (i > 0 && !(rows[i].Key > rows[i - 1].Key))
            rising = false;
    }
    // Steps and interpolation both read a curve from its first row upwards.
    if (!rising)
        (void)Context().RaiseError(ErrorLevel::Fatal, MessageId::CurveNotIncreasing,
                                   L"Pumpe " + std::wstring(name), field);
}

// For steps with keys 1, 2, 3 the rows get the upper ends 2, 3, 4. The last width is added before
// the conversion, so it counts in the host's unit.
std::unique_ptr<Table> Pump::BuildCurve(const FluvioInterface::Table& rows) const {
    const auto& units = *Context().inputUnits;
    const bool steps = pumpType == VolumeSteps || pumpType == DepthSteps;
    const bool levels = pumpType == DepthSteps || pumpType == DepthContinuous;
    const double controlInvert = controlNode ? controlNode->invertElev : 0.0;
    auto table = std::make_unique<Table>();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // a row of a step curve holds the upper end of its step, which is where the next row starts
        double x = rows[i].Key;
        if (steps)
            x = i + 1 < rows.size() ? rows[i + 1].Key : rows[i].Key + LAST_STEP_WIDTH;
        x = pumpType == VolumeSteps ? units.Volume(x) : units.Length(x);
        // Heads and volumes do not refer to an invert and stay as they are; a level of exactly 0
        // is also kept as 0.
        if (levels && x != 0.0)
            x -= controlInvert;
        table->AddEntry(x, units.Flow(rows[i].Value));
    }
    return table;
}

int32_t Pump::CurveRows() const {
    return curve ? curve->Size() : 0;
}

void Pump::Validate() {
    xsect->yFull = 0.0;
    if (curve && curve->Size() > 0) {
        // The full flow is the largest flow of any row, not that of the last one, since a head
        // curve usually falls towards its end.
        qFull = 0.0;
        for (int32_t i = 0; i < curve->Size(); ++i)
            qFull = std::max(qFull, (*curve)[i].y);
        xMin = (*curve)[0].x;
        xMax = (*curve)[curve->Size() - 1].x;
    }
    Link::Validate();
    // A node that is not a storage gets at least the volume of the last step, so that the curve's
    // upper steps lie within its full volume.
    if (pumpType == VolumeSteps && node1 && !node1->isStorage)
        node1->fullVolume = std::max(node1->fullVolume, xMax);
}

void Pump::InitState() {
    Link::InitState();
    setting = initSetting;
    targetSetting = initSetting;
}

// Needs the curve from Init for the number of rows and the setting from InitState for the running
// state.
void Pump::InitStats() {
    Link::InitStats();
    pumpStats.Init(static_cast<std::size_t>(CurveRows()), setting > 0.0);
}

void Pump::UpdateStats(double tStep, DateTime date) {
    Link::UpdateStats(tStep, date);
    const bool running = setting > 0.0;
    // A start is the change from standing to running, so a pump that keeps running over many steps
    // counts once.
    if (running && !pumpStats.running)
        ++pumpStats.startCount;
    pumpStats.running = running;
    if (running)
        pumpStats.runDuration += tStep;
    pumpStats.pumpedVolume += std::fabs(newFlow) * tStep;
    // Run time above counts whenever the setting is positive; time and volume per row count only
    // while water really moves.
    if (std::fabs(newFlow) <= PUMPING_LIMIT || !curve)
        return;
    const auto row = static_cast<std::size_t>(std::max(stepIndex, 0));
    if (row < pumpStats.rowDuration.size()) {
        pumpStats.rowDuration[row] += tStep;
        pumpStats.rowVolume[row] += std::fabs(newFlow) * tStep;
    }
}

void Pump::MarkOutOfRange(double x) {
    flowClass = (x < xMin || x > xMax) ? FlowClass::UpstreamDry : FlowClass::Dry;
}

// The result depends on the previous call through stepIndex. If the last row was 3 and the rising
// curve now gives 2, the falling curve decides; once the rising curve gives a row at or above
// stepIndex, it is read again.
double Pump::StepFlow(double x) {
    double q = curve->IntervalLookup(x);
    const int32_t row = curve->CursorIndex();
    // a pump stepping down reads the falling curve until the level rises again
    if (curveDown && stepIndex > row) {
        q = curveDown->IntervalLookup(x);
        stepIndex = curveDown->CursorIndex();
    } else {
        stepIndex = row;
    }
    MarkOutOfRange(x);
    return q;
}

double Pump::ContinuousFlow(double x, double slopeSign) {
    const double q = curve->Lookup(x);
    // Taken before the second lookup, so that the row belongs to x and not to x + SLOPE_STEP.
    stepIndex = curve->CursorIndex();
    // Forward difference: a head curve falling from 2.000 to 1.999 over 0.001 ft has slope -1,
    // which slopeSign -1 turns into dqdh = 1.
    dqdh = slopeSign * (curve->Lookup(x + SLOPE_STEP) - q) / SLOPE_STEP;
    MarkOutOfRange(x);
    return q;
}

double Pump::GetInflow() {
    if (setting == 0.0)
        return 0.0;
    flowClass = FlowClass::Dry;
    setting = targetSetting;
    if (setting == 0.0 || !node1)
        return 0.0;
    double q = 0.0;
    switch (pumpType) {
    case VolumeSteps:
        q = curve ? StepFlow(node1->newVolume) : 0.0;
        break;
    case DepthSteps:
        q = curve && controlNode ? StepFlow(controlNode->newDepth) : 0.0;
        break;
    case HeadContinuous:
        if (curve && controlNode && node2) {
            const double h =
                (node2->newDepth + node2->invertElev) - (controlNode->newDepth + controlNode->invertElev);
            // more head, less flow: the derivative against the upstream level is the negative slope
            q = ContinuousFlow(h, -1.0);
        }
        break;
    case DepthContinuous:
        q = curve && controlNode ? ContinuousFlow(controlNode->newDepth, 1.0) : 0.0;
        break;
    case Ideal:
        // Takes all water arriving at node1, including what would otherwise overflow.
        q = node1->inflow + node1->overflow;
        break;
    case Setting:
        q = settingFlow;
        break;
    default:
        break;
    }
    // Negative flows are cut off, so a pump never runs backwards; a curve flow of 4 at setting 0.5
    // gives 2.
    return std::max(q, 0.0) * setting;
}

double Pump::GetLinkInflow(double tStep) {
    return node1 ? node1->GetMaxOutflow(GetInflow(), tStep) : 0.0;
}

// Between the two depths the pump keeps its state, which prevents rapid switching. With offDepth 1
// and onDepth 3, a depth of 2 changes nothing, one below 1 sets the target to 0, and one above 3
// sets it to 1 for a stopped pump.
void Pump::CheckSwitchLevels() {
    targetSetting = setting;
    if (!controlNode)
        return;
    const double depth = controlNode->newDepth;
    if (offDepth > 0.0 && setting > 0.0 && depth < offDepth)
        targetSetting = 0.0;
    if (onDepth > 0.0 && setting == 0.0 && depth > onDepth)
        targetSetting = 1.0;
}

// Pair each call with ExitDryWeatherState: a second call in between would save Ideal as the pump's
// own type. With a negative direction the upstream end is node2.
void Pump::InitDryWeatherState() {
    savedPumpType = pumpType;
    const Node* upstream = direction < 0 ? node2 : node1;
    if (upstream && upstream->degree <= 1)
        pumpType = Ideal;
}

void Pump::ExitDryWeatherState() {
    pumpType = savedPumpType;
}

} // namespace Orvo::Fluvio::Simulation
