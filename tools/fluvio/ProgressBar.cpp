/*
 * Shows the progress of a run on a single terminal line that is overwritten in place. The caller
 * asks Due, passes a state to Draw if it agrees, and calls Finish at the end; what was last drawn
 * decides when the next drawing is due.
 */
#include "ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Orvo::Fluvio::Host {

namespace {

constexpr double kRedrawShare = 0.005;
constexpr int kBarWidth = 30;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

// A period of 0 or less counts as complete, which avoids a division by zero.
double Share(double simulated, double period) {
    return period > 0.0 ? std::clamp(simulated / period, 0.0, 1.0) : 1.0;
}

// Cuts to whole seconds and lets hours run past 24: 3725.9 gives 1:02:05, 90000 gives 25:00:00.
std::string Clock(double seconds) {
    const auto total = static_cast<long long>(std::floor(std::max(seconds, 0.0)));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", total / kSecondsPerHour,
                  (total / kSecondsPerMinute) % kSecondsPerMinute, total % kSecondsPerMinute);
    return buffer;
}

} // namespace

bool ProgressBar::Due(bool preRun, double simulated, double period) const {
    // A change of phase must redraw because the share starts over. The last test shows 100 % even
    // when the step from, say, 99.8 % is too small.
    return preRun != lastPreRun_ || !drawn_ || Share(simulated, period) - lastShare_ >= kRedrawShare ||
           (Share(simulated, period) >= 1.0 && lastShare_ < 1.0);
}

void ProgressBar::Draw(const ProgressState& state) {
    const double share = Share(state.Simulated, state.Period);
    const int filled = static_cast<int>(share * kBarWidth);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kBarWidth, '.');
    char line[192];
    std::snprintf(line, sizeof line, "\r%s [%s] %5.1f%%  t %s  steps %lld  continuity error %.4f %%   ",
                  state.PreRun ? "dry-weather pre-run" : "simulation", bar.c_str(), share * 100.0,
                  Clock(state.Simulated).c_str(), static_cast<long long>(state.Steps), state.ContinuityError);
    // Without a newline the text could stay in the stream's buffer, hence the flush.
    out_ << line << std::flush;
    lastShare_ = share;
    lastPreRun_ = state.PreRun;
    drawn_ = true;
}

void ProgressBar::Finish() {
    if (drawn_)
        out_ << '\n' << std::flush;
    // After this reset a second call writes nothing, and the next state is due at once.
    drawn_ = false;
    lastShare_ = -1.0;
}

} // namespace Orvo::Fluvio::Host
