// libFuzzer target of the expression parser. Every byte is one character of the text (Latin-1), so that
// letters with accents, tabs and control characters all reach the lexer. The oracle: a text that does not
// parse is worth exactly 0, and evaluating the same expression twice gives the same bits.

#include "quality/MathExpression.h"
#include "quality/MathExpressionVariableFunction.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Orvo::Fluvio::Simulation::MathExpression;
using Orvo::Fluvio::Simulation::MathExpressionVariableFunction;

// Knows the names a treatment knows, with fixed values, and accepts every other name as worth 0.
class FixedVariables : public MathExpressionVariableFunction {
public:
    int32_t GetVariableIndex(const std::wstring& name) override {
        if (name == L"HRT")
            return 1;
        if (name == L"FLOW")
            return 2;
        return -1;
    }
    double GetVariableValue(int32_t index) override {
        if (index == 1)
            return 2.5;
        return index == 2 ? 0.75 : 0.0;
    }
};

void Fail(const char* what) {
    std::fprintf(stderr, "oracle: %s\n", what);
    std::abort();
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void Check(const std::wstring& text, MathExpressionVariableFunction* resolver) {
    MathExpression expression;
    expression.Create(text, resolver);
    const double first = expression.Evaluate();
    if (!expression.Parsed() && !SameBits(first, 0.0))
        Fail("a text that does not parse is not worth 0");
    if (!SameBits(first, expression.Evaluate()))
        Fail("a second evaluation differs from the first");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::wstring text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i)
        text.push_back(static_cast<wchar_t>(data[i]));
    Check(text, nullptr);
    FixedVariables variables;
    Check(text, &variables);
    return 0;
}
