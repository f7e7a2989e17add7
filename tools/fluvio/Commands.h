#pragma once
// The commands of the fluvio program: run, check, plot and example.

#include "LoadedNetwork.h"
#include "ResultWriter.h"
#include "RunResult.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Orvo::Fluvio::Host {

/// Exit statuses of the program.
enum ExitStatus : int {
    ExitCompleted = 0,     ///< the run completed, the check found nothing fatal
    ExitBadFile = 1,       ///< the network file or the command line cannot be used
    ExitRefused = 2,       ///< the engine refused the run, or the check found fatal faults
    ExitOutputFailed = 3,  ///< the results could not be written
    ExitInternalError = 4, ///< an unexpected fault of the program or the engine
};

/// Options shared by the commands; an absent network selects the built-in example.
struct CommandOptions {
    std::optional<std::filesystem::path> Network;
    std::filesystem::path Out = "fluvio-out";
    std::optional<double> ReportInterval;
    bool Progress = false;
    bool Timings = false;              ///< run: print the wall-clock time of each phase
    std::string Format = "auto";       ///< run: "csv", "netcdf" or "auto" (NetCDF for large networks)
    std::vector<std::string> Path;     ///< plot: pipe names of the profile
    std::string From;                  ///< plot: first node of a downstream profile
    std::vector<std::string> Elements; ///< plot: elements whose hydrographs are drawn
};

/// Runs the commands with an engine from factory, writing reports to out and faults to err.
class Commands {
public:
    Commands(LoadedNetwork::EngineFactory factory, std::ostream& out, std::ostream& err)
        : factory_(std::move(factory)), out_(out), err_(err) {}

    /// Runs the network and writes summary.json and the CSV time series into options.Out.
    int Run(const CommandOptions& options);
    /// Checks the topology and validates the network, printing the engine's messages.
    int Check(const CommandOptions& options);
    /// Runs the network and writes profile.svg and hydrographs.svg into options.Out.
    int Plot(const CommandOptions& options);
    /// Prints the built-in example network file.
    int Example();

private:
    NetworkFile Load(const CommandOptions& options) const;
    double Interval(const CommandOptions& options, const NetworkFile& file, bool kept) const;
    static ResultFormat Format(const CommandOptions& options, const NetworkFile& file);
    static bool NetCdfAvailable();
    void PrintHeader(const NetworkFile& file, const CommandOptions& options) const;
    void PrintMessages(const std::vector<EngineMessage>& messages) const;
    // Warns of a fixed dynamic wave step longer than the shortest Courant time [s] the engine found.
    void WarnOfLongStep(const NetworkFile& file, double courantTime) const;
    void PrintTimes(const PhaseTimes& times) const;

    LoadedNetwork::EngineFactory factory_;
    std::ostream& out_;
    std::ostream& err_;
};

} // namespace Orvo::Fluvio::Host
