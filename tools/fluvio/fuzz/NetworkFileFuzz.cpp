// libFuzzer target of the network file reader. Whatever parses is also loaded and run for a short period;
// the oracle fails on a run reported as completed whose balance or element summaries are not finite.

#include "EngineFactory.h"
#include "LoadedNetwork.h"
#include "NetworkFile.h"
#include "NetworkFileError.h"
#include "NetworkFileReader.h"
#include "RunResult.h"
#include "SimulationRun.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace Orvo::Fluvio::Host;

// A fuzzed network runs for at most this long, with at most this many elements, so that one input stays
// well below a second.
constexpr auto kLongestPeriod = std::chrono::minutes(10);
constexpr std::size_t kMostElements = 200;
constexpr double kSmallestStep = 0.5;    // [s]
constexpr double kReportInterval = 60.0; // [s]

bool Runnable(const NetworkFile& file) {
    const double step = file.ParametersatzBasis.SimulationZeitschritt;
    return file.Schaechte.size() + file.Auslaesse.size() + file.Rohre.size() <= kMostElements &&
           (step == 0.0 || step >= kSmallestStep);
}

void Fail(const char* what) {
    std::fprintf(stderr, "oracle: a completed run has %s\n", what);
    std::abort();
}

void CheckCompleted(const RunResult& result) {
    for (const auto& value : result.Balance)
        if (!std::isfinite(value.Value))
            Fail("a non-finite balance value");
    for (const auto* summaries : {&result.Nodes, &result.Links})
        for (const auto& element : *summaries)
            for (const auto& value : element.Values)
                if (!std::isfinite(value.Value))
                    Fail("a non-finite element summary");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NetworkFile file;
    try {
        file = NetworkFileReader::ReadText(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const NetworkFileError&) {
        return 0;
    }
    if (!Runnable(file))
        return 0;
    auto& basis = file.ParametersatzBasis;
    if (basis.SimulationEnde - basis.SimulationAnfang > kLongestPeriod)
        basis.SimulationEnde = basis.SimulationAnfang + kLongestPeriod;
    try {
        LoadedNetwork network(file, &EngineFactory::Create);
        const RunResult result = SimulationRun::Execute(network, kReportInterval, nullptr);
        if (result.Status == RunStatus::Completed)
            CheckCompleted(result);
    } catch (const NetworkFileError&) {
        // a record the engine refused by an exception
    }
    return 0;
}
