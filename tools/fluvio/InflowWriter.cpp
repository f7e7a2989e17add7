#include "InflowWriter.h"

#include <bit>
#include <unordered_map>

namespace Orvo::Fluvio::Host {

namespace {

constexpr std::size_t kExternal = 0;
constexpr std::size_t kDryWeather = 1;
constexpr std::size_t kSurface = 2;

bool SamePosition(const Hydrograph::Position& a, const Hydrograph::Position& b) {
    return a.segment == b.segment && a.between == b.between &&
           std::bit_cast<uint64_t>(a.weight) == std::bit_cast<uint64_t>(b.weight);
}

bool SameCalendar(const InflowPattern::Calendar& a, const InflowPattern::Calendar& b) {
    return a.month == b.month && a.weekday == b.weekday && a.hour == b.hour && a.weekend == b.weekend;
}

} // namespace

InflowWriter::InflowWriter(const LoadedNetwork& network) {
    std::unordered_map<std::wstring, FluvioInterface::INodeDTO*> nodes;
    nodes.reserve(network.Nodes().size());
    for (const auto& node : network.Nodes())
        nodes.emplace(node.Name, node.Result.get());
    std::unordered_map<const Hydrograph::Rows*, int32_t> seriesOfRows;
    const auto seriesOf = [&](const std::optional<Hydrograph>& h) {
        if (!h)
            return kNone;
        const auto [it, added] = seriesOfRows.emplace(&h->SharedRows(), static_cast<int32_t>(series_.size()));
        if (added)
            series_.push_back({&*h, {}, true, h->SharedRows().size() == 1});
        return it->second;
    };
    for (const auto& inflow : network.File().Zufluesse) {
        const auto node = nodes.find(inflow.Knoten);
        if (node == nodes.end())
            continue;
        for (const auto& c : inflow.Konzentrationen) {
            const std::array<const std::optional<Hydrograph>*, kKinds> kinds = {
                &c.ExternerZufluss, &c.TrockenwetterZufluss, &c.Oberflaechenzufluss};
            for (std::size_t kind = 0; kind < kKinds; ++kind)
                if (*kinds[kind])
                    concentrations_.push_back(
                        {node->second, &**kinds[kind], c.Stoff, kind, seriesOf(*kinds[kind]), 0.0});
        }
        targets_.push_back({node->second,
                            &inflow,
                            {seriesOf(inflow.ExternerZufluss), seriesOf(inflow.TrockenwetterZufluss),
                             seriesOf(inflow.Oberflaechenzufluss)},
                            {}});
    }
}

bool InflowWriter::Write(bool preRun, double t, FluvioInterface::CalendarTime when) {
    if (targets_.empty())
        return false;
    // Entering or leaving the pre-run writes everything once more.
    if (preRun != lastPreRun_)
        anyWritten_ = false;
    lastPreRun_ = preRun;
    const double at = preRun ? 0.0 : t;
    for (auto& s : series_) {
        // A single row is a constant: it never moves once it has been located.
        if (s.constant && anyWritten_) {
            s.moved = false;
            continue;
        }
        const auto position = s.hydrograph->Locate(at);
        s.moved = !SamePosition(position, s.position);
        s.position = position;
    }
    const auto calendar = InflowPattern::CalendarOf(when);
    const bool newHour = !SameCalendar(calendar, calendar_);
    calendar_ = calendar;
    const auto kindMoved = [&](const Target& target, std::size_t kind) {
        const int32_t s = target.series[kind];
        if (s != kNone && series_[static_cast<std::size_t>(s)].moved)
            return true;
        return kind == kDryWeather && newHour && !target.inflow->Zeitmuster.Empty();
    };
    for (auto& target : targets_) {
        const auto& inflow = *target.inflow;
        const auto value = [&](std::size_t kind, const std::optional<Hydrograph>& h) {
            return h->ValueAt(series_[static_cast<std::size_t>(target.series[kind])].position);
        };
        // A kind whose hydrograph did not move and whose pattern did not change its factor keeps the value
        // written last; only the first write after a change of phase writes every kind.
        if (!anyWritten_ || kindMoved(target, kDryWeather)) {
            const bool dry = target.series[kDryWeather] != kNone;
            Put(target, kDryWeather,
                dry ? value(kDryWeather, inflow.TrockenwetterZufluss) * inflow.Zeitmuster.At(calendar) : 0.0);
        }
        if (!anyWritten_ || kindMoved(target, kExternal)) {
            const bool external = !preRun && target.series[kExternal] != kNone;
            Put(target, kExternal, external ? value(kExternal, inflow.ExternerZufluss) : 0.0);
        }
        if (!anyWritten_ || kindMoved(target, kSurface)) {
            const bool surface = !preRun && target.series[kSurface] != kNone;
            Put(target, kSurface, surface ? value(kSurface, inflow.Oberflaechenzufluss) : 0.0);
        }
    }
    WriteConcentrations();
    anyWritten_ = true;
    return true;
}

void InflowWriter::WriteConcentrations() {
    for (auto& c : concentrations_) {
        const auto& s = series_[static_cast<std::size_t>(c.series)];
        if (anyWritten_ && !s.moved)
            continue;
        const double value = c.hydrograph->ValueAt(s.position);
        if (anyWritten_ && std::bit_cast<uint64_t>(value) == std::bit_cast<uint64_t>(c.written))
            continue;
        c.written = value;
        switch (c.kind) {
        case kExternal:
            c.node->ExternGueteKonzentrationSet(c.pollutant, value);
            break;
        case kDryWeather:
            c.node->TrockenwetterGueteKonzentrationSet(c.pollutant, value);
            break;
        default:
            c.node->OberflaecheGueteKonzentrationSet(c.pollutant, value);
            break;
        }
    }
}

void InflowWriter::Put(Target& target, std::size_t kind, double value) {
    // Compared bit for bit, so that a change of sign of a zero reaches the engine as well.
    if (anyWritten_ && std::bit_cast<uint64_t>(value) == std::bit_cast<uint64_t>(target.written[kind]))
        return;
    target.written[kind] = value;
    switch (kind) {
    case kExternal:
        target.node->ExternerZufluss(value);
        break;
    case kDryWeather:
        target.node->TrockenwetterZufluss(value);
        break;
    default:
        target.node->Oberflaechenzufluss(value);
        break;
    }
}

} // namespace Orvo::Fluvio::Host
