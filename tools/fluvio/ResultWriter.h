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

/// Where the report rows go: a CSV file per element, or one NetCDF file written during the run.
enum class ResultFormat { Csv, NetCdf };

/// Writes into one output directory: summary.json, and nodes/<name>.csv and links/<name>.csv when the rows
/// are kept as CSV. File names come from FileNames, so no element name decides a path outside the directory.
class ResultWriter {
public:
    /// Networks of more elements (nodes and links) than this write NetCDF unless CSV is asked for.
    static constexpr std::size_t CsvElementLimit = 1000;

    /// Writes everything; returns the paths written, relative to out. With NetCDF the rows are in
    /// timeSeriesFile already and only the summary is written. Throws OutputError.
    static std::vector<std::string> Write(const RunResult& result, const NetworkFile& file,
                                          double reportInterval, const std::filesystem::path& out,
                                          const std::string& timeSeriesFile = "");
    /// The summary document (also what summary.json holds); files maps element index to its CSV path, and
    /// timeSeriesFile names the one file of all rows, if there is one.
    static nlohmann::ordered_json Summary(const RunResult& result, const NetworkFile& file,
                                          double reportInterval, const std::vector<std::string>& nodeFiles,
                                          const std::vector<std::string>& linkFiles,
                                          const std::string& timeSeriesFile = "");
    /// Creates the output directory. Throws OutputError.
    static void CreateDirectory(const std::filesystem::path& out);
    /// German name of the status ("abgeschlossen", "abgelehnt", "abgebrochen").
    static std::string StatusName(RunStatus status);
};

} // namespace Orvo::Fluvio::Host
