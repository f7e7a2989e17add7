#pragma once
// Flow regulator record.

#include <FluvioInterface/IRohr.h>

#include <optional>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// A pipe with a flow regulator that holds its flow between a largest reverse flow and a setpoint
/// (dynamic wave only). Flows [m³/s or ft³/s] per barrel.
class IQRegler : public IRohr {
public:
    /// Largest reverse flow; its magnitude is used. Absent: reverse flow is not limited.
    virtual std::optional<double> MaxRueckfluss() const = 0;
    /// Largest forward flow. Absent: forward flow is not limited.
    virtual std::optional<double> Sollwert() const = 0;
    /// Largest change of the flow per second while a bound is approached [m³/s² or ft³/s²]; 0: at once.
    virtual double Aenderungsmass() const = 0;
};

/// Values of a flow regulator record: the pipe's values and the regulator's.
struct QRegler : Rohr {
    std::optional<double> MaxRueckfluss;
    std::optional<double> Sollwert;
    double Aenderungsmass = 0.0;
};

/// Flow regulator record that returns the values the host filled in.
class QReglerRecord final : public RohrGetters<IQRegler, QRegler> {
public:
    QReglerRecord() = default;
    explicit QReglerRecord(QRegler values) : RohrGetters(std::move(values)) {}

    std::optional<double> MaxRueckfluss() const override { return data.MaxRueckfluss; }
    std::optional<double> Sollwert() const override { return data.Sollwert; }
    double Aenderungsmass() const override { return data.Aenderungsmass; }
};

} // namespace FluvioInterface

#pragma GCC visibility pop
