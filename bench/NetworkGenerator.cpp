/*
 * Builds a benchmark network in two stages and supplies the storm that loads it. GenerateNetwork
 * first lets PlanTree or PlanGrid lay out nodes and pipes as plain indexed records with a design
 * flow for each pipe. Build then sizes the pipes, derives the manhole depths and adds manholes,
 * outfalls and pipes to the simulation, in that order. One random stream runs through both stages,
 * so adding, dropping or reordering a draw changes every value drawn after it. During a run,
 * WriteStormInflows turns the rain at a given time into an inflow per manhole, using the areas
 * that Build stored beside the manhole handles.
 */
#include "NetworkGenerator.h"

#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/ISchacht.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <numbers>
#include <string>

namespace Orvo::Fluvio::Bench {

namespace {

constexpr double MANNING_N = 0.013;        // concrete pipes [s/m^(1/3)]
constexpr double NOMINAL_LENGTH = 45.0;    // pipe length between manholes [m]
constexpr double LENGTH_SPREAD = 0.35;     // relative spread of the pipe lengths
constexpr double MIN_CATCHMENT = 150.0;    // impervious area per manhole [m2]
constexpr double CATCHMENT_SPREAD = 250.0; // [m2]
constexpr double BRANCH_SLOPE_MIN = 0.004; // upper reaches
constexpr double BRANCH_SLOPE_SPREAD = 0.006;
constexpr double TRUNK_SLOPE_MIN = 0.0015; // collectors
constexpr double TRUNK_SLOPE_SPREAD = 0.0015;
constexpr double GRID_SLOPE_DOWN = 0.004;    // streets towards the outfall edge
constexpr double GRID_SLOPE_ACROSS = 0.0015; // streets towards the nearest outfall column
constexpr double COVER = 1.5;                // soil above the largest crown [m]
constexpr double MIN_MANHOLE_DEPTH = 2.5;    // [m]
constexpr double MANHOLE_DEPTH_SPREAD = 1.0; // [m]
constexpr double BASE_ELEVATION = 100.0;     // invert of the outfalls [m]
constexpr int32_t DISTRICT_CONDUITS = 1000;  // pipes per tree district
constexpr int32_t OUTFALL_SPACING = 8;       // grid columns per outfall
constexpr double STORM_PEAK_TIME = 1800.0;   // [s]
constexpr double STORM_END_TIME = 5400.0;    // [s]
// Must stay in ascending order, because SizePipe takes the first entry that is large enough.
constexpr std::array<double, 21> DIAMETERS = {0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.2, 1.4, 1.6,
                                              1.8, 2.0, 2.2, 2.4, 2.6, 2.8, 3.0, 3.2, 3.6, 4.0};

// A small deterministic generator, so that every platform builds the same network from a seed.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed) {}
    // Returns a value in [0, 1). The additions and multiplications rely on unsigned arithmetic
    // wrapping modulo 2^64.
    double Uniform() {
        state += 0x9E3779B97F4A7C15ULL;
        uint64_t z = state;
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        z ^= z >> 31U;
        constexpr double scale = 1.0 / 9007199254740992.0; // 2^-53
        // The shift leaves 53 bits, which a double holds exactly, so scaling by 2^-53 rounds
        // nothing and the result stays below 1.
        return static_cast<double>(z >> 11U) * scale;
    }

private:
    uint64_t state;
};

// The planners fill invert, catchment and outfall; largestDiameter stays zero until Build has
// sized the pipes. PlanTree initialises its outfall by position, so the field order matters.
struct PlanNode {
    double invert = 0.0;
    double catchment = 0.0;
    double largestDiameter = 0.0;
    bool outfall = false;
};

// from is the upstream and to the downstream end, both indices into Plan::nodes. The planners
// leave diameter at zero for Build to set.
struct PlanPipe {
    int32_t from = 0;
    int32_t to = 0;
    double length = 0.0;
    double designFlow = 0.0; // [m3/s]
    double diameter = 0.0;
};

struct Plan {
    std::vector<PlanNode> nodes;
    std::vector<PlanPipe> pipes;
};

// Manning's formula for a circular pipe running full, whose hydraulic radius is a quarter of the
// diameter. A 0.3 m pipe at slope 0.004 carries about 0.061 m3/s. The slope must not be negative,
// or the square root gives NaN.
double FullFlow(double diameter, double slope) {
    const double area = std::numbers::pi / 4.0 * diameter * diameter;
    return area * std::pow(diameter / 4.0, 2.0 / 3.0) * std::sqrt(slope) / MANNING_N;
}

// Smallest standard diameter that carries the design flow full; the largest one when none does.
double SizePipe(double designFlow, double slope) {
    for (const double d : DIAMETERS) {
        if (FullFlow(d, slope) >= designFlow) {
            return d;
        }
    }
    return DIAMETERS.back();
}

// Peak runoff of an impervious area in m2: 400 m2 give 0.004 m3/s.
double DesignFlow(double catchment) {
    return catchment * DESIGN_PEAK_INTENSITY;
}

// Districts of comb-shaped trees: the branches of a district run down its columns into a collector along
// its first row, which ends at the district's outfall.
Plan PlanTree(int32_t conduits, Random& rng) {
    Plan plan;
    for (int32_t first = 0; first < conduits; first += DISTRICT_CONDUITS) {
        // The last district takes the remainder: 2500 pipes make districts of 1000, 1000 and 500.
        const int32_t size = std::min(DISTRICT_CONDUITS, conduits - first);
        // Rounding the rows up gives at least size places. A district of 1000 gets 40 columns of
        // 25 rows and fills them exactly; one of 500 gets 29 columns of 18 rows, of which 28 are
        // used and the last holds 14 pipes. The tests on placed end both loops at the wanted
        // count.
        const auto columns = static_cast<int32_t>(std::ceil(std::sqrt(1.6 * size)));
        const int32_t rows = (size + columns - 1) / columns;
        const auto outfall = static_cast<int32_t>(plan.nodes.size());
        plan.nodes.push_back(PlanNode{BASE_ELEVATION, 0.0, 0.0, true});
        const auto firstNode = static_cast<int32_t>(plan.nodes.size());
        const auto firstPipe = plan.pipes.size();
        int32_t placed = 0;
        // The first column's collector node drains straight to the outfall; each later one drains
        // to the collector node of the column before it.
        int32_t collectorPrevious = outfall;
        for (int32_t j = 0; j < columns && placed < size; ++j) {
            int32_t downstream = collectorPrevious;
            for (int32_t i = 0; i < rows && placed < size; ++i, ++placed) {
                const auto node = static_cast<int32_t>(plan.nodes.size());
                const bool collector = i == 0;
                // Slope, length and catchment are drawn in separate statements, which fixes the
                // order of the three draws for each node.
                const double slope = collector ? TRUNK_SLOPE_MIN + TRUNK_SLOPE_SPREAD * rng.Uniform()
                                               : BRANCH_SLOPE_MIN + BRANCH_SLOPE_SPREAD * rng.Uniform();
                // The spread is centred on the nominal length: 45 m give pipes from about 37.1 m
                // to 52.9 m.
                const double length = NOMINAL_LENGTH * (1.0 + LENGTH_SPREAD * (rng.Uniform() - 0.5));
                PlanNode n;
                // Inverts are built up from the outfall, so every pipe falls by slope times length
                // towards its downstream node. That node must therefore already be in the plan.
                n.invert = plan.nodes[static_cast<std::size_t>(downstream)].invert + slope * length;
                n.catchment = MIN_CATCHMENT + CATCHMENT_SPREAD * rng.Uniform();
                plan.nodes.push_back(n);
                plan.pipes.push_back(PlanPipe{node, downstream, length, 0.0, 0.0});
                if (collector) {
                    collectorPrevious = node;
                }
                downstream = node;
            }
        }
        // every node has exactly one outlet, so the upstream catchment accumulates in reverse order
        std::vector<double> accumulated(plan.nodes.size(), 0.0);
        // A pipe is appended only after the pipe below it, so walking backwards completes a node's
        // total before it is passed on. The test compares before it decrements, so the body runs
        // down to firstPipe itself and never sees a wrapped index, even when firstPipe is 0.
        for (auto k = plan.pipes.size(); k-- > firstPipe;) {
            PlanPipe& p = plan.pipes[k];
            accumulated[static_cast<std::size_t>(p.from)] +=
                plan.nodes[static_cast<std::size_t>(p.from)].catchment;
            // The node's own catchment is already in the total, because its water enters at the
            // upper end of this pipe.
            p.designFlow = DesignFlow(accumulated[static_cast<std::size_t>(p.from)]);
            accumulated[static_cast<std::size_t>(p.to)] += accumulated[static_cast<std::size_t>(p.from)];
        }
        (void)firstNode;
    }
    return plan;
}

// A looped street grid: every street block is a pipe, the pipes run towards the outfall edge (row 0) and,
// across, towards the nearest outfall column; each outfall column ends in a pipe to its outfall.
Plan PlanGrid(int32_t conduits, Random& rng) {
    // about 2 n (n - 1) + n / OUTFALL_SPACING pipes for n x n manholes
    auto n = static_cast<int32_t>(std::lround(std::sqrt(conduits / 2.0)));
    n = std::max(n, 2);
    // Counts m(m - 1) street pipes in each direction and approximates the outfall pipes by m / 8,
    // rounded.
    const auto countFor = [](int32_t m) {
        return 2 * m * (m - 1) + (m + OUTFALL_SPACING / 2) / OUTFALL_SPACING;
    };
    // Moves up while the next size still fits or comes closer to the wanted count. For 1000 pipes
    // the start is n = 22 with 927; n = 23 gives 1015, which is only 15 off, so it wins, and n =
    // 24 with 1107 is rejected.
    while (countFor(n + 1) <= conduits ||
           std::abs(countFor(n + 1) - conduits) < std::abs(countFor(n) - conduits)) {
        ++n;
    }
    // The same search downwards, for a start that is too large. It stops at 2, the smallest grid
    // with streets in both directions.
    while (n > 2 && std::abs(countFor(n - 1) - conduits) < std::abs(countFor(n) - conduits)) {
        --n;
    }
    std::vector<int32_t> outfallColumns;
    // Puts outfalls in columns 4, 12, 20 and so on, half a spacing in from the edge.
    for (int32_t i = OUTFALL_SPACING / 2; i < n; i += OUTFALL_SPACING) {
        outfallColumns.push_back(i);
    }
    // Grids of up to four columns get no outfall from the loop, and nearestColumn needs at least
    // one entry.
    if (outfallColumns.empty()) {
        outfallColumns.push_back(n / 2);
    }
    const auto nearestColumn = [&](int32_t i) {
        int32_t best = outfallColumns.front();
        for (const int32_t c : outfallColumns) {
            // The strict comparison gives a tie to the lower column: column 8 lies midway between
            // 4 and 12 and belongs to 4.
            if (std::abs(c - i) < std::abs(best - i)) {
                best = c;
            }
        }
        return best;
    };
    // Row-major index; k % n and k / n below turn it back into column and row.
    const auto id = [n](int32_t i, int32_t j) { return j * n + i; };

    Plan plan;
    // The manholes take the first n * n indices. Outfalls are appended at the very end, so id()
    // stays valid throughout.
    plan.nodes.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int32_t j = 0; j < n; ++j) {
        for (int32_t i = 0; i < n; ++i) {
            PlanNode& node = plan.nodes[static_cast<std::size_t>(id(i, j))];
            const int32_t across = std::abs(i - nearestColumn(i));
            // The nominal length is used here, so a pipe's real slope varies with its random
            // length. The j + 1 leaves row 0 a drop of 0.18 m to its outfall. Column 8 in row 2 is
            // four columns off and lies at 100 + 45 * (0.012 + 0.006) = 100.81 m.
            node.invert =
                BASE_ELEVATION + NOMINAL_LENGTH * (GRID_SLOPE_DOWN * (j + 1) + GRID_SLOPE_ACROSS * across);
            node.catchment = MIN_CATCHMENT + CATCHMENT_SPREAD * rng.Uniform();
        }
    }
    // design flows follow the tree in which every manhole drains across to its outfall column, then down
    std::vector<int32_t> order(plan.nodes.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        order[k] = static_cast<int32_t>(k);
    }
    // Number of pipes between a manhole and the foot of its outfall column in the design tree.
    const auto treeDepth = [&](int32_t k) {
        const int32_t i = k % n;
        const int32_t j = k / n;
        return std::abs(i - nearestColumn(i)) + j;
    };
    // Working from the deepest manholes inwards means each total is complete before it goes to the
    // parent. The stable sort also fixes the order within one depth, and with it the order in
    // which the doubles are summed.
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return treeDepth(a) > treeDepth(b); });
    std::vector<double> accumulated(plan.nodes.size(), 0.0);
    for (const int32_t k : order) {
        const int32_t i = k % n;
        const int32_t j = k / n;
        accumulated[static_cast<std::size_t>(k)] += plan.nodes[static_cast<std::size_t>(k)].catchment;
        const int32_t c = nearestColumn(i);
        // Stays -1 at the foot of an outfall column, whose total is read later for the pipe to the
        // outfall.
        int32_t parent = -1;
        if (i != c) {
            parent = id(i < c ? i + 1 : i - 1, j);
        } else if (j > 0) {
            parent = id(i, j - 1);
        }
        if (parent >= 0) {
            accumulated[static_cast<std::size_t>(parent)] += accumulated[static_cast<std::size_t>(k)];
        }
    }
    const auto randomLength = [&rng] {
        return NOMINAL_LENGTH * (1.0 + LENGTH_SPREAD * (rng.Uniform() - 0.5));
    };
    for (int32_t j = 0; j < n; ++j) {
        for (int32_t i = 0; i < n; ++i) {
            const int32_t k = id(i, j);
            if (j > 0) {
                // streets down to the outfall edge; only the outfall columns collect in the design tree
                const bool collecting = i == nearestColumn(i);
                // Other down streets are not part of the design tree, so they get an estimate:
                // half of this manhole's catchment for each row from j to the top. With n = 23, j
                // = 3 and 200 m2 that is 0.5 * 200 * 20 = 2000 m2, or 0.02 m3/s.
                const double flow = collecting
                                        ? accumulated[static_cast<std::size_t>(k)]
                                        : 0.5 * plan.nodes[static_cast<std::size_t>(k)].catchment * (n - j);
                plan.pipes.push_back(PlanPipe{k, id(i, j - 1), randomLength(), DesignFlow(flow), 0.0});
            }
            if (i + 1 < n) {
                const int32_t right = id(i + 1, j);
                // The same distance raises the inverts, so water runs from the higher to the lower
                // manhole. Column 8 between outfall columns 4 and 12 has pipes leaving on both
                // sides, although the design tree sends its water only towards column 4.
                const bool towardsRight =
                    std::abs(i + 1 - nearestColumn(i + 1)) < std::abs(i - nearestColumn(i));
                const int32_t from = towardsRight ? k : right;
                const int32_t to = towardsRight ? right : k;
                plan.pipes.push_back(PlanPipe{from, to, randomLength(),
                                              DesignFlow(accumulated[static_cast<std::size_t>(from)]), 0.0});
            }
        }
    }
    for (const int32_t c : outfallColumns) {
        const auto outfall = static_cast<int32_t>(plan.nodes.size());
        PlanNode node;
        node.outfall = true;
        node.invert = BASE_ELEVATION;
        plan.nodes.push_back(node);
        plan.pipes.push_back(PlanPipe{id(c, 0), outfall, randomLength(),
                                      DesignFlow(accumulated[static_cast<std::size_t>(id(c, 0))]), 0.0});
    }
    return plan;
}

// Sizing has to finish for all pipes before the first manhole is added, because a manhole's depth
// depends on the largest pipe at either side of it. The diameters are written back into the plan,
// hence the non-const reference.
GeneratedNetwork Build(FluvioInterface::IFluvioSimulation& sim, Plan& plan, Random& rng) {
    for (PlanPipe& p : plan.pipes) {
        const PlanNode& up = plan.nodes[static_cast<std::size_t>(p.from)];
        const PlanNode& down = plan.nodes[static_cast<std::size_t>(p.to)];
        // The floor of 0.00075 keeps the slope positive for FullFlow. The flattest grid street,
        // 0.0675 m over 52.9 m, still has about 0.0013.
        const double slope = std::max((up.invert - down.invert) / p.length, TRUNK_SLOPE_MIN / 2.0);
        p.diameter = SizePipe(p.designFlow, slope);
        for (const int32_t end : {p.from, p.to}) {
            PlanNode& n = plan.nodes[static_cast<std::size_t>(end)];
            n.largestDiameter = std::max(n.largestDiameter, p.diameter);
        }
    }
    GeneratedNetwork network;
    // Names carry the plan index, so the pipes below find their end nodes by the same names under
    // which these were added.
    const auto nodeName = [&plan](int32_t k) {
        return (plan.nodes[static_cast<std::size_t>(k)].outfall ? L"A" : L"S") + std::to_wstring(k);
    };
    for (std::size_t k = 0; k < plan.nodes.size(); ++k) {
        const PlanNode& n = plan.nodes[k];
        if (n.outfall) {
            continue;
        }
        FluvioInterface::Schacht s;
        s.Name = nodeName(static_cast<int32_t>(k));
        s.Sohlhoehe = n.invert;
        // With a largest pipe of 0.3 m the minimum of 2.5 m governs and the depth falls between
        // 2.5 and 3.5 m; with 2.0 m the cover governs and gives 3.5 to 4.5 m.
        const double depth =
            std::max(n.largestDiameter + COVER, MIN_MANHOLE_DEPTH) + MANHOLE_DEPTH_SPREAD * rng.Uniform();
        s.Deckelhoehe = n.invert + depth;
        s.Gelaendehoehe = s.Deckelhoehe;
        network.manholes.push_back(sim.Add(FluvioInterface::SchachtRecord(s)));
        // Pushed together with the handle, so both vectors share one index; WriteStormInflows
        // depends on that. Outfalls appear in neither.
        network.catchmentArea.push_back(n.catchment);
    }
    for (std::size_t k = 0; k < plan.nodes.size(); ++k) {
        const PlanNode& n = plan.nodes[k];
        if (!n.outfall) {
            continue;
        }
        FluvioInterface::Auslass a;
        a.Name = nodeName(static_cast<int32_t>(k));
        a.Sohlhoehe = n.invert;
        a.Typ = FluvioInterface::EAuslasstyp::Frei;
        sim.Add(FluvioInterface::AuslassRecord(a));
        ++network.outfallCount;
    }
    for (std::size_t k = 0; k < plan.pipes.size(); ++k) {
        const PlanPipe& p = plan.pipes[k];
        FluvioInterface::Rohr r;
        r.Name = L"R" + std::to_wstring(k);
        r.SchachtOben = nodeName(p.from);
        r.SchachtUnten = nodeName(p.to);
        r.Profiltyp = FluvioInterface::EProfiltyp::Kreis;
        r.Geometrie1 = p.diameter;
        r.Laenge = p.length;
        r.Rauigkeitsbeiwert = MANNING_N;
        // Both pipe ends sit exactly on the node inverts, so there are no drops inside the
        // manholes.
        r.SohlhoeheOben = plan.nodes[static_cast<std::size_t>(p.from)].invert;
        r.SohlhoeheUnten = plan.nodes[static_cast<std::size_t>(p.to)].invert;
        sim.Add(FluvioInterface::RohrRecord(r));
        ++network.conduitCount;
    }
    return network;
}

} // namespace

// The generator starts afresh from the seed on each call, so nothing carries over from a network
// built before.
GeneratedNetwork GenerateNetwork(FluvioInterface::IFluvioSimulation& sim, NetworkLayout layout,
                                 int32_t conduits, uint64_t seed) {
    Random rng(seed);
    Plan plan = layout == NetworkLayout::Tree ? PlanTree(conduits, rng) : PlanGrid(conduits, rng);
    return Build(sim, plan, rng);
}

// Both branches meet at the peak. The rain is at half of it, 5e-6, at 900 s on the way up and at
// 3600 s on the way down.
double DesignStormIntensity(double t) {
    if (t <= 0.0 || t >= STORM_END_TIME) {
        return 0.0;
    }
    if (t <= STORM_PEAK_TIME) {
        return DESIGN_PEAK_INTENSITY * t / STORM_PEAK_TIME;
    }
    return DESIGN_PEAK_INTENSITY * (STORM_END_TIME - t) / (STORM_END_TIME - STORM_PEAK_TIME);
}

// A value of whole days, and therefore midnight UTC.
FluvioInterface::CalendarTime BenchStartTime() {
    using namespace std::chrono;
    return sys_days{year{2024} / June / 1};
}

void InitDynamicWaveRun(FluvioInterface::IFluvioSimulation& sim, int hours, double courantFactor) {
    FluvioInterface::ParametersatzBasis basis;
    basis.SimulationAnfang = BenchStartTime();
    basis.SimulationEnde = BenchStartTime() + std::chrono::hours(hours);
    // The upper bound doubles as the basic step; the lower bound goes into the dynamic wave's own
    // options below.
    basis.SimulationZeitschritt = MAX_STEP;
    FluvioInterface::ParametersatzFluvio options;
    options.RoutingModell = FluvioInterface::ERoutingModell::DynamischeWelle;
    options.VariablerZeitschritt = true;
    options.CourantFaktor = courantFactor;
    options.MinimalerZeitschritt = MIN_STEP;
    const FluvioInterface::ParametersatzFluvioRecord fluvio(options);
    sim.Init(FluvioInterface::ParametersatzBasisRecord(basis), &fluvio);
}

// Once the storm has ended this still writes a surface inflow of zero, so the call has to go on if
// the last rain is not to remain. At the peak, 300 m2 yield 0.003 m3/s on top of the dry-weather
// flow.
void WriteStormInflows(const GeneratedNetwork& network, double t) {
    const double rain = DesignStormIntensity(t);
    for (std::size_t k = 0; k < network.manholes.size(); ++k) {
        network.manholes[k]->TrockenwetterZufluss(DRY_WEATHER_FLOW);
        network.manholes[k]->Oberflaechenzufluss(rain * network.catchmentArea[k]);
    }
}

} // namespace Orvo::Fluvio::Bench
