#pragma once
// Small networks of engine elements for the element tests, built directly on an engine core.

#include "network/Conduit.h"
#include "network/Junction.h"
#include "network/Outfall.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/Routing.h"

#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/ISchacht.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace Orvo::Fluvio::Simulation::Testing {

/// A circular pipe of diameter d between two nodes, Manning n 0.013, in the host's length unit.
inline FluvioInterface::Rohr Pipe(const std::wstring& name, const std::wstring& up, const std::wstring& down,
                                  double upInvert, double downInvert, double length, double d = 1.0) {
    FluvioInterface::Rohr r;
    r.Name = name;
    r.SchachtOben = up;
    r.SchachtUnten = down;
    r.Profiltyp = FluvioInterface::EProfiltyp::Kreis;
    r.Geometrie1 = d;
    r.Laenge = length;
    r.Rauigkeitsbeiwert = 0.013;
    r.SohlhoeheOben = upInvert;
    r.SohlhoeheUnten = downInvert;
    return r;
}

/// A routing model that only carries a model type, so that elements see the model they are validated for.
class ModelTypeOnly : public Routing {
public:
    ModelTypeOnly(FluvioSimulationImpl& core, RouteModelType type) : Routing(core) { modelType = type; }
};

/// An engine core in US customary units, so that host values are the engine's feet.
class ElementFixture : public ::testing::Test {
protected:
    ElementFixture() { engine.SetUnitUS(); }

    void UseModel(RouteModelType type) { engine.routing = std::make_unique<ModelTypeOnly>(engine, type); }

    Junction& AddJunction(FluvioInterface::Schacht s) {
        auto* junction = new Junction(engine);
        junction->Init(FluvioInterface::SchachtRecord(std::move(s)));
        return *junction;
    }

    Junction& AddJunction(const std::wstring& name, double invert, double lid = 0.0) {
        FluvioInterface::Schacht s;
        s.Name = name;
        s.Sohlhoehe = invert;
        s.Deckelhoehe = lid > invert ? lid : invert + 10.0;
        s.Gelaendehoehe = s.Deckelhoehe;
        return AddJunction(std::move(s));
    }

    Outfall& AddOutfall(FluvioInterface::Auslass a) {
        auto* outfall = new Outfall(engine);
        outfall->Init(FluvioInterface::AuslassRecord(std::move(a)));
        return *outfall;
    }

    Outfall& AddOutfall(const std::wstring& name, double invert) {
        FluvioInterface::Auslass a;
        a.Name = name;
        a.Sohlhoehe = invert;
        return AddOutfall(std::move(a));
    }

    Conduit& AddConduit(FluvioInterface::Rohr r) {
        auto* conduit = new Conduit(engine);
        conduit->Init(FluvioInterface::RohrRecord(std::move(r)));
        return *conduit;
    }

    int32_t Count(ErrorLevel level) const { return engine.LevelCount(level); }

    FluvioSimulationImpl engine;
};

} // namespace Orvo::Fluvio::Simulation::Testing
