// Dividers in network files: the record's fields and defaults, the refused records, and a run without a
// Fluvio set that splits a pipe's flow at a divider under the kinematic wave.

#include "NetworkFileError.h"
#include "NetworkFileReader.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using Orvo::Fluvio::Host::NetworkFileError;
using Orvo::Fluvio::Host::NetworkFileReader;
namespace FI = FluvioInterface;

// S1 feeds the divider D through R1; D's outlet O and its diverted pipe V run to two outfalls.
std::string Network(const std::string& dividerFields, bool fluvioSet = false) {
    // dividerFields is pasted straight after the number 102 inside the divider's object, so it has
    // to start with a comma; an empty string leaves the record with just its name and two levels.
    // V stands before O in the pipe list, and the kinematic wave test below relies on that order.
    return R"({"ParametersatzBasis": {"SimulationAnfang": "2024-06-01T00:00:00",
        "SimulationEnde": "2024-06-01T01:00:00", "SimulationZeitschritt": 5},)" +
           std::string(fluvioSet ? R"("ParametersatzFluvio": {"RoutingModell": "Stationaer"},)" : "") +
           R"("Schacht": [{"Name": "S1", "Sohlhoehe": 101, "Deckelhoehe": 104}],
        "Auslass": [{"Name": "A1", "Sohlhoehe": 99}, {"Name": "A2", "Sohlhoehe": 99}],
        "Abzweig": [{"Name": "D", "Sohlhoehe": 100, "Gelaendehoehe": 102)" +
           dividerFields + R"(}],
        "Rohr": [
          {"Name": "R1", "SchachtOben": "S1", "SchachtUnten": "D", "Profiltyp": "Kreis", "Geometrie1": 0.5,
           "Laenge": 100, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 101, "SohlhoeheUnten": 100},
          {"Name": "V", "SchachtOben": "D", "SchachtUnten": "A2", "Profiltyp": "Kreis", "Geometrie1": 0.5,
           "Laenge": 100, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100, "SohlhoeheUnten": 99},
          {"Name": "O", "SchachtOben": "D", "SchachtUnten": "A1", "Profiltyp": "Kreis", "Geometrie1": 0.5,
           "Laenge": 100, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100, "SohlhoeheUnten": 99}],
        "Zufluesse": [{"Knoten": "S1", "ExternerZufluss": [[0, 0.1], [3600, 0.1]]}]})";
}

} // namespace

TEST(DividerFile, ReadsTheRecordWithItsDefaults) {
    const auto file = NetworkFileReader::ReadText(Network(R"(, "Typ": "Tabellarisch",
        "Tabelle": [[0, 0], [1, 0.5]], "ZusaetzlicheKante": "V", "Startdurchfluss": 0.02)"));
    ASSERT_EQ(file.Abzweige.size(), 1U);
    const FI::Abzweig& a = file.Abzweige[0];
    EXPECT_EQ(a.Name, L"D");
    EXPECT_EQ(a.Deckelhoehe, 102.0); // the ground
    EXPECT_EQ(a.Typ, FI::EAbzweig::Tabellarisch);
    // An assertion, because the next line dereferences Tabelle and must not run on an empty
    // optional.
    ASSERT_TRUE(a.Tabelle);
    EXPECT_EQ(a.Tabelle->size(), 2U);
    EXPECT_EQ(a.ZusaetzlicheKante, L"V");
    EXPECT_EQ(a.Startdurchfluss, 0.02);
    // Wehrhoehe was not given and stays empty, so an absent height can be told from a given 0.
    EXPECT_FALSE(a.Wehrhoehe);
    // With no extra fields the rule falls back to Ueberlauf and no diverted pipe is named. Leaving
    // ZusaetzlicheKante out is thus accepted, while an empty string written in the file is refused
    // in the next test.
    const auto plain = NetworkFileReader::ReadText(Network(""));
    EXPECT_EQ(plain.Abzweige[0].Typ, FI::EAbzweig::Ueberlauf);
    EXPECT_TRUE(plain.Abzweige[0].ZusaetzlicheKante.empty());
    EXPECT_TRUE(plain.HasNode(L"D"));
}

TEST(DividerFile, RefusesARuleWithoutItsData) {
    // Each pair holds the added fields and a part of the message they must cause. The texts start
    // with the record's kind and name, so the message has to say which record is meant as well as
    // which field. The second pair supplies Ueberfallbeiwert, which leaves Wehrhoehe as the
    // missing value.
    const std::pair<std::string, std::string> cases[] = {
        {R"(, "Typ": "Tabellarisch")", "Abzweig D: Tabelle is required"},
        {R"(, "Typ": "Wehr", "Ueberfallbeiwert": 1.8)", "Abzweig D: Wehrhoehe"},
        {R"(, "Typ": "Kaskade")", "Abzweig D: Typ has the unknown value"},
        {R"(, "ZusaetzlicheKante": "")", "Abzweig D: ZusaetzlicheKante"},
    };
    for (const auto& [fields, message] : cases) {
        try {
            NetworkFileReader::ReadText(Network(fields));
            // Reached only when ReadText returns normally. Without it an accepted record would
            // pass the test, since the check of the message sits in the handler.
            ADD_FAILURE() << "accepted: " << fields;
        } catch (const NetworkFileError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(DividerFile, RunWithoutAFluvioSetSplitsTheFlowUnderTheKinematicWave) {
    const auto dir = ToolProcess::ScratchDirectory();
    ToolProcess::WriteFile(dir, "netz.json", Network(R"(, "Typ": "Grenzwert", "Startdurchfluss": 0.04)"));
    const auto run = ToolProcess::Run("run netz.json --out out", dir);
    ASSERT_EQ(run.exit, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("1 Abzweige"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Meldungen der Engine: keine"), std::string::npos) << run.out;
    const auto summary = nlohmann::json::parse(ToolProcess::ReadFile(dir / "out" / "summary.json"));
    EXPECT_EQ(summary["Status"], "abgeschlossen");
    bool dividerSeen = false;
    for (const auto& node : summary["Knoten"])
        dividerSeen = dividerSeen || (node["Name"] == "D" && node["Art"] == "Abzweig");
    EXPECT_TRUE(dividerSeen);
    // S1 brings in a steady 0.1. Under the rule Grenzwert with Startdurchfluss 0.04, that much
    // stays in the undiverted pipe V and the rest, 0.1 - 0.04 = 0.06, goes to O; R1 upstream
    // carries the full 0.1.
    for (const auto& link : summary["Kanten"]) {
        // without a name the second pipe leaving the divider in file order, O, is diverted
        const double expected = link["Name"] == "R1" ? 0.1 : link["Name"] == "O" ? 0.06 : 0.04;
        EXPECT_NEAR(link["MaximalerDurchfluss"].get<double>(), expected, 1e-4) << link["Name"];
    }
}
