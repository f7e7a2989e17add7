// Cost of one flow update of an orifice, a throttle and a slide gate: the call the dynamic wave makes for
// every structure in every trial, over heads that visit dry, weir, orifice and drowned flow.

#include "network/Junction.h"
#include "network/Orifice.h"
#include "network/Outlet.h"
#include "network/Slide.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/Routing.h"

#include <FluvioInterface/IDrossel.h>
#include <FluvioInterface/IGrundSeitenauslass.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/ISchieber.h>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

using namespace Orvo::Fluvio::Simulation;
namespace FI = FluvioInterface;

// The number of depth pairs the timed loop cycles through; at least two are needed, since the
// depths are spaced by kLevels - 1.
constexpr std::size_t kLevels = 64;
constexpr double kInvert = 10.0;

// A model that only carries the dynamic wave's type, so that the structures see the tailwater.
class DynamicWaveType : public Routing {
public:
    // modelType belongs to the base class, so it can only be assigned in the body, not in the
    // initializer list.
    explicit DynamicWaveType(FluvioSimulationImpl& core) : Routing(core) {
        modelType = RouteModelType::DynamicWaveRouting;
    }
};

// Two manholes 10 ft deep and one structure between them, in feet.
struct Bench {
    // Units and routing model are in place before the first element is created, so junctions and
    // structures are set up against a finished engine.
    Bench() {
        engine.SetUnitUS();
        engine.routing = std::make_unique<DynamicWaveType>(engine);
        engine.routeStep = 5.0;
        up = AddJunction(L"J1");
        down = AddJunction(L"J2");
    }

    Junction* AddJunction(const wchar_t* name) {
        FI::Schacht s;
        s.Name = name;
        s.Sohlhoehe = kInvert;
        s.Deckelhoehe = kInvert + 10.0;
        s.Gelaendehoehe = s.Deckelhoehe;
        auto* junction = new Junction(engine);
        junction->Init(FI::SchachtRecord(s));
        return junction;
    }

    // Kind 0 is a side orifice with flap gate, 1 a bottom orifice, 2 and 3 are throttles by
    // formula and by table, and anything higher is a slide gate. Label lists its texts in the same
    // order, so the two must change together.
    Link* Structure(int64_t kind) {
        Link* link = nullptr;
        if (kind <= 1) {
            FI::GrundSeitenauslass r;
            r.Typ =
                kind == 0 ? FI::EGrundSeitenauslass::Seitenauslass : FI::EGrundSeitenauslass::Grundauslass;
            // Heights are elevations. The side opening spans depths from 1.0 to 2.5 ft, so
            // upstream depths of 0 to 5 ft leave it dry, partly filled and submerged.
            r.HoeheUnterkante = kInvert + 1.0;
            r.Auslassbeiwert = 0.6;
            r.Profiltyp = FI::EProfiltyp::Kreis;
            r.Geometrie1 = 1.5;
            r.Rueckschlagklappe = kind == 0;
            link = Named(new Orifice(engine), r);
        } else if (kind <= 3) {
            FI::Drossel r;
            r.Offset = kInvert + 0.5;
            // Coefficient, exponent and table are filled for both throttles; the type is all that
            // differs between them.
            r.Typ = kind == 2 ? FI::EDrossel::Funktional : FI::EDrossel::Tabellarisch;
            r.Koeffizient = 2.0;
            r.Exponent = 0.5;
            r.Tabelle = FI::Table{{0.0, 0.0}, {0.5, 1.0}, {1.0, 1.6}, {2.0, 2.2}, {4.0, 2.8}, {8.0, 3.2}};
            link = Named(new Outlet(engine), r);
        } else {
            FI::Schieber r;
            r.MaximaleHubhoehe = kInvert + 2.0;
            r.Auslassbeiwert = 0.6;
            r.Profiltyp = FI::EProfiltyp::Rechteck;
            r.Geometrie2 = 3.0;
            r.Anfangsstellung = kInvert + 1.0;
            link = Named(new Slide(engine), r);
        }
        // Checking and initial state are done here, once, and so stay out of the measured time.
        link->Validate();
        link->InitState();
        return link;
    }

    // Takes the values by copy and adds the name and the two end manholes, which must match those
    // created in the constructor. The record type is chosen at compile time; any element other
    // than Orifice or Outlet is treated as a slide gate.
    template <class Element, class Values> Element* Named(Element* element, Values values) {
        values.Name = L"X";
        values.SchachtOben = L"J1";
        values.SchachtUnten = L"J2";
        using Record = std::conditional_t<
            std::is_same_v<Element, Orifice>, FI::GrundSeitenauslassRecord,
            std::conditional_t<std::is_same_v<Element, Outlet>, FI::DrosselRecord, FI::SchieberRecord>>;
        element->Init(Record(values));
        return element;
    }

    FluvioSimulationImpl engine;
    Junction* up = nullptr;
    Junction* down = nullptr;
};

// The index is not checked, so kind must lie between 0 and 4.
const char* Label(int64_t kind) {
    static constexpr std::array<const char*, 5> labels = {"side outlet with flap gate", "bottom outlet",
                                                          "throttle, power law", "throttle, table",
                                                          "slide gate"};
    return labels[static_cast<std::size_t>(kind)];
}

void BM_StructureFlowUpdate(benchmark::State& state) {
    Bench bench;
    Link* link = bench.Structure(state.range(0));
    // Upstream depths from dry to 5 ft, the tailwater alternating below and above the opening.
    std::array<double, kLevels> upDepths{};
    std::array<double, kLevels> downDepths{};
    for (std::size_t i = 0; i < kLevels; ++i) {
        upDepths[i] = 5.0 * static_cast<double>(i) / (kLevels - 1);
        // Every third level has a tailwater at 60 % of the upstream depth, the others a constant
        // 0.2 ft: level 63 gives 5.0 over 3.0 ft, level 31 about 2.46 over 0.2 ft. At levels 1 and
        // 2 the tailwater stands above the upstream depth.
        downDepths[i] = (i % 3 == 0) ? 0.6 * upDepths[i] : 0.2;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        bench.up->newDepth = upDepths[i];
        bench.down->newDepth = downDepths[i];
        // Keeps the result alive, since an unused flow could let the compiler drop the work being
        // timed.
        benchmark::DoNotOptimize(link->GetInflow());
        i = (i + 1) % kLevels;
    }
    state.SetLabel(Label(state.range(0)));
    state.SetItemsProcessed(state.iterations());
}
// Both bounds are included, which gives one run for each of the five kinds.
BENCHMARK(BM_StructureFlowUpdate)->DenseRange(0, 4);

} // namespace

BENCHMARK_MAIN();
