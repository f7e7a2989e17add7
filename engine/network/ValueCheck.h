#pragma once
// Checks of the numbers a host hands over, where they enter the engine.

#include "network/MessageId.h"

#include <optional>
#include <string>

namespace Orvo::Fluvio::Simulation {

class ElementContext;

/// Reports every value of one record or parameter set that cannot be simulated as a fatal message naming the
/// element and the field, so that a corrupt network never starts a run.
class ValueCheck {
public:
    /// Checks values of the element that elementName describes ("Rohr R1", "Parametersatz").
    ValueCheck(ElementContext& owner, std::wstring elementName);

    /// False, after a message, when value is not a finite number.
    bool Finite(const wchar_t* field, double value);
    /// False, after a message, when value is not a finite number above 0.
    bool Positive(const wchar_t* field, double value);
    /// False, after a message, when value is not a finite number of 0 or above.
    bool NonNegative(const wchar_t* field, double value);
    /// Finite for a value that is present; an absent one passes.
    bool Finite(const wchar_t* field, const std::optional<double>& value);
    /// NonNegative for a value that is present; an absent one passes.
    bool NonNegative(const wchar_t* field, const std::optional<double>& value);
    /// False, after a message, when value exceeds limit (or is not a number).
    bool AtMost(const wchar_t* field, double value, double limit);
    /// Reports an enumeration number that has no meaning.
    void Unknown(const wchar_t* field, long long value);
    /// Reports a value that the chosen kind needs but the host left out.
    void Missing(const wchar_t* field);
    /// Whether every check so far passed.
    bool Passed() const { return passed; }

    /// A field with its value, as the messages show it ("Laenge (-50)").
    static std::wstring Shown(const wchar_t* field, double value);
    /// A number as the messages show it, to six significant digits.
    static std::wstring Number(double value);

private:
    void Report(MessageId id, const std::wstring& shown);

    ElementContext& context;
    std::wstring element;
    bool passed = true;
};

} // namespace Orvo::Fluvio::Simulation
