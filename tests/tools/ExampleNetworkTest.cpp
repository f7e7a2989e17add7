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
    EXPECT_EQ(file.Schaechte.size(), 30u);
    EXPECT_GE(file.Auslaesse.size(), 1u);
    std::set<int32_t> profiles;
    for (const auto& pipe : file.Rohre) {
        profiles.insert(static_cast<int32_t>(pipe.Profiltyp));
        EXPECT_TRUE(file.HasNode(pipe.SchachtOben) && file.HasNode(pipe.SchachtUnten)) << "dangling pipe";
        EXPECT_GT(pipe.SohlhoeheOben, pipe.SohlhoeheUnten) << "pipes fall in flow direction";
    }
    EXPECT_GE(profiles.size(), 4u);
    // Every manhole drains to the outfall: the longest chain ends there and the pipes form a tree.
    EXPECT_EQ(file.Rohre.size(), file.Schaechte.size());
    const auto path = NetworkPath::Longest(file);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(file.Rohre[path.back()].SchachtUnten, file.Auslaesse.front().Name);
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
