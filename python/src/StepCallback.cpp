/*
 * Decides after each step whether Python must be reached, and takes the interpreter lock only
 * then. A kept exception makes later calls ask for a stop until RaiseKept hands it on.
 */
#include "StepCallback.h"

namespace Orvo::Fluvio::Python {

namespace py = pybind11;

namespace {
// How often a run looks for Ctrl-C, with or without a Python function.
constexpr std::chrono::milliseconds kSignalInterval{100};
} // namespace

// Setting the last call back by one interval makes the function due at the first step instead of
// one interval later.
StepCallback::StepCallback(py::object function, double interval)
    : function_(std::move(function)),
      interval_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval))),
      lastCall_(Clock::now() - interval_), lastSignalCheck_(Clock::now()) {
    // None becomes an empty handle, so the step test can skip the function without the lock.
    if (function_.is_none())
        function_ = py::object();
}

StepCallback::~StepCallback() {
    // The kept exception and the function hold references that are released under the lock.
    py::gil_scoped_acquire lock;
    error_.reset();
    function_ = py::object();
}

bool StepCallback::operator()(bool preRun, double simulated, int64_t step) {
    if (error_)
        return true;
    const auto now = Clock::now();
    const bool callDue = function_ && now - lastCall_ >= interval_;
    const bool signalDue = now - lastSignalCheck_ >= kSignalInterval;
    if (!callDue && !signalDue)
        return false;
    py::gil_scoped_acquire lock;
    try {
        if (signalDue) {
            lastSignalCheck_ = now;
            if (PyErr_CheckSignals() != 0)
                throw py::error_already_set();
        }
        if (callDue) {
            lastCall_ = now;
            // Converting the returned value to a bool can raise as well, and that exception is
            // kept like the function's own.
            if (py::bool_(function_(preRun, simulated, step))) {
                stopRequested_ = true;
                return true;
            }
        }
    } catch (py::error_already_set& e) {
        error_.emplace(std::move(e));
        return true;
    }
    return false;
}

void StepCallback::RaiseKept() {
    if (!error_)
        return;
    // Moved out and cleared first, so the exception is raised only once.
    py::error_already_set error = std::move(*error_);
    error_.reset();
    throw error;
}

} // namespace Orvo::Fluvio::Python
