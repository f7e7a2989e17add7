/*
 * Keeps the NetCDF output of a run from creation to close. The constructor makes the directory and
 * opens the writer, rows arrive through the callback, and Finish closes the file, then keeps or
 * deletes it. Without FLUVIO_NETCDF the constructor throws.
 */
#include "NetCdfSink.h"

#include "ResultWriter.h"

#ifdef FLUVIO_NETCDF
#include "NetCdfWriter.h"
#endif

namespace Orvo::Fluvio::Host {

#ifdef FLUVIO_NETCDF

NetCdfSink::NetCdfSink(const std::filesystem::path& out, const NetworkFile& file,
                       const LoadedNetwork& network)
    : path_(out / NetCdfWriter::FileName) {
    ResultWriter::CreateDirectory(out);
    writer_ = std::make_unique<NetCdfWriter>(path_, file, network);
}

// Defaulted here because the unique_ptr needs the complete NetCdfWriter, which the header only
// declares.
NetCdfSink::~NetCdfSink() = default;

ReportSampler::RowSink NetCdfSink::Sink() {
    // The callback holds a bare pointer to the writer, so it must not outlive this sink.
    return
        [writer = writer_.get()](double time, std::span<const double> row) { writer->WriteRow(time, row); };
}

std::string NetCdfSink::Finish(bool keep) {
    writer_->Close();
    if (keep)
        return NetCdfWriter::FileName;
    std::error_code ec;
    // With the error code, a failed removal does not throw.
    std::filesystem::remove(path_, ec);
    return "";
}

double NetCdfSink::Seconds() const {
    return writer_->Seconds();
}

#else

// Without NetCDF there is no writer; the sink cannot be made.
class NetCdfWriter {};

NetCdfSink::NetCdfSink(const std::filesystem::path&, const NetworkFile&, const LoadedNetwork&) {
    throw OutputError("this fluvio was built without NetCDF");
}

NetCdfSink::~NetCdfSink() = default;

ReportSampler::RowSink NetCdfSink::Sink() {
    return {};
}

std::string NetCdfSink::Finish(bool) {
    return "";
}

double NetCdfSink::Seconds() const {
    return 0.0;
}

#endif

} // namespace Orvo::Fluvio::Host
