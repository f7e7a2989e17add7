#pragma once
// The NetCDF file of one run in its output directory, fed with report rows during the run.

#include "LoadedNetwork.h"
#include "NetworkFile.h"
#include "ReportSampler.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Orvo::Fluvio::Host {

class NetCdfWriter;

/// Creates out/results.nc before the run and closes it after. In a build without NetCDF the constructor
/// throws OutputError.
class NetCdfSink {
public:
    NetCdfSink(const std::filesystem::path& out, const NetworkFile& file, const LoadedNetwork& network);
    ~NetCdfSink();
    NetCdfSink(const NetCdfSink&) = delete;
    NetCdfSink& operator=(const NetCdfSink&) = delete;

    /// What the report sampler hands each row to.
    ReportSampler::RowSink Sink();
    /// Closes the file and returns its name in the output directory; a run that made no rows (keep false)
    /// leaves no file and returns "".
    std::string Finish(bool keep);
    /// Wall-clock time spent on the file [s].
    double Seconds() const;

private:
    std::filesystem::path path_;
    std::unique_ptr<NetCdfWriter> writer_;
};

} // namespace Orvo::Fluvio::Host
