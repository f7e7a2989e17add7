// The built-in example is a valid network file of the promised size and variety.

#include "ExampleNetwork.h"
#include "NetworkFileReader.h"
#include "NetworkPath.h"
#include "ToolProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using namespace Orvo::Fluvio::Host;

TEST(ExampleNetwork, IsAReadableCatchmentWithSeveralProfilesAndADesignStorm) {
    const NetworkFile file = NetworkFileReader::ReadText(ExampleNetwork::Build().dump());
    EXPECT_EQ(file.Schaechte.size(), 31u) << "30 manholes and the throttle chamber";
    EXPECT_GE(file.Auslaesse.size(), 1u);
    std::set<int32_t> profiles;
    for (const auto& pipe : file.Rohre) {
        profiles.insert(static_cast<int32_t>(pipe.Profiltyp));
        EXPECT_TRUE(file.HasNode(pipe.SchachtOben) && file.HasNode(pipe.SchachtUnten)) << "dangling pipe";
        EXPECT_GT(pipe.SohlhoeheOben, pipe.SohlhoeheUnten) << "pipes fall in flow direction";
    }
    EXPECT_GE(profiles.size(), 4u);
    // A pump station lifts the low branch, which ends in its storage tank, into the trunk.
    ASSERT_EQ(file.Speicherschaechte.size(), 1u);
    ASSERT_EQ(file.Pumpen.size(), 1u);
    EXPECT_EQ(file.Pumpen.front().SchachtOben, file.Speicherschaechte.front().Name);
    EXPECT_TRUE(file.HasNode(file.Pumpen.front().SchachtUnten));
    // Every manhole drains through a tree of pipes into the throttle chamber, whose throttle drains to the
    // outfall.
    EXPECT_EQ(file.Rohre.size(), file.Schaechte.size() - 1);
    const auto path = NetworkPath::Longest(file);
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(file.Drosseln.size(), 1u);
    const auto& throttle = file.Drosseln.front();
    EXPECT_EQ(file.Rohre[path.back()].SchachtUnten, throttle.SchachtOben);
    EXPECT_EQ(throttle.SchachtUnten, file.Auslaesse.front().Name);
    ASSERT_TRUE(throttle.Tabelle.has_value());
    // The storm starts dry, peaks and ends dry again.
    ASSERT_EQ(file.Zufluesse.size(), 30u);
    const auto& storm = *file.Zufluesse.front().Oberflaechenzufluss;
    EXPECT_EQ(storm.At(0.0), 0.0);
    EXPECT_GT(storm.At(2000.0), 0.0);
    EXPECT_EQ(storm.At(file.PeriodSeconds()), 0.0);
    // One pollutant, brought in by the sewage and, less concentrated, by the runoff of every manhole.
    ASSERT_EQ(file.Schmutzfrachten.size(), 1u);
    for (const auto& inflow : file.Zufluesse) {
        ASSERT_EQ(inflow.Konzentrationen.size(), 1u);
        EXPECT_GT(inflow.Konzentrationen[0].TrockenwetterZufluss->At(0.0),
                  inflow.Konzentrationen[0].Oberflaechenzufluss->At(0.0));
    }
}

// An end level the host gives a hair above its node's invert (two numbers of a survey, a unit conversion)
// lies on the invert: it routes as the end that equals it. Such ends once took the node equation's other
// surface rule and moved the example's outflow by several cubic metres.
TEST(ExampleNetwork, PipeEndsWithinRoundingOfTheirInvertRouteAsIfOnIt) {
    using nlohmann::json;
    const nlohmann::ordered_json example = ExampleNetwork::Build();
    nlohmann::ordered_json raised = example;
    std::map<std::string, double> inverts;
    for (const char* kind : {"Schacht", "Speicherschacht", "Auslass"})
        for (const auto& node : example[kind])
            inverts[node["Name"].get<std::string>()] = node["Sohlhoehe"].get<double>();
    int moved = 0;
    for (auto& pipe : raised["Rohr"])
        for (const auto& [node, level] :
             {std::pair{"SchachtOben", "SohlhoeheOben"}, std::pair{"SchachtUnten", "SohlhoeheUnten"}})
            if (inverts.at(pipe[node].get<std::string>()) == pipe[level].get<double>()) {
                pipe[level] = pipe[level].get<double>() + 1e-10;
                ++moved;
            }
    ASSERT_GT(moved, 10) << "the example's pipes start and end on their inverts";
    const auto dir = ToolProcess::ScratchDirectory();
    json summary[2];
    for (int k = 0; k < 2; ++k) {
        const std::string name = k == 0 ? "exact" : "raised";
        const auto file = ToolProcess::WriteFile(dir, name + ".json", (k == 0 ? example : raised).dump());
        const auto run = ToolProcess::Run("run " + file.string() + " --out " + name, dir);
        ASSERT_EQ(run.exit, 0) << run.out << run.err;
        summary[k] = json::parse(ToolProcess::ReadFile(dir / name / "summary.json"));
    }
    for (std::size_t i = 0; i < summary[0]["Knoten"].size(); ++i)
        EXPECT_NEAR(summary[1]["Knoten"][i]["MaximalerWasserstand"].get<double>(),
                    summary[0]["Knoten"][i]["MaximalerWasserstand"].get<double>(), 1e-6)
            << summary[0]["Knoten"][i]["Name"];
    for (std::size_t i = 0; i < summary[0]["Kanten"].size(); ++i)
        EXPECT_NEAR(summary[1]["Kanten"][i]["GanglinieVolumen"].get<double>(),
                    summary[0]["Kanten"][i]["GanglinieVolumen"].get<double>(), 1e-6)
            << summary[0]["Kanten"][i]["Name"];
}

} // namespace
