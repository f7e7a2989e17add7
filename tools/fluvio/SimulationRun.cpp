/*
 * Runs the engine once over a loaded network and turns what it computed into a RunResult. Execute
 * fills a RunContext, shares it with three event handlers and starts the engine. During the run
 * the inflow handler writes the inflows and takes the first report row, and the step handler sums
 * spilled loads, feeds the sampler and can stop the engine. Afterwards Execute settles the status
 * and summarises the engine's records. ReadState, the channel count in Execute and the channel
 * functions of RunResult must agree on one layout.
 */
#include "SimulationRun.h"

#include "CalendarText.h"
#include "InflowWriter.h"
#include "NetworkFileError.h"
#include "RecordPrefetch.h"

#include <FluvioInterface/IBilanzDTO.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <span>

namespace Orvo::Fluvio::Host {

namespace {

namespace FI = FluvioInterface;

constexpr double kPercent = 100.0;

// State shared by the event handlers of one run; kept alive by the handlers themselves.
struct RunContext {
    // Both network and progress are borrowed, and progress may be null. The network must stay
    // alive for as long as handlers can be called.
    LoadedNetwork* network = nullptr;
    ProgressBar* progress = nullptr;
    FI::CalendarTime start{};
    double period = 0.0;
    double preRunDuration = 0.0;
    double lookahead = 0.0; ///< longest routing step to expect [s]; the state is read this far before a row
    std::unique_ptr<InflowWriter> inflows;
    std::vector<FI::INodeDTO*> nodes; ///< the result records, packed for the passes of every step
    std::vector<FI::ILinkDTO*> links;
    std::vector<FI::IPumpeDTO*> pumps; ///< per link: its pump record, null for every other link
    std::vector<double> openingEdges;  ///< lower edge of each structure's opening; NaN for a pipe
    int32_t pollutants = 0;
    std::vector<char> regulators;        ///< per link: whether it is a flow or level regulator
    std::vector<FI::IWehrDTO*> weirs;    ///< per link: its weir record, or null
    std::vector<std::size_t> spillLinks; ///< the weirs, whose spilled loads are summed with pollutants
    std::vector<double> spilled;         ///< per spill link: its overflow volume after the last step
    std::vector<double> spillLoads;      ///< per spill link and pollutant: concentration × volume so far
    // One report row in channel order: five values per node, five per link, then two per pollutant
    // for each node and each link. Execute sizes it once, and ReadState overwrites it in place.
    std::vector<double> state;
    // Holds the fill of each link before the first main step, so that SummariseLink can compare it
    // with the engine's own maximum.
    std::vector<double> maxAuslastung;
    std::unique_ptr<ReportSampler> sampler;
    bool started = false;
    bool finished = false;
    int64_t steps = 0;
    double handlerSeconds = 0.0; ///< time spent in the host's step handlers [s]
    // A single entry is enough to make the step handler stop the engine and Execute report
    // Aborted.
    std::vector<std::string> hostErrors;
    SimulationRun::StepObserver observer;
    bool stopped = false; ///< the observer stopped the run
};

// Adds the lifetime of the handler call it is made in to a total.
class HandlerClock {
public:
    explicit HandlerClock(double& total) : total_(total), begin_(std::chrono::steady_clock::now()) {}
    // Adding the time in the destructor covers every way out of a handler, including the one
    // through its catch block.
    ~HandlerClock() {
        total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin_).count();
    }
    HandlerClock(const HandlerClock&) = delete;
    HandlerClock& operator=(const HandlerClock&) = delete;

private:
    double& total_;
    std::chrono::steady_clock::time_point begin_;
};

// The write position alone decides the channel, so each branch for a link must write exactly five
// values; one more or less would shift all later channels and run past the vector's end. With 2
// nodes and 3 links, link 1 begins at 2 × 5 + 1 × 5 = 15, the value of LinkChannel(1, 0).
void ReadState(RunContext& ctx) {
    auto* out = ctx.state.data();
    const std::span<FI::INodeDTO* const> nodes(ctx.nodes);
    const std::span<FI::ILinkDTO* const> links(ctx.links);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        RecordPrefetch::Ahead(nodes, i);
        const auto& r = *nodes[i];
        *out++ = r.Wasserstand();
        *out++ = r.Zufluss();
        *out++ = r.AktuellerDurchfluss();
        *out++ = r.Volumen();
        *out++ = r.UeberstauVolumen();
    }
    for (std::size_t l = 0; l < links.size(); ++l) {
        RecordPrefetch::Ahead(links, l);
        const auto& r = *links[l];
        // The five values follow WeirColumns. The status is a fraction here and a percentage in
        // the report, so 0.5 is written as 50.
        if (const auto* weir = ctx.weirs[l]) {
            *out++ = r.Durchfluss();
            *out++ = weir->Ueberfallhoehe();
            *out++ = weir->Ueberlaufvolumen();
            *out++ = r.Geschwindigkeit();
            *out++ = kPercent * r.Status();
            continue;
        }
        // NaN marks a link without an opening, because 0 is a valid elevation and could not serve
        // as the marker. The third value is the head over the edge: water at 12.4 over an edge at
        // 12.0 gives 0.4, and water below the edge gives 0 instead of a negative head.
        if (const double edge = ctx.openingEdges[l]; !std::isnan(edge)) {
            const double upper = r.WasserstandOben();
            *out++ = r.Durchfluss();
            *out++ = r.Status();
            *out++ = std::max(upper - edge, 0.0);
            *out++ = upper;
            *out++ = r.WasserstandUnten();
            continue;
        }
        *out++ = r.Durchfluss();
        *out++ = r.Wasserstand();
        *out++ = r.Volumen();
        *out++ = r.Geschwindigkeit();
        // The last channel depends on the kind of link, so the choice below has to match what
        // LinkColumnsOf names for pumps, regulators and all remaining links.
        const auto* pump = ctx.pumps[l];
        // a pump gives its on/off state, a regulator's record its setpoint as its status
        *out++ = pump ? (pump->StatusAN() ? 1.0 : 0.0) : ctx.regulators[l] != 0 ? r.Status() : r.Auslastung();
    }
    // Without pollutants the row is complete at this point; the pollutant term of the channel
    // count in Execute is then 0 as well.
    if (ctx.pollutants == 0)
        return;
    // concentration and load of every pollutant, nodes first, in the order of the pollutant channels
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        RecordPrefetch::Ahead(nodes, i);
        const auto* node = nodes[i];
        // The load at a node is based on its inflow, not on the flow passing through it.
        const double q = node->Zufluss();
        for (int32_t p = 0; p < ctx.pollutants; ++p) {
            const double c = node->StoffkonzentrationGet(p);
            *out++ = c;
            *out++ = q * c;
        }
    }
    for (std::size_t l = 0; l < links.size(); ++l) {
        RecordPrefetch::Ahead(links, l);
        const auto* link = links[l];
        // The sign of the flow carries over to the load: a flow of −2 at concentration 5 gives
        // −10.
        const double q = link->Durchfluss();
        for (int32_t p = 0; p < ctx.pollutants; ++p) {
            const double c = link->StoffkonzentrationGet(p);
            *out++ = c;
            *out++ = q * c;
        }
    }
}

// The load that spilled over every weir in the last step: the concentration at its end times the volume that
// passed while spilling, the way an outfall books its load at the end of each step.
void AddSpillLoads(RunContext& ctx) {
    // This has to run after every step of the main run, including those whose state is not read,
    // because each volume increase is weighted with the concentration of its own step. Without
    // pollutants spillLinks is empty and the loop does nothing.
    for (std::size_t w = 0; w < ctx.spillLinks.size(); ++w) {
        const std::size_t l = ctx.spillLinks[w];
        const double volume = ctx.weirs[l]->Ueberlaufvolumen();
        // a smaller volume than before means the engine began its statistics anew
        const double step = volume >= ctx.spilled[w] ? volume - ctx.spilled[w] : volume;
        // The reading is stored before the early continue, so a counter that went back to 0
        // becomes the new baseline. Readings of 10, 14 and 3 add 4 and then 3: the last one is
        // below 14 and therefore counts in full.
        ctx.spilled[w] = volume;
        if (step <= 0.0)
            continue;
        // The loads lie weir by weir in one flat vector. With 3 pollutants, weir 1 and pollutant 2
        // use index 1 × 3 + 2 = 5.
        for (int32_t p = 0; p < ctx.pollutants; ++p)
            ctx.spillLoads[w * static_cast<std::size_t>(ctx.pollutants) + static_cast<std::size_t>(p)] +=
                step * ctx.links[l]->StoffkonzentrationGet(p);
    }
}

// The fill of every link before the first step; the engine keeps the largest fill of the steps.
void TrackFill(RunContext& ctx) {
    for (std::size_t l = 0; l < ctx.links.size(); ++l)
        ctx.maxAuslastung[l] = std::max(ctx.maxAuslastung[l], ctx.links[l]->Auslastung());
}

// Continuity error of the volumes so far [%]: inflow and initial storage against outflow and current storage.
double ContinuityErrorSoFar(LoadedNetwork& network) {
    // A missing balance shows as an error of 0, as does a balance without any inflow or initial
    // storage, which would otherwise lead to a division by zero.
    const auto balance = network.Engine().Bilanz();
    if (!balance)
        return 0.0;
    double stored = 0.0;
    for (const auto& node : network.Nodes())
        stored += node.Result->Volumen();
    for (const auto& link : network.Links())
        stored += link.Result->Volumen();
    const double in = balance->AnfangsvolumenSystem() + balance->ExternerZufluss() +
                      balance->Oberflaechenzuflussvolumen() + balance->Trockenwetterzuflussvolumen();
    // Water still in the system counts as accounted for. With in = 200, an outflow of 150 and 48
    // stored, out is 198 and the error is 1 %; a negative error means that more water turned up
    // than came in.
    const double out = balance->Gesamtabflussvolumen() + stored;
    return in > 0.0 ? 100.0 * (1.0 - out / in) : 0.0;
}

void ShowProgress(RunContext& ctx, bool preRun, double t) {
    if (!ctx.progress)
        return;
    // t counts from the start of the main run, so adding the pre-run's length gives the time since
    // the pre-run began: with 3600 s of pre-run, t = −600 shows as 3000 of 3600.
    const double simulated = preRun ? t + ctx.preRunDuration : t;
    const double period = preRun ? ctx.preRunDuration : ctx.period;
    // Due is asked first because the continuity error in the Draw call walks over every node and
    // link.
    if (!ctx.progress->Due(preRun, simulated, period))
        return;
    ctx.progress->Draw({preRun, simulated, period, ctx.steps, ContinuityErrorSoFar(*ctx.network)});
}

void WriteInflows(RunContext& ctx, FI::ITimeStepEventArgs& args, double t) {
    // In the pre-run the inflow writer gets the start of the main run as its calendar time instead
    // of the engine's current time. The engine is told that data was set only if Write returns
    // true.
    const bool preRun = args.Trockenwetterinitialisierung();
    if (ctx.inflows->Write(preRun, t, preRun ? ctx.start : args.Zeit()))
        args.DatenGesetzt(true);
}

// Each handler holds its own copy of the shared pointer, so the context lives as long as the
// engine keeps the handlers. The inflow and step handlers turn a std::exception into an entry in
// hostErrors, which keeps it from unwinding through the engine.
void Subscribe(FI::IFluvioSimulation& engine, const std::shared_ptr<RunContext>& shared) {
    engine.GetInflowEvent() += [shared](FI::ITimeStepEventArgs& args) {
        auto& ctx = *shared;
        const HandlerClock clock(ctx.handlerSeconds);
        try {
            const double t = CalendarText::SecondsBetween(ctx.start, args.Zeit());
            // The started flag lets this block complete only once, and the pre-run test keeps the
            // pre-run out of the report rows.
            if (!args.Trockenwetterinitialisierung() && !ctx.started) {
                // The state before the first step of the main run is the first report row.
                ReadState(ctx);
                TrackFill(ctx);
                // The overflow volume already on a weir's record becomes its baseline, so only
                // later spills count: from a baseline of 5, a first reading of 7 adds 2.
                for (std::size_t w = 0; w < ctx.spillLinks.size(); ++w)
                    ctx.spilled[w] = ctx.weirs[ctx.spillLinks[w]]->Ueberlaufvolumen();
                ctx.sampler->Start(ctx.state);
                ctx.started = true;
            }
            WriteInflows(ctx, args, t);
        } catch (const std::exception& e) {
            // The engine is not stopped from here; the step handler sees the entry at its next
            // call and stops the run then.
            ctx.hostErrors.push_back(std::string("writing the inflows failed: ") + e.what());
        }
    };
    engine.TimeStepEvent() += [shared](FI::ITimeStepEventArgs& args) {
        auto& ctx = *shared;
        const HandlerClock clock(ctx.handlerSeconds);
        try {
            const bool preRun = args.Trockenwetterinitialisierung();
            const double t = CalendarText::SecondsBetween(ctx.start, args.Zeit());
            // The count is also kept during the pre-run, so a run that breaks off there after its
            // first step ends as Aborted and not as Refused.
            ctx.steps = args.Step();
            if (!preRun) {
                AddSpillLoads(ctx);
                // Reading all records is costly, so it happens only when the sampler needs the
                // state for a row within the lookahead. The sampler still hears of every other
                // main step through Skip.
                if (ctx.sampler->Needs(t, ctx.lookahead)) {
                    ReadState(ctx);
                    ctx.sampler->Step(t, ctx.state);
                } else {
                    ctx.sampler->Skip(t);
                }
            }
            ShowProgress(ctx, preRun, t);
            // The observer sees the same clock as the progress bar, with pre-run time counted from
            // the pre-run's beginning. Returning true asks for a stop.
            if (ctx.observer && ctx.observer(preRun, preRun ? t + ctx.preRunDuration : t, ctx.steps))
                ctx.stopped = true;
        } catch (const std::exception& e) {
            ctx.hostErrors.push_back(std::string("reading the results failed: ") + e.what());
        }
        // This stands after the try block so that a fault caught just above stops the run in the
        // same step.
        if (!ctx.hostErrors.empty() || ctx.stopped)
            args.Stop(true);
    };
    engine.FinishEvent() += [shared](FI::ITimeStepEventArgs& args) {
        shared->finished = true;
        shared->steps = args.Step();
    };
}

std::vector<SummaryValue> ReadBalance(FI::IFluvioSimulation& engine) {
    // Without a balance record the list is empty, not filled with zeros.
    const auto b = engine.Bilanz();
    if (!b)
        return {};
    const auto V = UnitKind::Volume;
    return {{"AnfangsvolumenSystem", b->AnfangsvolumenSystem(), V},
            {"ExternerZufluss", b->ExternerZufluss(), V},
            {"Oberflaechenzuflussvolumen", b->Oberflaechenzuflussvolumen(), V},
            {"Trockenwetterzuflussvolumen", b->Trockenwetterzuflussvolumen(), V},
            {"Gesamtabflussvolumen", b->Gesamtabflussvolumen(), V},
            {"InternerAbfluss", b->InternerAbfluss(), V},
            {"Restvolumen", b->Restvolumen(), V},
            {"Volumenfehler", b->Volumenfehler(), UnitKind::Percent},
            {"MinimalerZeitschritt", b->MinimalerZeitschritt(), UnitKind::Plain},
            {"MaximalerZeitschritt", b->MaximalerZeitschritt(), UnitKind::Plain},
            {"DurchschnittlicherZeitschritt", b->DurchschnittlicherZeitschritt(), UnitKind::Plain},
            {"DurchschnittIterationen", b->DurchschnittIterationen(), UnitKind::Plain},
            {"AnzahlZeitschritte", static_cast<double>(b->AnzahlZeitschritte()), UnitKind::Plain},
            {"AnzahlTrockenwetterZeitschritte", static_cast<double>(b->AnzahlTrockenwetterZeitschritte()),
             UnitKind::Plain}};
}

ElementSummary SummarisePollutant(const LoadedPollutant& pollutant) {
    const auto& r = *pollutant.Result;
    ElementSummary s{pollutant.Name, "Schmutzfracht", {}, {}};
    // UnitKind has no entry for mass, so masses are passed on as Plain.
    const auto M = UnitKind::Plain;
    s.Values = {{"Trockenwetterzuflussmasse", r.Trockenwetterzuflussmasse(), M},
                {"Oberflaechenabflussmasse", r.Oberflaechenabflussmasse(), M},
                {"ExterneZuflussmasse", r.ExterneZuflussmasse(), M},
                {"Ueberstaumasse", r.Ueberstaumasse(), M},
                {"Gesamtabflussmasse", r.Gesamtabflussmasse(), M},
                {"Reagiert", r.Reagiert(), M},
                {"Anfangsmasse", r.Anfangsmasse(), M},
                {"Restmasse", r.Restmasse(), M},
                {"Massenfehler", r.Massenfehler(), UnitKind::Percent}};
    return s;
}

// Per pollutant: the largest concentration; at an outfall also the load that left and the largest load.
std::vector<std::vector<SummaryValue>> SummariseNodePollutants(const LoadedNode& node, int32_t pollutants) {
    std::vector<std::vector<SummaryValue>> perPollutant;
    // The position in the outer vector is the pollutant's index, the order that NodePollutants in
    // RunResult relies on.
    for (int32_t p = 0; p < pollutants; ++p) {
        std::vector<SummaryValue> values = {
            {"MaximaleKonzentration", node.Result->StoffkonzentrationMaxGet(p), UnitKind::Plain}};
        if (node.Auslass) {
            values.push_back({"Frachtsumme", node.Auslass->FrachtSummeGet(p), UnitKind::Plain});
            values.push_back({"MaximaleFracht", node.Auslass->FrachtMaxGet(p), UnitKind::Plain});
        }
        perPollutant.push_back(std::move(values));
    }
    return perPollutant;
}

// Per pollutant of a weir: the load that spilled over it, in the mass unit of the pollutant balance
// (concentration × m³ / 1000 in SI, concentration × ft³ × 28.317 / 10⁶ in US units).
std::vector<std::vector<SummaryValue>> SummariseSpillLoads(const RunContext& ctx, std::size_t w,
                                                           FI::EEinheitensystem units) {
    constexpr double litresPerFt3 = 28.317;
    // A summed concentration × volume of 500 becomes 0.5 in SI units, while 1000 becomes 0.028317
    // in US units.
    const double massPerVolume = units == FI::EEinheitensystem::US ? litresPerFt3 * 1e-6 : 1e-3;
    std::vector<std::vector<SummaryValue>> perPollutant;
    for (int32_t p = 0; p < ctx.pollutants; ++p) {
        const double load =
            ctx.spillLoads[w * static_cast<std::size_t>(ctx.pollutants) + static_cast<std::size_t>(p)];
        perPollutant.push_back({{"Frachtsumme", load * massPerVolume, UnitKind::Plain}});
    }
    return perPollutant;
}

ElementSummary SummariseNode(const LoadedNode& node) {
    const auto& r = *node.Result;
    ElementSummary s{node.Name, node.Kind, {}, {}};
    const auto L = UnitKind::Length, V = UnitKind::Volume, Q = UnitKind::Flow, M = UnitKind::Minutes;
    s.Values = {{"Sohlhoehe", node.Sohlhoehe, L},
                {"MaximalerWasserstand", r.MaximalerWasserstand(), L},
                {"Einstaudauer", r.Einstaudauer(), M},
                {"Ueberstaudauer", r.Ueberstaudauer(), M},
                {"MaximaleKapazitaet", r.MaximaleKapazitaet(), V}};
    s.Times = {{"ZeitpunktMaximalerWasserstand", r.ZeitpunktMaximalerWasserstand()}};
    // For an outfall, the record's UeberstauVolumen is what left the network, so it is given as
    // Abflussvolumen and no flooding value is added.
    if (node.Auslass) {
        s.Values.push_back({"Abflussvolumen", node.Auslass->UeberstauVolumen(), V});
        s.Values.push_back({"MaximalerAbfluss", node.Auslass->MaximalerDurchfluss(), Q});
        s.Times.push_back({"ZeitpunktMaximalerAbfluss", node.Auslass->ZeitpunktMaximalerDurchfluss()});
    } else {
        s.Values.push_back({"MaximalesUeberstauVolumen", r.MaximalesUeberstauVolumen(), V});
        s.Values.push_back({"AbflussvolumenSumme", r.AbflussvolumenSumme(), V});
        s.Values.push_back({"MaximalerDurchfluss", r.MaximalerDurchfluss(), Q});
    }
    // These two checks do not depend on the outfall branch; their values are appended to the ones
    // already there.
    if (node.Schacht) {
        s.Values.push_back({"TotalFloodVolume", node.Schacht->TotalFloodVolume(), V});
        s.Values.push_back({"MaxOverflowRate", node.Schacht->MaxOverflowRate(), Q});
    }
    if (node.Speicherschacht) {
        s.Values.push_back({"MaximalesVolumen", node.Speicherschacht->MaximalesVolumen(), V});
        s.Times.push_back({"ZeitpunktMaximalesVolumen", node.Speicherschacht->ZeitpunktMaximalesVolumen()});
    }
    return s;
}

ElementSummary SummariseLink(const LoadedLink& link, double maxAuslastung) {
    const auto& r = *link.Result;
    ElementSummary s{link.Name, link.Kind, {}, {}};
    const auto L = UnitKind::Length, V = UnitKind::Volume, Q = UnitKind::Flow;
    // MaximaleAuslastung takes the larger of the fill before the first step and the engine's
    // maximum: a pipe that starts at 80 % and later reaches only 65 % reports 80.
    s.Values = {{"SohlhoeheOben", link.SohlhoeheOben, L},
                {"SohlhoeheUnten", link.SohlhoeheUnten, L},
                {"MaximalerDurchfluss", r.MaximalerDurchfluss(), Q},
                {"MaximaleGeschwindigkeit", r.MaximaleGeschwindigkeit(), UnitKind::Velocity},
                {"MaximalerWasserstand", r.MaximalerWasserstand(), L},
                {"MaximalerWasserstandOben", r.MaximalerWasserstandOben(), L},
                {"MaximalerWasserstandUnten", r.MaximalerWasserstandUnten(), L},
                {"MaximaleAuslastung", std::max(maxAuslastung, r.MaximaleAuslastung()), UnitKind::Percent},
                {"GanglinieVolumen", r.GanglinieVolumen(), V},
                {"GanglinieDauer", r.GanglinieDauer(), UnitKind::Minutes}};
    s.Times = {{"ZeitpunktMaximalerDurchfluss", r.ZeitpunktMaximalerDurchfluss()},
               {"ZeitpunktMaximaleGeschwindigkeit", r.ZeitpunktMaximaleGeschwindigkeit()}};
    if (link.Rohr) {
        const auto& p = *link.Rohr;
        const double full = p.DurchflussVollfuellung();
        s.Values.push_back({"DurchflussVollfuellung", full, Q});
        s.Values.push_back(
            {"GeschwindigkeitVollfuellung", p.GeschwindigkeitVollfuellung(), UnitKind::Velocity});
        s.Values.push_back({"HoeheVollfuellung", p.HoeheVollfuellung(), L});
        s.Values.push_back({"Gefaelle", p.Gefaelle(), UnitKind::Percent});
        s.Values.push_back({"LaengeSimulation", p.LaengeSimulation(), L});
        // Share of the full-flow capacity that the largest flow used.
        const double share = full > 0.0 ? 100.0 * std::fabs(r.MaximalerDurchfluss()) / full : 0.0;
        // Reversed flow counts by its size: a largest flow of −30 against a capacity of 40 gives
        // 75 %. Shares above 100 % are kept, and a capacity of 0 gives 0.
        s.Values.push_back({"MaximalerDurchflussAnteil", share, UnitKind::Percent});
    }
    if (link.Pumpe) {
        const auto& p = *link.Pumpe;
        s.Values.push_back({"Laufzeit", p.Laufzeit(), UnitKind::Minutes});
        s.Values.push_back(
            {"AnzahlEinschaltungen", static_cast<double>(p.AnzahlEinschaltungen()), UnitKind::Plain});
        s.Values.push_back({"Foerdervolumen", p.Foerdervolumen(), V});
    }
    if (link.Wehr) {
        const auto& w = *link.Wehr;
        s.Values.push_back({"Ueberlaufvolumen", w.Ueberlaufvolumen(), V});
        s.Values.push_back({"AnzahlUeberlaufereignisse", static_cast<double>(w.AnzahlUeberlaufereignisse()),
                            UnitKind::Plain});
        s.Values.push_back({"Ueberlaufdauer", w.Ueberlaufdauer(), UnitKind::Minutes});
    }
    return s;
}

// A routing step of the main run is never longer than the fixed step, or the smallest variable step where
// that is longer. Without a fixed step there is no bound, and the state is read after every step.
double LongestStep(const NetworkFile& file) {
    // The negated comparison below also catches NaN. With a fixed step of 5 s and a smallest
    // variable step of 0.5 s the bound is 5; with a fixed step of 0.2 s it is 0.5.
    const double fixed = file.ParametersatzBasis.SimulationZeitschritt;
    if (!(fixed > 0.0))
        return std::numeric_limits<double>::infinity();
    const auto& fluvio = file.ParametersatzFluvio;
    const double smallest = fluvio && fluvio->MinimalerZeitschritt ? *fluvio->MinimalerZeitschritt : 0.0;
    return std::max(fixed, smallest);
}

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

} // namespace

// Works from the file alone, with the same channel formula as Execute, so both must change
// together. For 100 nodes, 99 links and 1 pollutant it gives 500 + 495 + 199 × 2 = 1393 channels.
// Execute does not repeat this check.
void SimulationRun::CheckReportSize(const NetworkFile& file, double reportInterval) {
    const std::size_t elements = file.NodeCount() + file.LinkCount();
    const std::size_t channels = file.NodeCount() * NodeColumns.size() +
                                 file.LinkCount() * LinkColumns.size() +
                                 elements * file.Schmutzfrachten.size() * PollutantColumns.size();
    // A count equal to the limit still passes. The number in the message is written out as text
    // and has to follow any change of MaxValues.
    if (ReportSampler::ValueCount(file.PeriodSeconds(), reportInterval, channels) > ReportSampler::MaxValues)
        throw NetworkFileError("Ausgabe: Berichtsintervall " + std::to_string(reportInterval) +
                               " s gives more than 25000000 report values for this period and network; "
                               "choose a longer interval or --format netcdf");
}

// The context must be complete before Subscribe, because the handlers index its vectors without
// checking sizes. observer and sink are taken over by this call and may both be empty.
RunResult SimulationRun::Execute(LoadedNetwork& network, double reportInterval, ProgressBar* progress,
                                 ReportSampler::RowSink sink, StepObserver observer) {
    const auto setupBegin = std::chrono::steady_clock::now();
    const auto& file = network.File();
    auto ctx = std::make_shared<RunContext>();
    ctx->network = &network;
    ctx->progress = progress;
    ctx->start = file.ParametersatzBasis.SimulationAnfang;
    ctx->period = file.PeriodSeconds();
    // With a hot start, or without a ParametersatzFluvio, the pre-run duration stays 0.
    if (file.ParametersatzFluvio && !file.ParametersatzFluvio->HotStart)
        ctx->preRunDuration = file.ParametersatzFluvio->TWVorlauf.count();
    ctx->lookahead = LongestStep(file);
    ctx->observer = std::move(observer);
    ctx->inflows = std::make_unique<InflowWriter>(network);
    for (const auto& node : network.Nodes())
        ctx->nodes.push_back(node.Result.get());
    // Every vector gets one entry per link, null or NaN where it does not apply, so that index l
    // means the same link in all of them. The pointers are borrowed from the network's records.
    for (const auto& link : network.Links()) {
        ctx->links.push_back(link.Result.get());
        ctx->pumps.push_back(link.Pumpe.get());
        ctx->openingEdges.push_back(link.Bauwerk ? link.SohlhoeheOben
                                                 : std::numeric_limits<double>::quiet_NaN());
        ctx->regulators.push_back(IsRegulatorKind(link.Kind) ? 1 : 0);
        ctx->weirs.push_back(link.Wehr.get());
    }
    ctx->pollutants = static_cast<int32_t>(network.Pollutants().size());
    // Only weirs are listed, and only when there are pollutants whose loads can be summed.
    if (ctx->pollutants > 0)
        for (std::size_t l = 0; l < ctx->weirs.size(); ++l)
            if (ctx->weirs[l])
                ctx->spillLinks.push_back(l);
    ctx->spilled.assign(ctx->spillLinks.size(), 0.0);
    ctx->spillLoads.assign(ctx->spillLinks.size() * network.Pollutants().size(), 0.0);
    // This must equal the number of values ReadState writes, since ReadState fills the vector
    // without a bounds check.
    const std::size_t channels = network.Nodes().size() * NodeColumns.size() +
                                 network.Links().size() * LinkColumns.size() +
                                 (network.Nodes().size() + network.Links().size()) *
                                     network.Pollutants().size() * PollutantColumns.size();
    ctx->state.assign(channels, 0.0);
    ctx->maxAuslastung.assign(network.Links().size(), 0.0);
    ctx->sampler =
        sink ? std::make_unique<ReportSampler>(ctx->period, reportInterval, channels, std::move(sink))
             : std::make_unique<ReportSampler>(ctx->period, reportInterval, channels);
    Subscribe(network.Engine(), ctx);

    const auto runBegin = std::chrono::steady_clock::now();
    // The handlers do their work inside this call, and the results are read as soon as it returns.
    network.Engine().Start();
    const auto runEnd = std::chrono::steady_clock::now();
    if (progress)
        progress->Finish();

    RunResult result;
    result.Times.Setup = Seconds(setupBegin, runBegin);
    result.Times.Run = Seconds(runBegin, runEnd);
    result.Times.Host = ctx->handlerSeconds;
    result.NodeCount = network.Nodes().size();
    result.LinkCount = network.Links().size();
    for (const auto& pollutant : network.Pollutants())
        result.Pollutants.push_back(pollutant.Name);
    result.Messages = network.Messages();
    result.HostErrors = ctx->hostErrors;
    // Without host errors, a run that did not finish is told apart by its steps: 120 steps give
    // Aborted, 0 steps give Refused.
    result.Steps = ctx->steps;
    // A run that stepped but never finished was stopped by the engine (a broken state, a stalled clock).
    result.Status = !ctx->hostErrors.empty() ? RunStatus::Aborted
                    : ctx->finished          ? RunStatus::Completed
                    : ctx->steps > 0         ? RunStatus::Aborted
                                             : RunStatus::Refused;
    // The engine finishes a run that its host stopped; the host knows it did not complete.
    if (ctx->stopped)
        result.Status = RunStatus::Aborted;
    // The balance is read whatever the status is, whereas the summaries below are left out for a
    // refused run.
    result.Balance = ReadBalance(network.Engine());
    // An aborted run still gets its summaries, covering the time up to the stop. After a refusal
    // Nodes and Links stay empty although NodeCount and LinkCount are set.
    if (result.Status != RunStatus::Refused) {
        for (const auto& node : network.Nodes()) {
            result.Nodes.push_back(SummariseNode(node));
            result.NodePollutants.push_back(SummariseNodePollutants(node, ctx->pollutants));
        }
        for (const auto& pollutant : network.Pollutants())
            result.PollutantBalances.push_back(SummarisePollutant(pollutant));
        // l counts along with the network's links, the same order in which maxAuslastung was
        // filled.
        std::size_t l = 0;
        for (const auto& link : network.Links())
            result.Links.push_back(SummariseLink(link, ctx->maxAuslastung[l++]));
        // The resize gives every link an entry, which stays empty unless the link is a weir with
        // summed loads.
        result.LinkPollutants.resize(result.Links.size());
        for (std::size_t w = 0; w < ctx->spillLinks.size(); ++w)
            result.LinkPollutants[ctx->spillLinks[w]] = SummariseSpillLoads(*ctx, w, file.Einheitensystem);
    }
    // From here on the sampler in the shared context is null, so no further step may reach the
    // handlers.
    result.Samples = std::move(ctx->sampler);
    return result;
}

} // namespace Orvo::Fluvio::Host
