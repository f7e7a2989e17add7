#pragma once
// What a run produced: status, messages, balance, report rows and the per-element summaries.

#include "EngineMessage.h"
#include "ReportSampler.h"

#include <FluvioInterface/Types.h>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo::Fluvio::Host {

/// How a run ended.
enum class RunStatus {
    Completed, ///< the engine ran the period (or the pre-run it was asked for) and finished
    Refused,   ///< the engine refused to run because of fatal messages
    Aborted,   ///< the host stopped the run after a fault of its own
};

/// The kind of unit a value is given in.
enum class UnitKind { Length, Flow, Volume, Velocity, Percent, Minutes, Plain };

/// One column of the report rows.
struct ResultColumn {
    std::string_view Name;
    UnitKind Unit;
};

/// Report columns of every node, in channel order; a node's water level is its water surface elevation.
inline constexpr std::array<ResultColumn, 5> NodeColumns = {{{"Wasserspiegel", UnitKind::Length},
                                                             {"Zufluss", UnitKind::Flow},
                                                             {"AktuellerDurchfluss", UnitKind::Flow},
                                                             {"Volumen", UnitKind::Volume},
                                                             {"UeberstauVolumen", UnitKind::Volume}}};
/// The node columns as an outfall's file names them: what left through the outfall is no flooding.
inline constexpr std::array<ResultColumn, 5> OutfallColumns = {
    {NodeColumns[0], NodeColumns[1], NodeColumns[2], NodeColumns[3], {"Abflussvolumen", UnitKind::Volume}}};
/// Report columns of every link, in channel order; a link's water level is its depth.
inline constexpr std::array<ResultColumn, 5> LinkColumns = {{{"Durchfluss", UnitKind::Flow},
                                                             {"Wassertiefe", UnitKind::Length},
                                                             {"Volumen", UnitKind::Volume},
                                                             {"Geschwindigkeit", UnitKind::Velocity},
                                                             {"Auslastung", UnitKind::Percent}}};
/// The link columns as a pump's file names them: a pump fills no section, its last column is its on/off
/// state (1 running, 0 standing).
inline constexpr std::array<ResultColumn, 5> PumpColumns = {
    {LinkColumns[0], LinkColumns[1], LinkColumns[2], LinkColumns[3], {"Eingeschaltet", UnitKind::Plain}}};
/// Report columns of an orifice, throttle or slide gate in the same five channels: its flow, its setting,
/// the head of the upstream water over the lower edge of its opening and the water levels at both ends.
inline constexpr std::array<ResultColumn, 5> StructureColumns = {{{"Durchfluss", UnitKind::Flow},
                                                                  {"Status", UnitKind::Plain},
                                                                  {"Druckhoehe", UnitKind::Length},
                                                                  {"WasserspiegelOben", UnitKind::Length},
                                                                  {"WasserspiegelUnten", UnitKind::Length}}};
/// The report columns of a weir, in the channels of a link: the head over the crest, the volume spilled so
/// far and the plate's opening in percent stand where a pipe has its depth, volume and fill.
inline constexpr std::array<ResultColumn, 5> WeirColumns = {{LinkColumns[0],
                                                             {"Ueberfallhoehe", UnitKind::Length},
                                                             {"Ueberlaufvolumen", UnitKind::Volume},
                                                             LinkColumns[3],
                                                             {"Stellung", UnitKind::Percent}}};
/// Whether a link of that record kind reports StructureColumns.
inline bool IsStructureKind(std::string_view kind) {
    return kind == "GrundSeitenauslass" || kind == "Drossel" || kind == "Schieber";
}
/// The link columns as a regulator's file names them: its last column is the setpoint, which the host and
/// the rules change during a run (a flow for a flow regulator, a depth for a level regulator).
inline constexpr std::array<ResultColumn, 5> FlowRegulatorColumns = {
    {LinkColumns[0], LinkColumns[1], LinkColumns[2], LinkColumns[3], {"Sollwert", UnitKind::Flow}}};
inline constexpr std::array<ResultColumn, 5> LevelRegulatorColumns = {
    {LinkColumns[0], LinkColumns[1], LinkColumns[2], LinkColumns[3], {"Sollwert", UnitKind::Length}}};
/// Whether a link of that record kind reports its setpoint in its last channel.
inline bool IsRegulatorKind(std::string_view kind) {
    return kind == "QRegler" || kind == "HRegler";
}
/// The report columns of a node of that record kind: what its five channels hold.
inline std::span<const ResultColumn> NodeColumnsOf(std::string_view kind) {
    return kind == "Auslass" ? std::span<const ResultColumn>(OutfallColumns) : NodeColumns;
}
/// The report columns of a link of that record kind: what its five channels hold.
inline std::span<const ResultColumn> LinkColumnsOf(std::string_view kind) {
    if (kind == "Pumpe")
        return PumpColumns;
    if (IsStructureKind(kind))
        return StructureColumns;
    if (kind == "Wehr")
        return WeirColumns;
    if (kind == "QRegler")
        return FlowRegulatorColumns;
    if (kind == "HRegler")
        return LevelRegulatorColumns;
    return LinkColumns;
}

/// Report columns of every node and link per pollutant, after all the columns above: the concentration and
/// the load, flow × concentration.
inline constexpr std::array<std::string_view, 2> PollutantColumns = {"Konzentration", "Fracht"};

/// The name of pollutant column c of a pollutant, as the CSV headers and the NetCDF variables give it:
/// "Konzentration_CSB"; characters that neither may hold become "_".
std::string PollutantColumnName(std::size_t c, const std::wstring& pollutant);

/// A named result value with its unit kind.
struct SummaryValue {
    std::string Key;
    double Value = 0.0;
    UnitKind Unit = UnitKind::Plain;
};

/// A named point in time.
struct SummaryTime {
    std::string Key;
    FluvioInterface::CalendarTime Value{};
};

/// The maxima, durations and volumes of one element after the run.
struct ElementSummary {
    std::wstring Name;
    std::string Kind;
    std::vector<SummaryValue> Values;
    std::vector<SummaryTime> Times;

    /// The value of key, if the summary has it.
    std::optional<double> Find(std::string_view key) const;
};

/// Wall-clock times of the phases of one run [s].
struct PhaseTimes {
    double Read = 0.0;  ///< reading and checking the network file
    double Setup = 0.0; ///< adding the records, the parameter sets and preparing the inflows and reports
    double Run = 0.0;   ///< the engine's run, without the time spent writing report rows
    double Host = 0.0;  ///< the part of Run spent in the host's step handlers (inflows, reading results)
    double Write = 0.0; ///< writing the results, including report rows streamed during the run
};

/// The complete outcome of one run.
struct RunResult {
    RunStatus Status = RunStatus::Refused;
    std::vector<EngineMessage> Messages;
    std::vector<std::string> HostErrors;
    int64_t Steps = 0;
    std::vector<SummaryValue> Balance;
    std::vector<ElementSummary> Nodes;
    std::vector<ElementSummary> Links;
    std::size_t NodeCount = 0;            ///< nodes of the network, the first block of report channels
    std::size_t LinkCount = 0;            ///< links of the network, the second block
    std::vector<std::wstring> Pollutants; ///< names of the pollutants, in engine order
    /// The mass balance of each pollutant (Kind "Schmutzfracht"), in the order of Pollutants.
    std::vector<ElementSummary> PollutantBalances;
    /// Per node of Nodes, the values of each pollutant in the order of Pollutants.
    std::vector<std::vector<std::vector<SummaryValue>>> NodePollutants;
    /// Per link of Links, the values of each pollutant in the order of Pollutants; empty for a link that has
    /// none (only a weir has: the load that spilled over it).
    std::vector<std::vector<std::vector<SummaryValue>>> LinkPollutants;
    /// Report rows: nodes first (NodeColumns each), then links (LinkColumns each), in file order.
    std::unique_ptr<ReportSampler> Samples;
    PhaseTimes Times;

    /// Channel of column c of node n.
    static std::size_t NodeChannel(std::size_t n, std::size_t c) { return n * NodeColumns.size() + c; }
    /// Channel of column c of link l.
    std::size_t LinkChannel(std::size_t l, std::size_t c) const {
        return NodeCount * NodeColumns.size() + l * LinkColumns.size() + c;
    }
    /// Channel of pollutant column c of pollutant p at node n; the pollutant block follows the link block.
    std::size_t NodePollutantChannel(std::size_t n, std::size_t p, std::size_t c) const {
        return PollutantBase() + (n * Pollutants.size() + p) * PollutantColumns.size() + c;
    }
    /// Channel of pollutant column c of pollutant p in link l.
    std::size_t LinkPollutantChannel(std::size_t l, std::size_t p, std::size_t c) const {
        return PollutantBase() + ((NodeCount + l) * Pollutants.size() + p) * PollutantColumns.size() + c;
    }
    /// The balance value of key, if present.
    std::optional<double> BalanceValue(std::string_view key) const;

private:
    std::size_t PollutantBase() const {
        return NodeCount * NodeColumns.size() + LinkCount * LinkColumns.size();
    }
};

} // namespace Orvo::Fluvio::Host
