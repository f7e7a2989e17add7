/*
 * Sets a converter's multipliers once, at construction: Output takes feet to metres, Input takes
 * the reciprocals, and US units keep the header's factors of 1.
 */
#include "network/UnitConverter.h"

#include "network/Const.h"

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double HectaresPerSquareMetre = 0.0001;
constexpr double FT3_M3 = Const::FT_M * Const::FT_M * Const::FT_M;
constexpr double FT2_HA = Const::FT2_M2 * HectaresPerSquareMetre;
} // namespace

UnitConverter::UnitConverter(UnitsType units, ConverterType direction) {
    if (units != UnitsType::SI)
        return;
    if (direction == ConverterType::Output) {
        lengthFactor = Const::FT_M;
        areaFactor = Const::FT2_M2;
        hectareFactor = FT2_HA;
        volumeFactor = FT3_M3;
    } else {
        lengthFactor = 1.0 / Const::FT_M;
        areaFactor = 1.0 / Const::FT2_M2;
        hectareFactor = 1.0 / FT2_HA;
        volumeFactor = 1.0 / FT3_M3;
    }
    // Both systems count time in seconds, so a flow scales by the volume factor alone.
    flowFactor = volumeFactor;
}

} // namespace Orvo::Fluvio::Simulation
