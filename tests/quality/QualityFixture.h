#pragma once
// Nodes, pollutants and treatments built directly on an engine core, with their step state set by hand, so
// that one routing step of the quality can be checked against values worked out by hand.

#include "network/Junction.h"
#include "network/Node.h"
#include "quality/Pollutant.h"
#include "quality/QualityRouting.h"
#include "quality/Treatment.h"
#include "routing/FluvioSimulationImpl.h"

#include <FluvioInterface/IAbwasserbehandlung.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/ISchmutzfracht.h>

#include <gtest/gtest.h>

#include <string>

namespace Orvo::Fluvio::Simulation::Testing {

/// Engine core in US customary units: host values are the engine's feet, ft3 and ft3/s.
class QualityFixture : public ::testing::Test {
protected:
    QualityFixture() { engine.SetUnitUS(); }

    Pollutant& AddPollutant(const std::wstring& name, double perDay = 0.0) {
        auto* pollutant = new Pollutant(engine);
        pollutant->Init(FluvioInterface::SchmutzfrachtRecord({name, perDay}));
        return *pollutant;
    }

    Junction& AddJunction(const std::wstring& name) {
        FluvioInterface::Schacht s;
        s.Name = name;
        s.Sohlhoehe = 0.0;
        s.Deckelhoehe = 10.0;
        s.Gelaendehoehe = 10.0;
        auto* junction = new Junction(engine);
        junction->Init(FluvioInterface::SchachtRecord(s));
        return *junction;
    }

    Treatment& AddTreatment(const std::wstring& node, const std::wstring& pollutant,
                            FluvioInterface::EAbwasserbehandlung type, const std::wstring& text) {
        auto* treatment = new Treatment(engine);
        treatment->Init(FluvioInterface::AbwasserbehandlungRecord({node, pollutant, type, text}));
        return *treatment;
    }

    /// Sizes the quality vectors and opens the quality routing, as a run start does.
    void Open() {
        engine.InitQual();
        routing.Init();
    }

    /// Puts a node in a steady state of volume v [ft3] and depth 1 ft with a lateral inflow q [ft3/s].
    static void Hold(Node& node, double v, double q) {
        node.oldVolume = node.newVolume = v;
        node.oldDepth = node.newDepth = 1.0;
        node.inflow = node.newLatFlow = q;
    }

    /// One quality step of dt seconds in which the node receives the inflow concentrations cIn (one per
    /// pollutant) with its inflow.
    void Step(Node& node, const std::vector<double>& cIn, double dt) {
        routing.SaveOldQual(engine.stateGeneration);
        node.newLatFlow = node.inflow;
        for (std::size_t p = 0; p < cIn.size(); ++p)
            node.newQual[p] = cIn[p] * node.inflow;
        routing.Execute(dt, false);
    }

    FluvioSimulationImpl engine;
    QualityRouting routing{engine};
};

} // namespace Orvo::Fluvio::Simulation::Testing
