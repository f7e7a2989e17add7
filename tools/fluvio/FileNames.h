#pragma once
// Safe, unique file names derived from element names.

#include <set>
#include <string>

namespace Orvo::Fluvio::Host {

/// Hands out file names for element names: only ASCII letters, digits, '-', '_' and inner '.', German
/// umlauts spelled out, at most 80 characters, never "." or "..", and unique regardless of case within one
/// instance (a clash gets "~2", "~3", ...), so no name can leave or collide inside its output directory.
class FileNames {
public:
    /// Largest length of a base name.
    static constexpr std::size_t MaxLength = 80;

    /// A fresh name for the element, followed by extension (".csv").
    std::string Assign(const std::wstring& elementName, const std::string& extension);
    /// The sanitised base name without the uniqueness suffix.
    static std::string Sanitise(const std::wstring& elementName);

private:
    std::set<std::string> taken_;
};

} // namespace Orvo::Fluvio::Host
