#pragma once
// Simulation period and routing step.

#include <FluvioInterface/Types.h>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Period and step of a run.
class IParametersatzBasis {
public:
    virtual ~IParametersatzBasis() = default;
    /// Start of the simulated period.
    virtual CalendarTime SimulationAnfang() const = 0;
    /// End of the simulated period.
    virtual CalendarTime SimulationEnde() const = 0;
    /// Routing step [s]; 0 lets the engine choose the step from the conduits' Courant times.
    virtual double SimulationZeitschritt() const = 0;
};

/// Values of a basis parameter set, filled by the host member by member.
struct ParametersatzBasis {
    CalendarTime SimulationAnfang{};
    CalendarTime SimulationEnde{};
    double SimulationZeitschritt = 0.0;
};

/// Basis parameter set that returns the values the host filled in.
class ParametersatzBasisRecord final : public IParametersatzBasis {
public:
    ParametersatzBasisRecord() = default;
    explicit ParametersatzBasisRecord(ParametersatzBasis values) : data(values) {}

    CalendarTime SimulationAnfang() const override { return data.SimulationAnfang; }
    CalendarTime SimulationEnde() const override { return data.SimulationEnde; }
    double SimulationZeitschritt() const override { return data.SimulationZeitschritt; }

    ParametersatzBasis data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
