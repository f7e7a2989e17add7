/*
 * Draws chosen results of a run as SVG text with up to two stacked panels. Render turns the node
 * and link indices into labelled channels, sizes the picture by the panels that have curves and
 * calls DrawPanel for each of them. DrawPanel must scan the samples before it draws, because the
 * axes are scaled to the data of all its curves together.
 */
#include "HydrographPlot.h"

#include "ChartAxis.h"
#include "SvgDocument.h"
#include "UnitLabels.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Orvo::Fluvio::Host {

namespace {

constexpr double kWidth = 1100.0;
constexpr double kPanelHeight = 330.0;
constexpr double kLeft = 80.0;
constexpr double kRight = 230.0;
constexpr double kPanelTop = 45.0;
constexpr double kPanelBottom = 60.0;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kMargin = 0.05;
constexpr std::array<const char*, 8> kPalette = {"#1f6fc5", "#d1495b", "#2a9d8f", "#e9a03b",
                                                 "#7b4ea3", "#5c5c5c", "#8ab833", "#c26ac4"};

struct Curve {
    std::string label;
    std::size_t channel;
};

void DrawPanel(SvgDocument& svg, const RunResult& result, const std::vector<Curve>& curves, double top,
               const std::string& title, const std::string& yTitle) {
    const auto& samples = *result.Samples;
    const auto times = samples.Times();
    // The limits start reversed, so the first sample replaces both.
    double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    for (const auto& c : curves)
        for (std::size_t r = 0; r < times.size(); ++r) {
            lo = std::min(lo, samples.Value(r, c.channel));
            hi = std::max(hi, samples.Value(r, c.channel));
        }
    // Without report rows the limits are still reversed here, so a plain range from 0 to 1 stands
    // in.
    if (times.empty()) {
        lo = 0.0;
        hi = 1.0;
    }
    // Values from 2 to 4 give a pad of 0.1 and an axis from 1.9 to 4.1.
    const double pad = (hi - lo) * kMargin;
    // The lower bound keeps the time axis from having zero width when the only row lies at time 0.
    const double end = times.empty() ? 1.0 : std::max(times.back() / kSecondsPerHour, 1e-3);
    const ChartAxis ax(0.0, end, kLeft, kWidth - kRight);
    // The lower edge comes first because SVG y grows downwards: with top = 0 the low end maps to
    // 270 and the high end to 45.
    const ChartAxis ay(lo - pad, hi + pad, top + kPanelHeight - kPanelBottom, top + kPanelTop);
    svg.Text(kLeft, top + 25.0, title, 14.0);
    ChartAxis::DrawFrame(svg, ax, ay, "Zeit [h]", yTitle);
    double legendY = top + kPanelTop + 10.0;
    for (std::size_t k = 0; k < curves.size(); ++k) {
        // Colours repeat after the palette's end, so the ninth curve looks like the first.
        const std::string color = kPalette[k % kPalette.size()];
        std::vector<SvgDocument::Point> points;
        points.reserve(times.size());
        for (std::size_t r = 0; r < times.size(); ++r)
            points.emplace_back(ax.Map(times[r] / kSecondsPerHour),
                                ay.Map(samples.Value(r, curves[k].channel)));
        svg.Polyline(points, color, 1.6);
        const double lx = kWidth - kRight + 15.0;
        svg.Line(lx, legendY - 4.0, lx + 22.0, legendY - 4.0, color, 2.0);
        svg.Text(lx + 28.0, legendY, curves[k].label, 11.0);
        legendY += 16.0;
    }
}

} // namespace

std::string HydrographPlot::Render(const NetworkFile& file, const RunResult& result,
                                   const std::vector<std::size_t>& nodes,
                                   const std::vector<std::size_t>& links) {
    std::vector<Curve> levelCurves, flowCurves;
    // Indices beyond the result's lists are dropped without a message, here and for the links
    // below.
    for (const std::size_t n : nodes)
        if (n < result.Nodes.size())
            levelCurves.push_back({Utf8::Encode(result.Nodes[n].Name), RunResult::NodeChannel(n, 0)});
    for (const std::size_t l : links)
        if (l < result.Links.size())
            flowCurves.push_back({Utf8::Encode(result.Links[l].Name), result.LinkChannel(l, 0)});
    const int panels = (levelCurves.empty() ? 0 : 1) + (flowCurves.empty() ? 0 : 1);
    // One panel height remains even without curves, which leaves room for the message below.
    SvgDocument svg(kWidth, kPanelHeight * std::max(panels, 1));
    if (!result.Samples || panels == 0) {
        svg.Text(kLeft, 40.0, "Keine Ganglinien (kein Element gewählt oder kein Lauf)", 14.0);
        return svg.Str();
    }
    const auto units = file.Einheitensystem;
    double top = 0.0;
    if (!levelCurves.empty()) {
        DrawPanel(svg, result, levelCurves, top, "Wasserstand",
                  "Wasserstand [" + std::string(UnitLabels::Symbol(UnitKind::Length, units)) + "]");
        top += kPanelHeight;
    }
    // With level curves above, this panel starts 330 lower; alone it starts at 0.
    if (!flowCurves.empty())
        DrawPanel(svg, result, flowCurves, top, "Durchfluss",
                  "Durchfluss [" + std::string(UnitLabels::Symbol(UnitKind::Flow, units)) + "]");
    return svg.Str();
}

} // namespace Orvo::Fluvio::Host
