#include "network/NameStore.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Orvo::Fluvio::Simulation {
namespace {

// Names of every length around the block size, long ones among short ones: each view keeps its own text
// while later names fill and open further blocks.
TEST(NameStore, ViewsKeepTheirTextAcrossBlocks) {
    NameStore store;
    std::vector<std::wstring> texts;
    for (int k = 0; k < 3000; ++k)
        texts.push_back(L"S" + std::to_wstring(k));
    texts.insert(texts.begin() + 1000, std::wstring(NameStore::BLOCK_CHARS, L'x'));
    texts.insert(texts.begin() + 2000, std::wstring(NameStore::BLOCK_CHARS + 1, L'y'));
    texts.push_back(std::wstring(NameStore::BLOCK_CHARS - 3, L'z'));
    texts.push_back(std::wstring());
    std::vector<std::wstring_view> views;
    for (const std::wstring& t : texts)
        views.push_back(store.Keep(t));
    for (std::size_t k = 0; k < texts.size(); ++k)
        ASSERT_EQ(views[k], texts[k]) << "name " << k;
}

} // namespace
} // namespace Orvo::Fluvio::Simulation
