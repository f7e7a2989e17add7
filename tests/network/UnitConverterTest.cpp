/*
 * Checks conversion by unit system and direction: SI input goes from metres to feet, SI output
 * goes back, and US values must stay untouched both ways. The SI factors are compared with known
 * values and then by a round trip through both directions. A hectare factor is expected for SI
 * input and none for US units.
 */
#include "network/UnitConverter.h"

#include <gtest/gtest.h>

namespace {

using Orvo::Fluvio::Simulation::UnitConverter;
using Units = UnitConverter::UnitsType;
using Direction = UnitConverter::ConverterType;

TEST(UnitConverter, SiInputTurnsMetresIntoFeet) {
    const UnitConverter in(Units::SI, Direction::Input);
    // One metre is 1 / 0.3048 ft; area takes the square of that factor, volume and flow the cube.
    EXPECT_NEAR(in.Length(1.0), 3.2808399, 1e-7);
    EXPECT_NEAR(in.Area(1.0), 10.7639104, 1e-7);
    EXPECT_NEAR(in.Volume(1.0), 35.3146667, 1e-7);
    EXPECT_NEAR(in.Flow(1.0), 35.3146667, 1e-7);
    ASSERT_TRUE(in.hectareFactor.has_value());
    // One hectare is 10,000 m2, hence 10,000 * 10.7639104 ft2.
    EXPECT_NEAR(*in.hectareFactor, 107639.104, 1e-3);
}

TEST(UnitConverter, SiOutputIsTheInverseOfSiInput) {
    const UnitConverter in(Units::SI, Direction::Input);
    const UnitConverter out(Units::SI, Direction::Output);
    EXPECT_DOUBLE_EQ(out.Length(1.0), 0.3048);
    EXPECT_DOUBLE_EQ(out.Area(1.0), 0.3048 * 0.3048);
    EXPECT_DOUBLE_EQ(out.Flow(1.0), 0.3048 * 0.3048 * 0.3048);
    for (double x : {0.0, 1.5, -2.25, 1234.5}) {
        EXPECT_DOUBLE_EQ(out.Length(in.Length(x)), x);
        EXPECT_DOUBLE_EQ(out.Area(in.Area(x)), x);
        EXPECT_DOUBLE_EQ(out.Volume(in.Volume(x)), x);
        EXPECT_DOUBLE_EQ(out.Flow(in.Flow(x)), x);
    }
}

TEST(UnitConverter, UsCustomaryValuesPassUnchangedBothWays) {
    for (Direction d : {Direction::Input, Direction::Output}) {
        const UnitConverter us(Units::US, d);
        EXPECT_EQ(us.Length(2.5), 2.5);
        EXPECT_EQ(us.Area(2.5), 2.5);
        EXPECT_EQ(us.Volume(2.5), 2.5);
        EXPECT_EQ(us.Flow(2.5), 2.5);
        EXPECT_FALSE(us.hectareFactor.has_value());
    }
}

} // namespace
