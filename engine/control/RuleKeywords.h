#pragma once
// The words of the rule language: the kinds of element a clause names, the quantities it reads or sets and
// its comparison operators, each a constant table of (value, keyword) searched from its first entry.

#include <array>
#include <cstdint>
#include <string_view>

namespace Orvo::Fluvio::Simulation {

/// Kind of element a clause names; 0 for a word the parser did not recognise.
enum class RuleObject : int32_t {
    Unknown = 0,
    Node = 1,
    Link = 2,
    Pump = 3,
    Orifice = 4,
    Weir = 5,
    Outlet = 6,
    Simulation = 7,
    QControl = 8,
    HControl = 9,
    Slide = 10,
};

/// Quantity a clause reads or sets; 0 for a word the parser did not recognise.
enum class RuleAttrib : int32_t {
    Unknown = 0,
    Depth = 1,
    Head = 2,
    Inflow = 3,
    Flow = 4,
    Status = 5,
    Setting = 6,
    Time = 7,
    Date = 8,
    ClockTime = 9,
    Day = 10,
    Month = 11,
};

/// Comparison operator of a clause; 0 for a text the parser did not recognise.
enum class RuleOperand : int32_t {
    Unknown = 0,
    Equal = 1,
    NotEqual = 2,
    Less = 3,
    LessEqual = 4,
    Greater = 5,
    GreaterEqual = 6,
};

/// One entry of a keyword table.
template <class E> struct RuleKeyword {
    E value;
    std::wstring_view keyword;
};

inline constexpr std::array<RuleKeyword<RuleObject>, 10> objectParser{{
    {RuleObject::Node, L"NODE"},
    {RuleObject::Link, L"LINK"},
    {RuleObject::Pump, L"PUMP"},
    {RuleObject::Orifice, L"ORIFICE"},
    {RuleObject::Weir, L"WEIR"},
    {RuleObject::Outlet, L"OUTLET"},
    {RuleObject::QControl, L"QCONTROL"},
    {RuleObject::HControl, L"HCONTROL"},
    {RuleObject::Simulation, L"SIMULATION"},
    {RuleObject::Slide, L"SLIDE"},
}};

inline constexpr std::array<RuleKeyword<RuleAttrib>, 11> attributParser{{
    {RuleAttrib::Depth, L"DEPTH"},
    {RuleAttrib::Head, L"HEAD"},
    {RuleAttrib::Inflow, L"INFLOW"},
    {RuleAttrib::Flow, L"FLOW"},
    {RuleAttrib::Status, L"STATUS"},
    {RuleAttrib::Setting, L"SETTING"},
    {RuleAttrib::Time, L"TIME"},
    {RuleAttrib::Date, L"DATE"},
    {RuleAttrib::ClockTime, L"CLOCKTIME"},
    {RuleAttrib::Day, L"DAY"},
    {RuleAttrib::Month, L"MONTH"},
}};

inline constexpr std::array<RuleKeyword<RuleOperand>, 6> operandParser{{
    {RuleOperand::Equal, L"="},
    {RuleOperand::NotEqual, L"<>"},
    {RuleOperand::Less, L"<"},
    {RuleOperand::LessEqual, L"<="},
    {RuleOperand::Greater, L">"},
    {RuleOperand::GreaterEqual, L">="},
}};

/// The value of the first entry whose keyword equals word exactly; the enumeration's 0 if there is none.
template <class E, std::size_t N>
constexpr E FindKeyword(const std::array<RuleKeyword<E>, N>& table, std::wstring_view word) {
    for (const RuleKeyword<E>& entry : table) {
        if (entry.keyword == word)
            return entry.value;
    }
    return E{};
}

} // namespace Orvo::Fluvio::Simulation
