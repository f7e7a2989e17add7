#pragma once
// Engine-level network for the routing unit tests: junctions, outfalls and circular pipes created on an
// engine core from the contract's value records, as the facade's Add does.

#include "network/Conduit.h"
#include "network/Junction.h"
#include "network/Outfall.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/PipeRecord.h"

#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/ISchacht.h>

#include <string>

namespace FluvioTest {

/// An engine core in SI units with helpers that add elements by name.
struct TreeNetwork {
    Orvo::Fluvio::Simulation::FluvioSimulationImpl engine;

    /// A junction with lid and ground `depth` metres above its invert.
    Orvo::Fluvio::Simulation::Junction& Manhole(const std::wstring& name, double invert, double depth = 3.0) {
        FluvioInterface::Schacht s;
        s.Name = name;
        s.Sohlhoehe = invert;
        s.Deckelhoehe = invert + depth;
        s.Gelaendehoehe = invert + depth;
        auto* node = new Orvo::Fluvio::Simulation::Junction(engine);
        node->Init(FluvioInterface::SchachtRecord(s));
        return *node;
    }

    /// A free outfall.
    Orvo::Fluvio::Simulation::Outfall& Outlet(const std::wstring& name, double invert) {
        FluvioInterface::Auslass o;
        o.Name = name;
        o.Sohlhoehe = invert;
        auto* node = new Orvo::Fluvio::Simulation::Outfall(engine);
        node->Init(FluvioInterface::AuslassRecord(o));
        return *node;
    }

    /// A pipe of the given profile (circular by default, diameter `height` metres) with Manning roughness.
    Orvo::Fluvio::Simulation::Conduit&
    Pipe(const std::wstring& name, const std::wstring& up, const std::wstring& down, double upInvert,
         double downInvert, double height = 0.5, double length = 100.0, int32_t barrels = 1,
         FluvioInterface::EProfiltyp profile = FluvioInterface::EProfiltyp::Kreis) {
        auto* link = new Orvo::Fluvio::Simulation::Conduit(engine);
        link->Init(FluvioInterface::RohrRecord(
            PipeRecord(name, up, down, height, length, upInvert, downInvert, barrels, profile)));
        return *link;
    }
};

} // namespace FluvioTest
