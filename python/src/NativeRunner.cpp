/*
 * Runs a network from its text and packs the outcome for Python. The text is parsed, the report
 * interval checked, the network loaded and executed, all with the interpreter lock released;
 * StepCallback takes it back briefly when it has to reach Python. An exception kept by the
 * callback is raised only after the lock is held again.
 */
#include "NativeRunner.h"

#include "EngineFactory.h"
#include "LoadedNetwork.h"
#include "NetworkFileError.h"
#include "NetworkFileReader.h"
#include "SimulationRun.h"
#include "StepCallback.h"
#include "Utf8.h"

namespace Orvo::Fluvio::Python {

namespace py = pybind11;

namespace {

constexpr double kMinReportInterval = 0.01; ///< [s], as the command line takes it
constexpr double kMaxReportInterval = 1e9;

double Interval(const Host::NetworkFile& file, std::optional<double> requested) {
    const double interval = requested.value_or(file.Berichtsintervall);
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(interval >= kMinReportInterval && interval <= kMaxReportInterval))
        throw Host::NetworkFileError("report_interval must be a number of seconds between 0.01 and 1e9");
    // The rows are kept in memory, as for CSV files.
    Host::SimulationRun::CheckReportSize(file, interval);
    return interval;
}

// Nodes must come before links, because NativeResult tells them apart by comparing the index with
// the node count.
std::vector<NativeResult::Element> Elements(const Host::LoadedNetwork& network) {
    std::vector<NativeResult::Element> elements;
    for (const auto& n : network.Nodes())
        elements.push_back({Host::Utf8::Encode(n.Name), n.Kind});
    for (const auto& l : network.Links())
        elements.push_back({Host::Utf8::Encode(l.Name), l.Kind});
    return elements;
}

} // namespace

std::unique_ptr<NativeResult> NativeRunner::Run(const std::string& text, std::optional<double> reportInterval,
                                                py::object callback, double callbackInterval) {
    // Built before the lock is released, since it takes over a Python object, and declared outside
    // the block so that it outlives the run.
    StepCallback observer(std::move(callback), callbackInterval);
    std::unique_ptr<NativeResult> outcome;
    {
        const py::gil_scoped_release unlocked;
        auto file = std::make_unique<Host::NetworkFile>(Host::NetworkFileReader::ReadText(text));
        const double interval = Interval(*file, reportInterval);
        Host::LoadedNetwork network(*file, &Host::EngineFactory::Create);
        auto result = Host::SimulationRun::Execute(network, interval, nullptr, {},
                                                   [&observer](bool preRun, double simulated, int64_t step) {
                                                       return observer(preRun, simulated, step);
                                                   });
        auto elements = Elements(network);
        // Moving the pointer leaves the NetworkFile at its address, so the network, which is still
        // alive here, was loaded from an object that stays in place.
        outcome = std::make_unique<NativeResult>(std::move(file), std::move(elements), std::move(result),
                                                 interval, observer.StopRequested());
    }
    // Needs the lock that the end of the block took back. If it throws, the finished outcome is
    // discarded.
    observer.RaiseKept();
    return outcome;
}

void NativeRunner::Check(const std::string& text) {
    const py::gil_scoped_release unlocked;
    (void)Host::NetworkFileReader::ReadText(text);
}

} // namespace Orvo::Fluvio::Python
