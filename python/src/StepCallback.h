#pragma once
// What the engine's steps tell Python while a run goes on without the interpreter lock.

#include <pybind11/pybind11.h>

#include <chrono>
#include <cstdint>
#include <optional>

namespace Orvo::Fluvio::Python {

/// Calls a Python function after routing steps, at most once per `interval` of wall-clock time (every step
/// when it is 0), and looks for pending signals (Ctrl-C) a few times a second. The lock is taken only for
/// those calls. A Python exception, from the function or a signal handler, stops the run and is kept to be
/// raised once the engine has returned.
class StepCallback {
public:
    /// function may be None; it is called as function(pre_run, simulated_seconds, step) and stops the run
    /// by returning a true value.
    StepCallback(pybind11::object function, double interval);
    ~StepCallback();
    StepCallback(const StepCallback&) = delete;
    StepCallback& operator=(const StepCallback&) = delete;

    /// Called by the run without the interpreter lock; true stops the run.
    bool operator()(bool preRun, double simulated, int64_t step);
    /// Whether the function asked to stop.
    bool StopRequested() const { return stopRequested_; }
    /// Raises the kept Python exception, if there is one; needs the interpreter lock.
    void RaiseKept();

private:
    using Clock = std::chrono::steady_clock;

    pybind11::object function_;
    Clock::duration interval_;
    Clock::time_point lastCall_;
    Clock::time_point lastSignalCheck_;
    std::optional<pybind11::error_already_set> error_;
    bool stopRequested_ = false;
};

} // namespace Orvo::Fluvio::Python
