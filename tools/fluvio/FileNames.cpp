/*
 * Turns element names into file names in two stages: Sanitise maps each character to plain ASCII
 * and limits the length, then Assign adds a counter until the lower-cased name is new to the
 * instance's set. The result depends on earlier calls, so asking twice for one element gives two
 * different names.
 */
#include "FileNames.h"

#include <algorithm>
#include <cctype>

namespace Orvo::Fluvio::Host {

namespace {

std::string Spelled(wchar_t c) {
    switch (c) {
    case L'ä':
        return "ae";
    case L'ö':
        return "oe";
    case L'ü':
        return "ue";
    case L'Ä':
        return "Ae";
    case L'Ö':
        return "Oe";
    case L'Ü':
        return "Ue";
    case L'ß':
        return "ss";
    default:
        break;
    }
    const bool plain = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                       c == L'-' || c == L'_' || c == L'.';
    return plain ? std::string(1, static_cast<char>(c)) : std::string("_");
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::string FileNames::Sanitise(const std::wstring& elementName) {
    std::string out;
    for (const wchar_t c : elementName) {
        out += Spelled(c);
        if (out.size() >= MaxLength)
            break;
    }
    // The loop can overshoot by one, because an umlaut adds two characters: 79 characters plus
    // "ae" make 81, and the cut back to 80 keeps just the "a".
    out.resize(std::min(out.size(), MaxLength));
    // A leading dot would hide the file or spell "." and ".."; trailing dots confuse some file systems.
    std::replace(out.begin(), out.begin() + (out.empty() ? 0 : 1), '.', '_');
    while (!out.empty() && out.back() == '.')
        out.back() = '_';
    return out.empty() ? "_" : out;
}

std::string FileNames::Assign(const std::wstring& elementName, const std::string& extension) {
    const std::string base = Sanitise(elementName);
    std::string candidate = base;
    // The set holds lower-cased names with their extension: after "Rohr.csv", the name "ROHR"
    // becomes "ROHR~2.csv". Sanitise never yields a "~", so a counted name cannot equal another
    // element's base name.
    for (int n = 2; !taken_.insert(Lower(candidate + extension)).second; ++n)
        candidate = base + "~" + std::to_string(n);
    return candidate + extension;
}

} // namespace Orvo::Fluvio::Host
