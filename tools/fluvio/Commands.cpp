/*
 * Carries out the commands of the program: run a network and write its results, check it, plot it,
 * or print the built-in example. Run, Check and Plot share one path: load the network file, print
 * its header, build a LoadedNetwork from it and work with its engine. The file has to stay alive
 * while that network is used. Failures travel as exceptions up to the command, which prints them
 * to the error stream and turns them into an exit code. Regular output, warnings included, goes to
 * the other stream.
 */
#include "Commands.h"

#include "ExampleNetwork.h"
#include "HydrographPlot.h"
#include "NetCdfSink.h"
#include "NetworkFileError.h"
#include "NetworkFileReader.h"
#include "NetworkPath.h"
#include "NumberText.h"
#include "ProfilePlot.h"
#include "RecordReader.h"
#include "ResultWriter.h"
#include "SimulationRun.h"
#include "UnitLabels.h"
#include "Utf8.h"

#include <chrono>
#include <fstream>
#include <iomanip>

namespace Orvo::Fluvio::Host {

namespace {

namespace fs = std::filesystem;

constexpr int kBalanceDecimals = 3;
constexpr int kErrorDecimals = 4;

void WriteFile(const fs::path& path, const std::string& text) {
    std::error_code ec;
    // The error code overload keeps a failure from leaving as a filesystem exception, which the
    // commands do not catch. It is reported below as an OutputError.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a full disk may show only here. The stream is therefore
    // tested after the close and not before.
    out.close();
    if (ec || !out)
        throw OutputError("cannot write '" + path.string() + "'");
}

// The output directory as the user can find it again from anywhere: absolute and without "." steps.
std::string Shown(const fs::path& dir) {
    std::error_code ec;
    const auto absolute = fs::absolute(dir, ec);
    // If the absolute path cannot be found, the directory is shown as it was given, since this
    // text is only for display.
    return (ec ? dir : absolute.lexically_normal()).string();
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

int StatusExit(RunStatus status) {
    // Any status other than Completed gives ExitRefused, including that of a run that ended early
    // but still has results.
    return status == RunStatus::Completed ? ExitCompleted : ExitRefused;
}

// Index of the element called name among the nodes (first) or links of a run.
bool FindElement(const RunResult& result, const std::wstring& name, std::vector<std::size_t>& nodes,
                 std::vector<std::size_t>& links) {
    // Nodes are searched first, so a node hides a link of the same name. Exactly one index is
    // added on success and none on failure.
    for (std::size_t n = 0; n < result.Nodes.size(); ++n)
        if (result.Nodes[n].Name == name) {
            nodes.push_back(n);
            return true;
        }
    for (std::size_t l = 0; l < result.Links.size(); ++l)
        if (result.Links[l].Name == name) {
            links.push_back(l);
            return true;
        }
    return false;
}

} // namespace

NetworkFile Commands::Load(const CommandOptions& options) const {
    // Without a network file the built-in example is used, and it passes through the same reader
    // as a file.
    return options.Network ? NetworkFileReader::ReadFile(*options.Network)
                           : NetworkFileReader::ReadJson(ExampleNetwork::Build());
}

double Commands::Interval(const CommandOptions& options, const NetworkFile& file, bool kept) const {
    constexpr double minInterval = 0.01;
    // The interval from the command line takes precedence over the one in the network file.
    const double interval = options.ReportInterval.value_or(file.Berichtsintervall);
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // as well.
    if (!(interval >= minInterval) || !RecordReader::InRange(interval))
        throw NetworkFileError("--report-interval must be a number of seconds between 0.01 and 1e9");
    // Rows that are streamed to a file are limited by the disk, rows kept for CSV and plots by memory.
    if (kept)
        SimulationRun::CheckReportSize(file, interval);
    return interval;
}

ResultFormat Commands::Format(const CommandOptions& options, const NetworkFile& file) {
    if (options.Format == "csv")
        return ResultFormat::Csv;
    if (options.Format == "netcdf") {
        // A format asked for by name is refused when it is not available, whereas the automatic
        // choice below quietly falls back to CSV.
        if (!NetCdfAvailable())
            throw NetworkFileError("--format netcdf: this fluvio was built without NetCDF");
        return ResultFormat::NetCdf;
    }
    if (!options.Format.empty() && options.Format != "auto")
        throw NetworkFileError("--format must be auto, csv or netcdf");
    // Automatic choice: NetCDF is taken only when nodes and links together exceed the limit, so a
    // network exactly at the limit still gets CSV.
    const std::size_t elements = file.NodeCount() + file.LinkCount();
    return NetCdfAvailable() && elements > ResultWriter::CsvElementLimit ? ResultFormat::NetCdf
                                                                         : ResultFormat::Csv;
}

bool Commands::NetCdfAvailable() {
#ifdef FLUVIO_NETCDF
    return true;
#else
    return false;
#endif
}

void Commands::PrintHeader(const NetworkFile& file, const CommandOptions& options) const {
    out_ << "Netz: "
         << (options.Network ? options.Network->string() : std::string("eingebautes Beispielnetz"));
    if (!file.Bezeichnung.empty())
        out_ << " (" << file.Bezeichnung << ")";
    out_ << "\n  " << file.Schaechte.size() << " Schächte, " << file.Auslaesse.size() << " Auslässe, "
         << file.Rohre.size() << " Rohre, ";
    // Kinds of elements that do not occur are left out, so a simple network keeps a short header.
    // Manholes, outfalls and pipes are listed even when there are none.
    if (!file.Abzweige.empty())
        out_ << file.Abzweige.size() << " Abzweige, ";
    if (!file.Wehre.empty())
        out_ << file.Wehre.size() << " Wehre, ";
    if (!file.Speicherschaechte.empty() || !file.Pumpen.empty())
        out_ << file.Speicherschaechte.size() << " Speicherschächte, " << file.Pumpen.size() << " Pumpen, ";
    const std::size_t structures =
        file.GrundSeitenauslaesse.size() + file.Drosseln.size() + file.Schieber.size();
    if (structures > 0)
        out_ << file.GrundSeitenauslaesse.size() << " Grund-/Seitenauslässe, " << file.Drosseln.size()
             << " Drosseln, " << file.Schieber.size() << " Schieber, ";
    out_ << file.Kurven.size() << " Kurven, " << file.Zeitmuster.size() << " Zeitmuster; Einheitensystem "
         << (UnitLabels::IsUs(file.Einheitensystem) ? "US" : "SI") << "\n";
}

// Beyond the shortest Courant time a fixed step leaves the dynamic wave unstable: the network is sound, but
// the run loses or gains water and shows wrong depths. The variable step keeps within it by itself.
void Commands::WarnOfLongStep(const NetworkFile& file, double courantTime) const {
    // The warning concerns only the dynamic wave with a fixed step. Without a Fluvio parameter set
    // there is nothing to judge.
    const auto& fluvio = file.ParametersatzFluvio;
    if (!fluvio || fluvio->RoutingModell != FluvioInterface::ERoutingModell::DynamischeWelle ||
        fluvio->VariablerZeitschritt)
        return;
    const double step = file.ParametersatzBasis.SimulationZeitschritt;
    // No warning is given when the Courant time is zero, negative or NaN. A step equal to the
    // Courant time is still accepted.
    if (!(courantTime > 0.0) || !(step > courantTime))
        return;
    out_ << "Warnung: Der feste Zeitschritt von " << NumberText::Fixed(step, 2)
         << " s ist länger als die kürzeste Courant-Zeit von " << NumberText::Fixed(courantTime, 2)
         << " s; die Rechnung kann instabil werden (Volumenfehler, falsche Wasserstände). Ein variabler "
            "Zeitschritt oder ein Zeitschritt bis zur Courant-Zeit vermeidet das.\n";
}

void Commands::PrintMessages(const std::vector<EngineMessage>& messages) const {
    if (messages.empty()) {
        out_ << "Meldungen der Engine: keine\n";
        return;
    }
    out_ << "Meldungen der Engine:\n";
    for (std::size_t i = 0; i < messages.size();) {
        std::size_t repeat = 1;
        // Only neighbouring messages with the same number, level and text are merged, so the order
        // of events stays visible: A, A, B, A is printed as A (2×), B, A.
        while (i + repeat < messages.size() && messages[i + repeat].Number == messages[i].Number &&
               messages[i + repeat].Level == messages[i].Level &&
               messages[i + repeat].Text == messages[i].Text)
            ++repeat;
        out_ << "  [Stufe " << messages[i].Level << "] " << messages[i].Number << ": " << messages[i].Text;
        if (repeat > 1)
            out_ << " (" << repeat << "×)";
        out_ << "\n";
        // Moves past the whole group. repeat is at least 1, so the loop ends.
        i += repeat;
    }
}

void Commands::PrintTimes(const PhaseTimes& times) const {
    constexpr int decimals = 3;
    out_ << "Zeiten [s]: Lesen " << NumberText::Fixed(times.Read, decimals) << ", Aufbau "
         << NumberText::Fixed(times.Setup, decimals) << ", Lauf " << NumberText::Fixed(times.Run, decimals)
         << " (davon Host " << NumberText::Fixed(times.Host, decimals) << "), Schreiben "
         << NumberText::Fixed(times.Write, decimals) << "\n";
}

int Commands::Run(const CommandOptions& options) {
    try {
        const auto readBegin = Clock::now();
        const NetworkFile file = Load(options);
        // The format is settled before the interval because only CSV keeps its rows in memory and
        // needs the limit on report size.
        const ResultFormat format = Format(options, file);
        const double interval = Interval(options, file, format == ResultFormat::Csv);
        const auto setupBegin = Clock::now();
        PrintHeader(file, options);
        LoadedNetwork network(file, factory_);
        const auto setupEnd = Clock::now();
        ProgressBar bar(out_);
        std::unique_ptr<NetCdfSink> netcdf;
        if (format == ResultFormat::NetCdf)
            netcdf = std::make_unique<NetCdfSink>(options.Out, file, network);
        // The time spent on creating the file is noted here because it lies before the run and
        // must not be subtracted from it later.
        const double created = netcdf ? netcdf->Seconds() : 0.0;
        // An empty sink means that the rows are not streamed to a NetCDF file; CSV takes them from
        // the result afterwards.
        RunResult result = SimulationRun::Execute(network, interval, options.Progress ? &bar : nullptr,
                                                  netcdf ? netcdf->Sink() : ReportSampler::RowSink{});
        result.Times.Read = Seconds(readBegin, setupBegin);
        // Added and not assigned, because the result already carries a setup time of its own from
        // Execute.
        result.Times.Setup += Seconds(setupBegin, setupEnd);
        std::string timeSeriesFile;
        if (netcdf) {
            // The rows were written during the run; that time, creating and closing the file belong to
            // writing.
            result.Times.Run -= netcdf->Seconds() - created;
            // If creating the file took 0.2 s and the sink stands at 1.5 s after the run, 1.3 s
            // are taken from both Run and Host, since the host time is part of the run time.
            result.Times.Host -= netcdf->Seconds() - created;
            timeSeriesFile = netcdf->Finish(result.Status != RunStatus::Refused);
            // Seconds is read again after Finish, so that closing the file is counted as writing
            // too.
            result.Times.Write += netcdf->Seconds();
        }
        PrintMessages(result.Messages);
        WarnOfLongStep(file, network.Engine().GetCourantTime());
        for (const auto& e : result.HostErrors)
            err_ << "fluvio: " << e << "\n";
        out_ << "Lauf: " << ResultWriter::StatusName(result.Status) << ", " << result.Steps
             << " Zeitschritte\n";
        // A refused run has no balance to show, but its result files are still written below.
        if (result.Status != RunStatus::Refused) {
            const std::string v(UnitLabels::Symbol(UnitKind::Volume, file.Einheitensystem));
            out_ << "Bilanz:\n";
            for (const auto& b : result.Balance) {
                // Only volumes and the volume error are printed; balance entries in other units
                // are skipped.
                if (b.Unit != UnitKind::Volume && b.Key != "Volumenfehler")
                    continue;
                const bool percent = b.Key == "Volumenfehler";
                // Left and right alignment persist on the stream while setw holds for one output
                // only, so both are set again for each column.
                out_ << "  " << std::left << std::setw(30) << b.Key << std::right << std::setw(16)
                     << NumberText::Fixed(b.Value, percent ? kErrorDecimals : kBalanceDecimals) << " "
                     << (percent ? "%" : v) << "\n";
            }
        }
        const auto writeBegin = Clock::now();
        const auto written = ResultWriter::Write(result, file, interval, options.Out, timeSeriesFile);
        result.Times.Write += Seconds(writeBegin, Clock::now());
        out_ << "Ergebnisse: " << written.size() << " Dateien in " << Shown(options.Out) << "\n";
        if (options.Timings)
            PrintTimes(result.Times);
        // The exit code reflects the simulation even when all files were written.
        return StatusExit(result.Status);
    } catch (const NetworkFileError& e) {
        err_ << "fluvio: " << e.what() << "\n";
        return ExitBadFile;
    } catch (const OutputError& e) {
        err_ << "fluvio: " << e.what() << "\n";
        return ExitOutputFailed;
    }
}

int Commands::Check(const CommandOptions& options) {
    try {
        const NetworkFile file = Load(options);
        PrintHeader(file, options);
        LoadedNetwork network(file, factory_);
        // The topology check and the validation run before the messages are read, so that what
        // they report is included in the list and in the test for fatal messages.
        const bool sorted = network.Engine().PruefeNetztopologie();
        network.Engine().Validate();
        PrintMessages(network.Messages());
        const bool fatal = network.HasFatalMessage();
        out_ << "Netztopologie: " << (sorted ? "Kanten sortiert" : "Kanten nicht sortierbar") << "\n";
        out_ << "Courant-Zeit: " << NumberText::Fixed(network.Engine().GetCourantTime(), 2) << " s\n";
        WarnOfLongStep(file, network.Engine().GetCourantTime());
        out_ << "Ergebnis: " << (sorted && !fatal ? "simulierbar" : "nicht simulierbar") << "\n";
        // Uses the same condition as the printed verdict, so a script reading the exit code gets
        // the answer that the user sees.
        return sorted && !fatal ? ExitCompleted : ExitRefused;
    } catch (const NetworkFileError& e) {
        err_ << "fluvio: " << e.what() << "\n";
        return ExitBadFile;
    }
}

int Commands::Plot(const CommandOptions& options) {
    try {
        const NetworkFile file = Load(options);
        // Plots need all rows in memory, so the limit on report size applies whatever format was
        // chosen.
        const double interval = Interval(options, file, true);
        std::vector<std::size_t> path;
        // An explicit list of names comes before a start node, and the longest path is used when
        // neither is given. The path is resolved before the run, so a wrong name does not cost a
        // whole simulation.
        if (!options.Path.empty()) {
            std::vector<std::wstring> names;
            for (const auto& p : options.Path)
                names.push_back(Utf8::Decode(p));
            path = NetworkPath::FromNames(file, names);
        } else if (!options.From.empty()) {
            path = NetworkPath::Downstream(file, Utf8::Decode(options.From));
        } else {
            path = NetworkPath::Longest(file);
        }
        PrintHeader(file, options);
        LoadedNetwork network(file, factory_);
        ProgressBar bar(out_);
        // No sink is passed, so the rows remain in the result for the two plots.
        const RunResult result = SimulationRun::Execute(network, interval, options.Progress ? &bar : nullptr);
        PrintMessages(result.Messages);
        out_ << "Lauf: " << ResultWriter::StatusName(result.Status) << ", " << result.Steps
             << " Zeitschritte\n";
        // Leaves before any file is written, so plots from an earlier run stay as they are.
        if (result.Status == RunStatus::Refused)
            return ExitRefused;
        std::vector<std::size_t> nodes, links;
        // All names are looked up before the first plot is written; an unknown one ends the
        // command as a bad file.
        for (const auto& name : options.Elements)
            if (!FindElement(result, Utf8::Decode(name), nodes, links))
                throw NetworkFileError("plot: there is no element '" + RecordReader::Printable(name) + "'");
        // Without named elements the hydrographs show both ends of the path: the upper node of its
        // first pipe, the lower node of its last pipe, and these two pipes.
        if (options.Elements.empty() && !path.empty()) {
            FindElement(result, file.Rohre[path.front()].SchachtOben, nodes, links);
            FindElement(result, file.Rohre[path.back()].SchachtUnten, nodes, links);
            FindElement(result, file.Rohre[path.front()].Name, nodes, links);
            FindElement(result, file.Rohre[path.back()].Name, nodes, links);
        }
        WriteFile(options.Out / "profile.svg", ProfilePlot::Render(file, path, result));
        WriteFile(options.Out / "hydrographs.svg", HydrographPlot::Render(file, result, nodes, links));
        out_ << "Plots: profile.svg, hydrographs.svg in " << Shown(options.Out) << "\n";
        return StatusExit(result.Status);
    } catch (const NetworkFileError& e) {
        err_ << "fluvio: " << e.what() << "\n";
        return ExitBadFile;
    } catch (const OutputError& e) {
        err_ << "fluvio: " << e.what() << "\n";
        return ExitOutputFailed;
    }
}

int Commands::Example() {
    // This is the same network that Load uses when no file is given, so the text can be saved,
    // changed and passed back as a network file.
    out_ << ExampleNetwork::Build().dump(2) << "\n";
    return ExitCompleted;
}

} // namespace Orvo::Fluvio::Host
