#pragma once
// Throttle (outlet) record.

#include <FluvioInterface/EDrossel.h>
#include <FluvioInterface/Types.h>

#include <optional>
#include <string>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// A throttle whose flow is a power function or a table of the head. Elevations and heads [m or ft],
/// flows [m³/s or ft³/s].
class IDrossel {
public:
    virtual ~IDrossel() = default;
    /// Unique name of the link.
    virtual std::wstring Name() const = 0;
    /// Name of the upstream node.
    virtual std::wstring SchachtOben() const = 0;
    /// Name of the downstream node.
    virtual std::wstring SchachtUnten() const = 0;
    /// Elevation of the outlet.
    virtual double Offset() const = 0;
    /// Whether a flap gate stops reverse flow.
    virtual bool Rueckschlagklappe() const = 0;
    /// true: the head is the upstream level above the outlet; false: the level difference.
    virtual bool TypWasserstand() const = 0;
    /// Functional or tabular law.
    virtual EDrossel Typ() const = 0;
    /// Coefficient C of the functional law q = C·head^Exponent [m³/s or ft³/s].
    virtual std::optional<double> Koeffizient() const = 0;
    /// Exponent of the functional law.
    virtual std::optional<double> Exponent() const = 0;
    /// Tabular law: rows (head, flow).
    virtual std::optional<Table> Tabelle() const = 0;
};

/// Values of a throttle record, filled by the host member by member.
struct Drossel {
    std::wstring Name;
    std::wstring SchachtOben;
    std::wstring SchachtUnten;
    double Offset = 0.0;
    bool Rueckschlagklappe = false;
    bool TypWasserstand = false;
    EDrossel Typ = EDrossel::Funktional;
    std::optional<double> Koeffizient;
    std::optional<double> Exponent;
    std::optional<Table> Tabelle;
};

/// Throttle record that returns the values the host filled in.
class DrosselRecord final : public IDrossel {
public:
    DrosselRecord() = default;
    explicit DrosselRecord(Drossel values) : data(std::move(values)) {}

    std::wstring Name() const override { return data.Name; }
    std::wstring SchachtOben() const override { return data.SchachtOben; }
    std::wstring SchachtUnten() const override { return data.SchachtUnten; }
    double Offset() const override { return data.Offset; }
    bool Rueckschlagklappe() const override { return data.Rueckschlagklappe; }
    bool TypWasserstand() const override { return data.TypWasserstand; }
    EDrossel Typ() const override { return data.Typ; }
    std::optional<double> Koeffizient() const override { return data.Koeffizient; }
    std::optional<double> Exponent() const override { return data.Exponent; }
    std::optional<Table> Tabelle() const override { return data.Tabelle; }

    Drossel data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
