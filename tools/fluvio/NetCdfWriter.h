#pragma once
// Streams the report rows of a run into one NetCDF file: time × node and time × link variables.

#include "LoadedNetwork.h"
#include "NetworkFile.h"

#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Orvo::Fluvio::Host {

/// One NetCDF-4 file with the dimensions time (growing), node and link, the element names and kinds, and a
/// variable per report column name of the kinds in the network ("Knoten_Wasserspiegel", "Kante_Durchfluss",
/// "Kante_Eingeschaltet", ...) with its unit; an element whose kind lacks a column holds NaN there, the
/// declared fill value. Rows are written as the run makes them, so memory does not grow with the period.
/// Throws OutputError.
class NetCdfWriter {
public:
    /// File name inside the output directory.
    static constexpr const char* FileName = "results.nc";

    /// Creates the file, replacing an older one, and defines everything but the rows.
    NetCdfWriter(const std::filesystem::path& path, const NetworkFile& file, const LoadedNetwork& network);
    ~NetCdfWriter();
    NetCdfWriter(const NetCdfWriter&) = delete;
    NetCdfWriter& operator=(const NetCdfWriter&) = delete;

    /// Appends one report row: its time [s] and the channels of every node, then of every link.
    void WriteRow(double time, std::span<const double> row);
    /// Closes the file; a writer closed once does nothing more.
    void Close();
    /// Wall-clock time spent writing so far [s].
    double Seconds() const { return seconds_; }

private:
    void Check(int status, const std::string& what) const;
    /// One report column variable: where each element has that column among its channels.
    struct ColumnVar {
        int var;
        std::vector<int> column; ///< per element its channel of this column, -1 where its kind lacks it
    };

    void DefineColumns(const char* prefix, int dimension, const std::vector<std::string>& kinds, bool links,
                       FluvioInterface::EEinheitensystem units);
    void DefinePollutantColumns(const char* prefix, int dimension, std::size_t count, bool links,
                                const LoadedNetwork& network);
    int DefineSeries(const std::string& name, int dimension, std::size_t count, std::string_view unit,
                     std::string_view longName);
    void DefineNames(const std::string& variable, int dimension, std::vector<std::string> texts);
    void WriteColumns(const std::vector<ColumnVar>& vars, std::span<const double> row, std::size_t first,
                      std::size_t width);

    /// Names defined but not yet written: the variable and its rows of characters.
    struct Names {
        int var;
        std::string text;
    };

    std::filesystem::path path_;
    int id_ = -1;
    int timeDim_ = -1;
    int timeVar_ = -1;
    std::vector<ColumnVar> nodeVars_;
    std::vector<ColumnVar> linkVars_;
    std::vector<int> nodePollutantVars_; ///< per pollutant, its columns in PollutantColumns order
    std::vector<int> linkPollutantVars_;
    std::size_t nodes_ = 0;
    std::size_t links_ = 0;
    std::size_t pollutants_ = 0;
    std::size_t rows_ = 0;
    std::vector<double> buffer_;
    std::vector<Names> names_;
    double seconds_ = 0.0;
};

} // namespace Orvo::Fluvio::Host
