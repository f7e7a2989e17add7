#pragma once
// An engine core with a one-hour period, a 5 s step and a counting routing model.

#include "network/Link.h"
#include "network/Node.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/Routing.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvo::Fluvio::Simulation::Testing {

// A routing model that counts its flow routing calls and reports a fixed iteration count.
struct CountingRouting : Routing {
    static constexpr int Iterations = 3;
    using Routing::Routing;
    int FlowExecute() override {
        ++flowCalls;
        Routing::FlowExecute();
        return Iterations;
    }
    int flowCalls = 0;
};

struct RoutingFixture : ::testing::Test {
    RoutingFixture() {
        start = DateTime::EncodeDate(2020, 6, 1) + DateTime::EncodeTime(8, 0, 0);
        sim.SetTime(start, start + 1.0 / 24.0, 5.0);
        auto model = std::make_unique<CountingRouting>(sim);
        model->fixedStep = sim.routeStep;
        routing = model.get();
        sim.routing = std::move(model);
    }
    Link* AddLink(Node* from, Node* to) {
        auto* link = new Link(sim);
        link->node1 = from;
        link->node2 = to;
        return link;
    }
    FluvioSimulationImpl sim;
    DateTime start;
    CountingRouting* routing = nullptr;
};

} // namespace Orvo::Fluvio::Simulation::Testing
