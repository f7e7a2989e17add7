/*
 * Draws a chain of pipes as an SVG section, with distance along the chain to the right and
 * elevation upwards. Render first turns the path into stations (nodes) and segments (pipes), then
 * takes the axis ranges from them, and only then draws, since each shape needs the finished axes.
 * Later shapes cover earlier ones, so the order of the drawing calls matters. Values missing from
 * the file or the run are left out or replaced by a fallback.
 */
#include "ProfilePlot.h"

#include "ChartAxis.h"
#include "SectionOutline.h"
#include "SvgDocument.h"
#include "UnitLabels.h"
#include "Utf8.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace Orvo::Fluvio::Host {

namespace {

constexpr double kWidth = 1100.0;
constexpr double kHeight = 560.0;
constexpr double kLeft = 80.0;
constexpr double kRight = 30.0;
constexpr double kTop = 50.0;
// The bottom margin has to hold the slanted station names as well as the axis text.
constexpr double kBottom = 150.0;
constexpr double kShaftWidth = 4.0;
constexpr double kLabelFont = 10.0;
// Share of the elevation range added both above and below: 100 to 110 becomes 99.5 to 110.5.
constexpr double kMargin = 0.05;

// An empty optional means that the value is unknown, and the matching shape or point is then not
// drawn.
struct Station {
    double x = 0.0;
    std::wstring name;
    double invert = 0.0;
    std::optional<double> lid;
    std::optional<double> ground;
    std::optional<double> maxLevel;
};

// Render fills this by position, so the order of the fields must match its initializer.
struct Segment {
    double x0, x1, invert0, invert1, height;
    bool open;                  // a channel: its top is no crown
    std::optional<double> bank; // banks of a transect's main channel above the invert
};

std::optional<double> NodeMaxLevel(const RunResult& result, const std::wstring& name) {
    for (const auto& n : result.Nodes)
        if (n.Name == name)
            return n.Find("MaximalerWasserstand");
    return std::nullopt;
}

// Looks the name up among Schaechte, then Auslaesse, then Abzweige, and the first match wins.
// Outfalls get no lid or ground. A name found in none of them keeps the invert of the pipe end.
Station MakeStation(const NetworkFile& file, const RunResult& result, const std::wstring& name, double x,
                    double pipeInvert) {
    Station s{x, name, pipeInvert, std::nullopt, std::nullopt, NodeMaxLevel(result, name)};
    for (const auto& m : file.Schaechte)
        if (m.Name == name) {
            s.invert = m.Sohlhoehe;
            s.lid = m.Deckelhoehe;
            s.ground = m.Gelaendehoehe;
            return s;
        }
    for (const auto& a : file.Auslaesse)
        if (a.Name == name) {
            s.invert = a.Sohlhoehe;
            return s;
        }
    for (const auto& d : file.Abzweige)
        if (d.Name == name) {
            s.invert = d.Sohlhoehe;
            s.lid = d.Deckelhoehe;
            s.ground = d.Gelaendehoehe;
            return s;
        }
    return s;
}

} // namespace

std::string ProfilePlot::Render(const NetworkFile& file, const std::vector<std::size_t>& path,
                                const RunResult& result) {
    std::vector<Station> stations;
    std::vector<Segment> segments;
    double x = 0.0;
    for (const std::size_t p : path) {
        const auto& pipe = file.Rohre[p];
        const SectionOutline outline = SectionOutline::Of(file, pipe);
        double height = outline.height;
        // Run results are matched by pipe index, so Links must follow the order of file.Rohre.
        // Without a result the height of the section outline is used.
        if (p < result.Links.size())
            height = result.Links[p].Find("HoeheVollfuellung").value_or(height);
        // Only the first pipe adds its upper node; after that each pipe adds its lower one. Pipes
        // of 40 and 25 give stations at 0, 40 and 65. This relies on a connected path.
        if (stations.empty())
            stations.push_back(MakeStation(file, result, pipe.SchachtOben, x, pipe.SohlhoeheOben));
        const double length = std::max(pipe.Laenge, 0.0);
        segments.push_back(
            {x, x + length, pipe.SohlhoeheOben, pipe.SohlhoeheUnten, height, outline.open, outline.bank});
        x += length;
        stations.push_back(MakeStation(file, result, pipe.SchachtUnten, x, pipe.SohlhoeheUnten));
    }
    // Starting from the opposite extremes lets the first value replace both bounds.
    double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    for (const auto& s : stations)
        for (const auto v : {std::optional<double>(s.invert), s.lid, s.ground, s.maxLevel})
            if (v) {
                lo = std::min(lo, *v);
                hi = std::max(hi, *v);
            }
    // Pipe ends may lie below the node invert and crowns above the lid, so segments widen the
    // range too.
    for (const auto& g : segments) {
        lo = std::min({lo, g.invert0, g.invert1});
        hi = std::max({hi, g.invert0 + g.height, g.invert1 + g.height});
    }
    // An empty path would leave the extremes in place; 0 to 1 gives an empty but valid chart.
    if (stations.empty()) {
        lo = 0.0;
        hi = 1.0;
    }
    const double pad = (hi - lo) * kMargin;
    // The lower limit of 1 keeps the axis from having zero width when the lengths add up to 0.
    const ChartAxis ax(0.0, std::max(x, 1.0), kLeft, kWidth - kRight);
    // SVG y grows downwards, so the low end maps to the bottom edge at 410 and the high end to 50.
    const ChartAxis ay(lo - pad, hi + pad, kHeight - kBottom, kTop);

    SvgDocument svg(kWidth, kHeight);
    const auto units = file.Einheitensystem;
    const std::string length(UnitLabels::Symbol(UnitKind::Length, units));
    const std::string title = stations.empty() ? "Längsschnitt (kein Weg)"
                                               : "Längsschnitt " + Utf8::Encode(stations.front().name) +
                                                     " → " + Utf8::Encode(stations.back().name);
    svg.Text(kLeft, 25.0, title + (file.Bezeichnung.empty() ? "" : " – " + file.Bezeichnung), 15.0);
    ChartAxis::DrawFrame(svg, ax, ay, "Entfernung [" + length + "]", "Höhe [" + length + "]");

    // Water up to the largest level, pipes as bands between invert and crown, then the lines on top.
    std::vector<SvgDocument::Point> water;
    // A level below the invert is raised to it, so the water line does not run beneath the node's
    // bottom.
    for (const auto& s : stations)
        if (s.maxLevel)
            water.emplace_back(ax.Map(s.x), ay.Map(std::max(*s.maxLevel, s.invert)));
    // The area is filled only if every station has a level. Its outline follows the water
    // downstream and returns along the inverts from the last segment to the first.
    if (water.size() == stations.size() && !water.empty()) {
        std::vector<SvgDocument::Point> area = water;
        for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
            area.emplace_back(ax.Map(it->x1), ay.Map(it->invert1));
            area.emplace_back(ax.Map(it->x0), ay.Map(it->invert0));
        }
        svg.Polygon(area, "#9cc7ef", 0.6);
    }
    std::vector<SvgDocument::Point> invert, crown, ground;
    bool anyChannel = false;
    for (const auto& g : segments) {
        svg.Polygon({{ax.Map(g.x0), ay.Map(g.invert0)},
                     {ax.Map(g.x1), ay.Map(g.invert1)},
                     {ax.Map(g.x1), ay.Map(g.invert1 + g.height)},
                     {ax.Map(g.x0), ay.Map(g.invert0 + g.height)}},
                    "#bbbbbb", 0.35);
        // Both ends of each segment are kept, so a drop at a node, say from 101.2 to 101.0, shows
        // as a vertical step.
        invert.insert(invert.end(), {{ax.Map(g.x0), ay.Map(g.invert0)}, {ax.Map(g.x1), ay.Map(g.invert1)}});
        const SvgDocument::Point top0{ax.Map(g.x0), ay.Map(g.invert0 + g.height)};
        const SvgDocument::Point top1{ax.Map(g.x1), ay.Map(g.invert1 + g.height)};
        if (!g.open) {
            crown.insert(crown.end(), {top0, top1});
            continue;
        }
        // A channel shows the top of its section and the banks of its main channel, not a crown.
        anyChannel = true;
        svg.Polyline({top0, top1}, "#2e7d32", 1.2, "4,3");
        if (g.bank)
            svg.Polyline(
                {{ax.Map(g.x0), ay.Map(g.invert0 + *g.bank)}, {ax.Map(g.x1), ay.Map(g.invert1 + *g.bank)}},
                "#2e7d32", 1.0, "1,3");
    }
    for (const auto& s : stations) {
        if (s.ground)
            ground.emplace_back(ax.Map(s.x), ay.Map(*s.ground));
        // The lid has the smaller y, so the rectangle starts there and its height is the invert's
        // y minus the lid's.
        if (s.lid)
            svg.Rect(ax.Map(s.x) - kShaftWidth / 2, ay.Map(*s.lid), kShaftWidth,
                     ay.Map(s.invert) - ay.Map(*s.lid), "#dddddd", "#777777");
        svg.Text(ax.Map(s.x), kHeight - kBottom + 45.0, Utf8::Encode(s.name), kLabelFont, "end", -60.0);
    }
    svg.Polyline(ground, "#8b5a2b", 1.5, "6,3");
    svg.Polyline(invert, "#111111", 1.8);
    svg.Polyline(crown, "#111111", 1.2);
    svg.Polyline(water, "#1f6fc5", 2.0);

    // The legend starts at x 840, and its entries are 16 apart from y 65 on.
    const double legendX = kWidth - kRight - 230.0;
    std::vector<std::pair<const char*, const char*>> legend = {
        {"#111111", "Sohle und Scheitel"}, {"#8b5a2b", "Gelände"}, {"#1f6fc5", "maximaler Wasserstand"}};
    if (anyChannel)
        legend.emplace_back("#2e7d32", "Gerinne: Profiloberkante und Ufer");
    double legendY = kTop + 15.0;
    for (const auto& [color, label] : legend) {
        svg.Line(legendX, legendY - 4.0, legendX + 24.0, legendY - 4.0, color, 2.0);
        svg.Text(legendX + 30.0, legendY, label, 11.0);
        legendY += 16.0;
    }
    return svg.Str();
}

} // namespace Orvo::Fluvio::Host
