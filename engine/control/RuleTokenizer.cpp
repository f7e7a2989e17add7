/*
 * Cuts a rule text into words and turns words into upper case or numbers. Each NextToken call
 * advances parsePos through the viewed text and records where the word began in tokenStart, from
 * which TokenLine counts line breaks on demand. UpperCase and ReadNumber keep no state and do not
 * depend on the locale.
 */
#include "control/RuleTokenizer.h"

#include "network/OutOfRangeNumber.h"

#include <algorithm>
#include <charconv>
#include <cwctype>
#include <string>

namespace Orvo::Fluvio::Simulation {

namespace {

// Line breaks do not end a word: "A\nB" is one word, while in "A \nB" the break belongs to the
// second word and is trimmed from its front.
bool IsSeparator(wchar_t c) {
    return c == L' ' || c == L'\t';
}

bool IsWhite(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

} // namespace

RuleTokenizer::RuleTokenizer(std::wstring_view ruleText) : text(ruleText) {}

std::wstring RuleTokenizer::NextToken() {
    const std::size_t n = text.size();
    for (;;) {
        while (parsePos < n && IsSeparator(text[parsePos]))
            ++parsePos;
        if (parsePos >= n) {
            atEnd = true;
            // Puts TokenLine on the last line of the text for messages about a clause that is cut
            // short.
            tokenStart = n;
            return {};
        }
        std::size_t start = parsePos;
        std::size_t end = start;
        while (end < n && !IsSeparator(text[end]))
            ++end;
        if (text[start] == L'"') {
            // the quoted word runs to the next quote, whatever separates its parts
            const std::size_t close = text.find(L'"', start + 1);
            const std::size_t stop = close == std::wstring_view::npos ? n : close;
            // Without a closing quote the word takes the rest of the text.
            parsePos = close == std::wstring_view::npos ? n : close + 1;
            tokenStart = start;
            // An empty pair of quotes also returns an empty string; only atEnd tells it from the
            // end of the text.
            atEnd = false;
            return std::wstring(text.substr(start + 1, stop - start - 1));
        }
        parsePos = end;
        while (start < end && IsWhite(text[start]))
            ++start;
        // A stretch of nothing but line breaks is no word; returning it as empty would look like
        // the end of the text.
        if (start == end)
            continue;
        tokenStart = start;
        atEnd = false;
        return std::wstring(text.substr(start, end - start));
    }
}

int32_t RuleTokenizer::TokenLine() const {
    const std::size_t stop = std::min(tokenStart, text.size());
    return 1 + static_cast<int32_t>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(stop), L'\n'));
}

std::wstring UpperCase(std::wstring_view word) {
    std::wstring upper(word);
    for (wchar_t& c : upper) {
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
        else if (c == L'ä')
            c = L'Ä';
        else if (c == L'ö')
            c = L'Ö';
        else if (c == L'ü')
            c = L'Ü';
    }
    return upper;
}

double ReadNumber(std::wstring_view word) {
    std::size_t i = 0;
    while (i < word.size() && word[i] == L' ')
        ++i;
    std::string digits;
    // The sign is kept apart because from_chars accepts no leading plus.
    bool negative = false;
    if (i < word.size() && (word[i] == L'+' || word[i] == L'-')) {
        negative = word[i] == L'-';
        ++i;
    }
    bool mantissa = false;
    while (i < word.size() && IsDigit(word[i])) {
        digits.push_back(static_cast<char>(word[i++]));
        mantissa = true;
    }
    if (i < word.size() && word[i] == L'.') {
        digits.push_back('.');
        ++i;
        while (i < word.size() && IsDigit(word[i])) {
            digits.push_back(static_cast<char>(word[i++]));
            mantissa = true;
        }
    }
    if (!mantissa)
        return 0.0;
    if (i < word.size() && (word[i] == L'e' || word[i] == L'E')) {
        std::size_t j = i + 1;
        // The exponent is collected separately and added only if it has digits, so "5em" and "5e+"
        // both read as 5.
        std::string exponent = "e";
        if (j < word.size() && (word[j] == L'+' || word[j] == L'-'))
            exponent.push_back(static_cast<char>(word[j++]));
        const std::size_t first = j;
        while (j < word.size() && IsDigit(word[j]))
            exponent.push_back(static_cast<char>(word[j++]));
        if (j > first)
            digits += exponent;
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)ptr;
    // from_chars leaves value unchanged when the result is out of range, so without this branch
    // 1e400 would read as 0.
    if (ec == std::errc::result_out_of_range)
        value = OutOfRangeNumber(digits);
    else if (ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

} // namespace Orvo::Fluvio::Simulation
