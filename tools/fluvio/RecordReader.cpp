/*
 * Turns the fields of one JSON object into checked C++ values and rejects whatever does not fit.
 * The getters fetch their field through Raw, which records the key in used_, then test its type
 * and range and report a fault through Fail, which throws with the context in front. Finish
 * compares the object's keys with used_, so it must run after the last getter. The reader holds a
 * reference to the JSON value, not a copy, so that value must outlive the reader.
 */
#include "RecordReader.h"

#include "CalendarText.h"
#include "NetworkFileError.h"
#include "Utf8.h"

#include <cmath>
#include <limits>

namespace Orvo::Fluvio::Host {

namespace {

// Raw returns a reference, so an absent field needs a null value that outlives the call. The
// getters can then handle absent and null with one test.
const nlohmann::json kNull = nullptr;
constexpr std::size_t kMaxPrintable = 64;

std::string Quoted(std::string_view name) {
    return "'" + std::string(name) + "'";
}

std::string NameList(std::span<const EnumName> names) {
    std::string list;
    for (const auto& entry : names)
        list += (list.empty() ? "" : ", ") + std::string(entry.name);
    return list;
}

} // namespace

RecordReader::RecordReader(const nlohmann::json& value, std::string context)
    : object_(value), context_(std::move(context)) {
    if (!object_.is_object())
        throw NetworkFileError(context_ + " must be an object");
}

// Leaves used_ alone: a field that is only tested here still counts as unknown in Finish until a
// getter reads it.
bool RecordReader::Has(const char* key) const {
    const auto it = object_.find(key);
    return it != object_.end() && !it->is_null();
}

const nlohmann::json& RecordReader::Raw(const char* key) {
    // A key is recorded even when the object lacks it; this does no harm, because Finish walks the
    // object's own keys.
    used_.insert(key);
    const auto it = object_.find(key);
    return it == object_.end() ? kNull : *it;
}

void RecordReader::Fail(const std::string& key, const std::string& what) const {
    throw NetworkFileError(context_ + ": " + key + " " + what);
}

bool RecordReader::InRange(double value) {
    return std::isfinite(value) && std::fabs(value) <= MaxMagnitude;
}

double RecordReader::CheckedNumber(const std::string& key, const nlohmann::json& value) const {
    if (!value.is_number())
        Fail(key, "must be a number");
    const double number = value.get<double>();
    // JSON integers pass as well and are compared as double; 1e9 and -1e9 themselves are accepted.
    // The limit is spelled out in the message, so it must change together with MaxMagnitude.
    if (!InRange(number))
        Fail(key, "must be a finite number of at most 1e9 in magnitude");
    return number;
}

double RecordReader::Number(const char* key) {
    const auto& value = Raw(key);
    if (value.is_null())
        Fail(key, "is missing");
    return CheckedNumber(key, value);
}

double RecordReader::NumberOr(const char* key, double fallback) {
    const auto value = OptionalNumber(key);
    return value ? *value : fallback;
}

std::optional<double> RecordReader::OptionalNumber(const char* key) {
    const auto& value = Raw(key);
    if (value.is_null())
        return std::nullopt;
    return CheckedNumber(key, value);
}

int32_t RecordReader::Integer(const char* key) {
    const auto value = OptionalInteger(key);
    if (!value)
        Fail(key, "is missing");
    return *value;
}

std::optional<int32_t> RecordReader::OptionalInteger(const char* key) {
    const auto& value = Raw(key);
    if (value.is_null())
        return std::nullopt;
    // A number written with a fraction or exponent is a float to the JSON library, so 3.0 is
    // rejected although its value is whole.
    if (!value.is_number_integer())
        Fail(key, "must be an integer");
    // Unsigned values are compared as uint64_t, because reading them as int64_t could wrap:
    // 18446744073709551615 would become -1 and pass. With this branch 3000000000 fails against
    // 2147483647, and negative numbers take the signed branch.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            Fail(key, "must be a 32-bit integer");
    } else {
        const auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            Fail(key, "must be a 32-bit integer");
    }
    return value.get<int32_t>();
}

bool RecordReader::Flag(const char* key, bool fallback) {
    const auto& value = Raw(key);
    if (value.is_null())
        return fallback;
    if (!value.is_boolean())
        Fail(key, "must be true or false");
    return value.get<bool>();
}

std::wstring RecordReader::Text(const char* key) {
    const auto& value = Raw(key);
    if (value.is_null())
        Fail(key, "is missing");
    if (!value.is_string())
        Fail(key, "must be a text");
    return Utf8::Decode(value.get<std::string>());
}

std::wstring RecordReader::TextOr(const char* key, const std::wstring& fallback) {
    if (!Has(key)) {
        // Called for its side effect: a field given as null must be marked as used, or Finish
        // would report it as unknown. An empty text is present, so it is returned as it is and
        // does not give the fallback.
        Raw(key);
        return fallback;
    }
    return Text(key);
}

std::wstring RecordReader::Name(const char* key) {
    const std::wstring name = Text(key);
    if (name.empty())
        Fail(key, "must not be empty");
    // size() counts wchar_t units, so where wchar_t has 16 bits a character stored as a surrogate
    // pair counts twice.
    if (name.size() > MaxNameLength)
        Fail(key, "must not be longer than 256 characters");
    for (const wchar_t c : name)
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            Fail(key, "must not contain control characters");
    return name;
}

int32_t RecordReader::Enumeration(const char* key, std::span<const EnumName> names, int32_t fallback) {
    const auto& value = Raw(key);
    if (value.is_null())
        return fallback;
    if (value.is_string()) {
        const auto text = value.get<std::string>();
        // A text must match one of the names, while a number further down is checked for the
        // 32-bit range only and may lie outside the list.
        const auto number = EnumNames::Find(names, text);
        if (!number)
            Fail(key, "has the unknown value " + Quoted(Printable(text)) + " (known: " + NameList(names) +
                          ", or a number)");
        return *number;
    }
    if (!value.is_number_integer())
        Fail(key, "must be a name (" + NameList(names) + ") or an integer");
    // The value is known to be a non-null integer here, so the optional is filled whenever the
    // call returns; the range check may still throw.
    return *OptionalInteger(key);
}

std::vector<double> RecordReader::Numbers(const char* key) {
    const auto& value = Raw(key);
    if (value.is_null())
        Fail(key, "is missing");
    if (!value.is_array() || value.empty())
        Fail(key, "must be a non-empty list of numbers");
    // The size is checked before reserve, so an oversized list is refused before memory is set
    // aside for it.
    if (value.size() > MaxRows)
        Fail(key, "has more than 100000 values");
    std::vector<double> numbers;
    numbers.reserve(value.size());
    // Positions in messages count from 1, so a fault in value[0] is reported as "value 1" after
    // the key.
    for (std::size_t i = 0; i < value.size(); ++i)
        numbers.push_back(CheckedNumber(std::string(key) + " value " + std::to_string(i + 1), value[i]));
    return numbers;
}

std::optional<FluvioInterface::Table> RecordReader::OptionalTable(const char* key) {
    const auto& value = Raw(key);
    if (value.is_null())
        return std::nullopt;
    // Unlike a time series, a table may be empty: [] gives a table without rows, which differs
    // from the nullopt of an absent field.
    if (!value.is_array())
        Fail(key, "must be a list of [x, y] rows");
    if (value.size() > MaxRows)
        Fail(key, "has more than 100000 rows");
    FluvioInterface::Table table;
    table.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto& row = value[i];
        const std::string rowKey = std::string(key) + " row " + std::to_string(i + 1);
        if (!row.is_array() || row.size() != 2)
            Fail(rowKey, "must be [x, y]");
        table.push_back({CheckedNumber(rowKey, row[0]), CheckedNumber(rowKey, row[1])});
    }
    return table;
}

std::optional<FluvioInterface::TimeSeries> RecordReader::OptionalTimeSeries(const char* key, bool ordered) {
    const auto& value = Raw(key);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_array() || value.empty())
        Fail(key, "must be a non-empty list of [seconds, value] rows");
    if (value.size() > MaxRows)
        Fail(key, "has more than 100000 rows");
    FluvioInterface::TimeSeries series;
    series.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto& row = value[i];
        const std::string rowKey = std::string(key) + " row " + std::to_string(i + 1);
        if (!row.is_array() || row.size() != 2)
            Fail(rowKey, "must be [seconds, value]");
        const double seconds = CheckedNumber(rowKey, row[0]);
        // Equal times are allowed, so a series can jump: times 0, 60, 60 pass, and a following 30
        // fails as row 4. The first row has no predecessor and is not compared.
        if (ordered && !series.empty() && seconds < series.back().Key.count())
            Fail(rowKey, "goes back in time");
        series.push_back({FluvioInterface::Duration{seconds}, CheckedNumber(rowKey, row[1])});
    }
    return series;
}

FluvioInterface::CalendarTime RecordReader::Time(const char* key) {
    const auto& value = Raw(key);
    if (value.is_null())
        Fail(key, "is missing");
    if (!value.is_string())
        Fail(key, "must be a date-time text such as \"2024-06-01T00:00:00\"");
    const auto time = CalendarText::Parse(value.get<std::string>());
    if (!time)
        Fail(key, "must be a date-time text such as \"2024-06-01T00:00:00\" (years 1900 to 9999)");
    return *time;
}

FluvioInterface::Duration RecordReader::Seconds(const char* key, FluvioInterface::Duration fallback) {
    const auto value = OptionalNumber(key);
    return value ? FluvioInterface::Duration{*value} : fallback;
}

void RecordReader::Finish() const {
    // Fields with a null value are checked too, so a misspelt key is found even when it carries no
    // value.
    for (const auto& [key, value] : object_.items())
        if (used_.count(key) == 0)
            throw NetworkFileError(context_ + ": unknown field " + Quoted(Printable(key)));
}

std::string RecordReader::Printable(const std::string& text) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the cut
        // falls before the first byte of a character and does not split one. A text of 65 letters
        // gives 64 letters and "...".
        if ((c & 0xC0) != 0x80 && ++characters > kMaxPrintable) {
            out += "...";
            break;
        }
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    return out;
}

} // namespace Orvo::Fluvio::Host
