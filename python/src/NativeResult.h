#pragma once
// The outcome of one run as the Python package reads it.

#include "NetworkFile.h"
#include "RunResult.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Orvo::Fluvio::Python {

/// Keeps the network file and the host's result of a run, and hands them to Python as plain values and
/// arrays; the package builds its DataFrames and Datasets from them.
class NativeResult {
public:
    /// A loaded element: its name and record kind.
    struct Element {
        std::string Name;
        std::string Kind;
    };

    /// elements: the nodes, then the links of the loaded network, in channel order.
    NativeResult(std::unique_ptr<Host::NetworkFile> file, std::vector<Element> elements,
                 Host::RunResult result, double reportInterval, bool stopped);

    /// "completed", "refused", "aborted" (a fault stopped it) or "stopped" (Python stopped it).
    std::string Status() const;
    int64_t Steps() const { return result_.Steps; }
    double ReportInterval() const { return interval_; }
    /// Start of the period as microseconds since 1970 (UTC).
    int64_t StartMicroseconds() const;
    std::string UnitSystem() const;
    /// The balance as (key, value) pairs in the host's order.
    pybind11::list Balance() const;
    /// The engine's messages as (level, number, text, step) tuples.
    pybind11::list Messages() const;
    pybind11::list HostErrors() const;
    /// (name, kind) of every node, then of every link, in channel order.
    pybind11::list Elements() const;
    std::size_t NodeCount() const { return result_.NodeCount; }
    /// Per element (nodes, then links), its columns as (name, unit, channel): the five of its kind, then the
    /// concentration and load of each pollutant.
    pybind11::list ElementChannels() const;
    /// Report times [s since the start].
    pybind11::array_t<double> Times() const;
    /// Report rows × channels: every node's columns, then every link's.
    pybind11::array_t<double> Values() const;
    /// Per element: (name, kind, [(key, value, unit)], [(key, microseconds since 1970)]).
    pybind11::list Summaries() const;
    /// Writes summary.json and the CSV files as `fluvio run` does; returns the paths written.
    std::vector<std::string> Write(const std::filesystem::path& out) const;

private:
    std::string Unit(Host::UnitKind kind) const;

    std::unique_ptr<Host::NetworkFile> file_;
    std::vector<Element> elements_;
    Host::RunResult result_;
    double interval_;
    bool stopped_;
};

} // namespace Orvo::Fluvio::Python
