#pragma once
// Slide gate record.

#include <FluvioInterface/EProfiltyp.h>

#include <optional>
#include <string>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// A vertical slide gate whose sill lies at the upstream invert; it travels at a given speed.
/// Elevations and lengths [m or ft].
class ISchieber {
public:
    virtual ~ISchieber() = default;
    /// Unique name of the link.
    virtual std::wstring Name() const = 0;
    /// Name of the upstream node.
    virtual std::wstring SchachtOben() const = 0;
    /// Name of the downstream node.
    virtual std::wstring SchachtUnten() const = 0;
    /// Elevation of the lower edge of the fully raised gate.
    virtual double MaximaleHubhoehe() const = 0;
    /// Discharge coefficient.
    virtual double Auslassbeiwert() const = 0;
    /// Speed of the gate [m/s or ft/s].
    virtual double Verfahrgeschwindigkeit() const = 0;
    /// Shape of the opening.
    virtual EProfiltyp Profiltyp() const = 0;
    /// Width of the opening.
    virtual std::optional<double> Geometrie2() const = 0;
    /// Initial elevation of the lower edge of the gate.
    virtual double Anfangsstellung() const = 0;
};

/// Values of a slide gate record, filled by the host member by member.
struct Schieber {
    std::wstring Name;
    std::wstring SchachtOben;
    std::wstring SchachtUnten;
    double MaximaleHubhoehe = 0.0;
    double Auslassbeiwert = 0.0;
    double Verfahrgeschwindigkeit = 0.0;
    EProfiltyp Profiltyp = EProfiltyp::Rechteck;
    std::optional<double> Geometrie2;
    double Anfangsstellung = 0.0;
};

/// Slide gate record that returns the values the host filled in.
class SchieberRecord final : public ISchieber {
public:
    SchieberRecord() = default;
    explicit SchieberRecord(Schieber values) : data(std::move(values)) {}

    std::wstring Name() const override { return data.Name; }
    std::wstring SchachtOben() const override { return data.SchachtOben; }
    std::wstring SchachtUnten() const override { return data.SchachtUnten; }
    double MaximaleHubhoehe() const override { return data.MaximaleHubhoehe; }
    double Auslassbeiwert() const override { return data.Auslassbeiwert; }
    double Verfahrgeschwindigkeit() const override { return data.Verfahrgeschwindigkeit; }
    EProfiltyp Profiltyp() const override { return data.Profiltyp; }
    std::optional<double> Geometrie2() const override { return data.Geometrie2; }
    double Anfangsstellung() const override { return data.Anfangsstellung; }

    Schieber data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
