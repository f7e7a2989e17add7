/*
 * Packs names into blocks that never move: growing the vector moves only the owning pointers, so
 * earlier views stay valid.
 */
#include "network/NameStore.h"

#include <algorithm>

namespace Orvo::Fluvio::Simulation {

std::wstring_view NameStore::Keep(std::wstring_view name) {
    if (name.empty())
        return {};
    if (name.size() > BLOCK_CHARS) {
        // a block of its own; the newest shared block keeps its free space
        blocks.insert(blocks.begin(), std::make_unique<wchar_t[]>(name.size()));
        wchar_t* own = blocks.front().get();
        std::copy(name.begin(), name.end(), own);
        return {own, name.size()};
    }
    // With 10 characters left, a name of 12 opens a new block, the 10 stay unused and left ends at
    // 4084.
    if (name.size() > left) {
        blocks.push_back(std::make_unique<wchar_t[]>(BLOCK_CHARS));
        next = blocks.back().get();
        left = BLOCK_CHARS;
    }
    wchar_t* copy = next;
    std::copy(name.begin(), name.end(), copy);
    next += name.size();
    left -= name.size();
    return {copy, name.size()};
}

void NameStore::Clear() {
    blocks.clear();
    // Without this reset the next Keep could write into freed memory.
    next = nullptr;
    left = 0;
}

} // namespace Orvo::Fluvio::Simulation
