// Storage manholes and pumps in a network file: read with every field, run by the program, and reported in
// the summary and the time series with the values a wet well's volumes give by hand.

#include "NetworkFileReader.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace {

using nlohmann::json;
using namespace Orvo::Fluvio::Host;

// A wet well of 10 m² filled at 0.01 m³/s, emptied by a pump of 0.03 m³/s into an outfall 3 m up; the pump
// starts above 2 m and stops below 0.5 m: 2000 s to fill, 750 s pumping, 1500 s refilling, so that in
// 10 000 s it starts 4 times, runs 50 min and lifts 90 m³.
const char* const kWetWell = R"({
  "ParametersatzBasis": {"SimulationAnfang": "2024-06-01T00:00:00", "SimulationEnde": "2024-06-01T02:46:40",
                         "SimulationZeitschritt": 2},
  "ParametersatzFluvio": {"RoutingModell": "DynamischeWelle"},
  "Speicherschacht": [{"Name": "W", "Sohlhoehe": 100.0, "HoeheVollfuellung": 104.0, "Typ": "Tabellarisch",
                       "Tabelle": [[0, 10], [4, 10]], "Verdunstungsfaktor": 0}],
  "Auslass": [{"Name": "A", "Sohlhoehe": 103.0}],
  "Pumpe": [{"Name": "P", "SchachtOben": "W", "SchachtUnten": "A", "Typ": "WasserstandStufen",
             "Einschalthoehe": 102.0, "Ausschalthoehe": 100.5, "Tabelle": [[100.0, 0.03]],
             "TabelleRunter": [[100.0, 0.03]]}],
  "Zufluesse": [{"Knoten": "W", "ExternerZufluss": 0.01}],
  "Ausgabe": {"Berichtsintervall": 10}
})";

TEST(StoragePumpFile, IsReadWithItsAreaLawCurvesAndSwitchLevels) {
    const NetworkFile file = NetworkFileReader::ReadText(kWetWell);
    ASSERT_EQ(file.Speicherschaechte.size(), 1u);
    ASSERT_EQ(file.Pumpen.size(), 1u);
    const auto& well = file.Speicherschaechte.front();
    EXPECT_EQ(well.Typ, FluvioInterface::ESpeicherschacht::Tabellarisch);
    ASSERT_TRUE(well.Tabelle);
    EXPECT_EQ(well.Tabelle->size(), 2u);
    const auto& pump = file.Pumpen.front();
    EXPECT_EQ(pump.Typ, FluvioInterface::EPumpentyp::WasserstandStufen);
    EXPECT_EQ(pump.Einschalthoehe, 102.0);
    EXPECT_EQ(pump.Ausschalthoehe, 100.5);
    EXPECT_FALSE(pump.Anfangsstatus);
    EXPECT_TRUE(pump.Steuerschacht.empty());
    EXPECT_TRUE(pump.TabelleRunter);
    EXPECT_TRUE(file.HasNode(L"W"));
}

TEST(StoragePumpFile, RunReportsTheTanksLargestVolumeAndThePumpsStartsRunTimeAndVolume) {
    const auto dir = ToolProcess::ScratchDirectory();
    ToolProcess::WriteFile(dir, "netz.json", kWetWell);
    const auto run = ToolProcess::Run("run netz.json --out out", dir);
    ASSERT_EQ(run.exit, 0) << run.out << run.err;
    const json summary = json::parse(ToolProcess::ReadFile(dir / "out" / "summary.json"));
    ASSERT_EQ(summary["Status"], "abgeschlossen");
    const json* well = nullptr;
    for (const auto& node : summary["Knoten"])
        if (node["Name"] == "W")
            well = &node;
    ASSERT_NE(well, nullptr);
    EXPECT_EQ((*well)["Art"], "Speicherschacht");
    // filled to just above the switch-on level, 2 m x 10 m²
    EXPECT_NEAR((*well)["MaximalesVolumen"].get<double>(), 20.0, 0.2);
    const json& pump = summary["Kanten"].at(0);
    EXPECT_EQ(pump["Art"], "Pumpe");
    EXPECT_EQ(pump["AnzahlEinschaltungen"].get<double>(), 4.0);
    EXPECT_NEAR(pump["Laufzeit"].get<double>(), 50.0, 1.0);
    EXPECT_NEAR(pump["Foerdervolumen"].get<double>(), 90.0, 2.0);
    EXPECT_NEAR(pump["Foerdervolumen"].get<double>(), 0.03 * 60.0 * pump["Laufzeit"].get<double>(), 1e-6);

    // the pump's file gives its on/off state; the first start lies at 2000 s
    std::istringstream rows(ToolProcess::ReadFile(dir / "out" / "links" / "P.csv"));
    std::string line;
    std::getline(rows, line);
    EXPECT_NE(line.find(",Eingeschaltet"), std::string::npos) << line;
    double firstOn = -1.0;
    while (firstOn < 0.0 && std::getline(rows, line)) {
        std::istringstream cells(line);
        std::string time, t, q, y, v, c, on;
        std::getline(cells, time, ',');
        std::getline(cells, t, ',');
        for (std::string* cell : {&q, &y, &v, &c, &on})
            std::getline(cells, *cell, ',');
        if (std::stod(on) == 1.0)
            firstOn = std::stod(t);
    }
    EXPECT_NEAR(firstOn, 2000.0, 12.0);
}

} // namespace
