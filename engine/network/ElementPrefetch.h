#pragma once
// Cache hints for the passes over the element lists. The elements live apart on the heap, so a pass that
// walks a list of pointers waits for every element it reaches unless the element a few places ahead is
// already on its way into the cache.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvo::Fluvio::Simulation {

/// Elements fetched ahead of the one a pass works on.
inline constexpr std::size_t PREFETCH_DISTANCE = 8;

// The hints are forced inline: a hint alone in a function of its own is dropped with the call, as if the call
// had no effect.

/// Hints the cache to fetch the lines holding fields that a pass is about to read; an element's fields lie
/// on several lines, and each miss would otherwise stall the pass on memory.
template <class... Field> [[gnu::always_inline]] inline void PrefetchFields(const Field&... fields) {
    (__builtin_prefetch(&fields, 0), ...);
}

/// Hints the cache to fetch, for writing, the lines holding fields that a pass is about to write.
template <class... Field> [[gnu::always_inline]] inline void PrefetchFieldsToWrite(Field&... fields) {
    (__builtin_prefetch(&fields, 1), ...);
}

/// Bytes of a cache line.
inline constexpr std::uintptr_t CACHE_LINE_BYTES = 64;

/// Hints the cache to fetch every line from the one holding first to the one holding last, or the one
/// `beyond` bytes after last: a hint never faults, so it may reach past a base class into a derived one's
/// fields.
inline void PrefetchBetween(const void* first, const void* last, std::uintptr_t beyond = 0) {
    const auto end = reinterpret_cast<std::uintptr_t>(last) + beyond;
    for (auto line = reinterpret_cast<std::uintptr_t>(first) & ~(CACHE_LINE_BYTES - 1); line <= end;
         line += CACHE_LINE_BYTES)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

/// Lets fetch hint the fields of the element PREFETCH_DISTANCE places after position i of the list.
template <class T, class Fetch>
inline void PrefetchAhead(const std::vector<T*>& list, std::size_t i, Fetch fetch) {
    const std::size_t ahead = i + PREFETCH_DISTANCE;
    if (ahead < list.size())
        fetch(*list[ahead]);
}

} // namespace Orvo::Fluvio::Simulation
