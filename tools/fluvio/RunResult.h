#pragma once
// What a run produced: status, messages, balance, report rows and the per-element summaries.

#include "EngineMessage.h"
#include "ReportSampler.h"

#include <FluvioInterface/Types.h>

#include <array>
#include <memory>
#include <optional>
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

/// The report columns of a weir, in the channels of a link: the head over the crest, the volume spilled so
/// far and the plate's opening in percent stand where a pipe has its depth, volume and fill.
inline constexpr std::array<ResultColumn, 5> WeirColumns = {{LinkColumns[0],
                                                             {"Ueberfallhoehe", UnitKind::Length},
                                                             {"Ueberlaufvolumen", UnitKind::Volume},
                                                             LinkColumns[3],
                                                             {"Stellung", UnitKind::Percent}}};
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
    std::size_t NodeCount = 0; ///< nodes of the network, the first block of report channels
    /// Report rows: nodes first (NodeColumns each), then links (LinkColumns each), in file order.
    std::unique_ptr<ReportSampler> Samples;
    PhaseTimes Times;

    /// Channel of column c of node n.
    static std::size_t NodeChannel(std::size_t n, std::size_t c) { return n * NodeColumns.size() + c; }
    /// Channel of column c of link l.
    std::size_t LinkChannel(std::size_t l, std::size_t c) const {
        return NodeCount * NodeColumns.size() + l * LinkColumns.size() + c;
    }
    /// The balance value of key, if present.
    std::optional<double> BalanceValue(std::string_view key) const;
};

} // namespace Orvo::Fluvio::Host
