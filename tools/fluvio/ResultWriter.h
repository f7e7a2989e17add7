#pragma once
// Writes the results of a run: report rows as CSV per element and a JSON summary.

#include "NetworkFile.h"
#include "RunResult.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orvo::Fluvio::Host {

/// A result that could not be written.
class OutputError : public std::runtime_error {
public:
    explicit OutputError(const std::string& message) : std::runtime_error(message) {}
};

/// Writes into one output directory: summary.json, nodes/<name>.csv and links/<name>.csv. File names come
/// from FileNames, so no element name decides a path outside the directory.
class ResultWriter {
public:
    /// Writes everything; returns the paths written, relative to out. Throws OutputError.
    static std::vector<std::string> Write(const RunResult& result, const NetworkFile& file,
                                          double reportInterval, const std::filesystem::path& out);
    /// The summary document (also what summary.json holds); files maps element index to its CSV path.
    static nlohmann::ordered_json Summary(const RunResult& result, const NetworkFile& file,
                                          double reportInterval, const std::vector<std::string>& nodeFiles,
                                          const std::vector<std::string>& linkFiles);
    /// German name of the status ("abgeschlossen", "abgelehnt", "abgebrochen").
    static std::string StatusName(RunStatus status);
};

} // namespace Orvo::Fluvio::Host
