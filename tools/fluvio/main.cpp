// fluvio: the reference host of the engine. Runs network files, checks them and plots their results.

#include "Commands.h"
#include "EngineFactory.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <unistd.h>

namespace {

using Orvo::Fluvio::Host::CommandOptions;

// The options are bound by reference and filled during parsing, so the CommandOptions object must
// outlive the parse. With outputs false the command gets only the network argument.
void AddNetworkOptions(CLI::App& command, CommandOptions& options, bool outputs) {
    command
        .add_option("network", options.Network, "network file (JSON); without one the built-in example runs")
        ->check(CLI::ExistingFile);
    if (outputs) {
        command.add_option("--out,-o", options.Out, "output directory (default: fluvio-out)");
        command.add_option(
            "--report-interval,-r", options.ReportInterval,
            "report interval of the time series [s] (default: the file's Ausgabe.Berichtsintervall)");
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"fluvio: runs sewer network files through the FluvioSimulation engine"};
    // Exactly one subcommand must be given, which is what lets the dispatch at the end treat
    // "example" as the remaining case.
    app.require_subcommand(1);
    CommandOptions options;
    // Shared by run and plot; since just one subcommand is parsed, the two flags cannot conflict.
    bool noProgress = false;

    auto* run = app.add_subcommand("run", "run a network and write CSV time series and summary.json");
    AddNetworkOptions(*run, options, true);
    run->add_flag("--no-progress", noProgress, "no progress line, even on a terminal");
    run->add_option("--format", options.Format,
                    "time series as csv (a file per element) or netcdf (results.nc); default auto: netcdf "
                    "above 1000 nodes and links")
        ->check(CLI::IsMember({"auto", "csv", "netcdf"}));
    run->add_flag("--timings", options.Timings,
                  "print the wall-clock times of reading, set-up, run and writing");

    auto* check = app.add_subcommand("check", "check the topology and validate a network");
    AddNetworkOptions(*check, options, false);

    auto* plot = app.add_subcommand("plot", "run a network and draw profile.svg and hydrographs.svg");
    AddNetworkOptions(*plot, options, true);
    // The delimiter lets one argument carry several names, as in --path R1,R2,R3.
    plot->add_option("--path", options.Path, "pipes of the longitudinal profile, in flow order")
        ->delimiter(',');
    plot->add_option("--from", options.From, "profile downstream from this node (default: the longest path)");
    plot->add_option("--element,-e", options.Elements, "node or link whose hydrograph is drawn (repeatable)")
        ->delimiter(',');
    plot->add_flag("--no-progress", noProgress, "no progress line, even on a terminal");

    app.add_subcommand("example", "print the built-in example network file");

    // The macro returns from main with CLI11's exit code on a bad command line and also after
    // --help, so nothing below runs in those cases.
    CLI11_PARSE(app, argc, argv);
    // Must follow the parse, which sets noProgress. Output redirected to a file or pipe turns
    // progress off even without the flag, keeping progress text out of it.
    options.Progress = !noProgress && isatty(STDOUT_FILENO) != 0;

    using namespace Orvo::Fluvio::Host;
    // Results and errors get separate streams, so standard output can be redirected on its own.
    Commands commands(&EngineFactory::Create, std::cout, std::cerr);
    try {
        if (run->parsed())
            return commands.Run(options);
        if (check->parsed())
            return commands.Check(options);
        if (plot->parsed())
            return commands.Plot(options);
        return commands.Example();
    } catch (const std::exception& e) {
        // Last resort for exceptions that a command lets through: they become a message and a
        // distinct exit code instead of terminating the program.
        std::cerr << "fluvio: internal error: " << e.what() << "\n";
        return ExitInternalError;
    }
}
