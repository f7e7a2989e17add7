/*
 * Turns a finished run into files: one CSV per node and link if the rows were kept in memory, and
 * a JSON summary. Write creates the directories, builds each CSV text from the sampler's rows and
 * collects the relative paths, which Summary then enters beside the matching elements. The path
 * lists therefore run parallel to result.Nodes and result.Links. Each file is assembled in memory
 * as one string before it is written, and a failure to create a directory or write a file is
 * thrown as OutputError.
 */
#include "ResultWriter.h"

#include "CalendarText.h"
#include "FileNames.h"
#include "NumberText.h"
#include "UnitLabels.h"
#include "Utf8.h"

#include <chrono>
#include <fstream>
#include <span>

namespace Orvo::Fluvio::Host {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

void WriteText(const fs::path& path, const std::string& text) {
    // Binary mode keeps the line ends as "\n" on every platform; an existing file is replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered data may reach the disk only on closing, so the stream is tested after close. The
    // same test catches a failed open, since the error state stays set.
    out.close();
    if (!out)
        throw OutputError("cannot write '" + path.string() + "'");
}

std::string CsvHeader(std::span<const ResultColumn> columns, FluvioInterface::EEinheitensystem units) {
    // The two leading columns match the calendar time and the seconds that Csv puts at the start
    // of each row.
    std::string header = "Zeit,t [s]";
    for (const auto& c : columns) {
        header += ',';
        header += c.Name;
        const auto unit = UnitLabels::Ascii(c.Unit, units);
        if (!unit.empty())
            header += " [" + std::string(unit) + "]";
    }
    return header + "\n";
}

// A pollutant column of an element: its header and its channel.
struct PollutantColumn {
    // Header text without unit or separator; Csv adds the comma.
    std::string header;
    // Index within a whole sampler row, not relative to the element's first channel.
    std::size_t channel;
};

// The concentration and load columns of every pollutant; element e is a node or a link by channelOf.
template <class ChannelOf>
std::vector<PollutantColumn> PollutantColumnsOf(const RunResult& result, ChannelOf channelOf) {
    // Header and channel are stored as a pair, so the titles and values of a CSV cannot drift
    // apart. The columns of one pollutant stay together, in the order of PollutantColumns.
    std::vector<PollutantColumn> columns;
    for (std::size_t p = 0; p < result.Pollutants.size(); ++p)
        for (std::size_t c = 0; c < PollutantColumns.size(); ++c)
            columns.push_back({PollutantColumnName(c, result.Pollutants[p]), channelOf(p, c)});
    return columns;
}

std::string Csv(const RunResult& result, const NetworkFile& file, std::span<const ResultColumn> columns,
                std::size_t firstChannel, const std::vector<PollutantColumn>& pollutants = {}) {
    // The caller must make sure that Samples is set and keeps its rows; Write does so through its
    // rows flag.
    const auto& samples = *result.Samples;
    std::string text = CsvHeader(columns, file.Einheitensystem);
    if (!pollutants.empty()) {
        // Relies on CsvHeader ending in exactly one "\n", which is put back after the extra
        // titles.
        text.pop_back(); // the header's line end
        for (const auto& p : pollutants)
            text += ',' + p.header;
        text += '\n';
    }
    const auto times = samples.Times();
    for (std::size_t r = 0; r < times.size(); ++r) {
        // The calendar column is rounded to whole microseconds, so a third of a second becomes
        // 333333 µs; the seconds column beside it is written from the unrounded time.
        const auto at =
            file.ParametersatzBasis.SimulationAnfang +
            std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(times[r]));
        text += CalendarText::Format(at) + ',' + NumberText::Exact(times[r]);
        // The element's own values must lie in consecutive channels from firstChannel on, in the
        // order of columns.
        for (std::size_t c = 0; c < columns.size(); ++c)
            text += ',' + NumberText::Exact(samples.Value(r, firstChannel + c));
        for (const auto& p : pollutants)
            text += ',' + NumberText::Exact(samples.Value(r, p.channel));
        text += '\n';
    }
    return text;
}

ordered_json Element(const ElementSummary& s, const std::string& path,
                     const std::vector<std::wstring>& pollutants = {},
                     const std::vector<std::vector<SummaryValue>>* perPollutant = nullptr) {
    ordered_json e;
    e["Name"] = Utf8::Encode(s.Name);
    e["Art"] = s.Kind;
    if (!path.empty())
        e["Datei"] = path;
    for (const auto& v : s.Values)
        e[v.Key] = v.Value;
    for (const auto& t : s.Times)
        e[t.Key] = CalendarText::Format(t.Value);
    // Callers without pollutant data pass nullptr or an empty list, and the key "Stoffe" is then
    // left out.
    if (perPollutant && !perPollutant->empty()) {
        auto& stoffe = e["Stoffe"] = ordered_json::object();
        // Stops at the shorter list, so values without a pollutant name are dropped instead of
        // reading past the end.
        for (std::size_t p = 0; p < perPollutant->size() && p < pollutants.size(); ++p) {
            auto& values = stoffe[Utf8::Encode(pollutants[p])] = ordered_json::object();
            for (const auto& v : (*perPollutant)[p])
                values[v.Key] = v.Value;
        }
    }
    return e;
}

} // namespace

std::string ResultWriter::StatusName(RunStatus status) {
    switch (status) {
    case RunStatus::Completed:
        return "abgeschlossen";
    case RunStatus::Refused:
        return "abgelehnt";
    case RunStatus::Aborted:
        return "abgebrochen";
    }
    // Reached only by a value outside the enumerators. As the switch has no default label,
    // compilers can warn when a new status is not handled.
    return "";
}

ordered_json ResultWriter::Summary(const RunResult& result, const NetworkFile& file, double reportInterval,
                                   const std::vector<std::string>& nodeFiles,
                                   const std::vector<std::string>& linkFiles,
                                   const std::string& timeSeriesFile) {
    const auto units = file.Einheitensystem;
    ordered_json doc;
    doc["Programm"] = "fluvio";
    doc["Bezeichnung"] = file.Bezeichnung;
    doc["Einheitensystem"] = UnitLabels::IsUs(units) ? "US" : "SI";
    // The JSON library makes an object of this list because each entry is a pair that starts with
    // a string; one entry of another shape would turn the whole into an array.
    doc["Einheiten"] = {{"Laenge", UnitLabels::Symbol(UnitKind::Length, units)},
                        {"Durchfluss", UnitLabels::Symbol(UnitKind::Flow, units)},
                        {"Volumen", UnitLabels::Symbol(UnitKind::Volume, units)},
                        {"Geschwindigkeit", UnitLabels::Symbol(UnitKind::Velocity, units)},
                        {"Dauer", "min"},
                        {"Zeitschritt", "s"}};
    doc["Status"] = StatusName(result.Status);
    doc["SimulationAnfang"] = CalendarText::Format(file.ParametersatzBasis.SimulationAnfang);
    doc["SimulationEnde"] = CalendarText::Format(file.ParametersatzBasis.SimulationEnde);
    doc["Berichtsintervall"] = reportInterval;
    doc["Zeitschritte"] = result.Steps;
    if (!timeSeriesFile.empty())
        doc["Zeitreihen"] = timeSeriesFile;
    // ordered_json keeps its members in a vector, so adding a key to doc may move the others and
    // leave this reference dangling. Each section is therefore filled completely before the next
    // key is added.
    auto& balance = doc["Bilanz"] = ordered_json::object();
    for (const auto& v : result.Balance)
        balance[v.Key] = v.Value;
    auto& messages = doc["Meldungen"] = ordered_json::array();
    for (const auto& m : result.Messages)
        messages.push_back(
            {{"Stufe", m.Level}, {"Nummer", m.Number}, {"Text", m.Text}, {"Zeitschritt", m.Step}});
    auto& errors = doc["Hostfehler"] = ordered_json::array();
    for (const auto& e : result.HostErrors)
        errors.push_back(e);
    // Present only when there are balances, whereas the lists of messages, errors, nodes and links
    // appear even when empty.
    if (!result.PollutantBalances.empty()) {
        auto& pollutants = doc["Schmutzfrachten"] = ordered_json::array();
        for (const auto& p : result.PollutantBalances)
            pollutants.push_back(Element(p, ""));
    }
    auto& nodes = doc["Knoten"] = ordered_json::array();
    // nodeFiles is empty when no CSV was written; the empty path then makes Element leave out
    // "Datei". Missing pollutant values are passed as nullptr in the same way.
    for (std::size_t i = 0; i < result.Nodes.size(); ++i)
        nodes.push_back(Element(result.Nodes[i], i < nodeFiles.size() ? nodeFiles[i] : "", result.Pollutants,
                                i < result.NodePollutants.size() ? &result.NodePollutants[i] : nullptr));
    auto& links = doc["Kanten"] = ordered_json::array();
    for (std::size_t i = 0; i < result.Links.size(); ++i)
        links.push_back(Element(result.Links[i], i < linkFiles.size() ? linkFiles[i] : "", result.Pollutants,
                                i < result.LinkPollutants.size() ? &result.LinkPollutants[i] : nullptr));
    return doc;
}

void ResultWriter::CreateDirectory(const fs::path& out) {
    // The error_code overload reports failure without throwing, so callers see OutputError. A
    // directory that already exists is not an error.
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec)
        throw OutputError("cannot create the output directory '" + out.string() + "': " + ec.message());
}

std::vector<std::string> ResultWriter::Write(const RunResult& result, const NetworkFile& file,
                                             double reportInterval, const fs::path& out,
                                             const std::string& timeSeriesFile) {
    std::vector<std::string> written, nodeFiles, linkFiles;
    // Rows are written here only if no time series file holds them, the run has a sampler that
    // kept them, and there is at least one element.
    const bool rows = timeSeriesFile.empty() && result.Samples && result.Samples->Keeps() &&
                      (!result.Nodes.empty() || !result.Links.empty());
    CreateDirectory(out);
    if (timeSeriesFile.empty()) {
        CreateDirectory(out / "nodes");
        CreateDirectory(out / "links");
    }
    if (rows) {
        // One name register per directory: a node and a link may share a file name, because they
        // lie in different folders.
        FileNames nodeNames, linkNames;
        for (std::size_t n = 0; n < result.Nodes.size(); ++n) {
            // Built with "/" and relative to out, since the same string goes into the summary and
            // the returned list.
            const auto path = "nodes/" + nodeNames.Assign(result.Nodes[n].Name, ".csv");
            WriteText(out / path,
                      Csv(result, file, NodeColumnsOf(result.Nodes[n].Kind), RunResult::NodeChannel(n, 0),
                          PollutantColumnsOf(result, [&](std::size_t p, std::size_t c) {
                              return result.NodePollutantChannel(n, p, c);
                          })));
            nodeFiles.push_back(path);
        }
        for (std::size_t l = 0; l < result.Links.size(); ++l) {
            const auto path = "links/" + linkNames.Assign(result.Links[l].Name, ".csv");
            WriteText(out / path,
                      Csv(result, file, LinkColumnsOf(result.Links[l].Kind), result.LinkChannel(l, 0),
                          PollutantColumnsOf(result, [&](std::size_t p, std::size_t c) {
                              return result.LinkPollutantChannel(l, p, c);
                          })));
            linkFiles.push_back(path);
        }
    }
    // Written after the CSV files because it refers to them; if one of them fails, the exception
    // leaves before a summary naming it is written.
    WriteText(out / "summary.json",
              Summary(result, file, reportInterval, nodeFiles, linkFiles, timeSeriesFile).dump(2) + "\n");
    written.push_back("summary.json");
    if (!timeSeriesFile.empty())
        written.push_back(timeSeriesFile);
    // The returned order is fixed: summary, time series file if any, nodes, links. It differs from
    // the order of writing.
    written.insert(written.end(), nodeFiles.begin(), nodeFiles.end());
    written.insert(written.end(), linkFiles.begin(), linkFiles.end());
    return written;
}

} // namespace Orvo::Fluvio::Host
