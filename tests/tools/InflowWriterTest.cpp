// The inflow writer on a stand-in engine: what every node holds after each step through a dry-weather
// pre-run, the main run, a time pattern's new hour and the end of a shared hydrograph. The writer writes a
// kind only when its value changed, so a change it misses shows as a stale value on the node.

#include "InflowWriter.h"
#include "FakeEngine.h"
#include "LoadedNetwork.h"
#include "NetworkFileReader.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>

namespace {

using namespace Orvo::Fluvio::Host;
namespace FI = FluvioInterface;

// S1 and S2 share the rain (rising to 1 at 600 s, back to 0 at 1200 s) with factors 2 and 0.5; S1's dry
// weather follows an hourly pattern (2 from midnight, 3 from one o'clock); S2 and S3 have external inflows.
const char* const kNetwork = R"({
  "ParametersatzBasis": {"SimulationAnfang": "2024-06-03T00:00:00", "SimulationEnde": "2024-06-03T02:00:00",
                         "SimulationZeitschritt": 60},
  "Schacht": [{"Name": "S1", "Sohlhoehe": 100, "Deckelhoehe": 103},
              {"Name": "S2", "Sohlhoehe": 100, "Deckelhoehe": 103},
              {"Name": "S3", "Sohlhoehe": 100, "Deckelhoehe": 103}],
  "Auslass": [{"Name": "A1", "Sohlhoehe": 99}],
  "Rohr": [{"Name": "R1", "SchachtOben": "S1", "SchachtUnten": "A1", "Profiltyp": "Kreis", "Geometrie1": 0.5,
            "Laenge": 50, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100, "SohlhoeheUnten": 99.5}],
  "Ganglinien": {"Regen": [[0, 0], [600, 1], [1200, 0]]},
  "Zeitmuster": [{"Name": "Tagesgang", "Typ": "Stuendlich",
                  "Faktor": [2, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]}],
  "Zufluesse": [
    {"Knoten": "S1", "TrockenwetterZufluss": 0.1, "Zeitmuster": ["Tagesgang"],
     "Oberflaechenzufluss": {"Ganglinie": "Regen", "Faktor": 2}},
    {"Knoten": "S2", "Oberflaechenzufluss": {"Ganglinie": "Regen", "Faktor": 0.5},
     "ExternerZufluss": [[0, 0.2], [1800, 0.4]]},
    {"Knoten": "S3", "ExternerZufluss": 0.3}
  ]
})";

struct Step {
    bool preRun;
    double t; ///< [s] after the start
    // what the nodes hold afterwards
    double s1Dry, s1Surface, s2Surface, s2External, s3External;
};

TEST(InflowWriter, NodesHoldTheInflowsOfEveryStepThroughPhasesPatternsAndTheEndOfARow) {
    const NetworkFile file = NetworkFileReader::ReadText(kNetwork);
    LoadedNetwork network(file, [] { return std::make_unique<FakeEngine::Engine>(); });
    InflowWriter writer(network);
    const auto start = file.ParametersatzBasis.SimulationAnfang;
    const std::array<Step, 7> steps = {{
        // the pre-run brings the dry weather at the start only, its pattern's factor included
        {true, 60.0, 0.2, 0.0, 0.0, 0.0, 0.0},
        {true, 120.0, 0.2, 0.0, 0.0, 0.0, 0.0},
        // the main run brings every kind, the rain shared by two nodes with their own factors
        {false, 300.0, 0.2, 1.0, 0.25, 0.2 + 0.2 * 300.0 / 1800.0, 0.3},
        {false, 600.0, 0.2, 2.0, 0.5, 0.2 + 0.2 * 600.0 / 1800.0, 0.3},
        // past the rain's last row the rain is 0; the external inflow reaches its last row
        {false, 1800.0, 0.2, 0.0, 0.0, 0.4, 0.3},
        // a new hour changes the dry weather alone, whose hydrograph never moves
        {false, 3600.0, 0.3, 0.0, 0.0, 0.4, 0.3},
        {false, 3660.0, 0.3, 0.0, 0.0, 0.4, 0.3},
    }};
    const auto& nodes = network.Nodes();
    for (const auto& step : steps) {
        const auto when = step.preRun ? start : start + std::chrono::seconds(static_cast<int64_t>(step.t));
        ASSERT_TRUE(writer.Write(step.preRun, step.t, when));
        const std::string at = (step.preRun ? "pre-run " : "") + std::to_string(step.t) + " s";
        EXPECT_DOUBLE_EQ(nodes[0].Result->TrockenwetterZufluss(), step.s1Dry) << at;
        EXPECT_DOUBLE_EQ(nodes[0].Result->Oberflaechenzufluss(), step.s1Surface) << at;
        EXPECT_DOUBLE_EQ(nodes[0].Result->ExternerZufluss(), 0.0) << at;
        EXPECT_DOUBLE_EQ(nodes[1].Result->Oberflaechenzufluss(), step.s2Surface) << at;
        EXPECT_DOUBLE_EQ(nodes[1].Result->ExternerZufluss(), step.s2External) << at;
        EXPECT_DOUBLE_EQ(nodes[1].Result->TrockenwetterZufluss(), 0.0) << at;
        EXPECT_DOUBLE_EQ(nodes[2].Result->ExternerZufluss(), step.s3External) << at;
    }
}

TEST(InflowWriter, ANetworkWithoutInflowsWritesNothing) {
    const NetworkFile file = NetworkFileReader::ReadText(R"({
      "ParametersatzBasis": {"SimulationAnfang": "2024-06-03T00:00:00", "SimulationEnde": "2024-06-03T01:00:00",
                             "SimulationZeitschritt": 60},
      "Schacht": [{"Name": "S1", "Sohlhoehe": 100, "Deckelhoehe": 103}]})");
    LoadedNetwork network(file, [] { return std::make_unique<FakeEngine::Engine>(); });
    InflowWriter writer(network);
    EXPECT_FALSE(writer.Write(false, 60.0, file.ParametersatzBasis.SimulationAnfang));
}

} // namespace
