/*
 * Converts between UTF-8 and wide strings. Decode walks the bytes once, using the lead byte to
 * find the sequence length, and replaces what is malformed instead of failing. Encode hands over
 * to the engine interface's own converter.
 */
#include "Utf8.h"

#include <FluvioInterface/Exceptions.h>

#include <cstdint>

namespace Orvo::Fluvio::Host {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Number of continuation bytes announced by a lead byte, or -1 for a byte that cannot lead.
int ContinuationCount(unsigned char lead) {
    if (lead < 0x80)
        return 0;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only values beyond
    // U+10FFFF, so both ranges fall through to -1.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 1;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 2;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 3;
    return -1;
}

} // namespace

std::wstring Utf8::Decode(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int count = ContinuationCount(lead);
        // The second test catches a sequence cut off by the end of the text, so the loop below
        // cannot read past it.
        if (count < 0 || i + static_cast<std::size_t>(count) >= text.size()) {
            out += static_cast<wchar_t>(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: for C2 B3 it is 0x1F, leaving 2, and
        // the loop then makes (2 << 6) | 0x33 = U+00B3.
        char32_t code = count == 0 ? lead : (lead & (0x3F >> count));
        bool valid = true;
        for (int k = 1; k <= count; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values beyond the Unicode range are not characters.
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (!valid || code < kSmallest[count] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            out += static_cast<wchar_t>(kReplacement);
            // Only the lead byte is skipped, so a good character after it survives: E2 41 gives
            // U+FFFD and then "A".
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(code);
        i += static_cast<std::size_t>(count) + 1;
    }
    return out;
}

std::string Utf8::Encode(const std::wstring& text) {
    return FluvioInterface::ToUtf8(text);
}

} // namespace Orvo::Fluvio::Host
