/*
 * Maps a value range linearly to pixels, picks round tick positions within it and draws the frame
 * of a chart. The constructor widens a range of no width, because Map divides by that width and
 * Ticks takes its logarithm. DrawFrame combines two such axes and takes its corners from their
 * mapped ends, so the pixel ranges alone decide where the frame lies.
 */
#include "ChartAxis.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Host {

namespace {

constexpr double kMinSpan = 1e-9;
constexpr double kTickFont = 11.0;
constexpr double kTitleFont = 12.0;
constexpr int kXTicks = 10;
constexpr int kYTicks = 8;

std::string TickLabel(double value, double step) {
    // The decimals follow from the step: 0.05 gives ceil(1.30) = 2, and 20 gives a negative number
    // that is clamped to 0.
    const int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(step))), 0, 6);
    // Adding up steps can leave a tiny remainder where zero is meant, which could otherwise appear
    // as "-0".
    return NumberText::Fixed(std::fabs(value) < step * 1e-6 ? 0.0 : value, decimals);
}

} // namespace

ChartAxis::ChartAxis(double lo, double hi, double pixelLo, double pixelHi)
    : lo_(lo), hi_(hi), pixelLo_(pixelLo), pixelHi_(pixelHi) {
    if (!std::isfinite(lo_) || !std::isfinite(hi_)) {
        lo_ = 0.0;
        hi_ = 1.0;
    }
    if (hi_ - lo_ < kMinSpan) {
        // A constant value of 100 becomes the range 95 to 105, and a constant 0 becomes -0.5 to
        // 0.5.
        const double pad = std::max(std::fabs(lo_) * 0.05, 0.5);
        lo_ -= pad;
        hi_ += pad;
    }
}

double ChartAxis::Map(double value) const {
    // pixelLo_ may be larger than pixelHi_, which suits a y axis because SVG counts pixels
    // downwards.
    return pixelLo_ + (value - lo_) / (hi_ - lo_) * (pixelHi_ - pixelLo_);
}

std::vector<double> ChartAxis::Ticks(int count) const {
    const double raw = (hi_ - lo_) / std::max(count, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    // For the range 0 to 47 and a count of 10, raw is 4.7 and power 1, so the step is 5. The
    // factor 10 covers a raw step above 5 * power.
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    std::vector<double> ticks;
    // The small tolerance keeps a last tick that rounding has pushed just beyond the end.
    for (double t = std::ceil(lo_ / step) * step; t <= hi_ + step * 1e-9 && ticks.size() < 50; t += step)
        ticks.push_back(t);
    return ticks;
}

void ChartAxis::DrawFrame(SvgDocument& svg, const ChartAxis& x, const ChartAxis& y, const std::string& xTitle,
                          const std::string& yTitle) {
    const double left = x.Map(x.Lo()), right = x.Map(x.Hi());
    const double bottom = y.Map(y.Lo()), top = y.Map(y.Hi());
    const auto xTicks = x.Ticks(kXTicks), yTicks = y.Ticks(kYTicks);
    const double xStep = xTicks.size() > 1 ? xTicks[1] - xTicks[0] : 1.0;
    const double yStep = yTicks.size() > 1 ? yTicks[1] - yTicks[0] : 1.0;
    for (const double t : xTicks) {
        svg.Line(x.Map(t), top, x.Map(t), bottom, "#e4e4e4", 1.0);
        svg.Text(x.Map(t), bottom + 15.0, TickLabel(t, xStep), kTickFont, "middle");
    }
    for (const double t : yTicks) {
        svg.Line(left, y.Map(t), right, y.Map(t), "#e4e4e4", 1.0);
        svg.Text(left - 6.0, y.Map(t) + 4.0, TickLabel(t, yStep), kTickFont, "end");
    }
    svg.Polyline({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}, "#555", 1.0);
    svg.Text((left + right) / 2.0, bottom + 32.0, xTitle, kTitleFont, "middle");
    svg.Text(left - 50.0, (top + bottom) / 2.0, yTitle, kTitleFont, "middle", -90.0);
}

} // namespace Orvo::Fluvio::Host
