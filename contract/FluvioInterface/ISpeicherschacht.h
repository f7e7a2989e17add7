#pragma once
// Storage manhole record.

#include <FluvioInterface/ESpeicherschacht.h>
#include <FluvioInterface/Types.h>

#include <optional>
#include <string>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// A storage manhole, tank or basin whose surface area follows a power law or a table of the depth.
/// Elevations and depths [m or ft], areas [m² or ft²].
class ISpeicherschacht {
public:
    virtual ~ISpeicherschacht() = default;
    /// Unique name of the node.
    virtual std::wstring Name() const = 0;
    /// Invert (bottom) elevation.
    virtual double Sohlhoehe() const = 0;
    /// Elevation at which the storage is full.
    virtual double HoeheVollfuellung() const = 0;
    /// Initial water level (elevation); absent starts empty.
    virtual std::optional<double> Anfangswasserstand() const = 0;
    /// Factor on the parameter set's evaporation rate for this storage; absent: none.
    virtual std::optional<double> Verdunstungsfaktor() const = 0;
    /// Ponded area above the full elevation.
    virtual std::optional<double> Ueberstauflaeche() const = 0;
    /// How the surface area depends on the depth.
    virtual ESpeicherschacht Typ() const = 0;
    /// Exponent b of the functional area law A(d) = a·d^b + c.
    virtual std::optional<double> Exponent() const = 0;
    /// Coefficient a of the functional area law (converted as a length).
    virtual std::optional<double> Koeffizient() const = 0;
    /// Constant c of the functional area law [m² or ft²].
    virtual std::optional<double> Konstante() const = 0;
    /// Tabular area law: rows (depth, surface area).
    virtual std::optional<Table> Tabelle() const = 0;
};

/// Values of a storage manhole record, filled by the host member by member.
struct Speicherschacht {
    std::wstring Name;
    double Sohlhoehe = 0.0;
    double HoeheVollfuellung = 0.0;
    std::optional<double> Anfangswasserstand;
    std::optional<double> Verdunstungsfaktor;
    std::optional<double> Ueberstauflaeche;
    ESpeicherschacht Typ = ESpeicherschacht::Funktional;
    std::optional<double> Exponent;
    std::optional<double> Koeffizient;
    std::optional<double> Konstante;
    std::optional<Table> Tabelle;
};

/// Storage manhole record that returns the values the host filled in.
class SpeicherschachtRecord final : public ISpeicherschacht {
public:
    SpeicherschachtRecord() = default;
    explicit SpeicherschachtRecord(Speicherschacht values) : data(std::move(values)) {}

    std::wstring Name() const override { return data.Name; }
    double Sohlhoehe() const override { return data.Sohlhoehe; }
    double HoeheVollfuellung() const override { return data.HoeheVollfuellung; }
    std::optional<double> Anfangswasserstand() const override { return data.Anfangswasserstand; }
    std::optional<double> Verdunstungsfaktor() const override { return data.Verdunstungsfaktor; }
    std::optional<double> Ueberstauflaeche() const override { return data.Ueberstauflaeche; }
    ESpeicherschacht Typ() const override { return data.Typ; }
    std::optional<double> Exponent() const override { return data.Exponent; }
    std::optional<double> Koeffizient() const override { return data.Koeffizient; }
    std::optional<double> Konstante() const override { return data.Konstante; }
    std::optional<Table> Tabelle() const override { return data.Tabelle; }

    Speicherschacht data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
