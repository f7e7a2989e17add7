#pragma once
// Volume balance and step statistics of a run.

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Water balance of the run so far with its continuity error, and the routing step statistics.
/// Volumes are in the host's unit system [m³ or ft³].
class IBilanzDTO {
public:
    virtual ~IBilanzDTO() = default;
    /// Volume stored in the network at the start of the run.
    virtual double AnfangsvolumenSystem() const = 0;
    /// Volume that left the network through outfalls and by flooding.
    virtual double Gesamtabflussvolumen() const = 0;
    /// External inflow volume.
    virtual double ExternerZufluss() const = 0;
    /// Surface inflow volume.
    virtual double Oberflaechenzuflussvolumen() const = 0;
    /// Dry-weather inflow volume.
    virtual double Trockenwetterzuflussvolumen() const = 0;
    /// Volume stored in the network at the end of the run.
    virtual double Restvolumen() const = 0;
    /// Continuity error [%].
    virtual double Volumenfehler() const = 0;
    /// Volume held above the manholes' full volumes (with water return), else the flooded volume.
    virtual double InternerAbfluss() const = 0;
    /// Smallest routing step [s], rounded to two decimals.
    virtual double MinimalerZeitschritt() const = 0;
    /// Largest routing step [s], rounded to two decimals.
    virtual double MaximalerZeitschritt() const = 0;
    /// Mean routing step [s].
    virtual double DurchschnittlicherZeitschritt() const = 0;
    /// Mean number of iterations per routing step.
    virtual double DurchschnittIterationen() const = 0;
    /// Number of routing steps of the main run.
    virtual int64_t AnzahlZeitschritte() const = 0;
    /// Number of routing steps of the dry-weather pre-run.
    virtual int64_t AnzahlTrockenwetterZeitschritte() const = 0;
    /// Current routing step [s].
    virtual double AktuelleZeitschrittlaenge() const = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
