#pragma once
// Asks the processor early for the result records that a pass over many elements is about to call.

#include <cstddef>
#include <cstdint>
#include <span>

namespace Orvo::Fluvio::Host {

/// The result records of a network lie scattered over the heap, and a pass that calls one accessor per
/// record waits on a cache miss for each of them. Touching the records some elements ahead lets those
/// misses overlap with the calls before them.
class RecordPrefetch {
public:
    /// How many records ahead of the current one are fetched.
    static constexpr std::size_t Distance = 16;

    /// Fetches the record `Distance` places after index i, if there is one.
    template <class Record> static void Ahead(std::span<Record* const> records, std::size_t i) {
        if (i + Distance < records.size())
            Lines(records[i + Distance]);
    }

    /// Fetches the cache line an interface pointer points into and the one before it: the interface part of
    /// a record comes after the engine's part, which holds the element and lifetime pointers every accessor
    /// reads.
    static void Lines(const void* record) {
        constexpr std::uintptr_t line = 64;
        __builtin_prefetch(record);
        // integer arithmetic: a pointer in front of the interface part would leave the object it points into
        const auto address = reinterpret_cast<std::uintptr_t>(record);
        __builtin_prefetch(reinterpret_cast<const void*>(address - line));
    }
};

} // namespace Orvo::Fluvio::Host
