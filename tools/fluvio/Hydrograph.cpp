/*
 * Builds hydrographs and finds the place of a time in their rows. The factories all end in the
 * shared-pointer Series, which replaces null or empty rows by a single zero row, so Locate can
 * read the first and last row unchecked.
 */
#include "Hydrograph.h"

namespace Orvo::Fluvio::Host {

Hydrograph Hydrograph::Constant(double value) {
    return Series(Rows{{0.0, value}}, 1.0);
}

Hydrograph Hydrograph::Series(Rows rows, double factor) {
    return Series(std::make_shared<const Rows>(std::move(rows)), factor);
}

Hydrograph Hydrograph::Series(std::shared_ptr<const Rows> rows, double factor) {
    Hydrograph h;
    h.rows_ = rows ? std::move(rows) : std::make_shared<const Rows>(Rows{{0.0, 0.0}});
    if (h.rows_->empty())
        h.rows_ = std::make_shared<const Rows>(Rows{{0.0, 0.0}});
    h.factor_ = factor;
    return h;
}

Hydrograph::Position Hydrograph::Locate(double t) const {
    const Rows& rows = *rows_;
    if (t < rows.front().first)
        return {0, 0.0, false};
    if (t >= rows.back().first)
        return {rows.size() - 1, 0.0, false};
    // The cursor marks the segment [cursor_, cursor_ + 1] that held the previous time; restart when the
    // time went back.
    if (cursor_ + 1 >= rows.size() || t < rows[cursor_].first)
        cursor_ = 0;
    // Stepping on equality passes rows of equal time, so t2 is greater than t1 below. Rows at 0,
    // 10, 10 and 20 with t = 10 give segment 2 and weight 0, the value after the jump.
    while (cursor_ + 1 < rows.size() && t >= rows[cursor_ + 1].first)
        ++cursor_;
    const double t1 = rows[cursor_].first;
    const double t2 = rows[cursor_ + 1].first;
    return {cursor_, (t - t1) / (t2 - t1), true};
}

} // namespace Orvo::Fluvio::Host
