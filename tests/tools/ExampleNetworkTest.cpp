// The built-in example is a valid network file of the promised size and variety.

#include "ExampleNetwork.h"
#include "NetworkFileReader.h"
#include "NetworkPath.h"

#include <gtest/gtest.h>

#include <set>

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

} // namespace
