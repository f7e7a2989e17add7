// The pollutant load that spills over a weir, as the reference host sums it into the run summary.

#include "ToolProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using nlohmann::json;

// A manhole fed with storm water of constant quality, drained by a small pipe and spilling over a weir once
// the storm fills it; both reach outfalls.
const std::string kNetwork = R"({
  "ParametersatzBasis": {"SimulationAnfang": "2024-06-01T00:00:00", "SimulationEnde": "2024-06-01T01:30:00",
                         "SimulationZeitschritt": 5},
  "ParametersatzFluvio": {"RoutingModell": "DynamischeWelle"},
  "Schmutzfracht": [{"Name": "CSB"}, {"Name": "NH4"}],
  "Schacht": [{"Name": "S1", "Sohlhoehe": 100.0, "Deckelhoehe": 104.0},
              {"Name": "S2", "Sohlhoehe": 99.7, "Deckelhoehe": 104.0}],
  "Auslass": [{"Name": "A1", "Sohlhoehe": 99.0}, {"Name": "A2", "Sohlhoehe": 99.0}],
  "Rohr": [{"Name": "R1", "SchachtOben": "S1", "SchachtUnten": "S2", "Profiltyp": "Kreis", "Geometrie1": 0.8,
            "Laenge": 60, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100.0, "SohlhoeheUnten": 99.7},
           {"Name": "R2", "SchachtOben": "S2", "SchachtUnten": "A1", "Profiltyp": "Kreis", "Geometrie1": 0.2,
            "Laenge": 60, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 99.7, "SohlhoeheUnten": 99.4}],
  "Wehr": [{"Name": "W", "SchachtOben": "S2", "SchachtUnten": "A2", "Schwellenhoehe": 100.1,
            "Ueberfallbeiwert": 0.6, "Geometrie1": 1.0, "Geometrie2": 1.5}],
  "Ganglinien": {"Regen": [[0, 0.3], [1800, 0.3], [1800, 0]]},
  "Zufluesse": [{"Knoten": "S1", "Oberflaechenzufluss": {"Ganglinie": "Regen"},
                 "Konzentrationen": {"CSB": {"Oberflaechenzufluss": 300}, "NH4": {"Oberflaechenzufluss": 40}}}],
  "Ausgabe": {"Berichtsintervall": 600}})";

const json& Named(const json& list, const std::string& name) {
    for (const auto& e : list)
        if (e["Name"] == name)
            return e;
    ADD_FAILURE() << "no element " << name;
    return list[0];
}

struct UnitCase {
    const char* what;
    const char* units;    ///< the file's Einheitensystem
    double massPerVolume; ///< mass unit of the summary per concentration unit × volume unit
};

void PrintTo(const UnitCase& c, std::ostream* os) {
    *os << c.what;
}

class WeirSpillLoad : public testing::TestWithParam<UnitCase> {};

// With every drop at the same concentration C, what spilled carries C × the spilled volume, in the mass unit
// of the pollutant balance (kg for mg/l). The report interval is far longer than a step, so a load summed
// from the report rows would miss.
TEST_P(WeirSpillLoad, IsTheConcentrationTimesTheSpilledVolume) {
    const auto& c = GetParam();
    const auto dir = ToolProcess::ScratchDirectory();
    std::string text = kNetwork;
    text.insert(1, std::string(R"("Einheitensystem": ")") + c.units + "\", ");
    const auto file = ToolProcess::WriteFile(dir, "net.json", text);
    const auto run = ToolProcess::Run("run " + file.string() + " --out out", dir);
    ASSERT_EQ(run.exit, 0) << run.out << run.err;
    const json summary = json::parse(ToolProcess::ReadFile(dir / "out" / "summary.json"));
    const auto& weir = Named(summary["Kanten"], "W");
    const double spilled = weir["Ueberlaufvolumen"].get<double>();
    ASSERT_GT(spilled, 100.0) << "the storm must spill";
    ASSERT_TRUE(weir.contains("Stoffe"));
    for (const auto& [pollutant, concentration] : {std::pair{"CSB", 300.0}, std::pair{"NH4", 40.0}}) {
        const double load = weir["Stoffe"][pollutant]["Frachtsumme"].get<double>();
        EXPECT_NEAR(load, concentration * spilled * c.massPerVolume, 1e-6 * load) << pollutant;
    }
    // What spilled is what left the network through the weir's outfall.
    const auto& outfall = Named(summary["Knoten"], "A2");
    EXPECT_NEAR(weir["Stoffe"]["CSB"]["Frachtsumme"].get<double>(),
                outfall["Stoffe"]["CSB"]["Frachtsumme"].get<double>(),
                1e-3 * outfall["Stoffe"]["CSB"]["Frachtsumme"].get<double>());
    // Other links have no pollutant block.
    EXPECT_FALSE(Named(summary["Kanten"], "R2").contains("Stoffe"));
}

INSTANTIATE_TEST_SUITE_P(Units, WeirSpillLoad,
                         testing::Values(UnitCase{"si", "SI", 1e-3}, UnitCase{"us", "US", 28.317e-6}),
                         [](const testing::TestParamInfo<UnitCase>& paramInfo) {
                             return std::string(paramInfo.param.what);
                         });

} // namespace
