// Pollutants, treatments and inflow concentrations in network files, and what the reference host reports of
// them after a run.

#include "NetworkFileError.h"
#include "NetworkFileReader.h"
#include "ToolProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using Orvo::Fluvio::Host::NetworkFile;
using Orvo::Fluvio::Host::NetworkFileError;
using Orvo::Fluvio::Host::NetworkFileReader;
namespace FI = FluvioInterface;

// Two manholes, an outfall and two pipes; {POLLUTANTS}, {TREATMENTS} and {CONCENTRATIONS} are filled in.
const std::string kNetwork = R"({
  "ParametersatzBasis": {"SimulationAnfang": "2024-06-01T00:00:00", "SimulationEnde": "2024-06-01T02:00:00",
                         "SimulationZeitschritt": 5},
  "ParametersatzFluvio": {"RoutingModell": "DynamischeWelle"},
  "Schmutzfracht": {POLLUTANTS},
  "Schacht": [{"Name": "S1", "Sohlhoehe": 100.0, "Deckelhoehe": 103.0},
              {"Name": "S2", "Sohlhoehe": 99.7, "Deckelhoehe": 102.8}],
  "Auslass": [{"Name": "A1", "Sohlhoehe": 99.4}],
  "Rohr": [{"Name": "R1", "SchachtOben": "S1", "SchachtUnten": "S2", "Profiltyp": "Kreis", "Geometrie1": 0.5,
            "Laenge": 60, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100.0, "SohlhoeheUnten": 99.7},
           {"Name": "R2", "SchachtOben": "S2", "SchachtUnten": "A1", "Profiltyp": "Kreis", "Geometrie1": 0.5,
            "Laenge": 60, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 99.7, "SohlhoeheUnten": 99.4}],
  "Abwasserbehandlung": {TREATMENTS},
  "Ganglinien": {"Regen": [[0, 0], [600, 0], [600, 0.05], [1800, 0.05], [1800, 0]]},
  "Zufluesse": [{"Knoten": "S1", "TrockenwetterZufluss": 0.004, "Oberflaechenzufluss": {"Ganglinie": "Regen"},
                 "Konzentrationen": {CONCENTRATIONS}}],
  "Ausgabe": {"Berichtsintervall": 600}})";

// The position in this list matters, since concentrations refer to a pollutant by index: CSB is 0
// and NH4 is 1. NH4 leaves out Abklingfaktor to test the default of 0.
const std::string kPollutants = R"([{"Name": "CSB", "Abklingfaktor": 0.5}, {"Name": "NH4"}])";
const std::string kTreatments =
    R"([{"Knoten": "S2", "Stoff": "NH4", "Typ": "Entfernung", "Ausdruck": "0.4"}])";
// Covers three ways to give a concentration: a constant, a table of time and value pairs, and a
// named Ganglinie with a factor. For NH4 the rain value 0.05 times 1000 gives 50, the same as its
// dry-weather concentration.
const std::string kConcentrations =
    R"({"CSB": {"TrockenwetterZufluss": 600, "Oberflaechenzufluss": [[0, 120], [3600, 40]]},
        "NH4": {"TrockenwetterZufluss": 50, "Oberflaechenzufluss": {"Ganglinie": "Regen", "Faktor": 1000}}})";

// Replaces the first occurrence of the key. The key must be present: otherwise find returns npos
// and replace throws std::out_of_range.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
    return text.replace(text.find(key), key.size(), value);
}

// The arguments are pasted in as raw JSON, so each must be a complete array or object. The
// defaults form a valid network, which lets a test spoil one part and keep the others.
std::string Network(const std::string& pollutants = kPollutants, const std::string& treatments = kTreatments,
                    const std::string& concentrations = kConcentrations) {
    return Replace(Replace(Replace(kNetwork, "{POLLUTANTS}", pollutants), "{TREATMENTS}", treatments),
                   "{CONCENTRATIONS}", concentrations);
}

TEST(QualityFile, ReadsPollutantsTreatmentsAndInflowConcentrations) {
    const NetworkFile file = NetworkFileReader::ReadText(Network());
    ASSERT_EQ(file.Schmutzfrachten.size(), 2u);
    EXPECT_EQ(file.Schmutzfrachten[0].Name, L"CSB");
    EXPECT_EQ(file.Schmutzfrachten[0].Abklingfaktor, 0.5);
    // NH4 has no Abklingfaktor in the text, so this is the default value.
    EXPECT_EQ(file.Schmutzfrachten[1].Abklingfaktor, 0.0);
    ASSERT_EQ(file.Abwasserbehandlungen.size(), 1u);
    EXPECT_EQ(file.Abwasserbehandlungen[0].Typ, FI::EAbwasserbehandlung::Entfernung);
    EXPECT_EQ(file.Abwasserbehandlungen[0].Ausdruck, L"0.4");
    const auto& c = file.Zufluesse.at(0).Konzentrationen;
    ASSERT_EQ(c.size(), 2u);
    // Stoff is an index into Schmutzfrachten, not a name.
    EXPECT_EQ(c[0].Stoff, 0);
    EXPECT_EQ(c[0].TrockenwetterZufluss->At(100.0), 600.0);
    // 1800 s is halfway between 120 at 0 s and 40 at 3600 s, so linear interpolation gives 80.
    EXPECT_DOUBLE_EQ(c[0].Oberflaechenzufluss->At(1800.0), 80.0);
    // The text gives CSB no external inflow concentration, and the field stays empty instead of
    // becoming zero.
    EXPECT_FALSE(c[0].ExternerZufluss);
    EXPECT_EQ(c[1].Stoff, 1);
    // At 1000 s the rain series is on its plateau of 0.05 between 600 s and 1800 s; times the
    // factor 1000 this is 50.
    EXPECT_DOUBLE_EQ(c[1].Oberflaechenzufluss->At(1000.0), 50.0);
}

// One rejected input: what becomes the test's name, text is the whole network file, and message is
// the part that the error text must contain.
struct BadQuality {
    const char* what;
    std::string text;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup and prints the short label for the parameter,
// not the bytes of the struct.
void PrintTo(const BadQuality& c, std::ostream* os) {
    *os << c.what;
}

class QualityFileRejects : public testing::TestWithParam<BadQuality> {};

TEST_P(QualityFileRejects, WithAMessageNamingElementAndField) {
    try {
        NetworkFileReader::ReadText(GetParam().text);
        // Reached when the reader throws nothing. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "accepted";
    } catch (const NetworkFileError& e) {
        // Looks for a substring, so the reader may add text around the message without breaking
        // the case.
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QualityFileRejects,
    testing::Values(
        BadQuality{"negative decay", Network(R"([{"Name": "CSB", "Abklingfaktor": -1}])", "[]", "{}"),
                   "Schmutzfracht CSB: Abklingfaktor must not be negative"},
        BadQuality{"twice the same name", Network(R"([{"Name": "CSB"}, {"Name": "CSB"}])", "[]", "{}"),
                   "Schmutzfracht CSB: Name is the name of an earlier Schmutzfracht"},
        BadQuality{"treatment of an unknown pollutant",
                   Network(kPollutants, R"([{"Knoten": "S2", "Stoff": "P", "Typ": 1, "Ausdruck": "1"}])"),
                   "Abwasserbehandlung S2/P: Stoff 'P' is no Schmutzfracht"},
        BadQuality{"treatment at an unknown node",
                   Network(kPollutants, R"([{"Knoten": "S9", "Stoff": "CSB", "Typ": 1, "Ausdruck": "1"}])"),
                   "Abwasserbehandlung S9/CSB: Knoten 'S9' is not a node"},
        BadQuality{"treatment without expression",
                   Network(kPollutants, R"([{"Knoten": "S2", "Stoff": "CSB", "Typ": "Entfernung"}])"),
                   "Abwasserbehandlung S2/CSB: Ausdruck"},
        BadQuality{"concentration of an unknown pollutant", Network(kPollutants, "[]", R"({"P": {}})"),
                   "Konzentrationen names 'P', no Schmutzfracht"},
        BadQuality{"concentration of an unknown inflow kind",
                   Network(kPollutants, "[]", R"({"CSB": {"Regen": 5}})"), "Regen"}),
    [](const testing::TestParamInfo<BadQuality>& c) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique within the suite. "negative decay" becomes "negative_decay"; two labels that
        // differ only in punctuation would collide.
        std::string name = c.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// The rows of a CSV file below its header.
std::vector<std::vector<std::string>> CsvRows(const std::string& text, std::string* header) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    // Takes the first line off the stream, so that the loop below sees data rows and rows[0] is
    // the first report time.
    std::getline(in, *header);
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        std::string cell;
        // Splits at every comma without regard to quotes, and an empty cell after a trailing comma
        // is lost: "a,b," gives two cells. The check on the row size below depends on this.
        while (std::getline(cellsIn, cell, ','))
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

TEST(QualityFile, RunReportsBalancesLoadsAndConcentrationSeries) {
    const auto dir = ToolProcess::ScratchDirectory();
    ToolProcess::WriteFile(dir, "netz.json", Network());
    const auto run = ToolProcess::Run("run netz.json --out results --format csv --no-progress", dir);
    // An assertion that ends the test, because the files read next exist only after a successful
    // run. The program's output is added to the failure text.
    ASSERT_EQ(run.exit, 0) << run.out << run.err;
    const json summary = json::parse(ToolProcess::ReadFile(dir / "results" / "summary.json"));
    ASSERT_EQ(summary["Schmutzfrachten"].size(), 2u);
    const auto& csb = summary["Schmutzfrachten"][0];
    EXPECT_EQ(csb["Name"], "CSB");
    // 600 g/m3 in every m3 of dry-weather inflow, in kg
    EXPECT_NEAR(csb["Trockenwetterzuflussmasse"].get<double>() /
                    summary["Bilanz"]["Trockenwetterzuflussvolumen"].get<double>(),
                0.6, 1e-5);
    // CSB decays with a factor of 0.5, so some of its mass must be booked as reacted.
    EXPECT_GT(csb["Reagiert"].get<double>(), 0.0);
    // Nodes are taken by position here, manholes S1 and S2 before the outfall A1; the name check
    // below guards that order.
    const auto& outfall = summary["Knoten"][2];
    ASSERT_EQ(outfall["Name"], "A1");
    // what left through the only outfall is the pollutant's system outflow
    EXPECT_NEAR(outfall["Stoffe"]["CSB"]["Frachtsumme"].get<double>(),
                csb["Gesamtabflussmasse"].get<double>(), 1e-3 * csb["Gesamtabflussmasse"].get<double>());
    EXPECT_GT(outfall["Stoffe"]["CSB"]["MaximaleFracht"].get<double>(), 0.0);
    // Dry-weather flow and rain runoff both bring NH4 at 50 into S1, so their mixture stays at 50
    // whatever their shares. The treatment sits at S2 and does not lower this value.
    EXPECT_NEAR(summary["Knoten"][0]["Stoffe"]["NH4"]["MaximaleKonzentration"].get<double>(), 50.0, 1e-9);

    std::string header;
    const auto rows =
        CsvRows(ToolProcess::ReadFile(dir / "results" / outfall["Datei"].get<std::string>()), &header);
    // Fixes the order of the pollutant columns, on which the cell numbers below rely.
    EXPECT_NE(header.find(",Konzentration_CSB,Fracht_CSB,Konzentration_NH4,Fracht_NH4"), std::string::npos)
        << header;
    // Rows come every 600 s from 0, so index 2 is the row at 1200 s, and three rows are the least
    // that can hold it.
    ASSERT_GE(rows.size(), 3u);
    // At 20 min all inflow carries NH4 at 50, of which the removal of 40 % at S2 leaves 30.
    const auto& row = rows[2];
    // The four pollutant columns come last in a row of 11: cells 7 and 8 are concentration and
    // load of CSB, cells 9 and 10 those of NH4.
    ASSERT_EQ(row.size(), 11u);
    EXPECT_NEAR(std::stod(row[9]), 30.0, 1e-6);
    // The load must equal cell 3 times the concentration in the same row, with no conversion
    // factor.
    EXPECT_NEAR(std::stod(row[10]), std::stod(row[3]) * std::stod(row[9]), 1e-12);
}

} // namespace
