#pragma once
// Multiplies lengths, areas, volumes and flows between the host's unit system and the engine's
// internal units (ft, ft2, ft3, ft3/s).

#include <cstdint>
#include <optional>

namespace Orvo::Fluvio::Simulation {

class UnitConverter {
public:
    enum class UnitsType : int32_t { US = 0, SI = 1 };
    enum class ConverterType : int32_t { Input = 0, Output = 1 };

    /// A converter from the host's units to the engine's (Input) or back (Output).
    UnitConverter(UnitsType units, ConverterType direction);

    /// @param x length [m or ft] @return converted length
    double Length(double x) const { return x * lengthFactor; }
    /// @param x area [m2 or ft2] @return converted area
    double Area(double x) const { return x * areaFactor; }
    /// @param x volume [m3 or ft3] @return converted volume
    double Volume(double x) const { return x * volumeFactor; }
    /// @param x flow [m3/s or ft3/s] @return converted flow
    double Flow(double x) const { return x * flowFactor; }

    double lengthFactor = 1.0;
    double areaFactor = 1.0;
    std::optional<double> hectareFactor; ///< not set in US customary units
    double flowFactor = 1.0;
    double volumeFactor = 1.0;
};

} // namespace Orvo::Fluvio::Simulation
