#pragma once
// The functions of the expression language: names (upper case) and codes, in table order.

#include "quality/ExpressionNode.h"

#include <array>
#include <string_view>

namespace Orvo::Fluvio::Simulation::MathFunctionTable {

struct MathFuncItem {
    std::wstring_view name;
    int32_t code;
};

inline constexpr std::array<MathFuncItem, 22> MathFunc{{
    {L"COS", 13},  {L"SIN", 14},
    {L"TAN", 15},  {L"COT", 16},
    {L"ABS", 17},  {L"SGN", 18},
    {L"SQRT", 19}, {L"LOG", 20},
    {L"EXP", 21},  {L"ASIN", 22},
    {L"ACOS", 23}, {L"ATAN", 24},
    {L"ACOT", 25}, {L"SINH", 26},
    {L"COSH", 27}, {L"TANH", 28},
    {L"COTH", 29}, {L"LOG10", 30},
    {L"STEP", 31}, {L"PI", 32},
    {L"POW", 33},  {L"", ExpressionNode::FunctionsEnd},
}};

/// Code of the function named by an upper-case token; End when it names none.
constexpr int32_t Find(std::wstring_view token) {
    for (const MathFuncItem& item : MathFunc) {
        if (item.code != ExpressionNode::FunctionsEnd && item.name == token)
            return item.code;
    }
    return ExpressionNode::End;
}

/// Value of function code (13 to 31) at x.
double Apply(int32_t code, double x);

} // namespace Orvo::Fluvio::Simulation::MathFunctionTable
