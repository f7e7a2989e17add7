// The rule language: rule texts and what they parse to, the messages of faulty texts with the place they
// name, and texts that break off or put keywords out of order.

#include "control/RuleFixture.h"

#include "network/Curve.h"
#include "network/DateTime.h"
#include "network/HRegler.h"
#include "network/Link.h"
#include "network/Node.h"
#include "network/QRegler.h"

#include <FluvioInterface/ErrorLevel.h>
#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/IPumpe.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Orvo::Fluvio::Simulation;
using ControlTest::RuleNetwork;

// Metres per foot. Rule texts give depths and heads in metres while the parsed clause holds feet,
// so expected values are divided by this: DEPTH > 1.5 must parse to 1.5 / 0.3048, about 4.921.
constexpr double FT_M = 0.3048;
// Cubic metres per cubic foot, about 0.0283168. A flow of 0.02 m3/s in a text is therefore
// expected as about 0.706 in the clause.
constexpr double CFS_M3S = FT_M * FT_M * FT_M;

/// What one clause must parse to; element by name (empty: none).
struct Clause {
    RuleObject object;
    // An empty name stands for a clause without an element, as with SIMULATION conditions, and
    // demands a null element pointer.
    std::wstring element;
    RuleAttrib attrib;
    RuleOperand operand;
    // In the units of the parsed clause: feet or cubic feet per second for converted quantities,
    // fractions of a day for times of day, and the plain number for settings. ON and OFF are 1 and
    // 0.
    double value;
};

struct ValidCase {
    const char* label;
    std::wstring text;
    std::vector<Clause> premises;
    // Runs parallel to premises and needs one entry for each of them, because the test indexes it
    // with the premise's position and checks no length. The first entry is And, although IF
    // introduces that condition.
    std::vector<RuleTypePremise> types;
    std::vector<Clause> thenActions;
    std::vector<Clause> elseActions;
};

// Compares one parsed clause with its expectation. It must return void because ASSERT_NE leaves
// the function with a plain return; that ends this helper alone, so the calling test goes on to
// the next clause.
void ExpectClause(const RuleClause& clause, const Clause& expected) {
    EXPECT_EQ(clause.object, expected.object);
    if (expected.element.empty()) {
        EXPECT_EQ(clause.element, nullptr);
    } else {
        // Has to be an assertion that stops here, since the next line reads the name through the
        // pointer.
        ASSERT_NE(clause.element, nullptr);
        EXPECT_EQ(std::wstring(clause.element->name), expected.element);
    }
    EXPECT_EQ(clause.attrib, expected.attrib);
    EXPECT_EQ(clause.operand, expected.operand);
    // The tolerance is absolute and leaves room for rounding in the unit conversion, so a parser
    // that multiplies by a reciprocal instead of dividing still passes.
    EXPECT_NEAR(clause.value, expected.value, 1e-12);
}

class RuleTexts : public ::testing::TestWithParam<ValidCase> {};

TEST_P(RuleTexts, ParseToTheirConditionsAndActions) {
    const ValidCase& c = GetParam();
    RuleNetwork net;
    // The priority differs from AddRule's default of 0, so the check below shows that it reaches
    // the engine's rule.
    const Rule& rule = net.AddRule(c.text, 2.5);
    // A rule can parse and still raise messages, so matching clauses alone would not show that the
    // text was accepted without complaint.
    EXPECT_TRUE(net.messages.empty()) << (net.messages.empty() ? "" : "a message was raised");
    EXPECT_EQ(rule.priority, 2.5);
    // The sizes are asserted before each loop because the loops index both lists with the same
    // counter; a missing clause would otherwise be read past the end.
    ASSERT_EQ(rule.premises.size(), c.premises.size());
    for (std::size_t i = 0; i < c.premises.size(); ++i) {
        ExpectClause(*rule.premises[i], c.premises[i]);
        EXPECT_EQ(rule.premises[i]->type, c.types[i]);
    }
    ASSERT_EQ(rule.thenActions.size(), c.thenActions.size());
    for (std::size_t i = 0; i < c.thenActions.size(); ++i)
        ExpectClause(*rule.thenActions[i], c.thenActions[i]);
    ASSERT_EQ(rule.elseActions.size(), c.elseActions.size());
    for (std::size_t i = 0; i < c.elseActions.size(); ++i)
        ExpectClause(*rule.elseActions[i], c.elseActions[i]);
}

// Short names for the tables below, where an OR entry belongs to the condition that follows the
// word OR: "a OR b" gives {AND, OR}.
const RuleTypePremise AND = RuleTypePremise::And;
const RuleTypePremise OR = RuleTypePremise::Or;

// Times are fractions of a day: 06:00:00 is 6 / 24 = 0.25. Numbers are read from the front of
// their word, so "-0.5m" gives -0.5 and "abc" gives 0. A line break does not separate words: in
// "1\nTHEN" the condition still reads 1, but THEN is not seen as a keyword, so the rule ends up
// with no action and no message. The header case puts a space before its line break for that
// reason. Text without any keyword gives an empty rule.
INSTANTIATE_TEST_SUITE_P(
    Valid, RuleTexts,
    ::testing::Values(
        ValidCase{"DepthAndClockWithElse",
                  L"IF NODE S1 DEPTH > 1.5 AND SIMULATION CLOCKTIME >= 06:00:00 THEN LINK R1 SETTING = 0.5 "
                  L"ELSE LINK R1 SETTING = 1",
                  {{RuleObject::Node, L"S1", RuleAttrib::Depth, RuleOperand::Greater, 1.5 / FT_M},
                   {RuleObject::Simulation, L"", RuleAttrib::ClockTime, RuleOperand::GreaterEqual, 0.25}},
                  {AND, AND},
                  {{RuleObject::Link, L"R1", RuleAttrib::Setting, RuleOperand::Equal, 0.5}},
                  {{RuleObject::Link, L"R1", RuleAttrib::Setting, RuleOperand::Equal, 1.0}}},
        ValidCase{
            "AnyLetterCaseAndAHeader",
            L"rule R7 \nif node S2 head <= 100.25 or Link R1 flow <> 0.02 then qcontrol Q1 setting = 0.3 "
            L"and hcontrol H1 setting = 0.4",
            {{RuleObject::Node, L"S2", RuleAttrib::Head, RuleOperand::LessEqual, 100.25 / FT_M},
             {RuleObject::Link, L"R1", RuleAttrib::Flow, RuleOperand::NotEqual, 0.02 / CFS_M3S}},
            {AND, OR},
            {{RuleObject::QControl, L"Q1", RuleAttrib::Setting, RuleOperand::Equal, 0.3},
             {RuleObject::HControl, L"H1", RuleAttrib::Setting, RuleOperand::Equal, 0.4}},
            {}},
        ValidCase{"QuotedNamesAndTabs",
                  L"IF\tLINK \"Pipe 12\" DEPTH < 0.2 AND NODE \"S1\" INFLOW >= 0.1\tTHEN LINK \"Pipe 12\" "
                  L"STATUS = ON ELSE LINK R1 STATUS = off",
                  {{RuleObject::Link, L"Pipe 12", RuleAttrib::Depth, RuleOperand::Less, 0.2 / FT_M},
                   {RuleObject::Node, L"S1", RuleAttrib::Inflow, RuleOperand::GreaterEqual, 0.1 / CFS_M3S}},
                  {AND, AND},
                  {{RuleObject::Link, L"Pipe 12", RuleAttrib::Status, RuleOperand::Equal, 1.0}},
                  {{RuleObject::Link, L"R1", RuleAttrib::Status, RuleOperand::Equal, 0.0}}},
        ValidCase{"CalendarConditions",
                  L"IF SIMULATION TIME = 01:30:00 AND SIMULATION DATE >= 01.06.2024 AND SIMULATION DAY <> 1 "
                  L"AND SIMULATION MONTH = 6 THEN LINK R1 SETTING = 2e-1",
                  {{RuleObject::Simulation, L"", RuleAttrib::Time, RuleOperand::Equal, 1.5 / 24.0},
                   {RuleObject::Simulation, L"", RuleAttrib::Date, RuleOperand::GreaterEqual,
                    DateTime::EncodeDate(2024, 6, 1).value},
                   {RuleObject::Simulation, L"", RuleAttrib::Day, RuleOperand::NotEqual, 1.0},
                   {RuleObject::Simulation, L"", RuleAttrib::Month, RuleOperand::Equal, 6.0}},
                  {AND, AND, AND, AND},
                  {{RuleObject::Link, L"R1", RuleAttrib::Setting, RuleOperand::Equal, 0.2}},
                  {}},
        ValidCase{"NumbersReadFromTheFrontOfTheirWord",
                  L"IF NODE S1 DEPTH > -0.5m THEN LINK R1 SETTING = abc",
                  {{RuleObject::Node, L"S1", RuleAttrib::Depth, RuleOperand::Greater, -0.5 / FT_M}},
                  {AND},
                  {{RuleObject::Link, L"R1", RuleAttrib::Setting, RuleOperand::Equal, 0.0}},
                  {}},
        ValidCase{"ALineBreakJoinsWords",
                  L"IF NODE S1 DEPTH > 1\nTHEN LINK R1 SETTING = 0",
                  {{RuleObject::Node, L"S1", RuleAttrib::Depth, RuleOperand::Greater, 1.0 / FT_M}},
                  {AND},
                  {},
                  {}},
        ValidCase{"NoIfAtAll", L"a rule that says nothing", {}, {}, {}, {}}),
    [](const auto& c) { return std::string(c.param.label); });

TEST(RuleText, SettingFormsTakeTheCurveTheTimeSeriesOrThePidCoefficients) {
    RuleNetwork net;
    // K1 carries both a table and a time series, so the same name must lead to a different part of
    // the curve depending on the word before it.
    const Rule& rule = net.AddRule(L"IF NODE S1 DEPTH > 0.1 THEN LINK R1 SETTING = CURVE K1 AND QCONTROL Q1 "
                                   L"SETTING = TIMESERIES K1 ELSE LINK R1 SETTING = PID 0.5 20 1.5");
    const auto* k1 = rule.GetByName<Curve>(L"K1");
    ASSERT_NE(k1, nullptr);
    ASSERT_EQ(rule.thenActions.size(), 2U);
    // Compares addresses: the action refers to the curve's own table and not to a copy. The other
    // pointer must stay null, so that an action has a single source for its setting.
    EXPECT_EQ(rule.thenActions[0]->curve, k1->table.get());
    EXPECT_EQ(rule.thenActions[0]->tseries, nullptr);
    EXPECT_EQ(rule.thenActions[1]->tseries, k1->series.get());
    EXPECT_EQ(rule.thenActions[1]->curve, nullptr);
    ASSERT_EQ(rule.elseActions.size(), 1U);
    const RuleAction& pid = *rule.elseActions[0];
    EXPECT_TRUE(pid.pid);
    // The coefficients are taken in the order gain, integral, derivative and as written, without
    // unit conversion. All three are exactly representable or parsed from the same decimal, hence
    // the exact comparison.
    EXPECT_EQ(pid.kp, 0.5);
    EXPECT_EQ(pid.ki, 20.0);
    EXPECT_EQ(pid.kd, 1.5);
    EXPECT_TRUE(net.messages.empty());
}

constexpr double INF = std::numeric_limits<double>::infinity();

/// A text with numbers beyond or below the range of a double: the values its conditions and actions take,
/// and the messages it raises.
struct RangeCase {
    const char* label;
    std::wstring text;
    std::vector<double> premises;
    // Values of the THEN actions alone. An ELSE action shows up in a case just through the
    // messages it raises, as with the pump that is set to 1e400.
    std::vector<double> thenValues;
    std::vector<int64_t> messages;
};

class NumbersBeyondTheRange : public ::testing::TestWithParam<RangeCase> {};

// A condition compares with an infinite limit as written; an action takes the end of the settings its element
// has, or is refused where the element has none. Pump P1 runs from S1 to A1.
TEST_P(NumbersBeyondTheRange, ReadAsInfiniteAndActWithinTheElementsSettings) {
    const RangeCase& c = GetParam();
    RuleNetwork net;
    // The fixture has no pump, and elements are looked up while the rule text is parsed, so P1
    // must be added before the rule or its name would raise message 130.
    FluvioInterface::Pumpe pump;
    pump.Name = L"P1";
    pump.SchachtOben = L"S1";
    pump.SchachtUnten = L"A1";
    pump.Typ = FluvioInterface::EPumpentyp::WasserstandKontinuierlich;
    pump.Tabelle = FluvioInterface::Table{{0.0, 0.1}, {3.0, 0.1}};
    (void)net.sim.Add(FluvioInterface::PumpeRecord(pump));
    const Rule& rule = net.AddRule(c.text);
    ASSERT_EQ(rule.premises.size(), c.premises.size());
    // Exact equality, because the difference of two equal infinities is not a number and gives no
    // distance to test. It also holds the finite limits to the very double that 1.0 / FT_M yields.
    for (std::size_t i = 0; i < c.premises.size(); ++i)
        EXPECT_EQ(rule.premises[i]->value, c.premises[i]) << "condition " << i;
    ASSERT_EQ(rule.thenActions.size(), c.thenValues.size());
    for (std::size_t i = 0; i < c.thenValues.size(); ++i)
        EXPECT_EQ(rule.thenActions[i]->value, c.thenValues[i]) << "action " << i;
    // The count is exact, so a case with an empty list also proves that its infinite or vanishing
    // numbers raise nothing.
    ASSERT_EQ(net.messages.size(), c.messages.size());
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
        EXPECT_EQ(net.messages[i].number, c.messages[i]);
        EXPECT_EQ(net.messages[i].level, static_cast<int32_t>(FluvioInterface::ErrorLevel::Fatal));
    }
}

// Unit conversion leaves an infinite limit infinite: "-2.5E+400m3/s" stays minus infinity, while
// 1e-400 becomes 0. Links are limited to 0 to 1, so 1e400 gives 1 and -1e400 gives 0. A pump has
// the lower end 0 but no upper one, hence 133 for 1e400. The refused regulator setpoints keep
// their infinite value and raise one message each. The PID case has three infinite coefficients
// but two messages, since an infinite integral time is accepted.
INSTANTIATE_TEST_SUITE_P(
    Rules, NumbersBeyondTheRange,
    ::testing::Values(
        RangeCase{"ConditionsCompareWithTheLimitAsWritten",
                  L"IF NODE S1 DEPTH > 1e400 OR LINK R1 FLOW <= -2.5E+400m3/s OR NODE S2 HEAD > 1e-400 OR "
                  L"SIMULATION MONTH < 1e999 THEN LINK R1 SETTING = 0",
                  {INF, -INF, 0.0, INF},
                  {0.0},
                  {}},
        RangeCase{"GatesOpenFullyOrShut",
                  L"IF NODE S1 DEPTH > 1 THEN LINK R1 SETTING = 1e400 AND LINK \"Pipe 12\" SETTING = -1e400",
                  {1.0 / FT_M},
                  {1.0, 0.0},
                  {}},
        RangeCase{"APumpStopsBelowTheRangeAndHasNoEndAbove",
                  L"IF NODE S1 DEPTH > 1 THEN PUMP P1 SETTING = -1e400 ELSE PUMP P1 SETTING = 1e400",
                  {1.0 / FT_M},
                  {0.0},
                  {133}},
        RangeCase{"RegulatorsTakeOnlyFiniteSetpoints",
                  L"IF NODE S1 DEPTH > 1 THEN QCONTROL Q1 SETTING = 1e400 AND HCONTROL H1 SETTING = -1e400",
                  {1.0 / FT_M},
                  {INF, -INF},
                  {133, 133}},
        RangeCase{"PidGainAndDerivativeTimeMustBeFinite",
                  L"IF NODE S1 DEPTH > 1 THEN LINK R1 SETTING = PID 1e400 1e400 -1e400",
                  {1.0 / FT_M},
                  {0.0},
                  {133, 133}},
        RangeCase{"BelowTheRangeIsZero",
                  L"IF NODE S1 DEPTH > -1e-400 THEN LINK R1 SETTING = 5e-999",
                  {0.0},
                  {0.0},
                  {}}),
    [](const auto& c) { return std::string(c.param.label); });

/// A faulty text and the messages it must raise, each with the word it names and the line it points to.
struct FaultCase {
    const char* label;
    std::wstring text;
    // In the order in which the messages are raised; named runs parallel to it and is read with
    // the same index.
    std::vector<int64_t> numbers;
    std::vector<std::wstring> named; ///< text each message must contain
};

class FaultyRuleTexts : public ::testing::TestWithParam<FaultCase> {};

// The rule gets a name of its own because the messages quote it, as the first case checks with
// "Regel Regel7 (Zeile 1)".
TEST_P(FaultyRuleTexts, NameTheWordAndItsLine) {
    const FaultCase& c = GetParam();
    RuleNetwork net;
    (void)net.AddRule(c.text, 0.0, L"Regel7");
    ASSERT_EQ(net.messages.size(), c.numbers.size());
    for (std::size_t i = 0; i < c.numbers.size(); ++i) {
        EXPECT_EQ(net.messages[i].number, c.numbers[i]);
        EXPECT_NE(net.messages[i].text.find(c.named[i]), std::wstring::npos)
            << "message " << c.numbers[i] << " does not name the place";
    }
}

// Parsing goes on after a fault: the unknown TANK raises 132 and its name T1 then raises 130.
// Lookup depends on the keyword, so QCONTROL R1 fails although a pipe R1 exists, and TIMESERIES K2
// fails because K2 has just a table. An unknown quantity gives 165, a known one that does not fit
// gives 166. STATUS of a link and SETTING of a regulator are refused as conditions here, yet they
// are valid in actions.
INSTANTIATE_TEST_SUITE_P(
    Messages, FaultyRuleTexts,
    ::testing::Values(
        FaultCase{"MissingNode",
                  L"IF NODE N9 DEPTH > 1 THEN LINK R1 SETTING = 0",
                  {130},
                  {L"Regel Regel7 (Zeile 1): Das Element 'N9'"}},
        FaultCase{"CaseOfNamesCounts",
                  L"IF NODE s1 DEPTH > 1\nTHEN LINK R1 SETTING = 0",
                  {130},
                  {L"(Zeile 1): Das Element 's1'"}},
        FaultCase{"UnknownOperator",
                  L"IF NODE S1 DEPTH >> 1 THEN LINK R1 SETTING = 0",
                  {131},
                  {L"Vergleichsoperator '>>'"}},
        FaultCase{"UnknownObjectThenItsName",
                  L"IF NODE S1 DEPTH > 1\n THEN TANK T1 SETTING = 0",
                  {132, 130},
                  {L"(Zeile 2): Das Schlüsselwort 'TANK'", L"(Zeile 2): Das Element 'T1'"}},
        FaultCase{
            "PumpsAreNotInTheNetwork", L"IF NODE S1 DEPTH > 1 THEN PUMP R1 STATUS = ON", {130}, {L"'R1'"}},
        FaultCase{"RegulatorKeywordOnAPlainPipe",
                  L"IF NODE S1 DEPTH > 1 THEN QCONTROL R1 SETTING = 1",
                  {130},
                  {L"'R1'"}},
        FaultCase{"MissingCurve", L"IF NODE S1 DEPTH > 1 THEN LINK R1 SETTING = CURVE K9", {130}, {L"'K9'"}},
        FaultCase{"CurveWithoutTimeSeries",
                  L"IF NODE S1 DEPTH > 1 THEN LINK R1 SETTING = TIMESERIES K2",
                  {130},
                  {L"'K2'"}},
        FaultCase{
            "UnknownQuantity", L"IF NODE S1 LEVEL > 1 THEN LINK R1 SETTING = 0", {165}, {L"Größe 'LEVEL'"}},
        FaultCase{
            "QuantitiesTheElementLacks",
            L"IF LINK R1 HEAD > 1 OR NODE S1 FLOW > 1 OR LINK R1 STATUS = ON OR QCONTROL Q1 SETTING > 0 "
            L"THEN NODE S1 SETTING = 0",
            {166, 166, 166, 166, 166},
            {L"'R1 HEAD'", L"'S1 FLOW'", L"'R1 STATUS'", L"'Q1 SETTING'", L"'S1 SETTING'"}}),
    [](const auto& c) { return std::string(c.param.label); });

TEST(FaultyRuleText, FatalMessagesRefuseTheRunAndWarningsDoNot) {
    // The missing node raises the fatal message 130, the unknown quantity the warning 165. Each
    // pass builds its own network, so no message carries over.
    for (const bool fatal : {true, false}) {
        RuleNetwork net;
        (void)net.AddRule(fatal ? L"IF NODE N9 DEPTH > 1 THEN LINK R1 SETTING = 0"
                                : L"IF NODE S1 LEVEL > 1 THEN LINK R1 SETTING = 0");
        FluvioInterface::ParametersatzBasis basis;
        basis.SimulationAnfang = std::chrono::sys_days{std::chrono::year{2024} / 6 / 1};
        basis.SimulationEnde = basis.SimulationAnfang + std::chrono::minutes(2);
        basis.SimulationZeitschritt = 10.0;
        FluvioInterface::ParametersatzFluvio options;
        options.RoutingModell = FluvioInterface::ERoutingModell::DynamischeWelle;
        const FluvioInterface::ParametersatzFluvioRecord fluvio(options);
        net.sim.Init(FluvioInterface::ParametersatzBasisRecord(basis), &fluvio);
        int steps = 0;
        // Subscribed before Start, which runs the simulation; a later handler would count no
        // steps.
        net.sim.TimeStepEvent() += [&](FluvioInterface::ITimeStepEventArgs&) { ++steps; };
        net.sim.Start();
        // Two minutes in steps of 10 s are enough to tell a run that takes place from one that is
        // refused before its first step.
        EXPECT_EQ(steps > 0, !fatal);
        // Message 122 must come last in the refused run and must not be last in the other. Reading
        // back() relies on both texts having raised at least one message.
        EXPECT_EQ(net.messages.back().number == 122, fatal);
    }
}

struct BrokenCase {
    const char* label;
    std::wstring text;
    // Part of the exception's text: the misplaced keyword, with its line in some cases, or the
    // phrase for a text that breaks off.
    std::wstring named;
};

class BrokenRuleTexts : public ::testing::TestWithParam<BrokenCase> {};

// Unlike the faulty texts above, which raise messages and leave AddRule to return normally, a text
// with broken structure makes it throw.
TEST_P(BrokenRuleTexts, AreRefusedAndLeaveARuleThatActsOnNothing) {
    const BrokenCase& c = GetParam();
    RuleNetwork net;
    try {
        (void)net.AddRule(c.text);
        FAIL() << "the text was accepted";
    } catch (const FluvioInterface::FluvioInvalidOperationException& e) {
        EXPECT_NE(e.Message().find(c.named), std::wstring::npos);
    }
    // AddRule threw and returned no reference, so the rule is fetched from the engine. The fixture
    // adds no rules itself, hence this also relies on the refused rule staying in the list.
    const Rule& rule = *net.sim.Engine().rules.back();
    // Clauses read before the fault must be gone too: in the SecondIf case the condition on S1 is
    // complete when the second IF is met, and still no premise may remain.
    EXPECT_TRUE(rule.premises.empty());
    EXPECT_TRUE(rule.thenActions.empty());
    EXPECT_TRUE(rule.elseActions.empty());
}

// SecondIf needs the space before its line break; without it "1" and "IF" would form one word and
// the keyword would go unnoticed. The two texts that are cut short have their keywords in order
// and are refused because a clause lacks its remaining words.
INSTANTIATE_TEST_SUITE_P(
    OutOfOrder, BrokenRuleTexts,
    ::testing::Values(
        BrokenCase{"ThenBeforeIf", L"THEN LINK R1 SETTING = 0", L"(Zeile 1): Das Schlüsselwort 'THEN'"},
        BrokenCase{"SecondIf", L"IF NODE S1 DEPTH > 1 \nIF NODE S2 DEPTH > 1 THEN LINK R1 SETTING = 0",
                   L"(Zeile 2): Das Schlüsselwort 'IF'"},
        BrokenCase{"OrAfterThen",
                   L"IF NODE S1 DEPTH > 1 THEN LINK R1 SETTING = 0 OR LINK R1 "
                   L"SETTING = 1",
                   L"'OR'"},
        BrokenCase{"ElseWithoutThen", L"IF NODE S1 DEPTH > 1 ELSE LINK R1 SETTING = 0", L"'ELSE'"},
        BrokenCase{"AndBeforeIf", L"AND NODE S1 DEPTH > 1", L"'AND'"},
        BrokenCase{"CutShortInTheValue", L"IF NODE S1 DEPTH >", L"endet mitten"},
        BrokenCase{"CutShortAfterTheKeyword", L"IF NODE S1 DEPTH > 1 THEN", L"endet mitten"}),
    [](const auto& c) { return std::string(c.param.label); });

// Texts put together from the language's own words, quotes, numbers and stray bytes: whatever they are, a
// text parses, raises messages or is refused as out of order, and never does anything else.
TEST(RuleText, AnyTextParsesOrIsRefused) {
    // A lone quotation mark is among the words, so quoted names may stay open to the end of a text
    // or swallow keywords.
    const std::vector<std::wstring> words{
        L"IF",         L"THEN",    L"ELSE",       L"AND",      L"OR",    L"NODE",    L"LINK",
        L"S1",         L"R1",      L"Q1",         L"\"",       L"=",     L"<>",      L">=",
        L"PID",        L"CURVE",   L"TIMESERIES", L"K1",       L"1e999", L"-.5e-3",  L"DEPTH",
        L"FLOW",       L"SETTING", L"CLOCKTIME",  L"99:99",    L"1.2.",  L"\n",      L"\t",
        L"SIMULATION", L"STATUS",  L"ON",         L"\x7f\x01", L"ÄÖÜ",   L"QCONTROL"};
    // The fixed seed makes a failure repeatable with the same standard library. The distributions
    // are not specified bit for bit, so another library may build other texts.
    std::mt19937 random(16);
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    // Zero is included, so empty texts are tried as well.
    std::uniform_int_distribution<int> length(0, 30);
    // One draw in four leaves out the space, which fuses neighbours into words such as "IFNODE" or
    // "S1>=".
    std::uniform_int_distribution<int> glue(0, 3);
    // One network serves all 3000 texts, so rules pile up in it, refused ones included, and each
    // text meets an engine that has already seen the earlier ones.
    RuleNetwork net;
    int refused = 0;
    int parsed = 0;
    for (int n = 0; n < 3000; ++n) {
        std::wstring text;
        for (int k = length(random); k > 0; --k)
            text += words[pick(random)] + (glue(random) == 0 ? L"" : L" ");
        try {
            (void)net.AddRule(text, 0.0, L"F" + std::to_wstring(n));
            // Counts texts that raised messages too; what matters here is that AddRule returned.
            ++parsed;
        } catch (const FluvioInterface::FluvioInvalidOperationException&) {
            // Just this exception type counts as a refusal. Another one leaves the loop and fails
            // the test.
            ++refused;
        }
    }
    // both outcomes occur, so the texts reach deep into the parser and its refusals alike
    EXPECT_GT(parsed, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
