// The commands of the host on a stand-in engine: inflows written every step, report rows interpolated at the
// report times, CSV and summary written, refused runs and failed records turned into exit statuses.

#include "Commands.h"
#include "FakeEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using namespace Orvo::Fluvio::Host;
namespace fs = std::filesystem;

// The 7 s step divides neither the 60 s report interval nor the 600 s duration, so report times
// fall between step ends and need interpolating: 60 s lies between the steps ending at 56 s and 63
// s. The constant 0.1 and the ramp to 0.6 at 600 s make the total inflow grow by 0.001 per second.
const std::string kNetwork = R"({
  "ParametersatzBasis": {"SimulationAnfang": "2024-06-01T00:00:00", "SimulationEnde": "2024-06-01T00:10:00",
                         "SimulationZeitschritt": 7},
  "Schacht": [{"Name": "S1", "Sohlhoehe": 100, "Deckelhoehe": 103}],
  "Auslass": [{"Name": "A1", "Sohlhoehe": 99}],
  "Rohr": [{"Name": "R1", "SchachtOben": "S1", "SchachtUnten": "A1", "Profiltyp": "Kreis", "Geometrie1": 0.5,
            "Laenge": 50, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100, "SohlhoeheUnten": 99.5}],
  "Zufluesse": [{"Knoten": "S1", "TrockenwetterZufluss": 0.1, "ExternerZufluss": [[0, 0], [600, 0.6]]}],
  "Ausgabe": {"Berichtsintervall": 60}
})";

// Owns one directory per process and test, so that tests running at the same time do not overwrite
// each other's files. It must be created inside a running test, because current_test_info() is
// null elsewhere.
struct Scratch {
    fs::path dir;
    Scratch() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("fluvio_commands_" + std::to_string(::getpid()) + "_" + info->name());
        // Clears what an earlier process with the same id may have left, so that no assertion
        // reads stale output.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() { fs::remove_all(dir); }
    fs::path Write(const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. A second call replaces the previous network.
        std::ofstream(dir / "netz.json") << text;
        return dir / "netz.json";
    }
    // A file that cannot be opened reads as an empty string, so missing output shows up in the
    // caller's parse or search.
    std::string Read(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Both streams are kept apart because the tests expect the engine's refusal on out and the host's
// own complaints on err.
struct Outcome {
    int exit;
    std::string out, err;
};

// Each call builds its own Commands and streams, so only the files on disk carry over from one run
// to the next. Any name other than "run" or "plot" runs the check.
Outcome RunCommand(const std::string& command, CommandOptions options) {
    std::ostringstream out, err;
    Commands commands([] { return std::make_unique<FakeEngine::Engine>(); }, out, err);
    const int exit = command == "run"    ? commands.Run(options)
                     : command == "plot" ? commands.Plot(options)
                                         : commands.Check(options);
    return {exit, out.str(), err.str()};
}

// Drops the header line and the first column of each row, so index 0 is the time in seconds and
// index 1 the first value after it. A field that is not a number makes std::stod throw, which
// fails the test.
std::vector<std::vector<double>> CsvRows(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    std::vector<std::vector<double>> rows;
    while (std::getline(lines, line)) {
        std::istringstream fields(line.substr(line.find(',') + 1));
        std::vector<double> row;
        for (std::string field; std::getline(fields, field, ',');)
            row.push_back(std::stod(field));
        rows.push_back(row);
    }
    return rows;
}

TEST(Commands, RunWritesInflowsAndInterpolatedReportRows) {
    const Scratch s;
    CommandOptions options;
    options.Network = s.Write(kNetwork);
    options.Out = s.dir / "out";
    const auto r = RunCommand("run", options);
    ASSERT_EQ(r.exit, ExitCompleted) << r.out << r.err;
    const auto summary = nlohmann::json::parse(s.Read("out/summary.json"));
    EXPECT_EQ(summary["Status"], "abgeschlossen");
    EXPECT_EQ(summary["Bilanz"]["Volumenfehler"], 0.25);
    ASSERT_EQ(summary["Knoten"][0]["Name"], "S1");
    // 100 + 0.1 + 0.6, reached only by the step ending at 602 s. The last report row stays below
    // it, so the maximum cannot be taken from the rows.
    EXPECT_DOUBLE_EQ(summary["Knoten"][0]["MaximalerWasserstand"].get<double>(), 100.7);

    // The stand-in's level is invert + inflows, evaluated by the host at each step end t = 7, 14, ...
    const auto level = [](double t) { return 100.0 + 0.1 + 0.001 * std::min(t, 600.0); };
    const auto rows = CsvRows(s.Read("out/" + summary["Knoten"][0]["Datei"].get<std::string>()));
    ASSERT_EQ(rows.size(), 11u); // 0, 60, ..., 600 s
    EXPECT_DOUBLE_EQ(rows[0][1], 100.0) << "the first row is the state before the first step";
    // Up to 595 s the level is linear in time, so interpolation reproduces it: 4/7 of the way from
    // 100.156 at 56 s to 100.163 at 63 s gives 100.160 at 60 s. The row at 600 s is left out
    // because the inflow stops rising there: 5/7 of the way from 100.695 to 100.700 gives about
    // 100.6986, not 100.7.
    for (std::size_t k = 1; k < 10; ++k) {
        const double t = 60.0 * static_cast<double>(k);
        EXPECT_DOUBLE_EQ(rows[k][0], t);
        EXPECT_NEAR(rows[k][1], level(t), 1e-12) << "at " << t << " s";
    }
    // 600 s lies between the steps ending at 595 s and 602 s.
    EXPECT_NEAR(rows[10][1], level(595.0) + (level(602.0) - level(595.0)) * 5.0 / 7.0, 1e-12);
    const auto links = CsvRows(s.Read("out/" + summary["Kanten"][0]["Datei"].get<std::string>()));
    EXPECT_NEAR(links[4][1], 240.0, 1e-9); // the stand-in's flow is the step's end time
}

TEST(Commands, RefusedRunsAndFailedRecordsGiveTheirExitStatus) {
    const Scratch s;
    CommandOptions options;
    options.Out = s.dir / "out";
    std::string refused = kNetwork;
    // The replacement is as long as the 19 characters it covers, with a blank making up for the
    // shorter name. If the searched text vanished from kNetwork, replace() would throw instead of
    // leaving the network valid.
    refused.replace(refused.find("\"SchachtOben\": \"S1\""), 19, "\"SchachtOben\": \"X\" ");
    options.Network = s.Write(refused);
    auto r = RunCommand("run", options);
    EXPECT_EQ(r.exit, ExitRefused);
    EXPECT_NE(r.out.find("[Stufe 0] 101: Rohr R9: Schachtname oben (X) nicht gefunden."), std::string::npos)
        << r.out;
    // A refused run still writes its summary.
    EXPECT_EQ(nlohmann::json::parse(s.Read("out/summary.json"))["Status"], "abgelehnt");

    std::string curve = kNetwork;
    // The closing quote in the search keeps it from matching "SchachtOben"; a length of 0 inserts
    // the curve before the manholes and removes nothing.
    curve.replace(curve.find("\"Schacht\""), 0, R"("Kurve": [{"Name": "K1", "Tabelle": [[0, 1]]}], )");
    options.Network = s.Write(curve);
    r = RunCommand("run", options);
    EXPECT_EQ(r.exit, ExitBadFile);
    EXPECT_NE(r.err.find("Kurve K1: not supported by the engine: nicht verfügbar"), std::string::npos)
        << r.err;

    // The valid network is back, so only the tiny report interval can cause the failure.
    options.Network = s.Write(kNetwork);
    options.ReportInterval = 1e-6;
    r = RunCommand("run", options);
    EXPECT_EQ(r.exit, ExitBadFile);
    EXPECT_NE(r.err.find("report-interval"), std::string::npos) << r.err;
}

TEST(Commands, PlotDrawsTheNamedPathAndRejectsUnknownElements) {
    const Scratch s;
    CommandOptions options;
    options.Network = s.Write(kNetwork);
    options.Out = s.dir / "plots";
    options.Path = {"R1"};
    auto r = RunCommand("plot", options);
    ASSERT_EQ(r.exit, ExitCompleted) << r.err;
    EXPECT_NE(s.Read("plots/profile.svg").find("Längsschnitt S1 → A1"), std::string::npos);
    EXPECT_NE(s.Read("plots/hydrographs.svg").find(">R1</text>"), std::string::npos);
    // Path still names the valid R1, so the unknown element alone makes the second plot fail.
    options.Elements = {"R7"};
    r = RunCommand("plot", options);
    EXPECT_EQ(r.exit, ExitBadFile);
    EXPECT_NE(r.err.find("plot: there is no element 'R7'"), std::string::npos) << r.err;
}

} // namespace
