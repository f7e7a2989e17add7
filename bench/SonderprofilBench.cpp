// Cost of special profiles: computing a profile's tables when it is added (a transect walks every segment
// at every depth step), and the geometry calls of the routing on a section built from a width table next to
// the circle it draws.

#include "routing/FluvioSimulationImpl.h"
#include "xsect/IrregularProfile.h"
#include "xsect/RegularProfile.h"
#include "xsect/ShapeCircular.h"

#include <FluvioInterface/IOffenesSonderprofilZusatz.h>
#include <FluvioInterface/ISonderprofil.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>

namespace {

using namespace Orvo::Fluvio::Simulation;
namespace FI = FluvioInterface;

constexpr std::size_t kArguments = 64;
constexpr double kDiameter = 1.2;

// A circle of diameter 1 as widths at n equally spaced heights.
FI::Sonderprofil CircleTable(int64_t n) {
    FI::Sonderprofil p;
    p.Name = L"Kreis";
    for (int64_t i = 0; i < n; ++i) {
        const double h = static_cast<double>(i) / static_cast<double>(n - 1);
        p.Tabelle.push_back({h, 2.0 * std::sqrt(std::max(h * (1.0 - h), 0.0))});
    }
    p.Profilhoehe = kDiameter;
    p.Geschlossen = true;
    return p;
}

// A meandering natural channel: a V of n points with a ripple on its banks.
FI::OffenesSonderprofil Transect(int64_t n) {
    FI::OffenesSonderprofil p;
    p.Name = L"Gerinne";
    for (int64_t i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / static_cast<double>(n - 1);
        p.Tabelle.push_back({20.0 * s, 2.0 * std::fabs(2.0 * s - 1.0) + 0.05 * std::sin(40.0 * s)});
    }
    p.NKanal = 0.035;
    p.NLinks = 0.06;
    p.NRechts = 0.06;
    p.UebergangLinks = 6.0;
    p.UebergangRechts = 14.0;
    return p;
}

void BuildRegular(benchmark::State& state) {
    const FI::SonderprofilRecord record(CircleTable(state.range(0)));
    for (auto _ : state) {
        FluvioSimulationImpl engine;
        auto* profile = new RegularProfile(engine); // owned by the engine's registry
        profile->Init(record);
        benchmark::DoNotOptimize(profile->aFull);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BuildRegular)->Arg(11)->Arg(101)->Arg(1001)->Arg(10001)->Complexity();

void BuildTransect(benchmark::State& state) {
    const FI::OffenesSonderprofilRecord record(Transect(state.range(0)));
    for (auto _ : state) {
        FluvioSimulationImpl engine;
        auto* profile = new IrregularProfile(engine);
        profile->Init(record);
        benchmark::DoNotOptimize(profile->aFull);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BuildTransect)->Arg(11)->Arg(101)->Arg(1001)->Arg(10001)->Complexity();

// The routing's calls on a 51-row circle table (range 1) and on the circle itself (range 0).
template <class Call> void Geometry(benchmark::State& state, Call call) {
    FluvioSimulationImpl engine;
    auto* profile = new RegularProfile(engine);
    profile->Init(FI::SonderprofilRecord(CircleTable(51)));
    const ShapeCircular circle(kDiameter);
    const Xsect& x = state.range(0) == 1 ? *profile->xsect : static_cast<const Xsect&>(circle);
    std::array<double, kArguments> fractions{};
    for (std::size_t i = 0; i < kArguments; ++i)
        fractions[i] = 0.005 + 0.99 * static_cast<double>(i) / (kArguments - 1);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(x, fractions[i]));
        i = (i + 1) % kArguments;
    }
    state.SetLabel(state.range(0) == 1 ? "width table" : "circle");
}

void AreaWidthRadius(benchmark::State& state) {
    Geometry(state, [](const Xsect& x, double f) {
        const double y = f * x.yFull;
        return x.GetArea(y) + x.GetWidth(y) + x.GetHydRad(y);
    });
}
BENCHMARK(AreaWidthRadius)->Arg(0)->Arg(1);

void NormalArea(benchmark::State& state) {
    Geometry(state, [](const Xsect& x, double f) { return x.GetAofS(f * x.sFull); });
}
BENCHMARK(NormalArea)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
