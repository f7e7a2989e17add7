// Rules and regulators in the network file: how the reader takes them, and a run whose time series show the
// setpoint the rules give and the flow the regulator holds.

#include "NetworkFileReader.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Orvo::Fluvio::Host::NetworkFile;
using Orvo::Fluvio::Host::NetworkFileReader;

// S1 drains through pipe R1 into S2 and from there through flow regulator Q1 (setpoint 0.12 m³/s) into
// outfall A1; level regulator H1 runs beside R1. A rule lowers the setpoint and sets R1 while S1 stands high.
const char* const kNetwork = R"({
  "ParametersatzBasis": {"SimulationAnfang": "2024-06-01T00:00:00", "SimulationEnde": "2024-06-01T00:40:00",
                         "SimulationZeitschritt": 10},
  "ParametersatzFluvio": {"RoutingModell": "DynamischeWelle"},
  "Schacht": [
    {"Name": "S1", "Sohlhoehe": 100.0, "Deckelhoehe": 103.0},
    {"Name": "S2", "Sohlhoehe": 99.75, "Deckelhoehe": 102.75}
  ],
  "Auslass": [{"Name": "A1", "Sohlhoehe": 99.5}],
  "Rohr": [
    {"Name": "R1", "SchachtOben": "S1", "SchachtUnten": "S2", "Profiltyp": "Kreis", "Geometrie1": 1.0,
     "Laenge": 50, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100.0, "SohlhoeheUnten": 99.75}
  ],
  "QRegler": [
    {"Name": "Q1", "SchachtOben": "S2", "SchachtUnten": "A1", "Profiltyp": "Kreis", "Geometrie1": 1.0,
     "Laenge": 50, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 99.75, "SohlhoeheUnten": 99.5,
     "Sollwert": 0.12, "MaxRueckfluss": 0.01, "Aenderungsmass": 0.0}
  ],
  "HRegler": [
    {"Name": "H1", "SchachtOben": "S1", "SchachtUnten": "S2", "Profiltyp": "Kreis", "Geometrie1": 0.3,
     "Laenge": 50, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100.0, "SohlhoeheUnten": 99.75,
     "Sollwert": 2.0}
  ],
  "Regel": [
    {"Name": "Hochwasser", "Prioritaet": 2,
     "Inhalt": ["IF NODE S1 DEPTH > 0.3", "THEN QCONTROL Q1 SETTING = 0.08", "AND LINK R1 SETTING = 0.5",
                "ELSE QCONTROL Q1 SETTING = 0.12", "AND LINK R1 SETTING = 1"]}
  ],
  "Ganglinien": {"Welle": [[0, 0], [600, 0.4], [1200, 0]]},
  "Zufluesse": [{"Knoten": "S1", "ExternerZufluss": {"Ganglinie": "Welle"}}],
  "Ausgabe": {"Berichtsintervall": 10}
})";

TEST(ControlFile, ReadsRegulatorsAfterTheirPipeValuesAndRulesLineByLine) {
    const NetworkFile file = NetworkFileReader::ReadText(kNetwork);
    ASSERT_EQ(file.QRegler.size(), 1u);
    EXPECT_EQ(file.QRegler[0].Name, L"Q1");
    EXPECT_EQ(file.QRegler[0].Geometrie1, 1.0);
    EXPECT_EQ(file.QRegler[0].Sollwert, 0.12);
    EXPECT_EQ(file.QRegler[0].MaxRueckfluss, 0.01);
    ASSERT_EQ(file.HRegler.size(), 1u);
    EXPECT_EQ(file.HRegler[0].Sollwert, 2.0);
    EXPECT_EQ(file.HRegler[0].Aenderungsmass, 0.0);
    ASSERT_EQ(file.Regeln.size(), 1u);
    EXPECT_EQ(file.Regeln[0].Prioritaet, 2.0);
    // a space before each line break, so that no two words of neighbouring lines run together
    EXPECT_EQ(file.Regeln[0].Inhalt.substr(0, 37), L"IF NODE S1 DEPTH > 0.3 \nTHEN QCONTROL");
}

std::vector<std::vector<std::string>> ReadCsv(const fs::path& path) {
    std::istringstream text(ToolProcess::ReadFile(path));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(text, line)) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ','))
            fields.push_back(cell);
        rows.push_back(fields);
    }
    return rows;
}

/// Column of a header field that starts with name.
std::size_t Column(const std::vector<std::string>& header, const std::string& name) {
    for (std::size_t c = 0; c < header.size(); ++c)
        if (header[c].rfind(name, 0) == 0)
            return c;
    ADD_FAILURE() << "no column " << name;
    return 0;
}

TEST(ControlFile, RunShowsTheSettingsTheRuleGivesAndTheFlowTheRegulatorHolds) {
    const auto dir = ToolProcess::ScratchDirectory();
    ToolProcess::WriteFile(dir, "netz.json", kNetwork);
    const auto run = ToolProcess::Run("run netz.json --out results", dir);
    ASSERT_EQ(run.exit, 0) << run.out << run.err;
    const json summary = json::parse(ToolProcess::ReadFile(dir / "results" / "summary.json"));
    EXPECT_EQ(summary["Status"], "abgeschlossen");
    ASSERT_EQ(summary["Kanten"].size(), 3u);
    std::vector<std::vector<std::vector<std::string>>> links;
    for (std::size_t l = 0; l < 3; ++l)
        links.push_back(ReadCsv(dir / "results" / summary["Kanten"][l]["Datei"].get<std::string>()));
    const auto& r1 = links[0];
    const auto& q1 = links[1];
    const std::size_t setpoint = Column(q1[0], "Sollwert");
    const std::size_t flow = Column(q1[0], "Durchfluss");
    EXPECT_EQ(Column(r1[0], "Auslastung"), 6u); // a pipe keeps its fill
    const auto& h1 = links[2];
    EXPECT_EQ(h1[0][Column(h1[0], "Sollwert")], "Sollwert [m]");
    int lowered = 0;
    for (std::size_t row = 1; row < q1.size(); ++row) {
        const double value = std::stod(q1[row][setpoint]);
        // the rule gives one of its two setpoints, and the regulator keeps to the one it has
        EXPECT_TRUE(value == 0.08 || value == 0.12) << "row " << row << ": " << value;
        EXPECT_LE(std::stod(q1[row][flow]), value + 1e-9) << "row " << row;
        EXPECT_NEAR(std::stod(h1[row][Column(h1[0], "Sollwert")]), 2.0, 1e-9);
        lowered += value == 0.08 ? 1 : 0;
    }
    EXPECT_GT(lowered, 0);
    EXPECT_LT(lowered, static_cast<int>(q1.size()) - 2);
}

} // namespace
