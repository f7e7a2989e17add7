// The reference host at scale: writes the synthetic grids of 1 000, 10 000 and 100 000 pipes as network
// files, runs the built `fluvio run` on each and reports its times for reading, set-up, run and writing next
// to the engine's own run of the same network (records added through the facade, the inflows the host writes
// for the file written from memory, no results read). Each size alternates the engine alone and the host
// `--repeat` times and keeps the best of each; `--cpu` pins both to one core. The column `same` says whether
// both routed the same steps and outflow volume, so that the figures compare like with like. The ratio of the
// set-up times of 100 000 and 10 000 pipes shows whether set-up stays linear: about 10 is linear, about 100
// quadratic.
//
//   build/rel/bench/HostBench build/rel/tools/fluvio/fluvio [pipes ...] [--hours H] [--repeat N] [--cpu C]
//                             [--keep DIR]

#include "NetworkGenerator.h"

#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sched.h>
#include <unistd.h>

namespace {

namespace FI = FluvioInterface;
namespace fs = std::filesystem;
using Orvo::Fluvio::Bench::DesignStormIntensity;
using Orvo::Fluvio::Bench::DRY_WEATHER_FLOW;

constexpr uint64_t SEED = 20240601;
using Orvo::Fluvio::Bench::MAX_STEP;
using Orvo::Fluvio::Bench::MIN_STEP;
constexpr double COURANT_FACTOR = 0.75;
constexpr double REPORT_INTERVAL = 300.0; // [s]
constexpr std::size_t PREFETCH_DISTANCE = 16;
constexpr std::ptrdiff_t CACHE_LINE = 64;
// Corners of the design storm's triangle [s]; the hydrograph of the file is exact between them.
constexpr std::array<double, 4> STORM_TIMES = {0.0, 1800.0, 5400.0, 86400.0};

/// The facade that keeps a copy of every manhole, outfall and pipe it is given, so that the network the
/// generator built can also be written as a file.
class RecordingSimulation : public Orvo::Fluvio::Simulation::FluvioSimulation {
public:
    using FluvioSimulation::Add;
    std::shared_ptr<FI::ISchachtDTO> Add(const FI::ISchacht& record) override {
        manholes.push_back(dynamic_cast<const FI::SchachtRecord&>(record).data);
        return FluvioSimulation::Add(record);
    }
    std::shared_ptr<FI::IAuslassDTO> Add(const FI::IAuslass& record) override {
        outfalls.push_back(dynamic_cast<const FI::AuslassRecord&>(record).data);
        return FluvioSimulation::Add(record);
    }
    std::shared_ptr<FI::IRohrDTO> Add(const FI::IRohr& record) override {
        pipes.push_back(dynamic_cast<const FI::RohrRecord&>(record).data);
        return FluvioSimulation::Add(record);
    }

    std::vector<FI::Schacht> manholes;
    std::vector<FI::Auslass> outfalls;
    std::vector<FI::Rohr> pipes;
};

std::string Ascii(const std::wstring& name) {
    return {name.begin(), name.end()}; // generated names are ASCII
}

FI::CalendarTime StartTime() {
    return Orvo::Fluvio::Bench::BenchStartTime();
}

void WriteNetworkFile(const RecordingSimulation& sim, const Orvo::Fluvio::Bench::GeneratedNetwork& network,
                      int hours, const fs::path& path) {
    std::ofstream out(path);
    out << std::setprecision(17);
    out << "{\"Version\": 1, \"Bezeichnung\": \"Gitter " << sim.pipes.size() << "\",\n"
        << "\"ParametersatzBasis\": {\"SimulationAnfang\": \"2024-06-01T00:00:00\", \"SimulationEnde\": "
        << "\"2024-06-01T" << std::setw(2) << std::setfill('0') << hours << std::setfill(' ')
        << ":00:00\", \"SimulationZeitschritt\": " << MAX_STEP << "},\n"
        << "\"ParametersatzFluvio\": {\"RoutingModell\": \"DynamischeWelle\", \"VariablerZeitschritt\": "
           "true, "
        << "\"CourantFaktor\": " << COURANT_FACTOR << ", \"MinimalerZeitschritt\": " << MIN_STEP << "},\n"
        << "\"PerformanceHinweise\": {\"AnzahlRohre\": " << sim.pipes.size()
        << ", \"AnzahlSchaechte\": " << sim.manholes.size() << "},\n";
    out << "\"Schacht\": [\n";
    for (std::size_t k = 0; k < sim.manholes.size(); ++k) {
        const auto& s = sim.manholes[k];
        out << (k ? ",\n" : "") << "{\"Name\": \"" << Ascii(s.Name) << "\", \"Sohlhoehe\": " << s.Sohlhoehe
            << ", \"Deckelhoehe\": " << s.Deckelhoehe << "}";
    }
    out << "],\n\"Auslass\": [\n";
    for (std::size_t k = 0; k < sim.outfalls.size(); ++k) {
        const auto& a = sim.outfalls[k];
        out << (k ? ",\n" : "") << "{\"Name\": \"" << Ascii(a.Name) << "\", \"Sohlhoehe\": " << a.Sohlhoehe
            << "}";
    }
    out << "],\n\"Rohr\": [\n";
    for (std::size_t k = 0; k < sim.pipes.size(); ++k) {
        const auto& r = sim.pipes[k];
        out << (k ? ",\n" : "") << "{\"Name\": \"" << Ascii(r.Name) << "\", \"SchachtOben\": \""
            << Ascii(r.SchachtOben) << "\", \"SchachtUnten\": \"" << Ascii(r.SchachtUnten)
            << "\", \"Profiltyp\": \"Kreis\", \"Geometrie1\": " << r.Geometrie1
            << ", \"Laenge\": " << r.Laenge << ", \"Rauigkeitsbeiwert\": " << r.Rauigkeitsbeiwert
            << ", \"SohlhoeheOben\": " << r.SohlhoeheOben << ", \"SohlhoeheUnten\": " << r.SohlhoeheUnten
            << "}";
    }
    out << "],\n\"Ganglinien\": {\"Modellregen\": [";
    for (std::size_t k = 0; k < STORM_TIMES.size(); ++k)
        out << (k ? ", " : "") << "[" << STORM_TIMES[k] << ", " << DesignStormIntensity(STORM_TIMES[k])
            << "]";
    out << "]},\n\"Zufluesse\": [\n";
    for (std::size_t k = 0; k < sim.manholes.size(); ++k)
        out << (k ? ",\n" : "") << "{\"Knoten\": \"" << Ascii(sim.manholes[k].Name)
            << "\", \"TrockenwetterZufluss\": " << DRY_WEATHER_FLOW
            << ", \"Oberflaechenzufluss\": {\"Ganglinie\": \"Modellregen\", \"Faktor\": "
            << network.catchmentArea[k] << "}}";
    out << "],\n\"Ausgabe\": {\"Berichtsintervall\": " << REPORT_INTERVAL << "}}\n";
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// The storm of the network file as the host evaluates it: the rows of the file, each scaled by the
// manhole's factor before the two around a time are interpolated.
double FileStorm(double t, double factor) {
    if (t < STORM_TIMES.front())
        return DesignStormIntensity(STORM_TIMES.front()) * factor;
    if (t >= STORM_TIMES.back())
        return DesignStormIntensity(STORM_TIMES.back()) * factor;
    std::size_t k = 0;
    while (t >= STORM_TIMES[k + 1])
        ++k;
    const double w = (t - STORM_TIMES[k]) / (STORM_TIMES[k + 1] - STORM_TIMES[k]);
    return (1.0 - w) * (DesignStormIntensity(STORM_TIMES[k]) * factor) +
           w * (DesignStormIntensity(STORM_TIMES[k + 1]) * factor);
}

/// Writes what the host writes for the network file: in the first step all three inflows of every manhole,
/// then only the surface inflows whose value changed.
class FileInflows {
public:
    explicit FileInflows(const Orvo::Fluvio::Bench::GeneratedNetwork& network)
        : network_(network), written_(network.manholes.size(), 0.0) {}

    void Write(double t) {
        const std::size_t count = network_.manholes.size();
        for (std::size_t k = 0; k < count; ++k) {
            // as the host does: the records some manholes ahead are fetched while this one is written
            if (k + PREFETCH_DISTANCE < count) {
                const auto* ahead =
                    reinterpret_cast<const char*>(network_.manholes[k + PREFETCH_DISTANCE].get());
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead - CACHE_LINE);
            }
            auto& manhole = *network_.manholes[k];
            const double surface = FileStorm(t, network_.catchmentArea[k]);
            if (!first_ && std::bit_cast<uint64_t>(surface) == std::bit_cast<uint64_t>(written_[k]))
                continue;
            if (first_) {
                manhole.ExternerZufluss(0.0);
                manhole.TrockenwetterZufluss(DRY_WEATHER_FLOW);
            }
            manhole.Oberflaechenzufluss(surface);
            written_[k] = surface;
        }
        first_ = false;
    }

private:
    const Orvo::Fluvio::Bench::GeneratedNetwork& network_;
    std::vector<double> written_;
    bool first_ = true;
};

struct EngineRun {
    double seconds = 0.0;
    int64_t steps = 0;
    double outflow = 0.0; ///< total outflow volume [m3]
};

// The engine alone: the same network, options and inflows as the file gives the host, nothing read back.
EngineRun RunEngineOnly(RecordingSimulation& sim, const Orvo::Fluvio::Bench::GeneratedNetwork& network,
                        int hours) {
    Orvo::Fluvio::Bench::InitDynamicWaveRun(sim, hours, COURANT_FACTOR);
    FileInflows inflows(network);
    sim.GetInflowEvent() += [&inflows](FI::ITimeStepEventArgs& e) {
        inflows.Write(std::chrono::duration<double>(e.Zeit() - StartTime()).count());
        e.DatenGesetzt(true);
    };
    EngineRun run;
    // the step count the host prints: that of the finish event
    sim.FinishEvent() += [&run](FI::ITimeStepEventArgs& e) { run.steps = e.Step(); };
    const auto begin = std::chrono::steady_clock::now();
    sim.Start();
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    run.outflow = sim.Bilanz()->Gesamtabflussvolumen();
    return run;
}

struct HostTimes {
    double read = 0.0, setup = 0.0, run = 0.0, handlers = 0.0, write = 0.0, total = 0.0;
    int64_t steps = -1;
    double outflow = -1.0; ///< total outflow volume as printed [m3]
    std::string files;
};

// Reads the "Zeiten [s]:", "Lauf:", "Gesamtabflussvolumen" and "Ergebnisse:" lines of `fluvio run --timings`.
HostTimes ParseHostOutput(const std::string& text) {
    HostTimes times;
    std::istringstream lines(text);
    std::string line;
    bool found = false;
    while (std::getline(lines, line)) {
        // Earlier builds print no handler time.
        if (std::sscanf(line.c_str(),
                        "Zeiten [s]: Lesen %lf, Aufbau %lf, Lauf %lf (davon Host %lf), Schreiben %lf",
                        &times.read, &times.setup, &times.run, &times.handlers, &times.write) == 5 ||
            std::sscanf(line.c_str(), "Zeiten [s]: Lesen %lf, Aufbau %lf, Lauf %lf, Schreiben %lf",
                        &times.read, &times.setup, &times.run, &times.write) == 4)
            found = true;
        long long steps = 0;
        if (std::sscanf(line.c_str(), "Lauf: abgeschlossen, %lld Zeitschritte", &steps) == 1)
            times.steps = steps;
        (void)std::sscanf(line.c_str(), " Gesamtabflussvolumen %lf", &times.outflow);
        if (line.rfind("Ergebnisse: ", 0) == 0)
            times.files = line.substr(12);
    }
    if (!found)
        throw std::runtime_error("fluvio printed no times:\n" + text);
    return times;
}

// Runs `fluvio run --timings` on a network file.
HostTimes RunHost(const std::string& fluvio, const fs::path& network, const fs::path& out) {
    const std::string command = "'" + fluvio + "' run '" + network.string() +
                                "' --no-progress --timings --out '" + out.string() + "'";
    const auto begin = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot start " + fluvio);
    std::string text;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        text += buffer.data();
    const int status = pclose(pipe);
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (status != 0)
        throw std::runtime_error("fluvio failed (" + std::to_string(status) + "):\n" + text);
    HostTimes times = ParseHostOutput(text);
    times.total = total;
    return times;
}

// Whether the host routed what the engine alone routed: the same steps and, to the printed digits, the same
// outflow volume. Anything else means the two runs are not comparable.
bool SameRun(const EngineRun& engine, const HostTimes& host) {
    constexpr double printedDigits = 1000.0;
    return engine.steps == host.steps &&
           std::round(engine.outflow * printedDigits) == std::round(host.outflow * printedDigits);
}

struct Options {
    std::string fluvio;
    std::vector<int32_t> sizes;
    int hours = 2;
    int repeat = 3;
    int cpu = -1;
    fs::path dir = fs::temp_directory_path() / ("fluvio-hostbench-" + std::to_string(::getpid()));
    bool keep = false;
};

Options ParseOptions(int argc, char** argv) {
    Options o;
    o.fluvio = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--hours" && i + 1 < argc)
            o.hours = std::atoi(argv[++i]);
        else if (arg == "--repeat" && i + 1 < argc)
            o.repeat = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--cpu" && i + 1 < argc)
            o.cpu = std::atoi(argv[++i]);
        else if (arg == "--keep" && i + 1 < argc) {
            o.dir = argv[++i];
            o.keep = true;
        } else
            o.sizes.push_back(std::atoi(arg.c_str()));
    }
    if (o.sizes.empty())
        o.sizes = {1000, 10000, 100000};
    return o;
}

// Keeps this process and the host processes it starts on one core, so that both see the same caches.
void PinTo(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (sched_setaffinity(0, sizeof(set), &set) != 0)
        throw std::runtime_error("cannot pin to cpu " + std::to_string(cpu));
}

struct Best {
    EngineRun engine;
    HostTimes host; ///< the host run with the shortest run phase
    bool same = true;
};

// Alternates the engine alone and the host on one network and keeps the best of each.
Best Measure(const Options& o, int32_t pipes, const fs::path& file) {
    Best best;
    best.engine.seconds = std::numeric_limits<double>::infinity();
    best.host.run = std::numeric_limits<double>::infinity();
    for (int r = 0; r < o.repeat; ++r) {
        auto sim = std::make_unique<RecordingSimulation>();
        sim->Einheitensystem(FI::EEinheitensystem::SI);
        const auto network =
            Orvo::Fluvio::Bench::GenerateNetwork(*sim, Orvo::Fluvio::Bench::NetworkLayout::Grid, pipes, SEED);
        if (r == 0)
            WriteNetworkFile(*sim, network, o.hours, file);
        const EngineRun engine = RunEngineOnly(*sim, network, o.hours);
        sim->Close();
        sim.reset();
        const fs::path out = o.dir / ("out-" + std::to_string(pipes));
        fs::remove_all(out);
        const HostTimes host = RunHost(o.fluvio, file, out);
        if (!SameRun(engine, host))
            std::fprintf(stderr,
                         "%d pipes: engine alone %lld steps, outflow %.3f m3; host %lld steps, %.3f m3\n",
                         pipes, static_cast<long long>(engine.steps), engine.outflow,
                         static_cast<long long>(host.steps), host.outflow);
        best.same = best.same && SameRun(engine, host);
        if (engine.seconds < best.engine.seconds)
            best.engine = engine;
        if (host.run < best.host.run)
            best.host = host;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: HostBench FLUVIO [pipes ...] [--hours H] [--repeat N] [--cpu C] [--keep DIR]\n";
        return 1;
    }
    const Options o = ParseOptions(argc, argv);
    fs::create_directories(o.dir);
    std::printf("%8s %8s %9s %9s %9s %9s %9s %9s %9s %8s %8s %8s %6s %5s  %s\n", "pipes", "file_MB", "read_s",
                "setup_s", "run_s", "handler_s", "write_s", "total_s", "engine_s", "hdl_pct", "run_pct",
                "all_pct", "steps", "same", "output");
    double setup10k = 0.0, setup100k = 0.0;
    bool allSame = true;
    try {
        if (o.cpu >= 0)
            PinTo(o.cpu);
        for (const int32_t pipes : o.sizes) {
            const fs::path file = o.dir / ("grid-" + std::to_string(pipes) + ".json");
            const Best best = Measure(o, pipes, file);
            const HostTimes& host = best.host;
            const double engine = best.engine.seconds;
            // What the host adds to the engine's own run: its step handlers against the rest of the run phase
            // in the same process, the run phase against the engine alone (which also shows how the engine
            // fares in the host's process), and all phases (reading, set-up and writing included).
            const double handlerShare = 100.0 * host.handlers / (host.run - host.handlers);
            const double runShare = 100.0 * (host.run - engine) / engine;
            const double allShare =
                100.0 * (host.read + host.setup + host.run + host.write - engine) / engine;
            std::printf(
                "%8d %8.1f %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f %8.1f %8.1f %8.1f %6lld %5s  %s\n",
                pipes, static_cast<double>(fs::file_size(file)) / 1e6, host.read, host.setup, host.run,
                host.handlers, host.write, host.total, engine, handlerShare, runShare, allShare,
                static_cast<long long>(best.engine.steps), best.same ? "yes" : "NO", host.files.c_str());
            std::fflush(stdout);
            allSame = allSame && best.same;
            if (pipes == 10000)
                setup10k = host.read + host.setup;
            if (pipes == 100000)
                setup100k = host.read + host.setup;
        }
    } catch (const std::exception& e) {
        std::cerr << "HostBench: " << e.what() << "\n";
        return 1;
    }
    if (setup10k > 0.0 && setup100k > 0.0)
        std::printf("read+setup 100k/10k: %.1f (linear: about 10)\n", setup100k / setup10k);
    if (!o.keep)
        fs::remove_all(o.dir);
    if (!allSame) {
        std::cerr << "HostBench: the host and the engine alone routed different runs; the figures do not "
                     "compare\n";
        return 2;
    }
    return 0;
}
