#pragma once
// A one-line progress display of a running simulation for terminals.

#include <cstdint>
#include <ostream>

namespace Orvo::Fluvio::Host {

/// What the progress line shows.
struct ProgressState {
    bool PreRun = false;          ///< the dry-weather pre-run is running
    double Simulated = 0.0;       ///< simulated time since the start of the period [s]
    double Period = 0.0;          ///< length of the period [s]
    int64_t Steps = 0;            ///< routing steps so far
    double ContinuityError = 0.0; ///< continuity error of the volumes so far [%]
};

/// Redraws one line ("\r") whenever the completed share has grown by at least half a percent.
class ProgressBar {
public:
    explicit ProgressBar(std::ostream& out) : out_(out) {}
    /// Whether a state at this simulated time would be drawn, so the caller computes it only then.
    bool Due(bool preRun, double simulated, double period) const;
    /// Draws the line.
    void Draw(const ProgressState& state);
    /// Ends the line.
    void Finish();

private:
    std::ostream& out_;
    double lastShare_ = -1.0;
    bool lastPreRun_ = false;
    bool drawn_ = false;
};

} // namespace Orvo::Fluvio::Host
