/*
 * Checks how links are put into flow order and which layout errors are reported, on small networks
 * built by name. SortLinks fills engine.sortedLinks so that feeders come first and prepares the
 * degrees for ValidateTreeLayout. SortLinksSimple keeps the list order, just counts outlets per
 * node, and goes before ValidateGeneralLayout. Both validations report through the engine's log,
 * which the tests read by the number of errors and by the last number and text. The sorter keeps
 * its results in the engine, so each test builds a network of its own.
 */
#include "routing/TreeNetwork.h"

#include "routing/TopoSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Sim = Orvo::Fluvio::Simulation;
using FluvioTest::TreeNetwork;

namespace {

constexpr auto kDummyProfile = static_cast<FluvioInterface::EProfiltyp>(28);

// Copies the names, so that an order can be compared as plain text instead of by link pointers.
std::vector<std::wstring> Names(const std::vector<Sim::Link*>& links) {
    std::vector<std::wstring> names;
    for (const Sim::Link* link : links) {
        names.emplace_back(link->name);
    }
    return names;
}

// Counts the messages logged at error level so far. The count covers the whole life of the engine,
// so a test that wants the messages of one call takes the difference.
int32_t Level1Count(const TreeNetwork& net) {
    return net.engine.LevelCount(Sim::ErrorLevel::Fehler);
}

// Every link must come after all links that feed its upstream node.
void ExpectTopological(const std::vector<Sim::Link*>& order) {
    // Compares each link with all later ones: a later link that ends where an earlier one starts
    // would deliver its flow too late. This accepts any valid order, which a branched tree needs
    // because it has several.
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            EXPECT_NE(order[j]->node2, order[i]->node1)
                << "link " << std::string(order[j]->name.begin(), order[j]->name.end())
                << " feeds an earlier link";
        }
    }
}

} // namespace

// Only A has no feeder, so A-link goes first. That brings the in-degree of B to 0 and releases
// B-link, which in turn releases C-link: the exact reverse of the list.
TEST(TopoSort, ChainListedBottomUpIsSortedTopDown) {
    TreeNetwork net;
    net.Manhole(L"A", 10.0);
    net.Manhole(L"B", 9.0);
    net.Manhole(L"C", 8.0);
    net.Outlet(L"O", 7.0);
    net.Pipe(L"C-link", L"C", L"O", 8.0, 7.0);
    net.Pipe(L"B-link", L"B", L"C", 9.0, 8.0);
    net.Pipe(L"A-link", L"A", L"B", 10.0, 9.0);

    Sim::TopoSort sorter(net.engine);
    EXPECT_TRUE(sorter.SortLinks());
    EXPECT_EQ(Names(net.engine.sortedLinks), (std::vector<std::wstring>{L"A-link", L"B-link", L"C-link"}));
    for (const Sim::Node* node : net.engine.nodes) {
        EXPECT_EQ(node->inDegree, 0) << "a complete sort counts every in-degree back to 0";
    }
    // Nodes are indexed in the order they were added: A, B, C, O, so index 2 is C and index 3 the
    // outfall.
    EXPECT_EQ(net.engine.nodes[2]->degree, 1) << "directed list: C has one outlet";
    EXPECT_EQ(net.engine.nodes[3]->degree, 0) << "directed list: the outfall has none";
}

TEST(TopoSort, BranchedTreeRoutesEveryFeederFirst) {
    // Two branches join at J; the main line continues to the outfall; links listed in a scrambled order.
    TreeNetwork net;
    net.Manhole(L"U1", 12.0);
    net.Manhole(L"U2", 12.0);
    net.Manhole(L"U3", 13.0);
    net.Manhole(L"J", 10.0);
    net.Manhole(L"K", 9.0);
    net.Outlet(L"O", 8.0);
    net.Pipe(L"K-O", L"K", L"O", 9.0, 8.0);
    net.Pipe(L"U3-U2", L"U3", L"U2", 13.0, 12.0);
    net.Pipe(L"J-K", L"J", L"K", 10.0, 9.0);
    net.Pipe(L"U1-J", L"U1", L"J", 12.0, 10.0);
    net.Pipe(L"U2-J", L"U2", L"J", 12.0, 10.0);

    Sim::TopoSort sorter(net.engine);
    EXPECT_TRUE(sorter.SortLinks());
    // Checked before the order, because a list with lost links could still pass the pairwise test.
    ASSERT_EQ(net.engine.sortedLinks.size(), 5u);
    ExpectTopological(net.engine.sortedLinks);
    // Works on a sorted copy of the names: duplicates then stand side by side, where adjacent_find
    // sees them. With five entries and no duplicate, no link is missing.
    auto sorted = Names(net.engine.sortedLinks);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "every link exactly once";
}

// S-X is released because S has no feeder. X is fed by both S-X and Y-X, so its in-degree falls
// from 2 to 1 and never reaches 0, which holds back X-Y and all that follows. S-X overwrites the
// first entry, the copy of Y-O. After a failed sort the list therefore holds S-X twice and Y-O not
// at all, and must not be routed.
TEST(TopoSort, DirectedLoopFailsAndKeepsCopiedEntries) {
    // S -> X -> Y -> X is a loop; Y -> O leaves it. The outlet link is listed first.
    TreeNetwork net;
    net.Manhole(L"S", 10.0);
    net.Manhole(L"X", 9.0);
    net.Manhole(L"Y", 8.0);
    net.Outlet(L"O", 7.0);
    net.Pipe(L"Y-O", L"Y", L"O", 8.0, 7.0);
    net.Pipe(L"S-X", L"S", L"X", 10.0, 9.0);
    net.Pipe(L"X-Y", L"X", L"Y", 9.0, 8.0);
    net.Pipe(L"Y-X", L"Y", L"X", 8.0, 9.0);

    Sim::TopoSort sorter(net.engine);
    EXPECT_FALSE(sorter.SortLinks());
    // Only S-X can be ordered; the remaining positions keep the copy of the link list.
    EXPECT_EQ(Names(net.engine.sortedLinks), (std::vector<std::wstring>{L"S-X", L"S-X", L"X-Y", L"Y-X"}));
    EXPECT_EQ(Level1Count(net), 0) << "a loop raises no message";
}

TEST(TopoSort, LinkWithMissingNodeIsNeverOrdered) {
    TreeNetwork net;
    net.Manhole(L"A", 10.0);
    net.Outlet(L"O", 9.0);
    net.Pipe(L"A-O", L"A", L"O", 10.0, 9.0);
    // No node is named nowhere, so this link has no upstream node that could ever release it, and
    // the sort cannot be complete.
    net.Pipe(L"lost", L"nowhere", L"A", 11.0, 10.0);

    Sim::TopoSort sorter(net.engine);
    EXPECT_FALSE(sorter.SortLinks());
    EXPECT_EQ(net.engine.sortedLinks.front()->name, L"A-O");
}

struct TreeLayoutCase {
    const char* label;
    bool adverse;       // the second pipe rises downstream
    bool dummy;         // the second pipe has the dummy profile
    bool secondOutlet;  // the first manhole gets a second outlet
    bool outfallOutlet; // a pipe leaves the outfall
    // Message numbers in the order they are raised; the last entry is compared with the engine's
    // last number, so the order matters.
    std::vector<int32_t> expected;
};

class TreeLayout : public ::testing::TestWithParam<TreeLayoutCase> {};

// Sorting comes first because the layout rules rely on the outlet counts it leaves. Just the
// number of messages and the last one are compared, so for {115, 105} the test sees two new errors
// ending with 105.
TEST_P(TreeLayout, RaisesTheMessagesOfTheBrokenRule) {
    const TreeLayoutCase& c = GetParam();
    TreeNetwork net;
    std::vector<int32_t> raised;
    net.Manhole(L"A", 10.0);
    net.Manhole(L"B", 9.0);
    // An adverse last pipe ends at an outfall above the invert of its upstream manhole.
    const double outfallInvert = c.adverse ? 9.5 : 7.0;
    net.Outlet(L"O", outfallInvert);
    // D has no link unless the outfall gets an outlet, so the valid case also shows that an
    // isolated manhole raises nothing.
    net.Manhole(L"D", 6.0);
    net.Pipe(L"A-B", L"A", L"B", 10.0, 9.0);
    // In the adverse cases this pipe climbs from 9.0 to 9.5 m; otherwise it falls from 9.0 to 7.0
    // m.
    net.Pipe(L"B-O", L"B", L"O", 9.0, outfallInvert, 0.5, 100.0, 1,
             c.dummy ? kDummyProfile : FluvioInterface::EProfiltyp::Kreis);
    if (c.secondOutlet) {
        // Gives A two outlets, A-B and A-O, while a tree layout allows a junction one.
        net.Pipe(L"A-O", L"A", L"O", 10.0, outfallInvert);
    }
    if (c.outfallOutlet) {
        net.Pipe(L"O-D", L"O", L"D", outfallInvert, 6.0);
    }
    Sim::TopoSort sorter(net.engine);
    sorter.SortLinks();
    // Taken after the sort, so that anything logged by SortLinks does not count as a layout
    // message.
    const int32_t before = Level1Count(net);
    sorter.ValidateTreeLayout();

    EXPECT_EQ(Level1Count(net) - before, static_cast<int32_t>(c.expected.size()));
    if (!c.expected.empty()) {
        EXPECT_EQ(net.engine.lastNumber, c.expected.back());
    }
}

// The adverse slope is reported for a real conduit but not for a dummy, although both have the
// same inverts. Two broken rules in one network give two messages, the outlet count before the
// slope.
INSTANTIATE_TEST_SUITE_P(
    TopoSort, TreeLayout,
    ::testing::Values(TreeLayoutCase{"valid tree", false, false, false, false, {}},
                      TreeLayoutCase{"adverse conduit", true, false, false, false, {105}},
                      TreeLayoutCase{"adverse dummy conduit", true, true, false, false, {}},
                      TreeLayoutCase{"junction with two outlets", false, false, true, false, {115}},
                      TreeLayoutCase{"outfall with an outlet", false, false, false, true, {117}},
                      TreeLayoutCase{"two outlets and adverse", true, false, true, false, {115, 105}}),
    [](const auto& paramInfo) {
        std::string name = paramInfo.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(TopoSort, AdverseConduitMessageNamesTheConduit) {
    TreeNetwork net;
    net.Manhole(L"A", 10.0);
    net.Outlet(L"O", 10.5);
    net.Pipe(L"uphill", L"A", L"O", 10.0, 10.5);
    Sim::TopoSort sorter(net.engine);
    sorter.SortLinks();
    sorter.ValidateTreeLayout();
    EXPECT_EQ(net.engine.lastNumber, 105);
    EXPECT_EQ(net.engine.lastMessage, L"Rohr uphill hat ein Gegengefälle.");
}

// A is counted for A-B and for O-A, which starts at the outfall and therefore counts at its other
// end. B is counted for B-O and for the reversed link from A to B. The outfall itself gets no
// outlet.
TEST(TopoSort, SimpleCountCountsOutletsAlongTheFlowOnce) {
    TreeNetwork net;
    auto& a = net.Manhole(L"A", 10.0);
    auto& b = net.Manhole(L"B", 9.0);
    auto& o = net.Outlet(L"O", 8.0);
    net.Pipe(L"A-B", L"A", L"B", 10.0, 9.0);
    net.Pipe(L"B-O", L"B", L"O", 9.0, 8.0);
    // A pipe drawn from the outfall counts at its other end.
    net.Pipe(L"O-A", L"O", L"A", 8.0, 10.0);
    // A reversed link counts at its second node.
    auto& reversed = net.Pipe(L"rev", L"A", L"B", 10.0, 9.0);
    // Set after the pipe is built and before counting, since the count reads the direction to
    // choose the node.
    reversed.direction = -1;

    Sim::TopoSort sorter(net.engine);
    sorter.SortLinksSimple();
    EXPECT_EQ(a.degree, 2) << "A-B and O-A";
    EXPECT_EQ(b.degree, 2) << "B-O and the reversed link";
    EXPECT_EQ(o.degree, 0);
    // The simple variant leaves the order alone: sortedLinks is a plain copy of the link list.
    EXPECT_EQ(Names(net.engine.sortedLinks), Names(net.engine.links));

    // A second run that added to the first would raise A from 2 to 4.
    sorter.SortLinksSimple();
    EXPECT_EQ(a.degree, 2) << "the count runs once per engine core";
}

// The topology check sorts the links and leaves outlet counts in the nodes. The simple count must
// start afresh: added to the earlier counts, A would show 4 instead of 2 and B 2 instead of 1.
TEST(TopoSort, SimpleCountIgnoresTheCountsOfAnEarlierTopologyCheck) {
    TreeNetwork net;
    auto& a = net.Manhole(L"A", 10.0);
    auto& b = net.Manhole(L"B", 9.0);
    net.Outlet(L"O", 8.0);
    net.Pipe(L"A-B", L"A", L"B", 10.0, 9.0);
    net.Pipe(L"A-O", L"A", L"O", 10.0, 8.0);
    net.Pipe(L"B-O", L"B", L"O", 9.0, 8.0);
    ASSERT_TRUE(net.engine.PruefeNetztopologie());
    Sim::TopoSort sorter(net.engine);
    sorter.SortLinksSimple();
    EXPECT_EQ(a.degree, 2);
    EXPECT_EQ(b.degree, 1);
}

// Two dummy links follow each other through B. A and B each have one outlet, yet their degrees
// stay 0 and no error is logged, so after this layout a degree of 0 does not prove that a node has
// no outlet.
TEST(TopoSort, ChainOfDummyLinksLeavesTheCountsUntouched) {
    TreeNetwork net;
    auto& a = net.Manhole(L"A", 10.0);
    auto& b = net.Manhole(L"B", 9.0);
    net.Manhole(L"C", 8.0);
    net.Outlet(L"O", 7.0);
    net.Pipe(L"A-B", L"A", L"B", 10.0, 9.0, 0.5, 100.0, 1, kDummyProfile);
    net.Pipe(L"B-C", L"B", L"C", 9.0, 8.0, 0.5, 100.0, 1, kDummyProfile);
    net.Pipe(L"C-O", L"C", L"O", 8.0, 7.0);

    Sim::TopoSort sorter(net.engine);
    sorter.SortLinksSimple();
    EXPECT_EQ(a.degree, 0);
    EXPECT_EQ(b.degree, 0);
    EXPECT_EQ(Level1Count(net), 0);
}

struct GeneralLayoutCase {
    const char* label;
    bool secondPipeToOutfall; // a second conduit ends at the only outfall
    bool dummyWithSibling;    // a dummy conduit leaves a node that has another outlet
    std::vector<int32_t> expected;
};

class GeneralLayout : public ::testing::TestWithParam<GeneralLayoutCase> {};

// SortLinksSimple must run first, because the check uses the outlet counts. No earlier count is
// subtracted, so the engine must be free of errors up to the validation.
TEST_P(GeneralLayout, RaisesTheMessagesOfTheBrokenRule) {
    const GeneralLayoutCase& c = GetParam();
    TreeNetwork net;
    net.Manhole(L"A", 10.0);
    net.Manhole(L"B", 9.0);
    net.Outlet(L"O", 7.0);
    net.Pipe(L"A-B", L"A", L"B", 10.0, 9.0);
    net.Pipe(L"B-O", L"B", L"O", 9.0, 7.0);
    if (c.secondPipeToOutfall) {
        net.Pipe(L"A-O", L"A", L"O", 10.0, 7.0);
    }
    if (c.dummyWithSibling) {
        net.Manhole(L"E", 8.0);
        // B now has the outlets B-O and B-E. A dummy must be the single outlet of its upstream
        // node, so B-E breaks the rule.
        net.Pipe(L"B-E", L"B", L"E", 9.0, 8.0, 0.5, 100.0, 1, kDummyProfile);
    }
    Sim::TopoSort sorter(net.engine);
    sorter.SortLinksSimple();
    sorter.ValidateGeneralLayout();

    EXPECT_EQ(Level1Count(net), static_cast<int32_t>(c.expected.size()));
    if (!c.expected.empty()) {
        EXPECT_EQ(net.engine.lastNumber, c.expected.back());
    }
    // The validation borrows inflow to count links per node. A count left there would later be
    // taken for a flow, so it has to be back at 0 even when errors were raised.
    for (const Sim::Node* node : net.engine.nodes) {
        EXPECT_EQ(node->inflow, 0.0) << "the link counter is cleared again";
    }
}

// The second pipe to the outfall raises two messages, 111 and then 112, although it is a single
// change to the network.
INSTANTIATE_TEST_SUITE_P(
    TopoSort, GeneralLayout,
    ::testing::Values(GeneralLayoutCase{"valid network", false, false, {}},
                      GeneralLayoutCase{"outfall with two links", true, false, {111, 112}},
                      GeneralLayoutCase{"dummy beside another outlet", false, true, {110}}),
    [](const auto& paramInfo) {
        std::string name = paramInfo.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A leaves the simple count with one outlet, A-B, but the validation overwrites that with -1
// because no link ends there. Code that reads degree afterwards must take -1 as a mark and not as
// a number of outlets. B is fed by A-B and keeps its count of 1.
TEST(TopoSort, GeneralLayoutMarksNodesWithoutInflowLinks) {
    TreeNetwork net;
    auto& a = net.Manhole(L"A", 10.0);
    auto& b = net.Manhole(L"B", 9.0);
    net.Outlet(L"O", 8.0);
    net.Pipe(L"A-B", L"A", L"B", 10.0, 9.0);
    net.Pipe(L"B-O", L"B", L"O", 9.0, 8.0);
    Sim::TopoSort sorter(net.engine);
    sorter.SortLinksSimple();
    sorter.ValidateGeneralLayout();
    EXPECT_EQ(a.degree, -1) << "no link ends at A";
    EXPECT_EQ(b.degree, 1);
}

TEST(TopoSort, DummyMessageNamesTheLink) {
    TreeNetwork net;
    net.Manhole(L"A", 10.0);
    net.Manhole(L"B", 9.0);
    net.Outlet(L"O", 8.0);
    net.Pipe(L"A-O", L"A", L"O", 10.0, 8.0);
    // A already drains through A-O, so the dummy is its second outlet.
    net.Pipe(L"dummy", L"A", L"B", 10.0, 9.0, 0.5, 100.0, 1, kDummyProfile);
    Sim::TopoSort sorter(net.engine);
    sorter.SortLinksSimple();
    sorter.ValidateGeneralLayout();
    EXPECT_EQ(net.engine.lastNumber, 110);
    // The text is compared character by character, including the two blanks before the word Dummy.
    EXPECT_EQ(net.engine.lastMessage,
              L"Die Kante dummy ist ein  Dummy oder eine ideale Pumpe und ist nicht die einzige "
              L"Downstream-Verbindung des oberen Knotens");
}

// The link B-A closes a loop in which A and B feed each other. No node without a feeder is left to
// start from, so the check answers false. The Courant time is set to a positive value in both
// cases, also when the check fails.
TEST(TopoSort, TopologyCheckAnswersWhetherEveryLinkIsOrdered) {
    for (const bool withLoop : {false, true}) {
        // Built anew in each pass, so that no counts or sorted links carry over from the tree to
        // the loop.
        TreeNetwork net;
        net.Manhole(L"A", 10.0);
        net.Manhole(L"B", 9.0);
        net.Outlet(L"O", 8.0);
        net.Pipe(L"A-B", L"A", L"B", 10.0, 9.0);
        net.Pipe(L"B-O", L"B", L"O", 9.0, 8.0);
        if (withLoop) {
            net.Pipe(L"B-A", L"B", L"A", 9.0, 10.0);
        }
        EXPECT_EQ(net.engine.PruefeNetztopologie(), !withLoop) << (withLoop ? "loop" : "tree");
        EXPECT_GT(net.engine.minCourantTime, 0.0);
    }
}
