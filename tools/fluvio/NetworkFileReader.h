#pragma once
// Reads network files: JSON text with the contract's records under their German names.

#include "NetworkFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace Orvo::Fluvio::Host {

/// Turns the text of a network file into a NetworkFile, or throws NetworkFileError with a message that names
/// the element and the field. Size, nesting and element counts are bounded so that no file exhausts memory.
class NetworkFileReader {
public:
    /// Largest network file [bytes].
    static constexpr std::size_t MaxFileBytes = 64u * 1024u * 1024u;
    /// Deepest nesting of objects and arrays.
    static constexpr std::size_t MaxDepth = 16;
    /// Most JSON values in one file.
    static constexpr std::size_t MaxValues = 8u * 1000u * 1000u;
    /// Most elements of one kind.
    static constexpr std::size_t MaxElements = 100000;

    /// Reads and parses the file at path.
    static NetworkFile ReadFile(const std::filesystem::path& path);
    /// Parses the text of a network file.
    static NetworkFile ReadText(const std::string& text);
    /// Parses JSON text with the limits above, rejecting keys that appear twice in one object.
    static nlohmann::json ParseJson(const std::string& text);
    /// Reads a parsed network file.
    static NetworkFile ReadJson(const nlohmann::json& root);
};

} // namespace Orvo::Fluvio::Host
