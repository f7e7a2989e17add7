#pragma once
// Bottom or side outlet (orifice) record.

#include <FluvioInterface/EGrundSeitenauslass.h>
#include <FluvioInterface/EProfiltyp.h>

#include <optional>
#include <string>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// An opening in a wall or floor: orifice flow when submerged, weir flow below its upper edge.
/// Elevations and lengths [m or ft].
class IGrundSeitenauslass {
public:
    virtual ~IGrundSeitenauslass() = default;
    /// Unique name of the link.
    virtual std::wstring Name() const = 0;
    /// Name of the upstream node.
    virtual std::wstring SchachtOben() const = 0;
    /// Name of the downstream node.
    virtual std::wstring SchachtUnten() const = 0;
    /// Bottom or side outlet.
    virtual EGrundSeitenauslass Typ() const = 0;
    /// Elevation of the lower edge of the opening.
    virtual double HoeheUnterkante() const = 0;
    /// Discharge coefficient.
    virtual double Auslassbeiwert() const = 0;
    /// Whether a flap gate stops reverse flow.
    virtual bool Rueckschlagklappe() const = 0;
    /// Time for a full opening or closing [s]; absent or 0: the opening moves at once.
    virtual std::optional<double> Oeffnungszeit() const = 0;
    /// Shape of the opening.
    virtual EProfiltyp Profiltyp() const = 0;
    /// Height of the opening.
    virtual double Geometrie1() const = 0;
    /// Width of the opening.
    virtual std::optional<double> Geometrie2() const = 0;
};

/// Values of a bottom or side outlet record, filled by the host member by member.
struct GrundSeitenauslass {
    std::wstring Name;
    std::wstring SchachtOben;
    std::wstring SchachtUnten;
    EGrundSeitenauslass Typ = EGrundSeitenauslass::Seitenauslass;
    double HoeheUnterkante = 0.0;
    double Auslassbeiwert = 0.0;
    bool Rueckschlagklappe = false;
    std::optional<double> Oeffnungszeit;
    EProfiltyp Profiltyp = EProfiltyp::Kreis;
    double Geometrie1 = 0.0;
    std::optional<double> Geometrie2;
};

/// Bottom or side outlet record that returns the values the host filled in.
class GrundSeitenauslassRecord final : public IGrundSeitenauslass {
public:
    GrundSeitenauslassRecord() = default;
    explicit GrundSeitenauslassRecord(GrundSeitenauslass values) : data(std::move(values)) {}

    std::wstring Name() const override { return data.Name; }
    std::wstring SchachtOben() const override { return data.SchachtOben; }
    std::wstring SchachtUnten() const override { return data.SchachtUnten; }
    EGrundSeitenauslass Typ() const override { return data.Typ; }
    double HoeheUnterkante() const override { return data.HoeheUnterkante; }
    double Auslassbeiwert() const override { return data.Auslassbeiwert; }
    bool Rueckschlagklappe() const override { return data.Rueckschlagklappe; }
    std::optional<double> Oeffnungszeit() const override { return data.Oeffnungszeit; }
    EProfiltyp Profiltyp() const override { return data.Profiltyp; }
    double Geometrie1() const override { return data.Geometrie1; }
    std::optional<double> Geometrie2() const override { return data.Geometrie2; }

    GrundSeitenauslass data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
