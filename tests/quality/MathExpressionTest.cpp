#include "quality/MathExpression.h"
#include "quality/MathExpressionVariableFunction.h"
#include <Fluvio/FluvioSimulation.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <string>

namespace {

using Orvo::Fluvio::Simulation::MathExpression;
using Orvo::Fluvio::Simulation::MathExpressionVariableFunction;

// Knows X = 3 and Y = 0.5 (index 1 and 2); every other name is no variable.
class TwoVariables : public MathExpressionVariableFunction {
public:
    int32_t GetVariableIndex(const std::wstring& name) override {
        asked.push_back(name);
        if (name == L"X")
            return 1;
        if (name == L"Y")
            return 2;
        return 0;
    }
    double GetVariableValue(int32_t index) override { return index == 1 ? x : 0.5; }
    double x = 3.0;
    std::vector<std::wstring> asked;
};

double Value(const std::wstring& text, MathExpressionVariableFunction* resolver = nullptr) {
    MathExpression e;
    e.Create(text, resolver);
    return e.Evaluate();
}

struct Case {
    const wchar_t* text;
    double value;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << std::string(c.text, c.text + std::wcslen(c.text));
}

const double PI = 3.141592653589793;

// Values worked out by hand from the grammar: "^" binds tightest with a literal exponent, a sign counts only
// at the start or after "(", unknown characters end the text, and a text that does not parse is worth 0.
const Case kCases[] = {
    {L"2+3*4", 14.0},
    {L"(2+3)*4", 20.0},
    {L"3-2", 1.0},
    {L"10/4-1", 1.5},
    {L"2-3-4", -5.0}, // sums chain to the left
    {L"2^3^2", 64.0},
    {L"2^(-1)", 0.5},
    {L"2*3^2", 18.0},
    {L"-2^2", 4.0},    // the minus belongs to the literal
    {L"-(2)^2", -4.0}, // a leading sign applies to the product chain after it
    {L"-(2)*3+1", -5.0},
    {L"+(4)", 4.0},
    {L"2*(-3)", -6.0},
    {L"2*-3", 0.0}, // a sign after an operator is a syntax error
    {L"2+-3", 0.0},
    {L"sqrt(16)", 4.0},
    {L"SQRT(16)", 4.0},
    {L"Sqrt (16)", 4.0},
    {L"abs(-2.5)+sgn(-7)+sgn(0)", 1.5},
    {L"exp(0)+log(1)+log10(1000)", 4.0},
    {L"cos(0)+sin(0)+tan(0)", 1.0},
    {L"step(0)+step(0.1)", 1.0},
    {L"acot(0)", PI / 2.0},
    {L"2*PI(0)", 2.0 * PI},
    {L"PI(0)*2", 2.0 * PI},
    {L"1e3", 1000.0},
    {L"1.5E-1", 0.15},
    {L"2.5e+1", 25.0},
    {L"1e", 0.0},                                        // malformed number: 0, no syntax error
    {L"1e400", std::numeric_limits<double>::infinity()}, // well formed, beyond the doubles
    {L"-1e400", -std::numeric_limits<double>::infinity()},
    {L"1e-400", 0.0},
    {L"1e+", 0.0},
    {L"1e+2+3", 103.0},
    {L"3 $ 4", 3.0},    // an unknown character ends the outermost sum
    {L"1\t+2", 1.0},    // a tab is such a character
    {L".5", 0.0},       // so is a leading point
    {L"FOO(2)+1", 3.0}, // an unknown name before "(" stands for its argument
    {L"", 0.0},
    {L"(1+2", 0.0},
    {L"1+2)", 0.0},
    {L"PI()", 0.0},
    {L"2^x", 0.0},
    {L"POW(2)", 0.0},
    {L"2^2^", 0.0},
    {L"x", 0.0}, // a name without a resolver is a syntax error
    {L"*3", 0.0},
};

class MathExpressionValue : public testing::TestWithParam<Case> {};

TEST_P(MathExpressionValue, MatchesTheHandWorkedValue) {
    const double expected = GetParam().value;
    if (std::isinf(expected))
        EXPECT_EQ(Value(GetParam().text), expected);
    else
        EXPECT_NEAR(Value(GetParam().text), expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, MathExpressionValue, testing::ValuesIn(kCases));

TEST(MathExpression, ArgumentsAreNotCheckedSoIeeeValuesReachTheCaller) {
    EXPECT_EQ(Value(L"1/0"), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(Value(L"SQRT(-1)")));
}

TEST(MathExpression, VariablesArriveInUpperCaseAndAreReadAtEveryEvaluation) {
    TwoVariables vars;
    MathExpression e;
    e.Create(L"x*2+y^2", &vars);
    EXPECT_DOUBLE_EQ(e.Evaluate(), 6.25);
    vars.x = -1.0;
    EXPECT_DOUBLE_EQ(e.Evaluate(), -1.75);
    EXPECT_EQ(vars.asked, (std::vector<std::wstring>{L"X", L"Y"}));
    // a name the resolver does not know refuses the whole text
    EXPECT_EQ(Value(L"x+z", &vars), 0.0);
    // a function name is never asked of the resolver
    vars.asked.clear();
    EXPECT_DOUBLE_EQ(Value(L"cos(x-x)", &vars), 1.0);
    EXPECT_EQ(vars.asked, (std::vector<std::wstring>{L"X", L"X"}));
}

TEST(MathExpression, DeepOrLongTextsParseWithoutExhaustingTheStack) {
    // A chain of a hundred thousand sums is as deep as it is long; it still evaluates.
    std::wstring sum = L"1";
    for (int i = 0; i < 100000; ++i)
        sum += L"+1";
    EXPECT_DOUBLE_EQ(Value(sum), 100001.0);
    // Nesting beyond the limit is refused rather than recursed into.
    const std::wstring deep = std::wstring(100000, L'(') + L"1" + std::wstring(100000, L')');
    EXPECT_EQ(Value(deep), 0.0);
    const std::wstring fine = std::wstring(50, L'(') + L"2" + std::wstring(50, L')');
    EXPECT_EQ(Value(fine), 2.0);
}

TEST(MathExpression, RandomTextsOfTheLanguagesCharactersNeverCrash) {
    const std::wstring alphabet = L"0123456789.eE+-*/^() \tPIsqrtcoxy$";
    std::mt19937 random(19);
    TwoVariables vars;
    for (int n = 0; n < 20000; ++n) {
        std::wstring text;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i)
            text.push_back(alphabet[random() % alphabet.size()]);
        MathExpression e;
        e.Create(text, &vars);
        (void)e.Evaluate();
    }
}

TEST(MatheFunktion, EvaluatesATextWithoutVariables) {
    Orvo::Fluvio::Simulation::FluvioSimulation sim;
    EXPECT_DOUBLE_EQ(sim.MatheFunktion(L"42"), 42.0);
    EXPECT_DOUBLE_EQ(sim.MatheFunktion(L"(2+3)*4"), 20.0);
    EXPECT_EQ(sim.MatheFunktion(L"hrt*2"), 0.0);
}

} // namespace
