// The routing steps of the dynamic wave run without the heap: every global allocation of this test program
// is counted while a step runs, from the end of the first step to the end of the run.

#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/ISchachtDTO.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Off while the network is built and during the first step. The step handler turns it on and the
// test body turns it off once the run has returned, so allocations of the set-up and of the test
// framework stay out of the count.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// Shared body of the four replaced operator new forms. It counts the request before trying to
// serve it, so a failed allocation is counted too. Relaxed order is enough because flag and
// counter guard no other data.
void* CountedAllocation(std::size_t size, std::size_t alignment) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    void* p = nullptr;
    // malloc already aligns for std::max_align_t. Only stricter requests go to posix_memalign,
    // which needs a power of two that is a multiple of the pointer size.
    if (alignment <= alignof(std::max_align_t)) {
        // malloc(0) may return null, which the check below would take for exhausted memory, so a
        // request for zero bytes asks for one.
        p = std::malloc(size == 0 ? 1 : size);
    } else if (posix_memalign(&p, alignment, size == 0 ? 1 : size) != 0) {
        // After a failure the content of p is not specified by POSIX, so it is set to null for the
        // common check below.
        p = nullptr;
    }
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

} // namespace

void* operator new(std::size_t size) {
    return CountedAllocation(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
    return CountedAllocation(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t a) {
    return CountedAllocation(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return CountedAllocation(size, static_cast<std::size_t>(a));
}
// All delete forms have to be replaced along with the new forms. Memory from malloc and from
// posix_memalign is both released by free, so size and alignment can be ignored.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

// A branching network that floods, surcharges, dries out again and runs with the variable step, so that
// every path of the trial loop is taken while the allocations are counted.
TEST(DynamicWaveAllocation, StepsDoNotAllocate) {
    Orvo::Fluvio::Simulation::FluvioSimulation sim;
    std::vector<std::shared_ptr<FluvioInterface::ISchachtDTO>> manholes;
    // The order of the calls matters: the inflow handler addresses the manholes by index, 0 for S0
    // and 1 for S1.
    const auto manhole = [&](const std::wstring& name, double invert, double depth) {
        FluvioInterface::Schacht s;
        s.Name = name;
        s.Sohlhoehe = invert;
        s.Deckelhoehe = invert + depth;
        s.Gelaendehoehe = invert + depth;
        manholes.push_back(sim.Add(FluvioInterface::SchachtRecord(s)));
    };
    const auto pipe = [&](const std::wstring& name, const std::wstring& up, const std::wstring& down,
                          double d, double upInvert, double downInvert) {
        FluvioInterface::Rohr r;
        r.Name = name;
        r.SchachtOben = up;
        r.SchachtUnten = down;
        r.Geometrie1 = d;
        r.Laenge = 50.0;
        r.Rauigkeitsbeiwert = 0.013;
        r.SohlhoeheOben = upInvert;
        r.SohlhoeheUnten = downInvert;
        sim.Add(FluvioInterface::RohrRecord(r));
    };
    manhole(L"S0", 101.0, 1.5);
    manhole(L"S1", 101.0, 2.0);
    manhole(L"S2", 100.5, 2.5);
    FluvioInterface::Auslass a;
    a.Name = L"A";
    a.Sohlhoehe = 100.0;
    sim.Add(FluvioInterface::AuslassRecord(a));
    pipe(L"R0", L"S0", L"S2", 0.3, 101.0, 100.5);
    pipe(L"R1", L"S1", L"S2", 0.3, 101.0, 100.5);
    pipe(L"R2", L"S2", L"A", 0.4, 100.5, 100.0);

    const FluvioInterface::CalendarTime start{};
    FluvioInterface::ParametersatzBasis basis;
    basis.SimulationAnfang = start;
    basis.SimulationEnde = start + std::chrono::hours(2);
    basis.SimulationZeitschritt = 20.0;
    FluvioInterface::ParametersatzFluvio options;
    options.RoutingModell = FluvioInterface::ERoutingModell::DynamischeWelle;
    options.VariablerZeitschritt = true;
    options.CourantFaktor = 0.5;
    options.Wasserrueckfuehrung = false;
    const FluvioInterface::ParametersatzFluvioRecord fluvio(options);
    sim.Init(FluvioInterface::ParametersatzBasisRecord(basis), &fluvio);

    sim.GetInflowEvent() += [&](FluvioInterface::ITimeStepEventArgs& e) {
        const double t = std::chrono::duration<double>(e.Zeit() - start).count();
        // A triangular inflow: it climbs to 0.25 at 1800 s, is back at 0 at 3600 s and stays there
        // for the second hour. At 900 s and at 2700 s it is 0.125.
        const double storm =
            t < 1800.0 ? 0.25 * t / 1800.0 : (t < 3600.0 ? 0.25 * (3600.0 - t) / 1800.0 : 0.0);
        manholes[0]->ExternerZufluss(storm);
        manholes[1]->TrockenwetterZufluss(0.002);
        e.DatenGesetzt(true);
    };
    long steps = 0;
    sim.TimeStepEvent() += [&](FluvioInterface::ITimeStepEventArgs&) {
        // The counter is cleared before counting starts. From here on both event handlers run
        // under the count as well, so an allocation added to either would fail the test.
        if (++steps == 1) {
            allocations.store(0);
            counting.store(true);
        }
    };
    sim.Start();
    counting.store(false);

    // Without this check a run that ended early, or never raised the event, would pass with a
    // count of zero.
    ASSERT_GT(steps, 100);
    EXPECT_GT(manholes[0]->TotalFloodVolume(), 0.0) << "the storm floods the upstream manhole";
    EXPECT_EQ(allocations.load(), 0) << "heap allocations inside the routing steps";
}

} // namespace
