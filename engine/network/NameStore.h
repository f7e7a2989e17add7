#pragma once
// Storage of the object names of one registry: the names are copied one after the other into large blocks,
// so that a short name costs its characters and a view instead of a string object and a heap block each.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class NameStore {
public:
    /// Characters of one block; a longer name gets a block of its own.
    static constexpr std::size_t BLOCK_CHARS = 4096;

    /// Copies a name into the store and returns a view of the copy, valid until Clear or destruction.
    std::wstring_view Keep(std::wstring_view name);

    /// Frees every block; the views handed out before are invalid from here on.
    void Clear();

private:
    std::vector<std::unique_ptr<wchar_t[]>> blocks;
    wchar_t* next = nullptr; // first free character of the newest block
    std::size_t left = 0;    // free characters from next to the end of the newest block
};

} // namespace Orvo::Fluvio::Simulation
