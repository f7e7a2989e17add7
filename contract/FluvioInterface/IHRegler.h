#pragma once
// Level regulator record.

#include <FluvioInterface/IRohr.h>

#include <optional>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// A pipe with a level regulator that holds the water depth of its downstream node at a setpoint by
/// returning the excess water upstream (dynamic wave only). Depths [m or ft].
class IHRegler : public IRohr {
public:
    /// Setpoint of the downstream node's water depth above its invert. Absent: the regulator is inactive.
    virtual std::optional<double> Sollwert() const = 0;
    /// Largest change of the held level per second [m/s or ft/s]; 0: the setpoint is held at once.
    virtual double Aenderungsmass() const = 0;
};

/// Values of a level regulator record: the pipe's values and the regulator's.
struct HRegler : Rohr {
    std::optional<double> Sollwert;
    double Aenderungsmass = 0.0;
};

/// Level regulator record that returns the values the host filled in.
class HReglerRecord final : public RohrGetters<IHRegler, HRegler> {
public:
    HReglerRecord() = default;
    explicit HReglerRecord(HRegler values) : RohrGetters(std::move(values)) {}

    std::optional<double> Sollwert() const override { return data.Sollwert; }
    double Aenderungsmass() const override { return data.Aenderungsmass; }
};

} // namespace FluvioInterface

#pragma GCC visibility pop
