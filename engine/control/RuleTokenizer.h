#pragma once
// Splits a rule text into words separated by spaces and tabs; a word in double quotes may hold spaces.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvo::Fluvio::Simulation {

class RuleTokenizer {
public:
    /// A tokenizer at the start of text, which must outlive it.
    explicit RuleTokenizer(std::wstring_view text);

    /// The next word, unchanged in case; empty at the end of the text. A word that does not start with a
    /// double quote loses the white space (line breaks included) at its front; a quoted word is the text up
    /// to the next double quote, spaces and tabs included, without the quotes.
    std::wstring NextToken();
    /// Whether the last NextToken found the end of the text instead of a word.
    bool AtEnd() const { return atEnd; }
    /// Line (1-based) on which the last word started.
    int32_t TokenLine() const;
    /// Position in the text after the last word.
    std::size_t Position() const { return parsePos; }

private:
    std::wstring_view text;
    std::size_t parsePos = 0;
    std::size_t tokenStart = 0;
    bool atEnd = false;
};

/// The word in upper case (ASCII letters and the German umlauts; other characters unchanged).
std::wstring UpperCase(std::wstring_view word);

/// The number at the start of a word: leading spaces, an optional sign, digits with an optional decimal
/// point and an optional exponent; text after it is ignored, and a word that does not start with a number
/// reads as 0. A number beyond the range of a double reads as infinite, one below it as 0.
double ReadNumber(std::wstring_view word);

} // namespace Orvo::Fluvio::Simulation
