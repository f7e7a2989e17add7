/*
 * Resolves the inflow entries into packed slots once, in the constructor, and then passes values
 * to the engine's nodes in each Write. Hydrographs on the same rows share one Series, which is
 * located first in a step; slots and concentrations then take their values from it. The flag
 * anyWritten_ chooses between writing everything and writing just what changed. The writer keeps
 * raw pointers into the network's file and node records, so the network must outlive it.
 */
#include "InflowWriter.h"

#include "RecordPrefetch.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace Orvo::Fluvio::Host {

namespace {

namespace FI = FluvioInterface;

constexpr std::size_t kExternal = 0;
constexpr std::size_t kDryWeather = 1;

// Times before the first row share one position, and so do times from the last row on, so a series
// resting there does not count as moved.
bool SamePosition(const Hydrograph::Position& a, const Hydrograph::Position& b) {
    return a.segment == b.segment && a.between == b.between &&
           std::bit_cast<uint64_t>(a.weight) == std::bit_cast<uint64_t>(b.weight);
}

bool SameCalendar(const InflowPattern::Calendar& a, const InflowPattern::Calendar& b) {
    return a.month == b.month && a.weekday == b.weekday && a.hour == b.hour && a.weekend == b.weekend;
}

// Compared bit for bit, so that a change of sign of a zero reaches the engine as well.
bool SameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

void SetInflow(FI::INodeDTO& node, std::size_t kind, double value) {
    switch (kind) {
    case kExternal:
        node.ExternerZufluss(value);
        break;
    case kDryWeather:
        node.TrockenwetterZufluss(value);
        break;
    default:
        node.Oberflaechenzufluss(value);
        break;
    }
}

} // namespace

InflowWriter::InflowWriter(const LoadedNetwork& network) {
    std::unordered_map<std::wstring, FI::INodeDTO*> nodes;
    nodes.reserve(network.Nodes().size());
    for (const auto& node : network.Nodes())
        nodes.emplace(node.Name, node.Result.get());
    // Keyed by the address of the rows: equal rows held in separate objects become separate
    // series.
    std::unordered_map<const Hydrograph::Rows*, int32_t> seriesOfRows;
    const auto seriesOf = [&](const Hydrograph& h) {
        const auto [it, added] = seriesOfRows.emplace(&h.SharedRows(), static_cast<int32_t>(series_.size()));
        if (added) {
            const bool constant = h.SharedRows().size() == 1;
            // The size is read before the push below, so it is the index the new series will get.
            if (!constant)
                moving_.push_back(static_cast<int32_t>(series_.size()));
            series_.push_back({&h, {}, 0.0, 0.0, true, constant});
        }
        return it->second;
    };
    for (const auto& inflow : network.File().Zufluesse) {
        const auto found = nodes.find(inflow.Knoten);
        if (found == nodes.end())
            continue;
        FI::INodeDTO* node = found->second;
        hasEntries_ = true;
        for (const auto& c : inflow.Konzentrationen) {
            // The order must match kExternal and kDryWeather, with surface runoff last, because
            // the loop index is stored as the kind and later picks the setter.
            const std::array<const std::optional<Hydrograph>*, kKinds> kinds = {
                &c.ExternerZufluss, &c.TrockenwetterZufluss, &c.Oberflaechenzufluss};
            for (std::size_t kind = 0; kind < kKinds; ++kind)
                if (*kinds[kind])
                    concentrations_.push_back(
                        {node, &**kinds[kind], c.Stoff, kind, seriesOf(**kinds[kind]), 0.0});
        }
        const std::array<const std::optional<Hydrograph>*, kKinds> kinds = {
            &inflow.ExternerZufluss, &inflow.TrockenwetterZufluss, &inflow.Oberflaechenzufluss};
        for (std::size_t kind = 0; kind < kKinds; ++kind) {
            if (!*kinds[kind]) {
                absent_.push_back({node, kind});
                continue;
            }
            const Hydrograph& h = **kinds[kind];
            // The pointer refers to the pattern inside the file's entry and is set for dry-weather
            // inflow alone; a null pointer makes ValueOf skip the factor.
            const InflowPattern* pattern =
                kind == kDryWeather && !inflow.Zeitmuster.Empty() ? &inflow.Zeitmuster : nullptr;
            const int32_t series = seriesOf(h);
            slots_[kind].push_back({node, series, h.Factor(), pattern, 0.0});
            auto& moving = kindSeries_[kind];
            // Constants are left out because they never count as moved, and the search lists a
            // shared series once, which keeps the check in KindMoved short.
            if (!series_[static_cast<std::size_t>(series)].constant &&
                std::find(moving.begin(), moving.end(), series) == moving.end())
                moving.push_back(series);
            kindPatterns_[kind] = kindPatterns_[kind] || pattern != nullptr;
        }
    }
}

bool InflowWriter::Write(bool preRun, double t, FI::CalendarTime when) {
    if (!hasEntries_)
        return false;
    // Entering or leaving the pre-run writes everything once more.
    if (preRun != lastPreRun_)
        anyWritten_ = false;
    lastPreRun_ = preRun;
    // Positions come first, since the values below are computed from them. The pre-run holds the
    // time at 0, so after its first step only the patterns can change a value.
    LocateSeries(preRun ? 0.0 : t);
    const auto calendar = InflowPattern::CalendarOf(when);
    // True when any calendar field differs, not just the hour. The new calendar must be stored
    // before the writes, because ValueOf reads it for the pattern factor.
    const bool newHour = !SameCalendar(calendar, calendar_);
    calendar_ = calendar;
    if (anyWritten_)
        WriteChanged(preRun, newHour);
    else
        WriteAll(preRun);
    WriteConcentrations();
    // Set last, because WriteConcentrations still needs the old flag to tell a full write from a
    // partial one.
    anyWritten_ = true;
    return true;
}

void InflowWriter::LocateSeries(double at) {
    // A single row is a constant: it never moves once it has been located.
    if (!anyWritten_) {
        for (auto& s : series_)
            Locate(s, at);
        return;
    }
    for (const int32_t index : moving_)
        Locate(series_[static_cast<std::size_t>(index)], at);
}

void InflowWriter::Locate(Series& s, double at) {
    const auto position = s.hydrograph->Locate(at);
    // The comparison needs the previous step's position, so it comes before the assignment.
    s.moved = !s.constant && !SamePosition(position, s.position);
    s.position = position;
    const auto& rows = s.hydrograph->SharedRows();
    // Keeping the row values here spares ValueOf the access to the rows; the second is unused when
    // the position lies on one row.
    s.first = rows[position.segment].second;
    s.second = position.between ? rows[position.segment + 1].second : 0.0;
}

void InflowWriter::WriteAll(bool preRun) {
    for (std::size_t kind = 0; kind < kKinds; ++kind)
        for (auto& slot : slots_[kind]) {
            slot.written = ValueOf(slot, kind == kDryWeather, preRun);
            SetInflow(*slot.node, kind, slot.written);
        }
    // These zeros do not change within a phase, so WriteChanged leaves them out.
    for (const auto& a : absent_)
        SetInflow(*a.node, a.kind, 0.0);
}

bool InflowWriter::KindMoved(std::size_t kind, bool newHour) const {
    if (newHour && kindPatterns_[kind])
        return true;
    return std::any_of(kindSeries_[kind].begin(), kindSeries_[kind].end(),
                       [&](int32_t s) { return series_[static_cast<std::size_t>(s)].moved; });
}

// A kind whose hydrograph did not move and whose patterns did not change their factor keeps the value
// written last.
void InflowWriter::WriteChanged(bool preRun, bool newHour) {
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        if (!KindMoved(kind, newHour))
            continue;
        auto& slots = slots_[kind];
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // The bound keeps the look-ahead index inside the array, so the last slots make no
            // call.
            if (i + RecordPrefetch::Distance < slots.size())
                RecordPrefetch::Lines(slots[i + RecordPrefetch::Distance].node);
            auto& slot = slots[i];
            // The kind as a whole may have moved through another slot, so each slot checks its own
            // series and pattern. If the new hour has the same factor as the old one, the value
            // comes out equal and is not written.
            if (!series_[static_cast<std::size_t>(slot.series)].moved && !(newHour && slot.pattern))
                continue;
            const double value = ValueOf(slot, kind == kDryWeather, preRun);
            if (SameBits(value, slot.written))
                continue;
            slot.written = value;
            SetInflow(*slot.node, kind, value);
        }
    }
}

// Concentrations have no time patterns and no pre-run switch: during the pre-run they hold their
// value for time 0.
void InflowWriter::WriteConcentrations() {
    for (auto& c : concentrations_) {
        const auto& s = series_[static_cast<std::size_t>(c.series)];
        if (anyWritten_ && !s.moved)
            continue;
        // The position may come from another hydrograph's cursor, which fits because both share
        // the rows; ValueAt then applies this hydrograph's own factor.
        const double value = c.hydrograph->ValueAt(s.position);
        if (anyWritten_ && SameBits(value, c.written))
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

} // namespace Orvo::Fluvio::Host
