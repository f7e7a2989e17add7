// Chains of pipes for longitudinal profiles.

#include "NetworkPath.h"
#include "NetworkFileError.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvo::Fluvio::Host;
namespace FI = FluvioInterface;

// Checks how pipes are chained into paths through a network, a path being a list of indices into
// file.Rohre. Pipe and Fixture build a small network in memory, and the tests ask for the longest
// chain, the chain downstream of a node and a chain given by pipe names. Both tests build their
// own network, so they can run in either order.
FI::Rohr Pipe(const wchar_t* name, const wchar_t* up, const wchar_t* down, double length) {
    FI::Rohr r;
    r.Name = name;
    r.SchachtOben = up;
    r.SchachtUnten = down;
    r.Laenge = length;
    return r;
}

// Two branches join at C and drain to the outfall O; a loop X <-> Y hangs off aside.
NetworkFile Fixture() {
    NetworkFile file;
    for (const auto* name : {L"A", L"B", L"C", L"D", L"X", L"Y"}) {
        FI::Schacht s;
        s.Name = name;
        file.Schaechte.push_back(s);
    }
    FI::Auslass o;
    o.Name = L"O";
    file.Auslaesse.push_back(o);
    file.Rohre = {Pipe(L"AC", L"A", L"C", 30), Pipe(L"BD", L"B", L"D", 50),  Pipe(L"DC", L"D", L"C", 40),
                  Pipe(L"CO", L"C", L"O", 20), Pipe(L"XY", L"X", L"Y", 500), Pipe(L"YX", L"Y", L"X", 500)};
    return file;
}

TEST(NetworkPath, LongestChainEndsAtTheOutfallAndSkipsLoops) {
    const auto file = Fixture();
    // B-D-C-O is 50 + 40 + 20 = 110 long, against 30 + 20 = 50 for A-C-O. The loop's pipes of 500
    // are longer but reach no outfall.
    EXPECT_EQ(NetworkPath::Longest(file), (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(NetworkPath::Downstream(file, L"A"), (std::vector<std::size_t>{0, 3}));
    EXPECT_EQ(NetworkPath::Downstream(file, L"X"), (std::vector<std::size_t>{4, 5})); // stops once round
}

TEST(NetworkPath, NamedChainsMustConnect) {
    const auto file = Fixture();
    EXPECT_EQ(NetworkPath::FromNames(file, {L"BD", L"DC", L"CO"}), (std::vector<std::size_t>{1, 2, 3}));
    // AC ends at C but DC starts at D, so the names exist and the chain is still refused.
    EXPECT_THROW(NetworkPath::FromNames(file, {L"AC", L"DC"}), NetworkFileError);
    EXPECT_THROW(NetworkPath::FromNames(file, {L"ZZ"}), NetworkFileError);
    EXPECT_THROW(NetworkPath::Downstream(file, L"Q"), NetworkFileError);
}

} // namespace
