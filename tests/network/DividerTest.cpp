/*
 * Tests how a divider shares its flow between two outgoing links, from the bare rule up to a
 * running network. The direct tests build a divider on an engine, call Validate to settle the
 * diverted link and the rule's parameters, set the inflow and ask GetOutflow for the share of a
 * link. The fault tests spoil a valid record and check both the message and that the shares still
 * stay within the inflow. Whole simulations then run through the host interface and are read back
 * in host units. For the overflow rule the order of the links matters, since the diverted share is
 * what the other outlet left.
 */
#include "network/Divider.h"

#include "network/Conduit.h"
#include "network/Table.h"
#include "routing/TopoSort.h"
#include "routing/TreeNetwork.h"
#include "scenarios/NetworkFixture.h"

#include <FluvioInterface/IAbzweig.h>
#include <FluvioInterface/IAbzweigDTO.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Sim = Orvo::Fluvio::Simulation;
using FluvioInterface::EAbzweig;
using FluvioTest::Hydrograph;
using FluvioTest::NetworkFixture;

namespace {

// The engine calculates in feet and the records here are in metres. Flow needs the cube of the
// length factor: 1 m3/s is about 35.31 cfs.
constexpr double kFtPerM = 1.0 / 0.3048;
constexpr double kCfsPerCms = kFtPerM * kFtPerM * kFtPerM;

// A valid record to start from: the ground is 2 m above the invert and the lid 0.5 m above the
// ground. Parameters of the single rules are left unset, so a test has to fill in those its type
// needs.
FluvioInterface::Abzweig Record(const std::wstring& name, EAbzweig type) {
    FluvioInterface::Abzweig a;
    a.Name = name;
    a.Sohlhoehe = 100.0;
    a.Gelaendehoehe = 102.0;
    a.Deckelhoehe = 102.5;
    a.Typ = type;
    return a;
}

// A divider D fed by nothing yet, with the outlet O and the diverted link V, both to outfalls.
struct DividerNetwork {
    // The divider has to exist before the pipes, because they name D as their upper node. O is
    // created before V, which makes V the second outlet and thus the diverted link when the record
    // names none.
    explicit DividerNetwork(FluvioInterface::Abzweig record) {
        divider = new Sim::Divider(net.engine);
        divider->Init(FluvioInterface::AbzweigRecord(std::move(record)));
        net.Outlet(L"A1", 99.0);
        net.Outlet(L"A2", 99.0);
        other = &net.Pipe(L"O", L"D", L"A1", 100.0, 99.0);
        diverted = &net.Pipe(L"V", L"D", L"A2", 100.0, 99.0);
    }
    FluvioTest::TreeNetwork net;
    Sim::Divider* divider = nullptr;
    Sim::Link* other = nullptr;
    Sim::Link* diverted = nullptr;
};

// One rule with its parameters in engine units (ft, cfs), an inflow and the hand-computed diverted flow.
struct SplitCase {
    const char* name;
    EAbzweig type;
    double qMin, weirHeight, cWeir;
    std::vector<std::pair<double, double>> table;
    double inflow;
    double diverted;
};

// Without this, gtest would print the raw bytes of the struct, which include pointers and say
// nothing to a reader.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

// The cutoff rule diverts what exceeds qMin: 5 - 2 = 3, and nothing at 1.5. The table gives the
// diverted flow by inflow: 6 lies halfway between 4 and 8, so 1 + 0.5 * (3 - 1) = 2, and beyond
// the last row its value 3 is held. With rows up to (1, 5) an inflow of 0.5 would read 2.5, but no
// more than the inflow can be diverted. In weir_start_at_full the range qMax - qMin is zero, so
// the usual fraction f cannot be formed.
const SplitCase kSplits[] = {
    {"cutoff_above", EAbzweig::Grenzwert, 2.0, 0.0, 0.0, {}, 5.0, 3.0},
    {"cutoff_below", EAbzweig::Grenzwert, 2.0, 0.0, 0.0, {}, 1.5, 0.0},
    // qMax = 3 * 1^1.5 = 3; f = (2.5 - 1) / 2 = 0.75 on the weir law
    {"weir_law", EAbzweig::Wehr, 1.0, 1.0, 3.0, {}, 2.5, 3.0 * std::pow(0.75, 1.5)},
    // f = (5 - 1) / 2 = 2 beyond the full weir height: qMax sqrt(f)
    {"weir_saturated", EAbzweig::Wehr, 1.0, 1.0, 3.0, {}, 5.0, 3.0 * std::sqrt(2.0)},
    {"weir_below_start", EAbzweig::Wehr, 1.0, 1.0, 3.0, {}, 0.8, 0.0},
    // qMin = qMax: every flow above the start goes to the diverted link
    {"weir_start_at_full", EAbzweig::Wehr, 3.0, 1.0, 3.0, {}, 4.0, 4.0},
    {"table_between_rows",
     EAbzweig::Tabellarisch,
     0.0,
     0.0,
     0.0,
     {{0.0, 0.0}, {4.0, 1.0}, {8.0, 3.0}},
     6.0,
     2.0},
    {"table_above_last_row",
     EAbzweig::Tabellarisch,
     0.0,
     0.0,
     0.0,
     {{0.0, 0.0}, {4.0, 1.0}, {8.0, 3.0}},
     20.0,
     3.0},
    {"table_limited_to_inflow", EAbzweig::Tabellarisch, 0.0, 0.0, 0.0, {{0.0, 0.0}, {1.0, 5.0}}, 0.5, 0.5},
    {"table_empty", EAbzweig::Tabellarisch, 0.0, 0.0, 0.0, {}, 3.0, 0.0},
};

class DividerSplit : public ::testing::TestWithParam<SplitCase> {};

} // namespace

TEST_P(DividerSplit, SharesFollowTheRuleAndAddUpToTheInflow) {
    const SplitCase& c = GetParam();
    auto record = Record(L"D", c.type);
    // An empty table is still a present one. The optional must hold a value before rows are pushed
    // into it, and the case without rows differs in this from a record with no table at all.
    record.Tabelle = FluvioInterface::Table{};
    for (const auto& [x, y] : c.table)
        record.Tabelle->push_back({x, y});
    DividerNetwork d(record);
    // Set on the element rather than in the record, so the values stay in engine units without
    // conversion. This must come before Validate, which works with them.
    d.divider->qMin = c.qMin;
    d.divider->weirHeight = c.weirHeight;
    d.divider->cWeir = c.cWeir;
    d.divider->Validate();
    ASSERT_EQ(d.divider->divertLink, d.diverted); // the second outlet by default
    d.divider->inflow = c.inflow;
    const double diverted = d.divider->GetOutflow(d.diverted);
    const double rest = d.divider->GetOutflow(d.other);
    EXPECT_NEAR(diverted, c.diverted, 1e-12);
    EXPECT_NEAR(rest, c.inflow - c.diverted, 1e-12);
    // Exact on purpose: the two shares may not gain or lose water through rounding.
    EXPECT_EQ(diverted + rest, c.inflow);
    // No case may raise a message, not even the empty table.
    EXPECT_EQ(d.net.engine.lastLevel, FluvioInterface::ErrorLevel::Keiner);
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, DividerSplit, ::testing::ValuesIn(kSplits),
                         [](const ::testing::TestParamInfo<SplitCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(Divider, OverflowRuleOffersTheOutletEverythingAndDivertsWhatItLeft) {
    DividerNetwork d(Record(L"D", EAbzweig::Ueberlauf));
    d.divider->Validate();
    d.divider->inflow = 4.0;
    d.divider->overflow = 1.0;
    // The outlet is offered the inflow and the overflow together: 4 + 1 = 5.
    EXPECT_EQ(d.divider->GetOutflow(d.other), 5.0);
    // Stands in for the routing of the outlet. The diverted share is the remainder, 5 - 3 = 2, so
    // asking for it before the outlet has been routed would give too much.
    d.divider->outflow = 3.0; // what the outlet took
    EXPECT_EQ(d.divider->GetOutflow(d.diverted), 2.0);
    // A remainder of 0.000005 cfs counts as nothing left and gives exactly zero.
    d.divider->outflow = 5.0 - 0.5e-5;
    EXPECT_EQ(d.divider->GetOutflow(d.diverted), 0.0);
}

TEST(Divider, RecordIsReadInEngineUnitsAndTheNamedLinkIsDiverted) {
    auto record = Record(L"D", EAbzweig::Wehr);
    record.Deckelhoehe = 101.5; // below the ground: negative surcharge depth
    record.Anfangswasserstand = 100.5;
    record.Ueberstauflaeche = 10.0;
    record.Startdurchfluss = 0.1;
    record.Wehrhoehe = 0.5;
    record.Ueberfallbeiwert = 3.2;
    // Names the first outlet, so the check after Validate proves that the name overrides the
    // default choice of the second.
    record.ZusaetzlicheKante = L"O";
    DividerNetwork d(record);
    Sim::Divider& div = *d.divider;
    EXPECT_DOUBLE_EQ(div.invertElev, 100.0 * kFtPerM);
    // differences of converted elevations
    EXPECT_NEAR(div.fullDepth, 2.0 * kFtPerM, 1e-12);
    EXPECT_NEAR(div.surDepth, -0.5 * kFtPerM, 1e-12);
    EXPECT_NEAR(div.initDepth, 0.5 * kFtPerM, 1e-12);
    EXPECT_DOUBLE_EQ(div.pondedArea, 10.0 * kFtPerM * kFtPerM);
    EXPECT_DOUBLE_EQ(div.qMin, 0.1 * kCfsPerCms);
    EXPECT_DOUBLE_EQ(div.weirHeight, 0.5 * kFtPerM);
    // The coefficient is taken over as it stands, although lengths, areas and flows are converted.
    EXPECT_EQ(div.cWeir, 3.2);
    EXPECT_EQ(div.divType, Sim::Divider::DivType::Weir);
    // Init has entered the divider into the engine's own list of dividers.
    ASSERT_EQ(d.net.engine.dividers.size(), 1U);
    div.Validate();
    EXPECT_EQ(div.divertLink, d.other);
    // The flow at full weir height, with the height in feet: 3.2 * 1.64^1.5, about 6.72 cfs.
    EXPECT_DOUBLE_EQ(div.qMax, 3.2 * std::pow(0.5 * kFtPerM, 1.5));
}

namespace {

// A record fault, the message it raises and its level.
struct FaultCase {
    const char* name;
    // Applied to a valid cutoff record, so the change made here is the one fault in it.
    std::function<void(FluvioInterface::Abzweig&)> edit;
    bool singleOutlet; // build the divider with only its outlet O
    int32_t message;
    FluvioInterface::ErrorLevel level;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

// The diverted link is tested in two wrong forms: Z exists but ends at the divider, and the other
// name belongs to no link. Both give the same message. A falling table and a missing table have
// separate numbers and levels.
const FaultCase kFaults[] = {
    {"one_outgoing_link", [](auto&) {}, true, 160, FluvioInterface::ErrorLevel::Fehler},
    {"diverted_link_not_leaving", [](auto& a) { a.ZusaetzlicheKante = L"Z"; }, false, 124,
     FluvioInterface::ErrorLevel::Fatal},
    {"diverted_link_unknown", [](auto& a) { a.ZusaetzlicheKante = L"nirgends"; }, false, 124,
     FluvioInterface::ErrorLevel::Fatal},
    {"table_decreasing",
     [](auto& a) {
         a.Typ = EAbzweig::Tabellarisch;
         // The x values go 0, 2, 1; the step back from 2 to 1 is the fault.
         a.Tabelle = FluvioInterface::Table{{0.0, 0.0}, {2.0, 1.0}, {1.0, 2.0}};
     },
     false, 161, FluvioInterface::ErrorLevel::Fatal},
    {"table_missing", [](auto& a) { a.Typ = EAbzweig::Tabellarisch; }, false, 162,
     FluvioInterface::ErrorLevel::Fehler},
    {"weir_without_height",
     [](auto& a) {
         a.Typ = EAbzweig::Wehr;
         // The coefficient is given so that the missing height is what remains to be reported.
         a.Ueberfallbeiwert = 1.8;
     },
     false, 125, FluvioInterface::ErrorLevel::Fehler},
    {"weir_start_above_full",
     [](auto& a) {
         a.Typ = EAbzweig::Wehr;
         a.Ueberfallbeiwert = 1.8;
         a.Wehrhoehe = 0.2;
         // 5 m3/s are about 177 cfs, while the weir is already full at 1.8 * 0.656^1.5, about 0.96
         // cfs. The start would lie above the end of the weir's range.
         a.Startdurchfluss = 5.0;
     },
     false, 125, FluvioInterface::ErrorLevel::Fehler},
    {"type_unknown", [](auto& a) { a.Typ = static_cast<EAbzweig>(9); }, false, 136,
     FluvioInterface::ErrorLevel::Fatal},
    {"ground_below_invert", [](auto& a) { a.Gelaendehoehe = a.Sohlhoehe - 0.5; }, false, 139,
     FluvioInterface::ErrorLevel::Fatal},
};

class DividerFault : public ::testing::TestWithParam<FaultCase> {};

} // namespace

TEST_P(DividerFault, IsReportedWithItsMessageAndTheCheckCompletes) {
    const FaultCase& c = GetParam();
    FluvioTest::TreeNetwork net;
    auto record = Record(L"D", EAbzweig::Grenzwert);
    c.edit(record);
    auto* divider = new Sim::Divider(net.engine);
    divider->Init(FluvioInterface::AbzweigRecord(record));
    net.Manhole(L"S0", 101.0);
    net.Outlet(L"A1", 99.0);
    net.Outlet(L"A2", 99.0);
    // An inflowing link, needed by the case that names Z as the diverted link.
    net.Pipe(L"Z", L"S0", L"D", 101.0, 100.0);
    auto& outlet = net.Pipe(L"O", L"D", L"A1", 100.0, 99.0);
    if (!c.singleOutlet)
        net.Pipe(L"V", L"D", L"A2", 100.0, 99.0);
    (void)net.engine.PruefeNetztopologie();
    // Compares the last message, so a later message with another number would fail the case too.
    EXPECT_EQ(net.engine.lastNumber, c.message)
        << std::string(net.engine.lastMessage.begin(), net.engine.lastMessage.end());
    EXPECT_EQ(net.engine.lastLevel, c.level);
    // A divider never hands out more than it holds: without a usable diverted link the second outlet is
    // diverted, and a single outlet takes everything.
    divider->inflow = 1.0;
    double total = 0.0;
    // The divider's list also holds the incoming Z, so links are counted only if they start at the
    // divider.
    for (Sim::Link* link : divider->links)
        if (link->node1 == divider)
            total += divider->GetOutflow(link);
    EXPECT_LE(total, 1.0 + 1e-12);
    if (c.singleOutlet) {
        EXPECT_EQ(divider->GetOutflow(&outlet), 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, DividerFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(Divider, ThirdOutletIsReportedByTheTreeLayout) {
    NetworkFixture net;
    auto record = Record(L"D", EAbzweig::Grenzwert);
    net.sim.Add(FluvioInterface::AbzweigRecord(record));
    for (const wchar_t* name : {L"A1", L"A2", L"A3"})
        net.AddOutfall(name, 99.0);
    net.AddCircularPipe(L"R1", L"D", L"A1", 0.3, 50.0, 100.0, 99.0);
    net.AddCircularPipe(L"R2", L"D", L"A2", 0.3, 50.0, 100.0, 99.0);
    net.AddCircularPipe(L"R3", L"D", L"A3", 0.3, 50.0, 100.0, 99.0);
    net.Init(FluvioInterface::ERoutingModell::KinematischeWelle, 60.0, 10.0);
    std::vector<int64_t> numbers;
    // Attached after Init, so it collects what is raised from here on, during Run. Comparing the
    // whole list means that a repeated or additional message fails the test as well.
    net.sim.ErrorEvent() +=
        [&](FluvioInterface::ITimeStepEventArgs&) { numbers.push_back(net.sim.Error()->Number()); };
    net.Run();
    EXPECT_EQ(numbers, (std::vector<int64_t>{113}));
}

namespace {

// A head manhole feeds a cutoff divider; its outlet and its diverted pipe run to two outfalls. The diverted
// pipe is listed first, so only the link ordering routes the other outlet before it.
struct SplitTree {
    static constexpr double kInflow = 0.1;  // [m3/s]
    static constexpr double kCutoff = 0.04; // [m3/s]

    SplitTree(FluvioInterface::ERoutingModell model, EAbzweig type, bool dummyDiverted = false) {
        auto head = net.AddManhole(L"S1", 101.0, 3.0);
        auto record = Record(L"D", type);
        record.Startdurchfluss = kCutoff;
        // Has to be named: V is added before O, so the default choice of the second outlet would
        // divert O.
        record.ZusaetzlicheKante = L"V";
        divider = net.sim.Add(FluvioInterface::AbzweigRecord(record));
        net.AddOutfall(L"A1", 99.0);
        net.AddOutfall(L"A2", 99.0);
        net.AddCircularPipe(L"R1", L"S1", L"D", 0.5, 100.0, 101.0, 100.0);
        // The dummy variant replaces only the diverted pipe. It gets no diameter, and the name,
        // end nodes and inverts match the pipe it stands for.
        if (dummyDiverted) {
            FluvioInterface::Rohr r;
            r.Name = L"V";
            r.SchachtOben = L"D";
            r.SchachtUnten = L"A2";
            r.Profiltyp = static_cast<FluvioInterface::EProfiltyp>(28); // dummy section
            r.Laenge = 100.0;
            r.SohlhoeheOben = 100.0;
            r.SohlhoeheUnten = 99.0;
            diverted = net.sim.Add(FluvioInterface::RohrRecord(r));
        } else {
            diverted = net.AddCircularPipe(L"V", L"D", L"A2", 0.5, 100.0, 100.0, 99.0);
        }
        outlet = net.AddCircularPipe(L"O", L"D", L"A1", 0.5, 100.0, 100.0, 99.0);
        // The block lasts far beyond the 3600 passed to Init, so the inflow stays constant and the
        // flows can settle before they are read.
        net.AddInflow(head, Hydrograph::Block(0.0, 1e9, kInflow));
        net.Init(model, 3600.0, 5.0);
    }

    NetworkFixture net;
    std::shared_ptr<FluvioInterface::IAbzweigDTO> divider;
    std::shared_ptr<FluvioInterface::IRohrDTO> diverted, outlet;
};

// Runs the same network under the steady and the kinematic wave model, which must agree on the
// split.
class DividerInTree : public ::testing::TestWithParam<FluvioInterface::ERoutingModell> {};

} // namespace

TEST_P(DividerInTree, CutoffDividerSplitsTheSteadyInflow) {
    SplitTree t(GetParam(), EAbzweig::Grenzwert);
    t.net.Run();
    EXPECT_NEAR(t.outlet->Durchfluss(), SplitTree::kCutoff, 1e-6);
    // 0.1 - 0.04 = 0.06 m3/s goes to the diverted pipe.
    EXPECT_NEAR(t.diverted->Durchfluss(), SplitTree::kInflow - SplitTree::kCutoff, 1e-6);
    EXPECT_NEAR(t.divider->Zufluss(), SplitTree::kInflow, 1e-6);
}

TEST_P(DividerInTree, OverflowDividerPassesWhatTheOutletCannotCarry) {
    SplitTree t(GetParam(), EAbzweig::Ueberlauf);
    t.net.Run();
    // The outlet takes the whole inflow, which it can carry; nothing is left to divert.
    EXPECT_NEAR(t.outlet->Durchfluss(), SplitTree::kInflow, 1e-6);
    // Exactly zero rather than nearly zero, since the overflow rule gives no share for a tiny
    // remainder.
    EXPECT_EQ(t.diverted->Durchfluss(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(TreeModels, DividerInTree,
                         ::testing::Values(FluvioInterface::ERoutingModell::Stationaer,
                                           FluvioInterface::ERoutingModell::KinematischeWelle));

// Under the dynamic wave an ordinary pipe gets its flow from the water levels at its ends, so the
// cutoff rule acts through the dummy link.
TEST(Divider, DummyLinkUnderTheDynamicWaveDrawsTheDivertedShare) {
    SplitTree t(FluvioInterface::ERoutingModell::DynamischeWelle, EAbzweig::Grenzwert, true);
    t.net.Run();
    // The shares are measured against the inflow the divider really has at the end of the run,
    // which may still differ slightly from the value fed in. The tolerances are wider than in the
    // tree models for the same reason.
    const double in = t.divider->Zufluss();
    EXPECT_NEAR(in, SplitTree::kInflow, 1e-3);
    // the dummy link takes what the cutoff rule diverts; the pipe carries the rest by the heads
    EXPECT_NEAR(t.diverted->Durchfluss(), in - SplitTree::kCutoff, 1e-3);
    EXPECT_NEAR(t.outlet->Durchfluss(), SplitTree::kCutoff, 2e-3);
}

TEST(Divider, LinkOrderingPutsTheDivertedLinkAfterTheOtherOutletOfTwo) {
    for (const bool thirdOutlet : {false, true}) {
        auto record = Record(L"D", EAbzweig::Ueberlauf);
        // The overflow rule needs the diverted link routed last, but O comes first in the list, so
        // the sorter has to exchange the two.
        record.ZusaetzlicheKante = L"O"; // listed first
        DividerNetwork d(record);
        if (thirdOutlet)
            d.net.Pipe(L"W", L"D", L"A1", 100.0, 99.0);
        // Must run before the sort, because it resolves the name O to the link the divider diverts
        // to.
        d.divider->Validate();
        Sim::TopoSort sorter(d.net.engine);
        ASSERT_TRUE(sorter.SortLinks());
        std::vector<std::wstring> order;
        for (const Sim::Link* link : d.net.engine.sortedLinks)
            order.emplace_back(link->name);
        // with three outlets the divider is reported anyway, and the list order stays
        const std::vector<std::wstring> expected =
            thirdOutlet ? std::vector<std::wstring>{L"O", L"V", L"W"} : std::vector<std::wstring>{L"V", L"O"};
        EXPECT_EQ(order, expected);
    }
}
