#pragma once
// Pump record.

#include <FluvioInterface/EPumpentyp.h>
#include <FluvioInterface/Types.h>

#include <optional>
#include <string>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// A pump lifting water from its upstream to its downstream node. Levels [m or ft], volumes [m³ or ft³],
/// flows [m³/s or ft³/s].
class IPumpe {
public:
    virtual ~IPumpe() = default;
    /// Unique name of the link.
    virtual std::wstring Name() const = 0;
    /// Name of the upstream node.
    virtual std::wstring SchachtOben() const = 0;
    /// Name of the downstream node.
    virtual std::wstring SchachtUnten() const = 0;
    /// Name of the node whose level or volume drives the pump; empty: the upstream node.
    virtual std::wstring Steuerschacht() const = 0;
    /// Level (elevation) at the control node above which a standing pump starts.
    virtual std::optional<double> Einschalthoehe() const = 0;
    /// Level (elevation) at the control node below which a running pump stops.
    virtual std::optional<double> Ausschalthoehe() const = 0;
    /// Whether the pump runs at the start.
    virtual bool Anfangsstatus() const = 0;
    /// How the curve is read.
    virtual EPumpentyp Typ() const = 0;
    /// Pump curve: rows (volume, level or head as Typ says, flow).
    virtual std::optional<Table> Tabelle() const = 0;
    /// Curve for falling levels of the step types, rows as Tabelle.
    virtual std::optional<Table> TabelleRunter() const = 0;
};

/// Values of a pump record, filled by the host member by member.
struct Pumpe {
    std::wstring Name;
    std::wstring SchachtOben;
    std::wstring SchachtUnten;
    std::wstring Steuerschacht;
    std::optional<double> Einschalthoehe;
    std::optional<double> Ausschalthoehe;
    bool Anfangsstatus = false;
    EPumpentyp Typ = EPumpentyp::WasserstandStufen;
    std::optional<Table> Tabelle;
    std::optional<Table> TabelleRunter;
};

/// Pump record that returns the values the host filled in.
class PumpeRecord final : public IPumpe {
public:
    PumpeRecord() = default;
    explicit PumpeRecord(Pumpe values) : data(std::move(values)) {}

    std::wstring Name() const override { return data.Name; }
    std::wstring SchachtOben() const override { return data.SchachtOben; }
    std::wstring SchachtUnten() const override { return data.SchachtUnten; }
    std::wstring Steuerschacht() const override { return data.Steuerschacht; }
    std::optional<double> Einschalthoehe() const override { return data.Einschalthoehe; }
    std::optional<double> Ausschalthoehe() const override { return data.Ausschalthoehe; }
    bool Anfangsstatus() const override { return data.Anfangsstatus; }
    EPumpentyp Typ() const override { return data.Typ; }
    std::optional<Table> Tabelle() const override { return data.Tabelle; }
    std::optional<Table> TabelleRunter() const override { return data.TabelleRunter; }

    Pumpe data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
