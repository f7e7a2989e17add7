#pragma once
// Weir record.

#include <FluvioInterface/EWehr.h>

#include <optional>
#include <string>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// A weir passing water over a crest; a movable weir plate lowers or raises the effective crest.
/// Elevations and lengths [m or ft].
class IWehr {
public:
    virtual ~IWehr() = default;
    /// Unique name of the link.
    virtual std::wstring Name() const = 0;
    /// Name of the upstream node.
    virtual std::wstring SchachtOben() const = 0;
    /// Name of the downstream node.
    virtual std::wstring SchachtUnten() const = 0;
    /// Crest elevation.
    virtual double Schwellenhoehe() const = 0;
    /// Discharge coefficient μ of the crest.
    virtual double Ueberfallbeiwert() const = 0;
    /// Discharge coefficient μ of the sloped end parts; absent: that of the crest.
    virtual std::optional<double> SeitenUeberfallbeiwert() const = 0;
    /// Number of end contractions; absent: none.
    virtual std::optional<double> EndCon() const = 0;
    /// Whether a flap gate stops reverse flow.
    virtual bool Rueckschlagklappe() const = 0;
    /// Kind of weir.
    virtual EWehr Typ() const = 0;
    /// Height of the opening above the crest.
    virtual double Geometrie1() const = 0;
    /// Crest length (top width of a V-notch, bottom width of a trapezoid).
    virtual std::optional<double> Geometrie2() const = 0;
    /// Left side slope of a trapezoidal weir (not converted).
    virtual std::optional<double> Geometrie3() const = 0;
    /// Right side slope of a trapezoidal weir (not converted).
    virtual std::optional<double> Geometrie4() const = 0;
    /// Initial elevation of the movable weir top; absent: fully lowered.
    virtual std::optional<double> Anfangsstellung() const = 0;
};

/// Values of a weir record, filled by the host member by member.
struct Wehr {
    std::wstring Name;
    std::wstring SchachtOben;
    std::wstring SchachtUnten;
    double Schwellenhoehe = 0.0;
    double Ueberfallbeiwert = 0.0;
    std::optional<double> SeitenUeberfallbeiwert;
    std::optional<double> EndCon;
    bool Rueckschlagklappe = false;
    EWehr Typ = EWehr::Querwehr;
    double Geometrie1 = 0.0;
    std::optional<double> Geometrie2;
    std::optional<double> Geometrie3;
    std::optional<double> Geometrie4;
    std::optional<double> Anfangsstellung;
};

/// Weir record that returns the values the host filled in.
class WehrRecord final : public IWehr {
public:
    WehrRecord() = default;
    explicit WehrRecord(Wehr values) : data(std::move(values)) {}

    std::wstring Name() const override { return data.Name; }
    std::wstring SchachtOben() const override { return data.SchachtOben; }
    std::wstring SchachtUnten() const override { return data.SchachtUnten; }
    double Schwellenhoehe() const override { return data.Schwellenhoehe; }
    double Ueberfallbeiwert() const override { return data.Ueberfallbeiwert; }
    std::optional<double> SeitenUeberfallbeiwert() const override { return data.SeitenUeberfallbeiwert; }
    std::optional<double> EndCon() const override { return data.EndCon; }
    bool Rueckschlagklappe() const override { return data.Rueckschlagklappe; }
    EWehr Typ() const override { return data.Typ; }
    double Geometrie1() const override { return data.Geometrie1; }
    std::optional<double> Geometrie2() const override { return data.Geometrie2; }
    std::optional<double> Geometrie3() const override { return data.Geometrie3; }
    std::optional<double> Geometrie4() const override { return data.Geometrie4; }
    std::optional<double> Anfangsstellung() const override { return data.Anfangsstellung; }

    Wehr data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
