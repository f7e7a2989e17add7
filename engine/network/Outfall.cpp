/*
 * Sets the water level at a boundary node of the network and books the water and pollutant load
 * leaving there. Init reduces the host record to an outfall type plus the level data that type
 * needs, and GetStage turns these into a level for the current time. SetOutletDepth combines that
 * level with the depths of the arriving link. GetSystemOutflow reports the flow to the balance,
 * and UpdateStats adds it to the outfall's own statistics.
 */
#include "network/Outfall.h"

#include "network/Const.h"
#include "network/ElementContext.h"
#include "network/Table.h"
#include "network/TimeseriesTable.h"
#include "network/UnitConverter.h"
#include "network/ValueCheck.h"

#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/IAuslass.h>

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
using FluvioInterface::EAuslasstyp;

constexpr double HOURS_PER_DAY = 24.0;
// An outfall discharges when its inflow reaches this rate [ft3/s].
constexpr double MIN_DISCHARGE = 0.001;
// Mass factor of every pollutant's load.
constexpr double POLLUTANT_MASS_FACTOR = 0.001;
} // namespace

// The base constructor has already entered the object in the node list, so an outfall stands in
// both lists.
Outfall::Outfall(ElementContext& context) : Node(context) {
    isOutfall = true;
    context.outfalls.push_back(this);
}

Outfall::~Outfall() = default;

void Outfall::Init(const FluvioInterface::IAuslass& record) {
    auto type = record.Typ();
    const bool knownType = type >= EAuslasstyp::Frei && type <= EAuslasstyp::Zeitreihe;
    if (!knownType)
        type = EAuslasstyp::Frei;
    const auto level = record.KonstanterWasserspiegel();
    const auto table = record.Tabelle();
    const auto series = record.Zeitreihe();
    // An absent level and an empty table or series count alike as missing. Falling back to the
    // free type in that case is what makes the dereferences of level, table and series further
    // down valid.
    const bool stageMissing = (type == EAuslasstyp::Fest && !level) ||
                              (type == EAuslasstyp::Tagesgang && (!table || table->empty())) ||
                              (type == EAuslasstyp::Zeitreihe && (!series || series->empty()));

    // Comes before the checks because their messages carry the node's name.
    Node::Init(record.Name());
    // Refused as any unusable value is, with a message that keeps the run from starting; the outfall stays
    // registered as a free one so that the links that name it still find it.
    if (stageMissing) {
        (void)Context().RaiseError(ErrorLevel::Fatal, MessageId::OutfallStageMissing, name);
        type = EAuslasstyp::Frei;
    }
    ValueCheck check(Context(), L"Auslass " + std::wstring(name));
    if (!knownType)
        check.Unknown(L"Typ", static_cast<int32_t>(record.Typ()));
    (void)check.Finite(L"Sohlhoehe", record.Sohlhoehe());
    if (type == EAuslasstyp::Fest)
        (void)check.Finite(L"KonstanterWasserspiegel", level);
    if (type == EAuslasstyp::Tagesgang) {
        for (const auto& row : *table)
            (void)(check.Finite(L"Tabelle", row.Key) && check.Finite(L"Tabelle", row.Value));
    }
    if (type == EAuslasstyp::Zeitreihe) {
        for (const auto& row : *series)
            (void)(check.Finite(L"Zeitreihe", row.Key.count()) && check.Finite(L"Zeitreihe", row.Value));
    }
    // A refused record leaves a free outfall behind, which needs no stage data.
    outfallType = type;
    // Levels are converted to internal lengths, while the keys of the table and the series are
    // stored as the record gives them.
    const auto& units = *Context().inputUnits;
    invertElev = units.Length(record.Sohlhoehe());
    crownElev = invertElev;
    hasFlapGate = record.Rueckschlagklappe();
    if (outfallType == EAuslasstyp::Fest) {
        fixedStage = units.Length(*level);
    } else if (outfallType == EAuslasstyp::Tagesgang) {
        stageTable = std::make_unique<Table>();
        for (const auto& row : *table)
            stageTable->AddEntry(row.Key, units.Length(row.Value));
    } else if (outfallType == EAuslasstyp::Zeitreihe) {
        stageSeries = std::make_unique<TimeseriesTable>();
        for (const auto& row : *series)
            stageSeries->AddEntry(row.Key, units.Length(row.Value));
    }
}

double Outfall::GetStage() {
    const double t = Context().ElapsedTime() / Const::MSECperDAY;
    switch (outfallType) {
    case EAuslasstyp::Fest:
        return fixedStage;
    case EAuslasstyp::Tagesgang: {
        double h0 = 0.0;
        double y = 0.0;
        stageTable->GetFirstEntry(h0, y);
        // The day fraction is counted from the first key of the table, so the curve repeats daily:
        // t = 2.25 with a first key of 1 looks up 1 + 6 = 7.
        const double hour = h0 + (t - std::floor(t)) * HOURS_PER_DAY;
        return stageTable->Lookup(hour);
    }
    case EAuslasstyp::Zeitreihe:
        return stageSeries->TseriesLookup(t, true);
    default:
        return invertElev;
    }
}

void Outfall::SetOutletDepth(double yNorm, double yCrit, double z) {
    if (outfallType == EAuslasstyp::Frei) {
        newDepth = z > 0.0 ? 0.0 : std::min(yNorm, yCrit);
        return;
    }
    // Critical depth plays no part for this type, so the link ends at its normal depth even where
    // that is the larger one.
    if (outfallType == EAuslasstyp::Normal) {
        newDepth = z > 0.0 ? 0.0 : yNorm;
        return;
    }
    const double stage = GetStage();
    const double y = std::min(yNorm, yCrit);
    // With invert 100, z = 2 and y = 1, a stage of 104 drowns the link end and gives depth 4.
    // Stage 102.5 lies between the link invert and its water surface and gives z + y = 3. Stage
    // 101 is below the link, so the depth follows the stage at 1, and a stage of 99 is held at 0.
    if (y + z + invertElev < stage)
        newDepth = stage - invertElev;
    else if (z > 0.0)
        newDepth = invertElev + z > stage ? std::max(stage - invertElev, 0.0) : z + y;
    else
        newDepth = y;
}

// An outfall stores nothing, whatever its depth.
double Outfall::GetVolume(double /*depth*/) {
    return 0.0;
}

// Stricter than the base rule, which accepts one outlet: here the first one is already reported.
void Outfall::CheckOutlets() {
    if (degree > 0)
        Context().RaiseError(ErrorLevel::Fehler, MessageId::OutfallHasOutlet, name);
}

void Outfall::InitStats(DateTime startDate) {
    Node::InitStats(startDate);
    outfallStats.Init(Context().pollutantCount, startDate);
}

double Outfall::GetSystemOutflow(bool& isFlooded) {
    isFlooded = false;
    double result = inflow;
    if (outflow != 0.0) {
        // Water enters the network from the outfall: a negative system outflow.
        result = -outflow;
        // A backflow of 3 returns -3 and leaves inflow at 3, so inflow no longer means discharge
        // after this call.
        inflow = std::fabs(outflow);
    }
    overflow = 0.0;
    newVolume = 0.0;
    return result;
}

void Outfall::UpdateStats(double tStep, DateTime date) {
    Node::UpdateStats(tStep, date);
    // While water flows back into the network (outflow), nothing leaves through the outfall; the booking
    // has then replaced inflow by the backflow, which the balance counts as external inflow.
    const double discharge = outflow != 0.0 ? 0.0 : inflow;
    // Such a step is left out of the volume and load sums as well as the maxima: 0.0005 ft3/s over
    // 3600 s leaves 1.8 ft3 unbooked.
    if (discharge < MIN_DISCHARGE)
        return;
    if (discharge > outfallStats.maxFlow) {
        outfallStats.maxFlow = discharge;
        outfallStats.maxFlowTime = date;
    }
    outfallStats.totalVolume += discharge * tStep;
    // The shorter length bounds the loop, so neither array is read past its end if their pollutant
    // counts differ.
    const std::size_t count = std::min(newQual.size(), outfallStats.loadSum.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double rate = discharge * newQual[i] * Const::LperFT3 * POLLUTANT_MASS_FACTOR;
        outfallStats.loadSum[i] += rate * tStep;
        outfallStats.loadMax[i] = std::max(outfallStats.loadMax[i], rate);
    }
}

} // namespace Orvo::Fluvio::Simulation
