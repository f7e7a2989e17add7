#pragma once
// Flow divider record.

#include <FluvioInterface/EAbzweig.h>
#include <FluvioInterface/Types.h>

#include <optional>
#include <string>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// A node with two outgoing links that splits its inflow by a fixed rule: the diverted (additional) link
/// receives the diverted flow, the other outlet the rest. Elevations [m or ft], flows [m³/s or ft³/s].
class IAbzweig {
public:
    virtual ~IAbzweig() = default;
    /// Unique name of the node.
    virtual std::wstring Name() const = 0;
    /// Invert (bottom) elevation.
    virtual double Sohlhoehe() const = 0;
    /// Ground elevation; the divider is full at this level.
    virtual double Gelaendehoehe() const = 0;
    /// Lid elevation; water above it floods the divider.
    virtual double Deckelhoehe() const = 0;
    /// Initial water level (elevation); absent starts empty.
    virtual std::optional<double> Anfangswasserstand() const = 0;
    /// Ponded area [m² or ft²].
    virtual std::optional<double> Ueberstauflaeche() const = 0;
    /// Inflow at which diversion starts (cutoff and weir rules).
    virtual std::optional<double> Startdurchfluss() const = 0;
    /// Weir height of the weir rule.
    virtual std::optional<double> Wehrhoehe() const = 0;
    /// Weir coefficient of the weir rule, for feet and ft³/s (not converted).
    virtual std::optional<double> Ueberfallbeiwert() const = 0;
    /// Diversion rule.
    virtual EAbzweig Typ() const = 0;
    /// Tabular rule: rows (inflow, diverted flow), not converted.
    virtual std::optional<Table> Tabelle() const = 0;
    /// Name of the diverted (additional) outgoing link; empty leaves the choice to the engine.
    virtual std::wstring ZusaetzlicheKante() const = 0;
};

/// Values of a divider record, filled by the host member by member.
struct Abzweig {
    std::wstring Name;
    double Sohlhoehe = 0.0;
    double Gelaendehoehe = 0.0;
    double Deckelhoehe = 0.0;
    std::optional<double> Anfangswasserstand;
    std::optional<double> Ueberstauflaeche;
    std::optional<double> Startdurchfluss;
    std::optional<double> Wehrhoehe;
    std::optional<double> Ueberfallbeiwert;
    EAbzweig Typ = EAbzweig::Ueberlauf;
    std::optional<Table> Tabelle;
    std::wstring ZusaetzlicheKante;
};

/// Divider record that returns the values the host filled in.
class AbzweigRecord final : public IAbzweig {
public:
    AbzweigRecord() = default;
    explicit AbzweigRecord(Abzweig values) : data(std::move(values)) {}

    std::wstring Name() const override { return data.Name; }
    double Sohlhoehe() const override { return data.Sohlhoehe; }
    double Gelaendehoehe() const override { return data.Gelaendehoehe; }
    double Deckelhoehe() const override { return data.Deckelhoehe; }
    std::optional<double> Anfangswasserstand() const override { return data.Anfangswasserstand; }
    std::optional<double> Ueberstauflaeche() const override { return data.Ueberstauflaeche; }
    std::optional<double> Startdurchfluss() const override { return data.Startdurchfluss; }
    std::optional<double> Wehrhoehe() const override { return data.Wehrhoehe; }
    std::optional<double> Ueberfallbeiwert() const override { return data.Ueberfallbeiwert; }
    EAbzweig Typ() const override { return data.Typ; }
    std::optional<Table> Tabelle() const override { return data.Tabelle; }
    std::wstring ZusaetzlicheKante() const override { return data.ZusaetzlicheKante; }

    Abzweig data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
