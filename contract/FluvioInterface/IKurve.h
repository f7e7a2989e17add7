#pragma once
// Named curve or table record.

#include <FluvioInterface/Types.h>

#include <optional>
#include <string>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// A named curve that control rules refer to; its values are used as given, without unit conversion.
class IKurve {
public:
    virtual ~IKurve() = default;
    /// Unique name of the curve.
    virtual std::wstring Name() const = 0;
    /// Rows (x, y) of the curve, in the order they are used.
    virtual std::optional<Table> Tabelle() const = 0;
    /// Rows (offset from the simulation start, value) of the curve's time series.
    virtual std::optional<TimeSeries> Zeitreihe() const = 0;
};

/// Values of a curve record, filled by the host member by member.
struct Kurve {
    std::wstring Name;
    std::optional<Table> Tabelle;
    std::optional<TimeSeries> Zeitreihe;
};

/// Curve record that returns the values the host filled in.
class KurveRecord final : public IKurve {
public:
    KurveRecord() = default;
    explicit KurveRecord(Kurve values) : data(std::move(values)) {}

    std::wstring Name() const override { return data.Name; }
    std::optional<Table> Tabelle() const override { return data.Tabelle; }
    std::optional<TimeSeries> Zeitreihe() const override { return data.Zeitreihe; }

    Kurve data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
