#include "Hydrograph.h"

namespace Orvo::Fluvio::Host {

Hydrograph Hydrograph::Constant(double value) {
    Hydrograph h;
    h.rows_.emplace_back(0.0, value);
    return h;
}

Hydrograph Hydrograph::Series(std::vector<Row> rows, double factor) {
    Hydrograph h;
    h.rows_ = std::move(rows);
    for (auto& row : h.rows_)
        row.second *= factor;
    return h;
}

double Hydrograph::At(double t) const {
    if (rows_.empty())
        return 0.0;
    if (t < rows_.front().first)
        return rows_.front().second;
    if (t >= rows_.back().first)
        return rows_.back().second;
    // The cursor marks the segment [cursor_, cursor_ + 1] that held the previous time; restart when the
    // time went back.
    if (cursor_ + 1 >= rows_.size() || t < rows_[cursor_].first)
        cursor_ = 0;
    while (cursor_ + 1 < rows_.size() && t >= rows_[cursor_ + 1].first)
        ++cursor_;
    const auto& [t1, v1] = rows_[cursor_];
    const auto& [t2, v2] = rows_[cursor_ + 1];
    const double w = (t - t1) / (t2 - t1);
    return (1.0 - w) * v1 + w * v2;
}

} // namespace Orvo::Fluvio::Host
