#pragma once
// Routing model and hydraulic options of a run.

#include <FluvioInterface/EAbflussGrenzkriterium.h>
#include <FluvioInterface/ERoutingModell.h>
#include <FluvioInterface/ESchachtoberflaechenberechnung.h>
#include <FluvioInterface/ESchachtueberstauflaeche.h>
#include <FluvioInterface/Types.h>

#include <cstdint>
#include <optional>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Routing model, surcharge and ponding options and the dry-weather pre-run of a run.
/// Lengths, areas and flows are in the host's unit system; an absent optional keeps the engine's default.
class IParametersatzFluvio {
public:
    virtual ~IParametersatzFluvio() = default;
    /// Routing model of the main run.
    virtual ERoutingModell RoutingModell() const = 0;
    /// Routing model of the dry-weather pre-run.
    virtual ERoutingModell TWRoutingModell() const = 0;
    /// When a conduit's flow is limited to normal flow.
    virtual EAbflussGrenzkriterium GrenzabflussKriterium() const = 0;
    /// Source of the manhole surface areas.
    virtual ESchachtoberflaechenberechnung Schachtoberflaechenberechnung() const = 0;
    /// Source of the manhole ponded areas; Keine switches ponding off.
    virtual ESchachtueberstauflaeche Schachtueberstauflaeche() const = 0;
    /// Surface area of every manhole when the surface source is Global [m² or ft²].
    virtual std::optional<double> GlobaleSchachtoberflaeche() const = 0;
    /// Ponded area of every manhole when the ponding source is Global [m² or ft²].
    virtual std::optional<double> GlobaleSchachtueberstauflaeche() const = 0;
    /// Step used to lengthen short conduits for stability [s].
    virtual std::optional<double> ZeitschrittRohrverlaengerung() const = 0;
    /// Safety factor on the Courant step of the variable step (engine default 0.5).
    virtual std::optional<double> CourantFaktor() const = 0;
    /// Smallest variable routing step [s] (engine default 0.5).
    virtual std::optional<double> MinimalerZeitschritt() const = 0;
    /// Evaporation rate from storage surfaces [mm/d].
    virtual std::optional<double> Verdunstungsrate() const = 0;
    /// Shortest conduit length; shorter conduits are lengthened [m or ft].
    virtual std::optional<double> Mindesthaltungslaenge() const = 0;
    /// Head difference at which the surcharge iteration of a step has converged [m or ft].
    virtual double HoehendifferenzEinstauiteration() const = 0;
    /// Smallest change of the system outflow that still counts as unsteady in the pre-run [m³/s or ft³/s].
    virtual double TWMinDurchflussaenderung() const = 0;
    /// Number of trials of the surcharge iteration beyond the first.
    virtual int32_t MaxEinstauiterationen() const = 0;
    /// Number of consecutive steady steps that ends the pre-run.
    virtual int32_t TWKonstanteZeitschritte() const = 0;
    /// Whether surcharged conduits use a Preissmann slot.
    virtual bool PreissmannSlot() const = 0;
    /// Whether steps in which nothing changes are skipped.
    virtual bool UeberspringeStabilenZustand() const = 0;
    /// Whether the routing step varies with the conduits' Courant times.
    virtual bool VariablerZeitschritt() const = 0;
    /// Whether only dry-weather and external inflows are routed (surface inflow is dropped).
    virtual bool NurTrockenwetterzufluss() const = 0;
    /// Whether dry-weather inflow is routed at all.
    virtual bool TrockenwetterzuflussJa() const = 0;
    /// Whether the run ends after the dry-weather pre-run.
    virtual bool NurTrockenwetterInit() const = 0;
    /// Whether flooded water returns to the network from the ground.
    virtual bool Wasserrueckfuehrung() const = 0;
    /// Whether irregular open profiles use the classical double-trapezoid approach.
    virtual bool AnsatzDoppeltrapezKlassisch() const = 0;
    /// Whether the host writes the initial state during the hot-start event.
    virtual bool HotStart() const = 0;
    /// Whether pumps deliver their inflow ideally during the pre-run.
    virtual bool TWIdealePumpen() const = 0;
    /// Length of the dry-weather pre-run before the period; 0 runs none.
    virtual Duration TWVorlauf() const = 0;
    /// Routing step of the pre-run; 0 uses the main run's step.
    virtual Duration TWZeitschritt() const = 0;
};

/// Values of a Fluvio parameter set, filled by the host member by member; the defaults reproduce the
/// engine's own defaults (dynamic wave, no ponding, fixed step, dry-weather inflow on, no pre-run).
struct ParametersatzFluvio {
    ERoutingModell RoutingModell = ERoutingModell::DynamischeWelle;
    ERoutingModell TWRoutingModell = ERoutingModell::DynamischeWelle;
    EAbflussGrenzkriterium GrenzabflussKriterium = EAbflussGrenzkriterium::GefaelleUndFroude;
    ESchachtoberflaechenberechnung Schachtoberflaechenberechnung =
        ESchachtoberflaechenberechnung::Automatisch;
    ESchachtueberstauflaeche Schachtueberstauflaeche = ESchachtueberstauflaeche::Keine;
    std::optional<double> GlobaleSchachtoberflaeche;
    std::optional<double> GlobaleSchachtueberstauflaeche;
    std::optional<double> ZeitschrittRohrverlaengerung;
    std::optional<double> CourantFaktor;
    std::optional<double> MinimalerZeitschritt;
    std::optional<double> Verdunstungsrate;
    std::optional<double> Mindesthaltungslaenge;
    double HoehendifferenzEinstauiteration = 0.0015; // m, about the engine's own 0.005 ft
    double TWMinDurchflussaenderung = 0.0;
    int32_t MaxEinstauiterationen = 7; // the engine then makes up to 8 trials per step
    int32_t TWKonstanteZeitschritte = 50;
    bool PreissmannSlot = false;
    bool UeberspringeStabilenZustand = false;
    bool VariablerZeitschritt = false;
    bool NurTrockenwetterzufluss = false;
    bool TrockenwetterzuflussJa = true;
    bool NurTrockenwetterInit = false;
    bool Wasserrueckfuehrung = true;
    bool AnsatzDoppeltrapezKlassisch = false;
    bool HotStart = false;
    bool TWIdealePumpen = false;
    Duration TWVorlauf{0.0};
    Duration TWZeitschritt{0.0};
};

/// Fluvio parameter set that returns the values the host filled in.
class ParametersatzFluvioRecord final : public IParametersatzFluvio {
public:
    ParametersatzFluvioRecord() = default;
    explicit ParametersatzFluvioRecord(ParametersatzFluvio values) : data(values) {}

    ERoutingModell RoutingModell() const override { return data.RoutingModell; }
    ERoutingModell TWRoutingModell() const override { return data.TWRoutingModell; }
    EAbflussGrenzkriterium GrenzabflussKriterium() const override { return data.GrenzabflussKriterium; }
    ESchachtoberflaechenberechnung Schachtoberflaechenberechnung() const override {
        return data.Schachtoberflaechenberechnung;
    }
    ESchachtueberstauflaeche Schachtueberstauflaeche() const override { return data.Schachtueberstauflaeche; }
    std::optional<double> GlobaleSchachtoberflaeche() const override {
        return data.GlobaleSchachtoberflaeche;
    }
    std::optional<double> GlobaleSchachtueberstauflaeche() const override {
        return data.GlobaleSchachtueberstauflaeche;
    }
    std::optional<double> ZeitschrittRohrverlaengerung() const override {
        return data.ZeitschrittRohrverlaengerung;
    }
    std::optional<double> CourantFaktor() const override { return data.CourantFaktor; }
    std::optional<double> MinimalerZeitschritt() const override { return data.MinimalerZeitschritt; }
    std::optional<double> Verdunstungsrate() const override { return data.Verdunstungsrate; }
    std::optional<double> Mindesthaltungslaenge() const override { return data.Mindesthaltungslaenge; }
    double HoehendifferenzEinstauiteration() const override { return data.HoehendifferenzEinstauiteration; }
    double TWMinDurchflussaenderung() const override { return data.TWMinDurchflussaenderung; }
    int32_t MaxEinstauiterationen() const override { return data.MaxEinstauiterationen; }
    int32_t TWKonstanteZeitschritte() const override { return data.TWKonstanteZeitschritte; }
    bool PreissmannSlot() const override { return data.PreissmannSlot; }
    bool UeberspringeStabilenZustand() const override { return data.UeberspringeStabilenZustand; }
    bool VariablerZeitschritt() const override { return data.VariablerZeitschritt; }
    bool NurTrockenwetterzufluss() const override { return data.NurTrockenwetterzufluss; }
    bool TrockenwetterzuflussJa() const override { return data.TrockenwetterzuflussJa; }
    bool NurTrockenwetterInit() const override { return data.NurTrockenwetterInit; }
    bool Wasserrueckfuehrung() const override { return data.Wasserrueckfuehrung; }
    bool AnsatzDoppeltrapezKlassisch() const override { return data.AnsatzDoppeltrapezKlassisch; }
    bool HotStart() const override { return data.HotStart; }
    bool TWIdealePumpen() const override { return data.TWIdealePumpen; }
    Duration TWVorlauf() const override { return data.TWVorlauf; }
    Duration TWZeitschritt() const override { return data.TWZeitschritt; }

    ParametersatzFluvio data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
