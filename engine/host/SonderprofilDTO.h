#pragma once
// Live result record of a special profile: the geometry of the profile's own section.

#include "host/EngineLifetime.h"

#include <FluvioInterface/ISonderprofilDTO.h>

#include <memory>

namespace Orvo::Fluvio::Simulation {

class Profile;
class UnitConverter;
class Xsect;

/// Depths are converted with the input converter, results with the output converter. A profile whose table
/// was unusable has no section and answers 0 everywhere. Every access throws
/// FluvioInterface::FluvioInvalidOperationException once the engine is closed.
class SonderprofilDTO final : public FluvioInterface::ISonderprofilDTO {
public:
    /// Binds the record to its profile and to the engine core's liveness token; called once by the facade.
    void Set(Profile* profile, std::shared_ptr<const EngineLifetime> lifetime);

    double GetWidth(double depth) const override;
    double GetArea(double depth) const override;
    double GetHydRad(double depth) const override;
    double GetwMax() const override;
    double GetyFull() const override;
    double GetaMax() const override;

private:
    /// The bound profile; throws once the engine is closed or when the record was never bound.
    const Profile& Object() const;
    /// The profile's section, or null for an unusable profile.
    const Xsect* Section() const;
    const UnitConverter& Out() const;
    const UnitConverter& In() const;

    Profile* m_Objekt = nullptr;
    std::shared_ptr<const EngineLifetime> m_Lifetime;
};

} // namespace Orvo::Fluvio::Simulation
