// The reference host at scale: writes the synthetic grids of 1 000, 10 000 and 100 000 pipes as network
// files, runs the built `fluvio run` on each and reports its times for reading, set-up, run and writing next
// to the engine's own run of the same network (records added through the facade, inflows written from memory,
// no results read). The ratio of the set-up times of 100 000 and 10 000 pipes shows whether set-up stays
// linear: about 10 is linear, about 100 quadratic.
//
//   build/rel/bench/HostBench build/rel/tools/fluvio/fluvio [pipes ...] [--hours H] [--keep DIR]

#include "NetworkGenerator.h"

#include <Fluvio/FluvioSimulation.h>

#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/ITimeStepEventArgs.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

// The engine alone: the same network and options, the storm written from memory, nothing read back.
double EngineOnlySeconds(RecordingSimulation& sim, const Orvo::Fluvio::Bench::GeneratedNetwork& network,
                         int hours) {
    Orvo::Fluvio::Bench::InitDynamicWaveRun(sim, hours, COURANT_FACTOR);
    sim.GetInflowEvent() += [&network](FI::ITimeStepEventArgs& e) {
        const double t = std::chrono::duration<double>(e.Zeit() - StartTime()).count();
        Orvo::Fluvio::Bench::WriteStormInflows(network, t);
        e.DatenGesetzt(true);
    };
    const auto begin = std::chrono::steady_clock::now();
    sim.Start();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

struct HostTimes {
    double read = 0.0, setup = 0.0, run = 0.0, handlers = 0.0, write = 0.0, total = 0.0;
    std::string files;
};

// Runs `fluvio run --timings` and reads its "Zeiten [s]:" and "Ergebnisse:" lines.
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
    HostTimes times;
    times.total = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (status != 0)
        throw std::runtime_error("fluvio failed (" + std::to_string(status) + "):\n" + text);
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
        if (line.rfind("Ergebnisse: ", 0) == 0)
            times.files = line.substr(12);
    }
    if (!found)
        throw std::runtime_error("fluvio printed no times:\n" + text);
    return times;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: HostBench FLUVIO [pipes ...] [--hours H] [--keep DIR]\n";
        return 1;
    }
    const std::string fluvio = argv[1];
    std::vector<int32_t> sizes;
    int hours = 2;
    fs::path dir = fs::temp_directory_path() / ("fluvio-hostbench-" + std::to_string(::getpid()));
    bool keep = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--hours" && i + 1 < argc)
            hours = std::atoi(argv[++i]);
        else if (arg == "--keep" && i + 1 < argc) {
            dir = argv[++i];
            keep = true;
        } else
            sizes.push_back(std::atoi(arg.c_str()));
    }
    if (sizes.empty())
        sizes = {1000, 10000, 100000};
    fs::create_directories(dir);
    std::printf("%8s %8s %9s %9s %9s %9s %9s %9s %9s %8s %8s %8s  %s\n", "pipes", "file_MB", "read_s",
                "setup_s", "run_s", "handler_s", "write_s", "total_s", "engine_s", "hdl_pct", "run_pct",
                "all_pct", "output");
    double setup10k = 0.0, setup100k = 0.0;
    try {
        for (const int32_t pipes : sizes) {
            auto sim = std::make_unique<RecordingSimulation>();
            sim->Einheitensystem(FI::EEinheitensystem::SI);
            const auto network = Orvo::Fluvio::Bench::GenerateNetwork(
                *sim, Orvo::Fluvio::Bench::NetworkLayout::Grid, pipes, SEED);
            const fs::path file = dir / ("grid-" + std::to_string(pipes) + ".json");
            WriteNetworkFile(*sim, network, hours, file);
            const double engine = EngineOnlySeconds(*sim, network, hours);
            sim->Close();
            sim.reset();
            const HostTimes host = RunHost(fluvio, file, dir / ("out-" + std::to_string(pipes)));
            // What the host adds to the engine's own run: its step handlers against the rest of the run phase
            // in the same process, the run phase against the engine alone (which also shows how the engine
            // fares in the host's process), and all phases (reading, set-up and writing included).
            const double handlerShare = 100.0 * host.handlers / (host.run - host.handlers);
            const double runShare = 100.0 * (host.run - engine) / engine;
            const double allShare =
                100.0 * (host.read + host.setup + host.run + host.write - engine) / engine;
            std::printf("%8d %8.1f %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f %8.1f %8.1f %8.1f  %s\n", pipes,
                        static_cast<double>(fs::file_size(file)) / 1e6, host.read, host.setup, host.run,
                        host.handlers, host.write, host.total, engine, handlerShare, runShare, allShare,
                        host.files.c_str());
            std::fflush(stdout);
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
    if (!keep)
        fs::remove_all(dir);
    return 0;
}
