#pragma once
// Flow rates of the current routing step.

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Rates of the step just computed, in the host's unit system [m³/s or ft³/s].
class IBilanzZeitschrittDTO {
public:
    virtual ~IBilanzZeitschrittDTO() = default;
    /// Rate leaving the network through outfalls.
    virtual double Gesamtabflussvolumen() const = 0;
    /// External inflow rate.
    virtual double ExternerZufluss() const = 0;
    /// Surface inflow rate.
    virtual double Oberflaechenzuflussvolumen() const = 0;
    /// Dry-weather inflow rate.
    virtual double Trockenwetterzuflussvolumen() const = 0;
    /// Flooding rate.
    virtual double InternerAbfluss() const = 0;
    /// Current routing step [s].
    virtual double AktuelleZeitschrittlaenge() const = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
