#pragma once
// Outfall record.

#include <FluvioInterface/EAuslasstyp.h>
#include <FluvioInterface/Types.h>

#include <optional>
#include <string>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// An outfall, where water leaves the network. Elevations [m or ft].
class IAuslass {
public:
    virtual ~IAuslass() = default;
    /// Unique name of the node.
    virtual std::wstring Name() const = 0;
    /// Invert (bottom) elevation.
    virtual double Sohlhoehe() const = 0;
    /// Whether a flap gate stops water from flowing back into the network.
    virtual bool Rueckschlagklappe() const = 0;
    /// Kind of the water level at the outfall.
    virtual EAuslasstyp Typ() const = 0;
    /// Fixed water level (elevation) for Typ Fest.
    virtual std::optional<double> KonstanterWasserspiegel() const = 0;
    /// Daily cycle for Typ Tagesgang: rows (hour of the day, water level elevation).
    virtual std::optional<Table> Tabelle() const = 0;
    /// Level series for Typ Zeitreihe: rows (offset from the simulation start, water level elevation).
    virtual std::optional<TimeSeries> Zeitreihe() const = 0;
};

/// Values of an outfall record, filled by the host member by member.
struct Auslass {
    std::wstring Name;
    double Sohlhoehe = 0.0;
    bool Rueckschlagklappe = false;
    EAuslasstyp Typ = EAuslasstyp::Frei;
    std::optional<double> KonstanterWasserspiegel;
    std::optional<Table> Tabelle;
    std::optional<TimeSeries> Zeitreihe;
};

/// Outfall record that returns the values the host filled in.
class AuslassRecord final : public IAuslass {
public:
    AuslassRecord() = default;
    explicit AuslassRecord(Auslass values) : data(std::move(values)) {}

    std::wstring Name() const override { return data.Name; }
    double Sohlhoehe() const override { return data.Sohlhoehe; }
    bool Rueckschlagklappe() const override { return data.Rueckschlagklappe; }
    EAuslasstyp Typ() const override { return data.Typ; }
    std::optional<double> KonstanterWasserspiegel() const override { return data.KonstanterWasserspiegel; }
    std::optional<Table> Tabelle() const override { return data.Tabelle; }
    std::optional<TimeSeries> Zeitreihe() const override { return data.Zeitreihe; }

    Auslass data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
