#pragma once
// Live result record of a node: converts the node's state and statistics on every access.

#include "host/EngineLifetime.h"
#include "network/CompactArray.h"

#include <FluvioInterface/INodeDTO.h>

#include <cstdint>
#include <memory>

namespace Orvo::Fluvio::Simulation {

class Node;
class UnitConverter;

/// Reads are converted with the output converter, writes with the input converter. Every access throws
/// FluvioInterface::FluvioInvalidOperationException once the engine is closed, and a pollutant index outside
/// 0 to the number of pollutants - 1 throws the same exception.
class NodeDTO : public virtual FluvioInterface::INodeDTO {
public:
    /// Binds the record to its node and to the engine core's liveness token; called once by the facade.
    void Set(Node* node, std::shared_ptr<const EngineLifetime> lifetime);

    double Wasserstand() const override;
    void Wasserstand(double value) override;
    double AktuellerDurchfluss() const override;
    void AktuellerDurchfluss(double value) override;
    double MaximalerDurchfluss() const override;
    double ExternerZufluss() const override;
    void ExternerZufluss(double value) override;
    double TrockenwetterZufluss() const override;
    void TrockenwetterZufluss(double value) override;
    double Oberflaechenzufluss() const override;
    void Oberflaechenzufluss(double value) override;
    void ExternGueteKonzentrationSet(int32_t pollutant, double value) override;
    void TrockenwetterGueteKonzentrationSet(int32_t pollutant, double value) override;
    void OberflaecheGueteKonzentrationSet(int32_t pollutant, double value) override;
    double StoffkonzentrationGet(int32_t pollutant) const override;
    void StoffkonzentrationSet(int32_t pollutant, double value) override;
    double StoffkonzentrationMinGet(int32_t pollutant) const override;
    double StoffkonzentrationMaxGet(int32_t pollutant) const override;
    double FrachtGet(int32_t pollutant) const override;
    double UeberstauVolumen() const override;
    void UeberstauVolumen(double value) override;
    double MaximalerWasserstand() const override;
    FluvioInterface::CalendarTime ZeitpunktMaximalerWasserstand() const override;
    double MaximalesUeberstauVolumen() const override;
    double Einstaudauer() const override;
    double Ueberstaudauer() const override;
    double AbflussvolumenSumme() const override;
    double MaximaleKapazitaet() const override;
    double Zufluss() const override;
    double AktuellerAbfluss() const override;
    double Volumen() const override;
    double Ueberstauflaeche() const override;
    double Oberflaeche() const override;
    double AnzahlZeitkritisch() const override;
    void Validate() override;

protected:
    /// The bound node; throws once the engine is closed or when the record was never bound.
    Node& Object() const;
    /// The bound node for a write to its state, which the engine core notes first.
    Node& WrittenObject() const;
    /// The converter from engine to host units.
    const UnitConverter& Out() const;
    /// The converter from host to engine units.
    const UnitConverter& In() const;
    /// Entry of a per-pollutant vector of the node; 0 while the run has not sized the vector yet.
    double PollutantValue(const CompactArray<double>& values, int32_t pollutant) const;
    /// Writable entry of a per-pollutant vector, sized to the number of pollutants first if needed.
    double& PollutantSlot(CompactArray<double>& values, int32_t pollutant) const;

    Node* m_Objekt = nullptr;

private:
    std::shared_ptr<const EngineLifetime> m_Lifetime;
};

} // namespace Orvo::Fluvio::Simulation
