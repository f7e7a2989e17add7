#pragma once
// Exceptions that leave the engine into the host's call.

#include <stdexcept>
#include <string>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Encodes a wide string as UTF-8 (code points above U+FFFF arrive as one wchar_t on this platform).
inline std::string ToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        auto c = static_cast<char32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

/// Fault of the host's data that the engine throws (duplicate names).
class FluvioSimulationException : public std::runtime_error {
public:
    explicit FluvioSimulationException(std::wstring message)
        : std::runtime_error(ToUtf8(message)), message_(std::move(message)) {}
    /// The message as the engine wrote it.
    const std::wstring& Message() const noexcept { return message_; }

private:
    std::wstring message_;
};

/// A requested feature that the engine does not provide.
class FluvioNotImplementedException : public std::logic_error {
public:
    explicit FluvioNotImplementedException(std::wstring message)
        : std::logic_error(ToUtf8(message)), message_(std::move(message)) {}
    const std::wstring& Message() const noexcept { return message_; }

private:
    std::wstring message_;
};

/// An operation that is not allowed in the current state or with the given data.
class FluvioInvalidOperationException : public std::logic_error {
public:
    explicit FluvioInvalidOperationException(std::wstring message)
        : std::logic_error(ToUtf8(message)), message_(std::move(message)) {}
    const std::wstring& Message() const noexcept { return message_; }

private:
    std::wstring message_;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
