// The fluvio program end to end: file → run → outputs, agreement with the same network built in C++ against
// the facade, hostile files, output paths and well-formed plots.

#include "ToolProcess.h"
#include "routing/PipeRecord.h"

#include <Fluvio/FluvioSimulation.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace FI = FluvioInterface;
using nlohmann::json;

// Three manholes in a row draining to a free outfall through a circle, an egg and a closed rectangle; the
// dry-weather inflow follows an hourly pattern (factor 2 from midnight, 3 from one o'clock).
const char* const kFixture = R"({
  "Version": 1,
  "Bezeichnung": "Drei Haltungen",
  "ParametersatzBasis": {"SimulationAnfang": "2024-06-01T00:00:00", "SimulationEnde": "2024-06-01T01:00:00",
                         "SimulationZeitschritt": 5},
  "ParametersatzFluvio": {"RoutingModell": "DynamischeWelle", "Schachtueberstauflaeche": "Keine"},
  "Schacht": [
    {"Name": "S1", "Sohlhoehe": 100.0, "Deckelhoehe": 103.0},
    {"Name": "S2", "Sohlhoehe": 99.7, "Deckelhoehe": 102.8, "Gelaendehoehe": 102.9},
    {"Name": "S3", "Sohlhoehe": 99.4, "Deckelhoehe": 102.5}
  ],
  "Auslass": [{"Name": "A1", "Sohlhoehe": 99.1}],
  "Rohr": [
    {"Name": "R1", "SchachtOben": "S1", "SchachtUnten": "S2", "Profiltyp": "Kreis", "Geometrie1": 0.5,
     "Laenge": 60, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100.0, "SohlhoeheUnten": 99.7},
    {"Name": "R2", "SchachtOben": "S2", "SchachtUnten": "S3", "Profiltyp": "Ei", "Geometrie1": 0.9,
     "Laenge": 60, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 99.7, "SohlhoeheUnten": 99.4},
    {"Name": "R3", "SchachtOben": "S3", "SchachtUnten": "A1", "Profiltyp": "Rechteck", "Geometrie1": 1.0,
     "Geometrie2": 1.2, "Laenge": 50, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 99.4, "SohlhoeheUnten": 99.1}
  ],
  "Ganglinien": {"Dreieck": [[0, 0], [600, 0.3], [1800, 0]]},
  "Zeitmuster": [{"Name": "Tagesgang", "Typ": "Stuendlich",
                  "Faktor": [2, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]}],
  "Zufluesse": [
    {"Knoten": "S1", "TrockenwetterZufluss": 0.005, "Zeitmuster": ["Tagesgang"]},
    {"Knoten": "S2", "Oberflaechenzufluss": {"Ganglinie": "Dreieck"}},
    {"Knoten": "S3", "ExternerZufluss": 0.02}
  ],
  "Ausgabe": {"Berichtsintervall": 60}
})";

// Has to equal Berichtsintervall in the fixture, or the reference holds times for which the CSV
// files have no row.
constexpr double kReportInterval = 60.0;
// The host interpolates the triangle in its own arithmetic, so the two runs may part in the last digits.
constexpr double kAgreement = 1e-9;

// Relative for values above 1 and absolute below: a level near 100 m may differ by 1e-7, a flow of
// 0.02 by 1e-9.
double Tolerance(double expected) {
    return kAgreement * std::max(1.0, std::fabs(expected));
}

// The series Dreieck of the fixture as a formula, so its corner points must stay the same in both
// places. It gives 0.15 at 300 s on the rising side and 0.15 again at 1200 s on the falling side,
// and 0 before the start and from 1800 s on.
double Triangle(double t) {
    if (t <= 600.0)
        return std::max(t, 0.0) / 600.0 * 0.3;
    return t >= 1800.0 ? 0.0 : (1800.0 - t) / 1200.0 * 0.3;
}

// The ground level has to be passed in full. S1 and S3 have none in the fixture, so the caller
// repeats their lid level; S2 has its own, 102.9.
FI::Schacht Manhole(const wchar_t* name, double invert, double lid, double ground) {
    FI::Schacht s;
    s.Name = name;
    s.Sohlhoehe = invert;
    s.Deckelhoehe = lid;
    s.Gelaendehoehe = ground;
    return s;
}

// The fixture built with the value records, run with the same inflows; levels and flows at report times.
struct Reference {
    std::map<double, std::vector<double>> levels; // S1, S2, S3, A1
    std::map<double, std::vector<double>> flows;  // R1, R2, R3
    double error = 0.0;
    double outflow = 0.0;
    std::vector<double> maxLevels;
};

// Repeats the fixture value by value, so a change in one has to be made in the other. Nodes and
// links are added in the order of the file, because the test compares the two runs by index.
Reference RunInCpp() {
    Orvo::Fluvio::Simulation::FluvioSimulation sim;
    FI::Zeitmuster pattern;
    pattern.Name = L"Tagesgang";
    pattern.Typ = FI::EZeitmuster::Stuendlich;
    pattern.Faktor.assign(24, 1.0);
    pattern.Faktor[0] = 2.0;
    pattern.Faktor[1] = 3.0;
    sim.Add(FI::ZeitmusterRecord(pattern));
    // The entries of a braced list are evaluated from left to right, so the engine receives S1, S2
    // and S3 in this order.
    std::vector<std::shared_ptr<FI::INodeDTO>> nodes = {
        sim.Add(FI::SchachtRecord(Manhole(L"S1", 100.0, 103.0, 103.0))),
        sim.Add(FI::SchachtRecord(Manhole(L"S2", 99.7, 102.8, 102.9))),
        sim.Add(FI::SchachtRecord(Manhole(L"S3", 99.4, 102.5, 102.5)))};
    FI::Auslass a;
    a.Name = L"A1";
    a.Sohlhoehe = 99.1;
    nodes.push_back(sim.Add(FI::AuslassRecord(a)));
    // The rectangle needs a second dimension, which is set on the record afterwards; that is why
    // R3 is built ahead of the list while the other pipes are built inside it.
    auto r3 = FluvioTest::PipeRecord(L"R3", L"S3", L"A1", 1.0, 50, 99.4, 99.1, 1, FI::EProfiltyp::Rechteck);
    r3.Geometrie2 = 1.2;
    std::vector<std::shared_ptr<FI::ILinkDTO>> links = {
        sim.Add(FI::RohrRecord(FluvioTest::PipeRecord(L"R1", L"S1", L"S2", 0.5, 60, 100.0, 99.7))),
        sim.Add(FI::RohrRecord(
            FluvioTest::PipeRecord(L"R2", L"S2", L"S3", 0.9, 60, 99.7, 99.4, 1, FI::EProfiltyp::Ei))),
        sim.Add(FI::RohrRecord(r3))};
    FI::ParametersatzBasis basis;
    basis.SimulationAnfang = std::chrono::sys_days{std::chrono::year{2024} / 6 / 1};
    basis.SimulationEnde = basis.SimulationAnfang + std::chrono::hours{1};
    basis.SimulationZeitschritt = 5.0;
    FI::ParametersatzFluvio fluvio;
    fluvio.RoutingModell = FI::ERoutingModell::DynamischeWelle;
    fluvio.Schachtueberstauflaeche = FI::ESchachtueberstauflaeche::Keine;
    // A named object, since Init takes this set by address and a temporary has none to pass.
    const FI::ParametersatzFluvioRecord fluvioRecord(fluvio);
    sim.Init(FI::ParametersatzBasisRecord(basis), &fluvioRecord);
    const auto start = basis.SimulationAnfang;
    const auto seconds = [&](FI::ITimeStepEventArgs& e) {
        return std::chrono::duration<double>(e.Zeit() - start).count();
    };
    Reference ref;
    sim.GetInflowEvent() += [&](FI::ITimeStepEventArgs& e) {
        // Whole hours since the start pick the factor of the pattern: up to just before 3600 s the
        // inflow is 0.005 × 2 = 0.01, from 3600 s on 0.005 × 3 = 0.015. The start is at midnight,
        // so hours since the start and hours of the day agree.
        const bool firstHour = std::chrono::floor<std::chrono::hours>(e.Zeit() - start).count() == 0;
        nodes[0]->TrockenwetterZufluss(0.005 * (firstHour ? 2.0 : 3.0));
        nodes[1]->Oberflaechenzufluss(Triangle(seconds(e)));
        nodes[2]->ExternerZufluss(0.02);
        // Tells the engine that this event has written inflows.
        e.DatenGesetzt(true);
    };
    sim.TimeStepEvent() += [&](FI::ITimeStepEventArgs& e) {
        const double t = seconds(e);
        // The step of 5 s divides 60 s and whole seconds are exact in a double, so the remainder
        // can be compared with 0 directly. A step that misses the report times would leave the
        // maps without entries for them.
        if (std::fmod(t, kReportInterval) != 0.0)
            return;
        for (const auto& n : nodes)
            ref.levels[t].push_back(n->Wasserstand());
        for (const auto& l : links)
            ref.flows[t].push_back(l->Durchfluss());
    };
    // Both handlers capture local variables by reference, which is sound because Start raises the
    // events while this function is still running.
    sim.Start();
    // The balance and the highest levels are read after Start has returned, when they cover the
    // whole run.
    ref.error = sim.Bilanz()->Volumenfehler();
    ref.outflow = sim.Bilanz()->Gesamtabflussvolumen();
    for (const auto& n : nodes)
        ref.maxLevels.push_back(n->MaximalerWasserstand());
    return ref;
}

// Rows of a CSV file as numbers, keyed by the time column (the second); the first column is the date.
std::map<double, std::vector<double>> ReadCsv(const fs::path& path, std::string* header = nullptr) {
    // A line must have at least the date and the time, as the code takes the first number without
    // a check. A field that is empty or not a number makes std::stod throw, which fails the test.
    std::istringstream text(ToolProcess::ReadFile(path));
    std::string line;
    std::getline(text, line);
    if (header)
        *header = line;
    std::map<double, std::vector<double>> rows;
    while (std::getline(text, line)) {
        std::vector<double> values;
        std::istringstream fields(line);
        std::string field;
        std::getline(fields, field, ',');
        while (std::getline(fields, field, ','))
            values.push_back(std::stod(field));
        // The time becomes the key and leaves the values, so index 0 is the first quantity after
        // it: the water level for a node, the flow for a pipe. Should a time occur twice, the
        // later row replaces the earlier.
        const double t = values.front();
        values.erase(values.begin());
        rows[t] = values;
    }
    return rows;
}

TEST(FluvioTool, RunWritesResultsThatAgreeWithTheFacadeInCpp) {
    const auto dir = ToolProcess::ScratchDirectory();
    ToolProcess::WriteFile(dir, "netz.json", kFixture);
    const auto run = ToolProcess::Run("run netz.json --out results", dir);
    ASSERT_EQ(run.exit, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Volumenfehler"), std::string::npos);
    // The output directory is named so that it can be found from anywhere.
    EXPECT_NE(run.out.find("in " + fs::weakly_canonical(dir / "results").string()), std::string::npos)
        << run.out;
    const json summary = json::parse(ToolProcess::ReadFile(dir / "results" / "summary.json"));
    EXPECT_EQ(summary["Status"], "abgeschlossen");
    // Assertions rather than expectations, since the loops below index these lists by fixed
    // counts.
    ASSERT_EQ(summary["Knoten"].size(), 4u);
    ASSERT_EQ(summary["Kanten"].size(), 3u);

    const Reference ref = RunInCpp();
    // An empty reference would let the comparison loops pass without comparing anything.
    ASSERT_FALSE(ref.levels.empty());
    const char* nodeNames[] = {"S1", "S2", "S3", "A1"};
    // Upstream to downstream, one value per node. The ends of the pipes lie on these inverts, so
    // pipe l runs from entry l down to entry l + 1, which the loop over the links uses.
    const double inverts[] = {100.0, 99.7, 99.4, 99.1};
    for (std::size_t n = 0; n < 4; ++n) {
        EXPECT_EQ(summary["Knoten"][n]["Name"], nodeNames[n]);
        EXPECT_EQ(summary["Knoten"][n]["Sohlhoehe"].get<double>(), inverts[n]) << nodeNames[n];
        EXPECT_NEAR(summary["Knoten"][n]["MaximalerWasserstand"].get<double>(), ref.maxLevels[n],
                    Tolerance(ref.maxLevels[n]));
        std::string header;
        const auto rows =
            ReadCsv(dir / "results" / summary["Knoten"][n]["Datei"].get<std::string>(), &header);
        // rfind with position 0 can match only at the start, so this tests the prefix of the
        // header.
        EXPECT_EQ(header.rfind("Zeit,t [s],Wasserspiegel [m],", 0), 0u) << header;
        // what leaves through the outfall is no flooding
        EXPECT_NE(header.find(n == 3 ? ",Abflussvolumen [" : ",UeberstauVolumen ["), std::string::npos)
            << header;
        EXPECT_EQ(rows.size(), 61u); // 0, 60, ..., 3600 s
        for (const auto& [t, levels] : ref.levels) {
            // Stops here if the time is missing, because rows.at(t) in the next check would throw.
            ASSERT_EQ(rows.count(t), 1u) << "no row at " << t << " s";
            EXPECT_NEAR(rows.at(t)[0], levels[n], Tolerance(levels[n]))
                << nodeNames[n] << " at " << t << " s";
        }
    }
    // For R2, l is 1: its upper end must be 99.7 and its lower end 99.4.
    for (std::size_t l = 0; l < 3; ++l) {
        EXPECT_EQ(summary["Kanten"][l]["SohlhoeheOben"].get<double>(), inverts[l]);
        EXPECT_EQ(summary["Kanten"][l]["SohlhoeheUnten"].get<double>(), inverts[l + 1]);
        const auto rows = ReadCsv(dir / "results" / summary["Kanten"][l]["Datei"].get<std::string>());
        for (const auto& [t, flows] : ref.flows)
            EXPECT_NEAR(rows.at(t)[0], flows[l], Tolerance(flows[l])) << "link " << l << " at " << t << " s";
    }
    EXPECT_NEAR(summary["Bilanz"]["Volumenfehler"].get<double>(), ref.error, Tolerance(ref.error));
    EXPECT_NEAR(summary["Bilanz"]["Gesamtabflussvolumen"].get<double>(), ref.outflow, Tolerance(ref.outflow));
    // Inflows reached the network: the surface triangle holds 0.5 × 1800 s × 0.3 m³/s = 270 m³.
    EXPECT_NEAR(summary["Bilanz"]["Oberflaechenzuflussvolumen"].get<double>(), 270.0, 1.0);
}

TEST(FluvioTool, WithoutAFileRunsTheBuiltInExample) {
    const auto dir = ToolProcess::ScratchDirectory();
    const auto run = ToolProcess::Run("run --out out", dir);
    ASSERT_EQ(run.exit, 0) << run.out << run.err;
    const json summary = json::parse(ToolProcess::ReadFile(dir / "out" / "summary.json"));
    EXPECT_EQ(summary["Status"], "abgeschlossen");
    // The counter is chosen by the kind of node. Whatever is neither a manhole nor an outfall
    // counts as storage, so a node of an unexpected kind would upset the storage count below.
    std::size_t manholes = 0, outfalls = 0, storages = 0;
    for (const auto& node : summary["Knoten"])
        (node["Art"] == "Schacht" ? manholes : node["Art"] == "Auslass" ? outfalls : storages) += 1;
    EXPECT_EQ(manholes, 31u) << "30 manholes and the throttle chamber";
    EXPECT_GE(outfalls, 1u);
    // the pump station of the low branch fills its tank and pumps the storm into the trunk
    EXPECT_EQ(storages, 1u);
    for (const auto& node : summary["Knoten"]) {
        if (node["Art"] == "Speicherschacht") {
            EXPECT_GT(node["MaximalesVolumen"].get<double>(), 0.0);
        }
    }
    std::size_t pumps = 0;
    // Other kinds of links are skipped and the pumps counted, so the test cannot pass merely
    // because no pump was found.
    for (const auto& link : summary["Kanten"]) {
        if (link["Art"] != "Pumpe")
            continue;
        ++pumps;
        EXPECT_GE(link["AnzahlEinschaltungen"].get<double>(), 1.0);
        EXPECT_GT(link["Foerdervolumen"].get<double>(), 0.0);
    }
    EXPECT_EQ(pumps, 1u);
    EXPECT_GT(summary["Bilanz"]["Oberflaechenzuflussvolumen"].get<double>(), 0.0);
    // The combined sewer overflow spills the storm peak, and all that reaches the brook came over it.
    const auto named = [&](const char* list, const char* name) {
        for (const auto& e : summary[list])
            if (e["Name"] == name)
                return e;
        // Records the failure under the missing name. The null value returned next gives both
        // return statements the same type, as the lambda's deduced type requires.
        ADD_FAILURE() << name << " missing";
        return json();
    };
    const json weir = named("Kanten", "W1");
    EXPECT_EQ(weir["Art"], "Wehr");
    EXPECT_GE(weir["AnzahlUeberlaufereignisse"].get<double>(), 1.0);
    EXPECT_GT(weir["Ueberlaufdauer"].get<double>(), 0.0);
    EXPECT_GT(weir["Ueberlaufvolumen"].get<double>(), 1.0);
    // The volume over the weir and the outflow at A2 are summed separately, so they may differ by
    // one part in a million: 0.0005 for a volume of 500.
    EXPECT_NEAR(weir["Ueberlaufvolumen"].get<double>(), named("Knoten", "A2")["Abflussvolumen"].get<double>(),
                1e-6 * weir["Ueberlaufvolumen"].get<double>());
    // Only the first line is compared, but in full, so a change in the order, the units or the
    // names of the columns shows up here. The pollutant's two columns come last.
    const std::string series = ToolProcess::ReadFile(dir / "out" / weir["Datei"].get<std::string>());
    EXPECT_EQ(series.substr(0, series.find('\n')),
              "Zeit,t [s],Durchfluss [m3/s],Ueberfallhoehe [m],"
              "Ueberlaufvolumen [m3],Geschwindigkeit [m/s],Stellung [%],Konzentration_CSB,Fracht_CSB");
}

// One damaged input with its expected outcome. In the cases below, exit 1 goes with a file refused
// on reading and exit 2 with a reference to a node that does not exist.
struct HostileCase {
    const char* what;
    std::string text;
    int exit;
    std::string message; ///< expected on standard error (exit 1) or output (exit 2)
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter. It keeps
// the whole input text, 200000 brackets in one case, out of the test output.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.what;
}

// Replaces the first occurrence only. If the pattern is not found, the fixture comes back
// unchanged; it then runs without error, and the case fails on its exit code instead of passing by
// accident.
std::string FixtureWith(const std::string& from, const std::string& to) {
    std::string text = kFixture;
    const auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class FluvioToolRejects : public testing::TestWithParam<HostileCase> {};

TEST_P(FluvioToolRejects, WithAClearMessageAndNonZeroExit) {
    const auto& c = GetParam();
    const auto dir = ToolProcess::ScratchDirectory();
    ToolProcess::WriteFile(dir, "netz.json", c.text);
    // Both commands must refuse the input in the same way, so that a file that passes check is not
    // turned down by run for one of these reasons.
    for (const char* command : {"run", "check"}) {
        const auto run = ToolProcess::Run(std::string(command) + " netz.json", dir);
        EXPECT_FALSE(run.crashed) << c.what << ": " << run.err;
        EXPECT_EQ(run.exit, c.exit) << c.what << " (" << command << "): " << run.out << run.err;
        // The message is looked for in the stream that belongs to the exit code, and as a part of
        // the text, so other output around it does not matter.
        EXPECT_NE((c.exit == 1 ? run.err : run.out).find(c.message), std::string::npos)
            << c.what << " (" << command << "): " << run.out << run.err;
    }
}

// Most replacements keep the JSON valid, so that the intended check is reached: the missing level,
// for example, gives way to another field instead of leaving a gap. The nested brackets are not
// closed, but the depth limit has to stop the reader before it gets to their end.
INSTANTIATE_TEST_SUITE_P(
    Cases, FluvioToolRejects,
    testing::Values(HostileCase{"wrong type", FixtureWith("\"Laenge\": 50", "\"Laenge\": \"fifty\""), 1,
                                "Rohr R3: Laenge must be a number"},
                    HostileCase{"missing field", FixtureWith("\"Sohlhoehe\": 99.1", "\"Typ\": \"Frei\""), 1,
                                "Auslass A1: Sohlhoehe is missing"},
                    HostileCase{"unknown element kind", FixtureWith("\"Auslass\":", "\"Ausfluss\":"), 1,
                                "unknown element kind or field 'Ausfluss'"},
                    HostileCase{"reference to a missing node",
                                FixtureWith("\"SchachtUnten\": \"A1\"", "\"SchachtUnten\": \"A9\""), 2,
                                "Rohr R3: Schachtname unten (A9) nicht gefunden."},
                    HostileCase{"duplicate name", FixtureWith("\"Name\": \"R3\"", "\"Name\": \"R2\""), 1,
                                "Rohr R2: Das Objekt ist bereits in den Netzdaten vorhanden: R2"},
                    HostileCase{"huge number", FixtureWith("\"Laenge\": 50", "\"Laenge\": 1e308"), 1,
                                "Rohr R3: Laenge must be a finite number"},
                    HostileCase{"NaN", FixtureWith("\"Laenge\": 50", "\"Laenge\": NaN"), 1, "not valid JSON"},
                    HostileCase{"deep nesting", "{\"Kurve\": " + std::string(200000, '[') + "}", 1,
                                "nested deeper"},
                    HostileCase{"empty file", "", 1, "not valid JSON"}),
    [](const testing::TestParamInfo<HostileCase>& paramInfo) {
        // GoogleTest allows only letters, digits and underscores in these names, so wrong type
        // becomes wrong_type. The cast is needed because std::isalnum is undefined for negative
        // values of char.
        std::string name;
        for (const char c : std::string(paramInfo.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(FluvioTool, ElementNamesNeitherEscapeTheOutputNorBreakThePlots) {
    const auto dir = ToolProcess::ScratchDirectory();
    std::string text = kFixture;
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"\"S2\"", "\"../../Schacht <2> & \\\"x\\\"\""},
          {"\"R2\"", "\"/tmp/R'2\""}}) {
        // The name is replaced wherever it occurs, so the pipe ends and the inflow still refer to
        // the renamed node. The search goes on behind the inserted text and does not look into it
        // again.
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    // The tool runs one level below the scratch directory, which lets the search through dir also
    // find files that were written above work.
    fs::create_directories(dir / "work");
    ToolProcess::WriteFile(dir / "work", "netz.json", text);
    const auto run = ToolProcess::Run("run netz.json --out results", dir / "work");
    ASSERT_EQ(run.exit, 0) << run.out << run.err;
    // Every result file lies directly in results, results/nodes or results/links.
    const auto results = dir / "work" / "results";
    std::size_t files = 0;
    // Files directly in work are left out, since the input netz.json lies there.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().parent_path() != dir / "work") {
            const auto parent = entry.path().parent_path();
            EXPECT_TRUE(parent == results || parent == results / "nodes" || parent == results / "links")
                << "written elsewhere: " << entry.path();
            ++files;
        }
    EXPECT_EQ(files, 1u + 4u + 3u); // summary, nodes, links
    // Checked separately because it lies outside the scratch directory. Joining a path with an
    // absolute one drops the left side, so an unchanged name would lead exactly here.
    EXPECT_FALSE(fs::exists("/tmp/R'2.csv"));

    // The backslash before the apostrophe is for the command line; the element asked for is named
    // /tmp/R'2.
    const auto plot = ToolProcess::Run("plot netz.json --out plots --element A1,/tmp/R\\'2", dir / "work");
    ASSERT_EQ(plot.exit, 0) << plot.out << plot.err;
    for (const char* svg : {"profile.svg", "hydrographs.svg"}) {
        const auto path = dir / "work" / "plots" / svg;
        ASSERT_TRUE(fs::exists(path)) << svg;
        EXPECT_TRUE(ToolProcess::WellFormedXml(path)) << svg;
    }
    const auto profile = ToolProcess::ReadFile(dir / "work" / "plots" / "profile.svg");
    // The characters <, >, & and the quotation mark have to appear as entities, or the name would
    // break the markup. The label also shows that the plot uses the element's real name and not
    // its file name.
    EXPECT_NE(profile.find("Schacht &lt;2&gt; &amp; &quot;x&quot;"), std::string::npos);
}

// A fixed step beyond the shortest Courant time (a 30 m pipe: about 6 s) makes the dynamic wave unstable, so
// check and run both warn of it; the variable step and a short fixed step do not.
struct StepCase {
    const char* label;
    // Kept as text because it is pasted into the JSON as it stands.
    const char* step;
    bool variable;
    bool warned;
};

class FluvioToolStep : public testing::TestWithParam<StepCase> {};

TEST_P(FluvioToolStep, CheckAndRunWarnOfAFixedStepBeyondTheCourantTime) {
    const StepCase& c = GetParam();
    const auto dir = ToolProcess::ScratchDirectory();
    std::string file = R"({
  "ParametersatzBasis": {"SimulationAnfang": "2024-06-01T00:00:00", "SimulationEnde": "2024-06-01T00:10:00",
                         "SimulationZeitschritt": STEP},
  "ParametersatzFluvio": {"RoutingModell": "DynamischeWelle", "VariablerZeitschritt": VARIABLE},
  "Schacht": [{"Name": "S1", "Sohlhoehe": 100.0, "Deckelhoehe": 103.0}],
  "Auslass": [{"Name": "A1", "Sohlhoehe": 99.5}],
  "Rohr": [{"Name": "R1", "SchachtOben": "S1", "SchachtUnten": "A1", "Profiltyp": "Kreis", "Geometrie1": 0.5,
            "Laenge": 30, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100.0, "SohlhoeheUnten": 99.5}],
  "Zufluesse": [{"Knoten": "S1", "ExternerZufluss": 0.1}]
})";
    // The placeholders are found by their capitals, which occur nowhere else in the text; 4 and 8
    // are their lengths. Both must be replaced, as the bare words are not valid JSON.
    file.replace(file.find("STEP"), 4, c.step);
    file.replace(file.find("VARIABLE"), 8, c.variable ? "true" : "false");
    ToolProcess::WriteFile(dir, "netz.json", file);
    for (const char* command : {"check netz.json", "run netz.json --out out"}) {
        const auto result = ToolProcess::Run(command, dir);
        EXPECT_EQ(result.exit, 0) << c.label << ": " << command << "\n" << result.out << result.err;
        // Compares two truth values, so a warning that appears without cause fails the test just
        // as a missing one does. The exit code stays 0 in either case: the warning does not stop
        // the run.
        EXPECT_EQ(result.out.find("Warnung: Der feste Zeitschritt") != std::string::npos, c.warned)
            << c.label << ": " << command << "\n"
            << result.out;
    }
}

// 60 s is well beyond the limit of about 6 s and 2 s is below it. In the last case 60 s is set
// together with the variable step, and no warning is due.
INSTANTIATE_TEST_SUITE_P(FluvioTool, FluvioToolStep,
                         testing::Values(StepCase{"fixed_60_s", "60", false, true},
                                         StepCase{"fixed_2_s", "2", false, false},
                                         StepCase{"variable_up_to_60_s", "60", true, false}),
                         [](const testing::TestParamInfo<StepCase>& paramInfo) {
                             // The label becomes part of the test's name without conversion, so it
                             // may hold only letters, digits and underscores.
                             return std::string(paramInfo.param.label);
                         });

TEST(FluvioTool, CheckReportsTheTopologyAndAFileThatCannotBeWritten) {
    const auto dir = ToolProcess::ScratchDirectory();
    ToolProcess::WriteFile(dir, "netz.json", kFixture);
    const auto check = ToolProcess::Run("check netz.json", dir);
    EXPECT_EQ(check.exit, 0) << check.out << check.err;
    EXPECT_NE(check.out.find("simulierbar"), std::string::npos);
    // An ordinary file takes the name of the output directory, so the directory cannot be created.
    // This depends on no access rights and gives the same result for any user.
    ToolProcess::WriteFile(dir, "blocked", "a file where the output directory should be");
    const auto run = ToolProcess::Run("run netz.json --out blocked", dir);
    // Exit 3 keeps a failure to write apart from the codes 1 and 2 for a bad input, as the same
    // file has just passed the check.
    EXPECT_EQ(run.exit, 3) << run.out << run.err;
    EXPECT_NE(run.err.find("cannot create the output directory"), std::string::npos) << run.err;
}

} // namespace
