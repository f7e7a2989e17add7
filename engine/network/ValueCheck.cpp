/*
 * Tests single values and turns each refusal into a fatal message through one private reporting
 * step, which also clears the pass flag. Nothing here sets that flag again, so one failure marks
 * the whole record however many later checks succeed. A caller can therefore run all its checks
 * and ask for the verdict at the end.
 */
#include "network/ValueCheck.h"

#include "network/ElementContext.h"

#include <cmath>
#include <sstream>
#include <utility>

namespace Orvo::Fluvio::Simulation {

ValueCheck::ValueCheck(ElementContext& owner, std::wstring elementName)
    : context(owner), element(std::move(elementName)) {}

bool ValueCheck::Finite(const wchar_t* field, double value) {
    if (std::isfinite(value))
        return true;
    Report(MessageId::ValueNotFinite, Shown(field, value));
    return false;
}

bool ValueCheck::Positive(const wchar_t* field, double value) {
    // Finite has already reported NaN or infinity, so returning here keeps a bad value to one
    // message.
    if (!Finite(field, value))
        return false;
    if (value > 0.0)
        return true;
    Report(MessageId::ValueNotPositive, Shown(field, value));
    return false;
}

bool ValueCheck::NonNegative(const wchar_t* field, double value) {
    if (!Finite(field, value))
        return false;
    if (value >= 0.0)
        return true;
    Report(MessageId::ValueNegative, Shown(field, value));
    return false;
}

bool ValueCheck::Finite(const wchar_t* field, const std::optional<double>& value) {
    // Dereferencing selects the overload for a plain double, so this doesn't call itself.
    return !value || Finite(field, *value);
}

bool ValueCheck::NonNegative(const wchar_t* field, const std::optional<double>& value) {
    return !value || NonNegative(field, *value);
}

bool ValueCheck::AtMost(const wchar_t* field, double value, double limit) {
    // NaN compares false with any limit and so ends in the report.
    if (value <= limit)
        return true;
    Report(MessageId::ValueTooLarge, Shown(field, value));
    return false;
}

void ValueCheck::Unknown(const wchar_t* field, long long value) {
    Report(MessageId::ValueUnknown, std::wstring(field) + L" (" + std::to_wstring(value) + L")");
}

void ValueCheck::Missing(const wchar_t* field) {
    Report(MessageId::GeometryMissing, field);
}

std::wstring ValueCheck::Shown(const wchar_t* field, double value) {
    return std::wstring(field) + L" (" + Number(value) + L")";
}

std::wstring ValueCheck::Number(double value) {
    std::wostringstream text;
    text << value;
    return text.str();
}

void ValueCheck::Report(MessageId id, const std::wstring& shown) {
    passed = false;
    (void)context.RaiseError(ErrorLevel::Fatal, id, element, shown);
}

} // namespace Orvo::Fluvio::Simulation
