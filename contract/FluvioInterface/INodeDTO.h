#pragma once
// Live result record shared by every node.

#include <FluvioInterface/Types.h>

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The live state and statistics of one node, read and written in the host's unit system: levels [m or ft],
/// areas [m² or ft²], volumes [m³ or ft³], flows [m³/s or ft³/s], durations [min]; concentrations are
/// unconverted. Pollutant indices run from 0 to the number of pollutants − 1, valid once a run has started.
class INodeDTO {
public:
    virtual ~INodeDTO() = default;
    /// Water level (elevation).
    virtual double Wasserstand() const = 0;
    /// Sets the water level (elevation), e.g. as hot-start state.
    virtual void Wasserstand(double value) = 0;
    /// Lateral inflow of the current step.
    virtual double AktuellerDurchfluss() const = 0;
    /// Sets the lateral inflow of the current step.
    virtual void AktuellerDurchfluss(double value) = 0;
    /// Largest lateral inflow so far.
    virtual double MaximalerDurchfluss() const = 0;
    /// External inflow the host last wrote.
    virtual double ExternerZufluss() const = 0;
    /// Writes the external inflow, used from the next inflow exchange on.
    virtual void ExternerZufluss(double value) = 0;
    /// Dry-weather inflow the host last wrote.
    virtual double TrockenwetterZufluss() const = 0;
    /// Writes the dry-weather inflow, used from the next inflow exchange on.
    virtual void TrockenwetterZufluss(double value) = 0;
    /// Surface inflow the host last wrote.
    virtual double Oberflaechenzufluss() const = 0;
    /// Writes the surface inflow, used from the next inflow exchange on.
    virtual void Oberflaechenzufluss(double value) = 0;
    /// Writes the concentration of a pollutant in the external inflow.
    virtual void ExternGueteKonzentrationSet(int32_t pollutant, double value) = 0;
    /// Writes the concentration of a pollutant in the dry-weather inflow.
    virtual void TrockenwetterGueteKonzentrationSet(int32_t pollutant, double value) = 0;
    /// Writes the concentration of a pollutant in the surface inflow.
    virtual void OberflaecheGueteKonzentrationSet(int32_t pollutant, double value) = 0;
    /// Current concentration of a pollutant in the node.
    virtual double StoffkonzentrationGet(int32_t pollutant) const = 0;
    /// Sets the current concentration of a pollutant in the node.
    virtual void StoffkonzentrationSet(int32_t pollutant, double value) = 0;
    /// Smallest concentration of a pollutant so far.
    virtual double StoffkonzentrationMinGet(int32_t pollutant) const = 0;
    /// Largest concentration of a pollutant so far.
    virtual double StoffkonzentrationMaxGet(int32_t pollutant) const = 0;
    /// Load of a pollutant.
    virtual double FrachtGet(int32_t pollutant) const = 0;
    /// Volume above the node's full volume (with water return), else the flooded volume so far.
    virtual double UeberstauVolumen() const = 0;
    /// Sets the volume above the node's full volume, e.g. as hot-start state.
    virtual void UeberstauVolumen(double value) = 0;
    /// Highest water level so far (elevation).
    virtual double MaximalerWasserstand() const = 0;
    /// Time of the highest water level.
    virtual CalendarTime ZeitpunktMaximalerWasserstand() const = 0;
    /// Largest volume above the full volume (with water return), else the flooded volume so far.
    virtual double MaximalesUeberstauVolumen() const = 0;
    /// Time the node was surcharged [min].
    virtual double Einstaudauer() const = 0;
    /// Time the node was flooded [min].
    virtual double Ueberstaudauer() const = 0;
    /// Lateral inflow volume so far.
    virtual double AbflussvolumenSumme() const = 0;
    /// Volume of the node when full.
    virtual double MaximaleKapazitaet() const = 0;
    /// Total inflow of the current step.
    virtual double Zufluss() const = 0;
    /// Total outflow of the current step.
    virtual double AktuellerAbfluss() const = 0;
    /// Stored volume.
    virtual double Volumen() const = 0;
    /// Ponded area.
    virtual double Ueberstauflaeche() const = 0;
    /// Surface area last used by the dynamic wave (0 under the other models).
    virtual double Oberflaeche() const = 0;
    /// Number of steps whose variable length this node limited.
    virtual double AnzahlZeitkritisch() const = 0;
    /// Validates the node, reporting faults as messages.
    virtual void Validate() = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
