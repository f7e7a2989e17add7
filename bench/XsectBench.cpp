// Cost of the geometry calls the routing makes most often, for the circle, the egg and one German shape.

#include "xsect/ShapeCircular.h"
#include "xsect/ShapeEgg.h"
#include "xsect/ShapeMaul.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <numbers>

namespace {

using namespace Orvo::Fluvio::Simulation;

constexpr std::size_t kArguments = 64;
constexpr double kDiameter = 1.2;

std::unique_ptr<Xsect> MakeShape(int64_t kind) {
    std::unique_ptr<Xsect> x;
    if (kind == 0)
        x = std::make_unique<ShapeCircular>(kDiameter);
    else if (kind == 1)
        x = std::make_unique<ShapeEgg>(kDiameter);
    else
        x = std::make_unique<ShapeMaul>(kDiameter);
    // As the factory sets it: full area between half and twice the circle's of the same height.
    const double ratio = x->aFull / (std::numbers::pi / 4.0 * x->yFull * x->yFull);
    x->nearCircular = 0.5 <= ratio && ratio <= 2.0;
    return x;
}

const char* ShapeLabel(int64_t kind) {
    return kind == 0 ? "circle" : kind == 1 ? "egg" : "Maul";
}

// Arguments spread over the whole range, so that the table intervals and the closed forms near the invert
// are all visited.
std::array<double, kArguments> Spread(double full) {
    std::array<double, kArguments> values{};
    for (std::size_t i = 0; i < kArguments; ++i)
        values[i] = full * (0.005 + 0.99 * static_cast<double>(i) / (kArguments - 1));
    return values;
}

template <class Call> void Run(benchmark::State& state, double (*full)(const Xsect&), Call call) {
    std::unique_ptr<Xsect> x = MakeShape(state.range(0));
    const std::array<double, kArguments> args = Spread(full(*x));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(*x, args[i]));
        i = (i + 1) % kArguments;
    }
    state.SetLabel(ShapeLabel(state.range(0)));
}

double Depth(const Xsect& x) {
    return x.yFull;
}
double Area(const Xsect& x) {
    return x.aFull;
}
double SectionFactor(const Xsect& x) {
    return x.sFull;
}
double Flow(const Xsect& x) {
    return 3.0 * x.aFull;
}

void BM_GetAofY(benchmark::State& s) {
    Run(s, Depth, [](Xsect& x, double y) { return x.GetAofY(y); });
}
void BM_GetSofA(benchmark::State& s) {
    Run(s, Area, [](Xsect& x, double a) { return x.GetSofA(a); });
}
void BM_GetAofS(benchmark::State& s) {
    Run(s, SectionFactor, [](Xsect& x, double v) { return x.GetAofS(v); });
}
void BM_GetWofY(benchmark::State& s) {
    Run(s, Depth, [](Xsect& x, double y) { return x.GetWofY(y); });
}
void BM_GetHydRad(benchmark::State& s) {
    Run(s, Depth, [](Xsect& x, double y) { return x.GetHydRad(y); });
}
void BM_GetYcrit(benchmark::State& s) {
    Run(s, Flow, [](Xsect& x, double q) { return x.GetYcrit(q); });
}

} // namespace

BENCHMARK(BM_GetAofY)->DenseRange(0, 2);
BENCHMARK(BM_GetSofA)->DenseRange(0, 2);
BENCHMARK(BM_GetAofS)->DenseRange(0, 2);
BENCHMARK(BM_GetWofY)->DenseRange(0, 2);
BENCHMARK(BM_GetHydRad)->DenseRange(0, 2);
BENCHMARK(BM_GetYcrit)->DenseRange(0, 2);

BENCHMARK_MAIN();
