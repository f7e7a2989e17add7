#pragma once
// The mass balance of one pollutant for the host.

#include "host/EngineLifetime.h"

#include <FluvioInterface/ISchmutzfrachtDTO.h>

#include <memory>

namespace Orvo::Fluvio::Simulation {

class Pollutant;
struct RoutingTotals;

/// Reads the pollutant's cumulative totals of the mass balance at the moment of each call, as
/// concentration × litres × 0.001 of the masses the balance reports. Every access throws
/// FluvioInterface::FluvioInvalidOperationException once the engine is closed.
class SchmutzfrachtDTO final : public FluvioInterface::ISchmutzfrachtDTO {
public:
    /// Binds the record to its pollutant.
    void Set(Pollutant* pollutant, std::shared_ptr<const EngineLifetime> lifetime);

    double Trockenwetterzuflussmasse() const override;
    double Oberflaechenabflussmasse() const override;
    double ExterneZuflussmasse() const override;
    double Ueberstaumasse() const override;
    double Gesamtabflussmasse() const override;
    double Reagiert() const override;
    double Anfangsmasse() const override;
    double Restmasse() const override;
    double Massenfehler() const override;
    double Wasserstand() const override { return 0.0; }
    void Wasserstand(double) override {}
    void Validate() override {}

private:
    // The pollutant's totals; all zero before the first run opened the balance.
    const RoutingTotals& Totals() const;
    static double Mass(double engineMass);

    Pollutant* m_Objekt = nullptr;
    std::shared_ptr<const EngineLifetime> m_Lifetime;
};

} // namespace Orvo::Fluvio::Simulation
