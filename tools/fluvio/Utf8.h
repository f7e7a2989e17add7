#pragma once
// Conversion between the UTF-8 text of files and terminals and the wide names of the contract.

#include <string>

namespace Orvo::Fluvio::Host {

/// UTF-8 encoding and decoding of wide strings (one code point per wchar_t on this platform).
class Utf8 {
public:
    /// Decodes UTF-8 text; malformed sequences become U+FFFD.
    static std::wstring Decode(const std::string& text);
    /// Encodes a wide string as UTF-8.
    static std::string Encode(const std::wstring& text);
};

} // namespace Orvo::Fluvio::Host
