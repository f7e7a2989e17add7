// File names from element names never leave the output directory and never collide.

#include "FileNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Orvo::Fluvio::Host::FileNames;

// Dots are replaced at the start and the end but kept inside, as the passwd case shows. Umlauts
// and ß are spelled out, other foreign letters become one underscore each, and long names are cut
// to MaxLength.
TEST(FileNames, HostileNamesStayPlainFileNames) {
    const struct {
        std::wstring name;
        std::string expected;
    } cases[] = {
        {L"S1", "S1"},
        {L"..", "__"},
        {L".", "_"},
        {L"../../etc/passwd", "_._.._etc_passwd"},
        {L"/abs", "_abs"},
        {L"a\\b:c", "a_b_c"},
        {L"Müllerstraße 3", "Muellerstrasse_3"},
        {L"Schacht.", "Schacht_"},
        {L"日本", "__"},
        {std::wstring(500, L'x'), std::string(FileNames::MaxLength, 'x')},
    };
    for (const auto& c : cases) {
        const std::string name = FileNames::Sanitise(c.name);
        EXPECT_EQ(name, c.expected);
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_NE(name.front(), '.');
    }
}

TEST(FileNames, ClashesGetSuffixesRegardlessOfCase) {
    FileNames names;
    std::set<std::string> seen;
    // R/1 and R?1 both turn into R_1, r_1 differs from it in case alone, and R_1~2 already looks
    // like a name with a suffix.
    for (const auto* name : {L"R/1", L"R_1", L"r_1", L"R?1", L"R_1~2"})
        EXPECT_TRUE(seen.insert(names.Assign(name, ".csv")).second) << "clash for a later name";
    EXPECT_EQ(names.Assign(L"Neu", ".csv"), "Neu.csv");
    EXPECT_EQ(names.Assign(L"neu", ".csv"), "neu~2.csv");
}

} // namespace
