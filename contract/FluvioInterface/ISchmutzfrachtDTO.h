#pragma once
// Live mass balance of a pollutant.

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The cumulative mass balance of one pollutant. While the run goes on a mass is concentration × litres ×
/// 0.001 (g for mg/l); closing the balance at the end of the run scales every mass by another 0.001 (kg for
/// mg/l).
class ISchmutzfrachtDTO {
public:
    virtual ~ISchmutzfrachtDTO() = default;
    /// Mass brought in by dry-weather inflow.
    virtual double Trockenwetterzuflussmasse() const = 0;
    /// Mass brought in by surface inflow.
    virtual double Oberflaechenabflussmasse() const = 0;
    /// Mass brought in by external inflow.
    virtual double ExterneZuflussmasse() const = 0;
    /// Mass lost by flooding.
    virtual double Ueberstaumasse() const = 0;
    /// Mass that left the network through outfalls.
    virtual double Gesamtabflussmasse() const = 0;
    /// Mass lost by decay.
    virtual double Reagiert() const = 0;
    /// Mass stored in the network at the start.
    virtual double Anfangsmasse() const = 0;
    /// Mass stored in the network at the end.
    virtual double Restmasse() const = 0;
    /// Continuity error of the pollutant [%].
    virtual double Massenfehler() const = 0;
    /// Always 0; a pollutant has no water level.
    virtual double Wasserstand() const = 0;
    /// Does nothing; a pollutant has no water level.
    virtual void Wasserstand(double value) = 0;
    /// Does nothing; a pollutant has nothing to validate.
    virtual void Validate() = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
