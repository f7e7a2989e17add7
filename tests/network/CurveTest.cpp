/*
 * Checks how a host curve record turns into an engine curve with an optional table and an optional
 * time series. Three of the tests look at the resulting object: row order, units, absent parts and
 * the lookup by name. The other one reads the engine's message counters instead, because a refused
 * value shows up there as a fatal message. Messages and names live in the engine, so a fresh one
 * is built for each test or case.
 */
#include "network/Curve.h"
#include "network/Table.h"
#include "network/TimeseriesTable.h"
#include "routing/FluvioSimulationImpl.h"

#include <FluvioInterface/IKurve.h>

#include <gtest/gtest.h>

#include <limits>

namespace Orvo::Fluvio::Simulation {
namespace {

using FluvioInterface::Duration;
using FluvioInterface::Kurve;
using FluvioInterface::KurveRecord;

// Takes the record by value and moves it into Init, so a caller can pass the same Kurve twice and
// still own an intact copy.
Curve& AddCurve(FluvioSimulationImpl& engine, Kurve k) {
    auto* curve = new Curve(engine);
    curve->Init(KurveRecord(std::move(k)));
    return *curve;
}

TEST(Curve, KeepsItsRowsInOrderAndUnconverted) {
    FluvioSimulationImpl engine; // SI: a converted value would change by the factor 1 / 0.3048
    Kurve k;
    k.Name = L"K1";
    // The x values fall on purpose: a curve that sorted its rows would swap them and fail the
    // checks below.
    k.Tabelle = FluvioInterface::Table{{2.0, 20.0}, {1.0, 10.0}};
    k.Zeitreihe = FluvioInterface::TimeSeries{{Duration(0.0), 1.0}, {Duration(43200.0), 3.0}};
    Curve& c = AddCurve(engine, k);
    ASSERT_NE(c.table, nullptr);
    ASSERT_NE(c.series, nullptr);
    ASSERT_EQ(c.table->Size(), 2);
    EXPECT_EQ((*c.table)[0].x, 2.0);
    EXPECT_EQ((*c.table)[0].y, 20.0);
    EXPECT_EQ((*c.table)[1].x, 1.0);
    // 43200 s / 86400 s per day = 0.5 days.
    EXPECT_DOUBLE_EQ((*c.series)[1].x, 0.5) << "time offsets are days";
    // 0.25 lies halfway between the offsets 0 and 0.5, so the lookup gives 1 + 0.5 * (3 - 1) = 2.
    EXPECT_DOUBLE_EQ(c.series->TseriesLookup(0.25, true), 2.0);
    EXPECT_EQ(c.name, L"K1");
}

TEST(Curve, AbsentPartsStayAbsent) {
    FluvioSimulationImpl engine;
    Kurve onlyTable;
    onlyTable.Name = L"T";
    onlyTable.Tabelle = FluvioInterface::Table{{0.0, 1.0}};
    Kurve nothing;
    nothing.Name = L"N";
    Curve& t = AddCurve(engine, onlyTable);
    Curve& n = AddCurve(engine, nothing);
    EXPECT_NE(t.table, nullptr);
    EXPECT_EQ(t.series, nullptr);
    EXPECT_EQ(n.table, nullptr);
    EXPECT_EQ(n.series, nullptr);
}

TEST(Curve, SameNameTwiceIsAcceptedAndTheFirstIsFound) {
    FluvioSimulationImpl engine;
    Kurve k;
    k.Name = L"K";
    Curve& first = AddCurve(engine, k);
    Curve& second = AddCurve(engine, k);
    // The search covers the engine's curves, not just the object it is called on, and the earlier
    // of two equal names wins.
    EXPECT_EQ(first.GetByName<Curve>(L"K"), &first);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.GetByName<Curve>(L"k"), nullptr) << "names are case-sensitive";
}

// A value that is no number is refused when the curve is added, before a rule could hand it to a setting.
TEST(Curve, NonFiniteValuesAreRefusedWhenAdded) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    using FluvioInterface::Table;
    using FluvioInterface::TimeSeries;
    const struct {
        const char* label;
        std::optional<Table> table;
        std::optional<TimeSeries> series;
        // Expected number of fatal messages; a value above zero also turns on the check of the
        // message number.
        int32_t fatal;
    } cases[] = {
        {"finite", Table{{0.0, 0.0}, {2.0, 1.0}}, TimeSeries{{Duration(0.0), 0.5}}, 0},
        {"table value NaN", Table{{0.0, 0.0}, {0.5, nan}, {2.0, 1.0}}, std::nullopt, 1},
        {"table x infinite", Table{{0.0, 0.0}, {inf, 1.0}}, std::nullopt, 1},
        {"series value NaN", std::nullopt, TimeSeries{{Duration(0.0), 0.5}, {Duration(600.0), nan}}, 1},
        {"series time infinite", std::nullopt, TimeSeries{{Duration(0.0), 0.5}, {Duration(inf), 1.0}}, 1},
    };
    for (const auto& c : cases) {
        // The counter must start at zero for each case, otherwise earlier refusals would add up.
        FluvioSimulationImpl engine;
        Kurve k;
        k.Name = L"K";
        k.Tabelle = c.table;
        k.Zeitreihe = c.series;
        (void)AddCurve(engine, k);
        EXPECT_EQ(engine.LevelCount(ErrorLevel::Fatal), c.fatal) << c.label;
        if (c.fatal > 0) {
            EXPECT_EQ(engine.lastNumber, static_cast<int32_t>(MessageId::ValueNotFinite)) << c.label;
        }
    }
}

} // namespace
} // namespace Orvo::Fluvio::Simulation
