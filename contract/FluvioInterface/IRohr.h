#pragma once
// Pipe record.

#include <FluvioInterface/EProfiltyp.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// A pipe or channel between two nodes. Elevations and lengths [m or ft], flows [m³/s or ft³/s].
class IRohr {
public:
    virtual ~IRohr() = default;
    /// Unique name of the link.
    virtual std::wstring Name() const = 0;
    /// Name of the upstream node.
    virtual std::wstring SchachtOben() const = 0;
    /// Name of the downstream node.
    virtual std::wstring SchachtUnten() const = 0;
    /// Shape of the cross section.
    virtual EProfiltyp Profiltyp() const = 0;
    /// Name of the special profile for the special-profile types.
    virtual std::wstring Sonderprofilbezeichnung() const = 0;
    /// First geometry value: height or diameter.
    virtual double Geometrie1() const = 0;
    /// Second geometry value, usually the width.
    virtual std::optional<double> Geometrie2() const = 0;
    /// Third geometry value of the shapes that need one.
    virtual std::optional<double> Geometrie3() const = 0;
    /// Fourth geometry value of the shapes that need one (not converted).
    virtual std::optional<double> Geometrie4() const = 0;
    /// Length of the pipe.
    virtual double Laenge() const = 0;
    /// Roughness: Manning n, or Prandtl-Colebrook sand roughness k [mm] when Rauigkeitsansatz is true.
    virtual double Rauigkeitsbeiwert() const = 0;
    /// Roughness law: false Manning, true Prandtl-Colebrook.
    virtual bool Rauigkeitsansatz() const = 0;
    /// Pipe invert elevation at the upstream node.
    virtual double SohlhoeheOben() const = 0;
    /// Pipe invert elevation at the downstream node.
    virtual double SohlhoeheUnten() const = 0;
    /// Exit loss coefficient.
    virtual std::optional<double> AustrittsverlustBer() const = 0;
    /// Entrance loss coefficient.
    virtual std::optional<double> EintrittsverlustBer() const = 0;
    /// Average (friction) loss coefficient.
    virtual std::optional<double> WandreibungsverlustBer() const = 0;
    /// Whether a flap gate stops reverse flow.
    virtual bool Rueckschlagklappe() const = 0;
    /// Number of identical parallel barrels (default 1).
    virtual std::optional<int32_t> Anzahl() const = 0;
    /// Initial flow.
    virtual std::optional<double> Anfangsdurchfluss() const = 0;
    /// Largest flow the pipe may carry (absent or 0: no limit).
    virtual std::optional<double> MaximalerDurchfluss() const = 0;
};

/// Values of a pipe record, filled by the host member by member.
struct Rohr {
    std::wstring Name;
    std::wstring SchachtOben;
    std::wstring SchachtUnten;
    EProfiltyp Profiltyp = EProfiltyp::Kreis;
    std::wstring Sonderprofilbezeichnung;
    double Geometrie1 = 0.0;
    std::optional<double> Geometrie2;
    std::optional<double> Geometrie3;
    std::optional<double> Geometrie4;
    double Laenge = 0.0;
    double Rauigkeitsbeiwert = 0.0;
    bool Rauigkeitsansatz = false;
    double SohlhoeheOben = 0.0;
    double SohlhoeheUnten = 0.0;
    std::optional<double> AustrittsverlustBer;
    std::optional<double> EintrittsverlustBer;
    std::optional<double> WandreibungsverlustBer;
    bool Rueckschlagklappe = false;
    std::optional<int32_t> Anzahl;
    std::optional<double> Anfangsdurchfluss;
    std::optional<double> MaximalerDurchfluss;
};

/// Getters of a pipe record over its values; shared by the pipe and the regulator records.
template <class Interface, class Values> class RohrGetters : public Interface {
public:
    std::wstring Name() const override { return data.Name; }
    std::wstring SchachtOben() const override { return data.SchachtOben; }
    std::wstring SchachtUnten() const override { return data.SchachtUnten; }
    EProfiltyp Profiltyp() const override { return data.Profiltyp; }
    std::wstring Sonderprofilbezeichnung() const override { return data.Sonderprofilbezeichnung; }
    double Geometrie1() const override { return data.Geometrie1; }
    std::optional<double> Geometrie2() const override { return data.Geometrie2; }
    std::optional<double> Geometrie3() const override { return data.Geometrie3; }
    std::optional<double> Geometrie4() const override { return data.Geometrie4; }
    double Laenge() const override { return data.Laenge; }
    double Rauigkeitsbeiwert() const override { return data.Rauigkeitsbeiwert; }
    bool Rauigkeitsansatz() const override { return data.Rauigkeitsansatz; }
    double SohlhoeheOben() const override { return data.SohlhoeheOben; }
    double SohlhoeheUnten() const override { return data.SohlhoeheUnten; }
    std::optional<double> AustrittsverlustBer() const override { return data.AustrittsverlustBer; }
    std::optional<double> EintrittsverlustBer() const override { return data.EintrittsverlustBer; }
    std::optional<double> WandreibungsverlustBer() const override { return data.WandreibungsverlustBer; }
    bool Rueckschlagklappe() const override { return data.Rueckschlagklappe; }
    std::optional<int32_t> Anzahl() const override { return data.Anzahl; }
    std::optional<double> Anfangsdurchfluss() const override { return data.Anfangsdurchfluss; }
    std::optional<double> MaximalerDurchfluss() const override { return data.MaximalerDurchfluss; }

    Values data;

protected:
    RohrGetters() = default;
    explicit RohrGetters(Values values) : data(std::move(values)) {}
};

/// Pipe record that returns the values the host filled in.
class RohrRecord final : public RohrGetters<IRohr, Rohr> {
public:
    RohrRecord() = default;
    explicit RohrRecord(Rohr values) : RohrGetters(std::move(values)) {}
};

} // namespace FluvioInterface

#pragma GCC visibility pop
