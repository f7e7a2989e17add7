#pragma once
// Runs a network file's text through the reference host's run, without the interpreter lock.

#include "NativeResult.h"

#include <pybind11/pybind11.h>

#include <memory>
#include <optional>
#include <string>

namespace Orvo::Fluvio::Python {

/// Reads, loads and runs a network as `fluvio run` does, keeping the report rows in memory.
class NativeRunner {
public:
    /// Runs the network file text; reportInterval [s] replaces the file's. callback (or None) is called
    /// as callback(pre_run, simulated_seconds, step) every callbackInterval seconds of wall-clock time
    /// (after every step at 0) and stops the run by returning a true value. Raises the host's file errors
    /// and a Python exception that the callback or a signal handler raised.
    static std::unique_ptr<NativeResult> Run(const std::string& text, std::optional<double> reportInterval,
                                             pybind11::object callback, double callbackInterval);
    /// Reads the text as the host does and raises its error when the file cannot be used.
    static void Check(const std::string& text);
};

} // namespace Orvo::Fluvio::Python
