// The storage node's area laws with their volumes and depths, evaporation, and the records it refuses.

#include "network/Storage.h"
#include "network/ElementFixture.h"

#include <FluvioInterface/ISpeicherschacht.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

namespace {

using namespace Orvo::Fluvio::Simulation;
using namespace Orvo::Fluvio::Simulation::Testing;
using FluvioInterface::ESpeicherschacht;
using FluvioInterface::Speicherschacht;

Speicherschacht Functional(double a, double b, double c) {
    Speicherschacht s;
    s.Name = L"T";
    s.Sohlhoehe = 10.0;
    s.HoeheVollfuellung = 20.0;
    s.Typ = ESpeicherschacht::Funktional;
    s.Koeffizient = a;
    s.Exponent = b;
    s.Konstante = c;
    return s;
}

Speicherschacht Tabular(FluvioInterface::Table rows) {
    Speicherschacht s;
    s.Name = L"T";
    s.Sohlhoehe = 10.0;
    s.HoeheVollfuellung = 20.0;
    s.Typ = ESpeicherschacht::Tabellarisch;
    s.Tabelle = std::move(rows);
    return s;
}

class StorageTest : public ElementFixture {
protected:
    Storage& Add(Speicherschacht s) {
        auto* storage = new Storage(engine);
        storage->Init(FluvioInterface::SpeicherschachtRecord(std::move(s)));
        return *storage;
    }
};

struct AreaLawCase {
    const char* name;
    Speicherschacht record;
    double depth;  // [ft]
    double area;   // at depth [ft2]
    double volume; // up to depth [ft3]
};

void PrintTo(const AreaLawCase& c, std::ostream* os) {
    *os << c.name;
}

class StorageAreaLaw : public StorageTest, public testing::WithParamInterface<AreaLawCase> {};

TEST_P(StorageAreaLaw, GivesAreaVolumeAndBackTheDepth) {
    const auto& c = GetParam();
    Storage& storage = Add(c.record);
    ASSERT_EQ(Count(ErrorLevel::Fatal), 0);
    storage.InitState();
    EXPECT_NEAR(storage.GetSurfArea(c.depth), c.area, 1e-9);
    EXPECT_NEAR(storage.GetVolume(c.depth), c.volume, 1e-9);
    // the Newton search of a power law with a constant stops within its 0.001 ft
    EXPECT_NEAR(storage.GetDepth(c.volume), c.depth, 1e-3);
    EXPECT_EQ(storage.GetVolume(0.0), 0.0);
    EXPECT_EQ(storage.GetDepth(0.0), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StorageAreaLaw,
    testing::Values(
        // A = 100: V = 100 d
        AreaLawCase{"constant", Functional(0.0, 0.0, 100.0), 2.5, 100.0, 250.0},
        // exponent 0 adds the coefficient to the constant
        AreaLawCase{"exponent_zero", Functional(30.0, 0.0, 70.0), 2.0, 100.0, 200.0},
        // A = 10 d: V = 5 d^2
        AreaLawCase{"cone", Functional(10.0, 1.0, 0.0), 3.0, 30.0, 45.0},
        // A = 6 d^2 + 50: V = 50 d + 2 d^3
        AreaLawCase{"power_with_constant", Functional(6.0, 2.0, 50.0), 2.0, 74.0, 116.0},
        // trapezoids: (100 + 200) / 2 x 1
        AreaLawCase{"table", Tabular({{0.0, 100.0}, {2.0, 300.0}, {4.0, 300.0}}), 1.0, 200.0, 150.0},
        // beyond the first segment: 400 + 300 x 1
        AreaLawCase{"table_second_segment", Tabular({{0.0, 100.0}, {2.0, 300.0}, {4.0, 300.0}}), 3.0, 300.0,
                    700.0},
        // a first row above 0 is joined to the origin: 100 x 1 / 2 + 100 x 1
        AreaLawCase{"table_from_origin", Tabular({{1.0, 100.0}, {3.0, 100.0}}), 2.0, 100.0, 150.0}),
    [](const auto& c) { return c.param.name; });

TEST_F(StorageTest, VolumeStopsAtTheFullVolumeOnceItIsKnown) {
    Storage& storage = Add(Functional(0.0, 0.0, 100.0));
    // while the state is set up the full volume is still 0, so the law integrates beyond the full depth
    EXPECT_NEAR(storage.GetVolume(12.0), 1200.0, 1e-9);
    storage.InitState();
    EXPECT_NEAR(storage.fullVolume, 1000.0, 1e-9);
    EXPECT_NEAR(storage.GetVolume(12.0), 1000.0, 1e-9);
    EXPECT_NEAR(storage.GetDepth(1500.0), 10.0, 1e-9);
}

TEST_F(StorageTest, EvaporationTakesTheMeanAreaAndAtMostHalfTheMeanVolume) {
    Storage& storage = Add([] {
        auto s = Functional(10.0, 1.0, 0.0); // A = 10 d
        s.Verdunstungsfaktor = 0.5;
        return s;
    }());
    storage.InitState();
    constexpr double rate = 1e-4; // ft/s
    engine.options.evaporationRate = rate;
    storage.oldDepth = 2.0; // 20 ft2
    storage.newDepth = 4.0; // 40 ft2
    storage.oldVolume = 20.0;
    storage.newVolume = 80.0;
    EXPECT_NEAR(storage.GetLosses(100.0), 0.5 * (20.0 + 40.0) * rate * 0.5 * 100.0, 1e-12);
    EXPECT_NEAR(storage.lastLosses, 0.15, 1e-12);
    // a long step would take more than the water there is
    EXPECT_NEAR(storage.GetLosses(1e6), 0.5 * (20.0 + 80.0), 1e-9);
    // a dry storage and one without factor lose nothing
    storage.oldDepth = storage.newDepth = 0.0;
    storage.oldVolume = storage.newVolume = 0.0;
    EXPECT_EQ(storage.GetLosses(100.0), 0.0);
}

struct BadStorage {
    const char* name;
    std::function<Speicherschacht()> record;
    MessageId id;
};

void PrintTo(const BadStorage& c, std::ostream* os) {
    *os << c.name;
}

class StorageRefused : public StorageTest, public testing::WithParamInterface<BadStorage> {};

TEST_P(StorageRefused, WithAFatalMessageAndFiniteDepths) {
    Storage& storage = Add(GetParam().record());
    EXPECT_EQ(engine.lastNumber, static_cast<int32_t>(GetParam().id));
    EXPECT_GE(Count(ErrorLevel::Fatal), 1);
    storage.InitState();
    for (const double v : {0.0, 1.0, 1e3, 1e9})
        EXPECT_TRUE(std::isfinite(storage.GetDepth(v))) << v;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StorageRefused,
    testing::Values(
        BadStorage{"functional_without_exponent",
                   [] {
                       auto s = Functional(1.0, 1.0, 1.0);
                       s.Exponent.reset();
                       return s;
                   },
                   MessageId::StorageFunctionalIncomplete},
        BadStorage{"tabular_without_table",
                   [] {
                       auto s = Tabular({});
                       s.Tabelle.reset();
                       return s;
                   },
                   MessageId::StorageTableMissing},
        BadStorage{"negative_constant", [] { return Functional(0.0, 0.0, -5.0); }, MessageId::ValueNegative},
        // the area 1 / d is infinite at the floor and the volume ln d has no start
        BadStorage{"negative_exponent", [] { return Functional(1.0, -1.0, 0.0); }, MessageId::ValueNegative},
        BadStorage{"negative_table_area",
                   [] {
                       return Tabular({{0.0, 10.0}, {2.0, -1.0}});
                   },
                   MessageId::ValueNegative},
        BadStorage{"table_depths_not_rising",
                   [] {
                       return Tabular({{0.0, 10.0}, {2.0, 20.0}, {1.0, 30.0}});
                   },
                   MessageId::CurveNotIncreasing},
        BadStorage{"no_area_at_all", [] { return Functional(0.0, 1.0, 0.0); }, MessageId::StorageWithoutArea},
        BadStorage{"full_below_invert",
                   [] {
                       auto s = Functional(0.0, 0.0, 100.0);
                       s.HoeheVollfuellung = 5.0;
                       return s;
                   },
                   MessageId::LidBelowInvert}),
    [](const auto& c) { return c.param.name; });

} // namespace
