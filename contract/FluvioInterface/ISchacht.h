#pragma once
// Manhole record.

#include <FluvioInterface/EPlanungsstatus.h>

#include <optional>
#include <string>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// An ordinary manhole (junction). Elevations and lengths [m or ft], areas [m² or ft²].
class ISchacht {
public:
    virtual ~ISchacht() = default;
    /// Unique name of the node.
    virtual std::wstring Name() const = 0;
    /// Invert (bottom) elevation.
    virtual double Sohlhoehe() const = 0;
    /// Lid elevation.
    virtual double Deckelhoehe() const = 0;
    /// Ground elevation; water above the lid and below the ground still counts as surcharge.
    virtual double Gelaendehoehe() const = 0;
    /// Whether the lid is pressure-tight, so the manhole never floods.
    virtual bool DruckdichterDeckel() const = 0;
    /// Planning status; Druckdicht acts like a pressure-tight lid.
    virtual EPlanungsstatus Planungsstatus() const = 0;
    /// Initial water level (elevation); absent starts empty.
    virtual std::optional<double> Anfangswasserstand() const = 0;
    /// Ponded area of this manhole, used with individual ponding areas.
    virtual std::optional<double> Ueberstauflaeche() const = 0;
    /// Surface area of this manhole, used with individual surface areas.
    virtual std::optional<double> Oberflaeche() const = 0;
};

/// Values of a manhole record, filled by the host member by member.
struct Schacht {
    std::wstring Name;
    double Sohlhoehe = 0.0;
    double Deckelhoehe = 0.0;
    double Gelaendehoehe = 0.0;
    bool DruckdichterDeckel = false;
    EPlanungsstatus Planungsstatus = EPlanungsstatus::Normal;
    std::optional<double> Anfangswasserstand;
    std::optional<double> Ueberstauflaeche;
    std::optional<double> Oberflaeche;
};

/// Manhole record that returns the values the host filled in.
class SchachtRecord final : public ISchacht {
public:
    SchachtRecord() = default;
    explicit SchachtRecord(Schacht values) : data(std::move(values)) {}

    std::wstring Name() const override { return data.Name; }
    double Sohlhoehe() const override { return data.Sohlhoehe; }
    double Deckelhoehe() const override { return data.Deckelhoehe; }
    double Gelaendehoehe() const override { return data.Gelaendehoehe; }
    bool DruckdichterDeckel() const override { return data.DruckdichterDeckel; }
    EPlanungsstatus Planungsstatus() const override { return data.Planungsstatus; }
    std::optional<double> Anfangswasserstand() const override { return data.Anfangswasserstand; }
    std::optional<double> Ueberstauflaeche() const override { return data.Ueberstauflaeche; }
    std::optional<double> Oberflaeche() const override { return data.Oberflaeche; }

    Schacht data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
