#pragma once
// Typed access to the fields of one JSON object of a network file, with messages that name the element and
// the field.

#include "EnumNames.h"

#include <FluvioInterface/Types.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Orvo::Fluvio::Host {

/// Reads the fields of one object; every fault throws NetworkFileError with "<context>: <field> ...".
/// Fields that are null count as absent. Finish() rejects the fields that were never asked for.
class RecordReader {
public:
    /// Largest magnitude of a number in a network file.
    static constexpr double MaxMagnitude = 1.0e9;
    /// Most rows of one table or series.
    static constexpr std::size_t MaxRows = 100000;
    /// Most characters of a name.
    static constexpr std::size_t MaxNameLength = 256;

    /// A reader of value, which must be an object; context names it in messages ("Rohr #3").
    RecordReader(const nlohmann::json& value, std::string context);

    /// Replaces the context, once the element's name is known ("Rohr R12").
    void Rename(std::string context) { context_ = std::move(context); }
    const std::string& Context() const { return context_; }

    /// Whether the field is present and not null.
    bool Has(const char* key) const;
    /// The field's JSON value (null when absent), marked as used.
    const nlohmann::json& Raw(const char* key);

    double Number(const char* key);
    double NumberOr(const char* key, double fallback);
    std::optional<double> OptionalNumber(const char* key);
    int32_t Integer(const char* key);
    std::optional<int32_t> OptionalInteger(const char* key);
    bool Flag(const char* key, bool fallback);
    std::wstring Text(const char* key);
    std::wstring TextOr(const char* key, const std::wstring& fallback);
    /// A name: non-empty, at most MaxNameLength characters, no control characters.
    std::wstring Name(const char* key);
    /// An enumeration given by its contract name or by any 32-bit number.
    int32_t Enumeration(const char* key, std::span<const EnumName> names, int32_t fallback);
    /// A required, non-empty list of numbers (at most MaxRows).
    std::vector<double> Numbers(const char* key);
    std::optional<FluvioInterface::Table> OptionalTable(const char* key);
    /// Rows (seconds, value); with ordered the times must not decrease.
    std::optional<FluvioInterface::TimeSeries> OptionalTimeSeries(const char* key, bool ordered);
    FluvioInterface::CalendarTime Time(const char* key);
    FluvioInterface::Duration Seconds(const char* key, FluvioInterface::Duration fallback);

    /// Throws for the first field that no getter asked for.
    void Finish() const;
    /// Throws "<context>: <key> <what>".
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const;

    /// Text of a file safe to print in a message: control characters replaced, at most 64 characters.
    static std::string Printable(const std::string& text);
    /// A checked number: finite and at most MaxMagnitude in magnitude.
    static bool InRange(double value);

private:
    double CheckedNumber(const std::string& key, const nlohmann::json& value) const;

    const nlohmann::json& object_;
    std::string context_;
    std::set<std::string> used_;
};

} // namespace Orvo::Fluvio::Host
