/*
 * Keeps object pointers in two name-ordered vectors and merges the small one into the large one
 * when it grows too long. Names must not change while entered, since each binary search relies on
 * their order.
 */
#include "network/NameIndex.h"

#include "network/NetObject.h"

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {

// Entries of the small part below which it is never merged.
constexpr std::size_t MIN_RECENT = 64;

struct ByName {
    bool operator()(const NetObject* a, const NetObject* b) const { return a->name < b->name; }
    bool operator()(const NetObject* a, std::wstring_view b) const { return a->name < b; }
    bool operator()(std::wstring_view a, const NetObject* b) const { return a < b->name; }
};

} // namespace

void NameIndex::insert(NetObject* object) {
    // upper_bound lands behind equal names, which keeps registration order among duplicates.
    recent.insert(std::upper_bound(recent.begin(), recent.end(), object, ByName{}), object);
    const auto limit = static_cast<std::size_t>(std::sqrt(static_cast<double>(sorted.size())));
    // Up to 4096 sorted entries the floor of 64 decides, so the 65th recent entry triggers the
    // merge; with 10000 sorted entries it is the 101st.
    if (recent.size() > std::max(MIN_RECENT, limit))
        Merge();
}

std::size_t NameIndex::count(std::wstring_view objectName) const {
    std::size_t n = 0;
    for (const Entries* part : {&sorted, &recent}) {
        const auto [first, last] = Range(*part, objectName);
        n += static_cast<std::size_t>(last - first);
    }
    return n;
}

void NameIndex::clear() {
    sorted.clear();
    recent.clear();
}

std::pair<NameIndex::Entries::const_iterator, NameIndex::Entries::const_iterator>
NameIndex::Range(const Entries& part, std::wstring_view objectName) {
    return std::equal_range(part.begin(), part.end(), objectName, ByName{});
}

void NameIndex::Merge() {
    // the merge is stable, so under one name the older entries of the large part stay first
    const auto middle = static_cast<std::ptrdiff_t>(sorted.size());
    sorted.insert(sorted.end(), recent.begin(), recent.end());
    // The boundary is kept as an offset because the insert above may reallocate and invalidate
    // iterators.
    std::inplace_merge(sorted.begin(), sorted.begin() + middle, sorted.end(), ByName{});
    recent.clear();
}

} // namespace Orvo::Fluvio::Simulation
