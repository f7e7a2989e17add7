/*
 * Walks the time steps of a run over objects shared with the host. Add returns the same node and
 * pipe objects the engine keeps, so an inflow written in the inflow event is read by the loop in
 * Start right after it, and the new level is ready for the step event to sample. Args carries the
 * handlers' answers back to that loop. Init has to come before Start, and handlers have to be
 * subscribed before their event is raised: the error handler before the pipes are added, the
 * others before Start.
 */
#pragma once
// A stand-in engine for the host's tests: it answers every facade call simply and drives the events like the
// engine does (inflow event, then step event, every step), so the host's run, sampling and outputs can be
// checked without the hydraulics. A node's level is its invert plus the sum of the inflows written on it.

#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/IFluvioSimulation.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace FakeEngine {

namespace FI = FluvioInterface;

// Handlers are kept in the order of subscription and cannot be removed. The list is public because
// Engine::Raise walks it directly.
class Subscription final : public FI::EventSubscription {
public:
    void operator+=(FI::TimeStepEventHandler handler) override { handlers.push_back(std::move(handler)); }
    std::vector<FI::TimeStepEventHandler> handlers;
};

// The event type, step number and time are fixed on construction. The two flags are the handler's
// way to answer: stop_ asks for the end of the run, set_ reports that inflows were written.
class Args final : public FI::ITimeStepEventArgs {
public:
    Args(FI::ETimeStep type, int64_t step, FI::CalendarTime time) : type_(type), step_(step), time_(time) {}
    FI::ETimeStep EventType() const override { return type_; }
    int64_t Step() const override { return step_; }
    FI::CalendarTime Zeit() const override { return time_; }
    bool Stop() const override { return stop_; }
    void Stop(bool value) override { stop_ = value; }
    bool DatenGesetzt() const override { return set_; }
    void DatenGesetzt(bool value) override { set_ = value; }
    // There is no dry-weather phase here, so the flag reads false whatever a handler writes to it.
    bool Trockenwetterinitialisierung() const override { return false; }
    void Trockenwetterinitialisierung(bool /*unused*/) override {}

private:
    FI::ETimeStep type_;
    int64_t step_;
    FI::CalendarTime time_;
    bool stop_ = false;
    bool set_ = false;
};

// The virtual base matters: Schacht and Auslass inherit INodeDTO a second time through their own
// interfaces, and the shared base lets the overrides written here serve for both paths. Without it
// those classes would stay abstract and could not be created.
class Node : public virtual FI::INodeDTO {
public:
    // The three inflows start at 0 and keep their last written value until the host writes again.
    // Start adds them to the invert as plain numbers: an invert of 100 with inflows 0.02, 0.005
    // and 0.3 gives a level of 100.325. maxLevel stays 0 until the first step.
    double invert = 0.0, external = 0.0, dryWeather = 0.0, surface = 0.0, level = 0.0, maxLevel = 0.0;
    double Wasserstand() const override { return level; }
    void Wasserstand(double value) override { level = value; }
    double ExternerZufluss() const override { return external; }
    void ExternerZufluss(double value) override { external = value; }
    double TrockenwetterZufluss() const override { return dryWeather; }
    void TrockenwetterZufluss(double value) override { dryWeather = value; }
    double Oberflaechenzufluss() const override { return surface; }
    void Oberflaechenzufluss(double value) override { surface = value; }
    double MaximalerWasserstand() const override { return maxLevel; }
    // From here on the getters return a value-initialised result, 0 for numbers, and the setters
    // drop what they are given. A value written through them therefore cannot be read back.
    double AktuellerDurchfluss() const override { return {}; }
    void AktuellerDurchfluss(double /*unused*/) override {}
    double MaximalerDurchfluss() const override { return {}; }
    void ExternGueteKonzentrationSet(int32_t /*unused*/, double /*unused*/) override {}
    void TrockenwetterGueteKonzentrationSet(int32_t /*unused*/, double /*unused*/) override {}
    void OberflaecheGueteKonzentrationSet(int32_t /*unused*/, double /*unused*/) override {}
    double StoffkonzentrationGet(int32_t /*unused*/) const override { return {}; }
    void StoffkonzentrationSet(int32_t /*unused*/, double /*unused*/) override {}
    double StoffkonzentrationMinGet(int32_t /*unused*/) const override { return {}; }
    double StoffkonzentrationMaxGet(int32_t /*unused*/) const override { return {}; }
    double FrachtGet(int32_t /*unused*/) const override { return {}; }
    double UeberstauVolumen() const override { return {}; }
    void UeberstauVolumen(double /*unused*/) override {}
    FI::CalendarTime ZeitpunktMaximalerWasserstand() const override { return {}; }
    double MaximalesUeberstauVolumen() const override { return {}; }
    double Einstaudauer() const override { return {}; }
    double Ueberstaudauer() const override { return {}; }
    double AbflussvolumenSumme() const override { return {}; }
    double MaximaleKapazitaet() const override { return {}; }
    double Zufluss() const override { return {}; }
    double AktuellerAbfluss() const override { return {}; }
    double Volumen() const override { return {}; }
    double Ueberstauflaeche() const override { return {}; }
    double Oberflaeche() const override { return {}; }
    double AnzahlZeitkritisch() const override { return {}; }
    void Validate() override {}
};

class Schacht final : public Node, public FI::ISchachtDTO {
public:
    double MaxOverflowRate() const override { return {}; }
    double TotalFloodVolume() const override { return {}; }
};

class Auslass final : public Node, public FI::IAuslassDTO {
public:
    double FrachtMaxGet(int32_t /*unused*/) const override { return {}; }
    double FrachtSummeGet(int32_t /*unused*/) const override { return {}; }
    FI::CalendarTime ZeitpunktMaximalerDurchfluss() const override { return {}; }
};

class Rohr final : public FI::IRohrDTO {
public:
    // Start writes the current time in seconds into flow, so a sampled flow tells at which step it
    // was taken. maxFlow is not updated by the engine and stays 0 unless a test sets it.
    double flow = 0.0, maxFlow = 0.0;
    double Durchfluss() const override { return flow; }
    double MaximalerDurchfluss() const override { return maxFlow; }
    // Ignored, so the host cannot overwrite the time mark that Start puts into flow.
    void Durchfluss(double /*unused*/) override {}
    double Volumen() const override { return {}; }
    void Volumen(double /*unused*/) override {}
    double Wasserstand() const override { return {}; }
    void Wasserstand(double /*unused*/) override {}
    double Status() const override { return {}; }
    void Status(double /*unused*/) override {}
    double MaximalerWasserstand() const override { return {}; }
    double Geschwindigkeit() const override { return {}; }
    double MaximaleGeschwindigkeit() const override { return {}; }
    FI::CalendarTime ZeitpunktMaximaleGeschwindigkeit() const override { return {}; }
    FI::CalendarTime ZeitpunktMaximalerDurchfluss() const override { return {}; }
    double LaengeSimulation() const override { return {}; }
    double Froude() const override { return {}; }
    double Auslastung() const override { return {}; }
    double MaximaleAuslastung() const override { return {}; }
    double WasserstandOben() const override { return {}; }
    double WasserstandUnten() const override { return {}; }
    double MaximalerWasserstandOben() const override { return {}; }
    double MaximalerWasserstandUnten() const override { return {}; }
    FI::CalendarTime ZeitpunktMaximalerWasserstandOben() const override { return {}; }
    FI::CalendarTime ZeitpunktMaximalerWasserstandUnten() const override { return {}; }
    double GanglinieDauer() const override { return {}; }
    double GanglinieVolumen() const override { return {}; }
    double AnzahlZeitkritisch() const override { return {}; }
    int32_t FlowClass() const override { return {}; }
    int32_t StabilitaetsIndex() const override { return {}; }
    double StoffkonzentrationGet(int32_t /*unused*/) const override { return {}; }
    void StoffkonzentrationSet(int32_t /*unused*/, double /*unused*/) override {}
    double FrachtGet(int32_t /*unused*/) const override { return {}; }
    double GetHoeheTeilfuellung(double /*unused*/) const override { return {}; }
    void Validate() override {}
    double DurchflussVollfuellung() const override { return {}; }
    double GeschwindigkeitVollfuellung() const override { return {}; }
    double FlaecheVollfuellung() const override { return {}; }
    double HoeheVollfuellung() const override { return {}; }
    double MaximaleBreite() const override { return {}; }
    double HydraulischerRadius() const override { return {}; }
    double Gefaelle() const override { return {}; }
    void SetGeometrie(FI::EProfiltyp /*unused*/, double /*unused*/, double /*unused*/) override {}
};

class Bilanz final : public FI::IBilanzDTO {
public:
    double surfaceVolume = 0.0;
    // A fixed value other than 0 can be told from the zeros around it when a test looks for it in
    // the outputs.
    double Volumenfehler() const override { return 0.25; }
    double Oberflaechenzuflussvolumen() const override { return surfaceVolume; }
    double AnfangsvolumenSystem() const override { return {}; }
    double Gesamtabflussvolumen() const override { return {}; }
    double ExternerZufluss() const override { return {}; }
    double Trockenwetterzuflussvolumen() const override { return {}; }
    double Restvolumen() const override { return {}; }
    double InternerAbfluss() const override { return {}; }
    double MinimalerZeitschritt() const override { return {}; }
    double MaximalerZeitschritt() const override { return {}; }
    double DurchschnittlicherZeitschritt() const override { return {}; }
    double DurchschnittIterationen() const override { return {}; }
    int64_t AnzahlZeitschritte() const override { return {}; }
    int64_t AnzahlTrockenwetterZeitschritte() const override { return {}; }
    double AktuelleZeitschrittlaenge() const override { return {}; }
};

// The content is constant: the message names R9 and X whichever pipe raised the error, so a test
// that compares the text should use those names.
class Error final : public FI::IErrorDTO {
public:
    FI::ErrorLevel Level() const override { return FI::ErrorLevel::Fatal; }
    int64_t Number() const override { return 101; }
    std::wstring Message() const override { return L"Rohr R9: Schachtname oben (X) nicht gefunden."; }
};

/// Adds manholes, outfalls and pipes; runs fixed steps from the basis set; a pipe whose upper node is unknown
/// raises a fatal message, after which Start refuses like the engine.
class Engine final : public FI::IFluvioSimulation {
public:
    // nodes and nodeNames grow together in AddNode, so the same index belongs to the same node.
    // Being public, they let a test read or change the elements without going through the
    // interface.
    std::vector<std::shared_ptr<Node>> nodes;
    std::vector<std::shared_ptr<Rohr>> pipes;
    std::vector<std::wstring> nodeNames;
    std::vector<double> inflowTimes; ///< times [s] of the inflow events in which inflows were set
    FI::ParametersatzBasis basis;
    // Set when a pipe names an unknown upper node and not cleared again, so the engine object
    // cannot be started after that.
    bool fatal = false;
    // Only getInflow, timeStep, finish and error are raised in this class. Handlers for the other
    // two are stored but not called.
    Subscription timeStep, finishDryWeather, finish, getInflow, hotStart, error;

    std::shared_ptr<FI::ISchachtDTO> Add(const FI::ISchacht& r) override { return AddNode<Schacht>(r); }
    std::shared_ptr<FI::IAuslassDTO> Add(const FI::IAuslass& r) override { return AddNode<Auslass>(r); }
    // The upper node must already have been added, because the search covers the names known so
    // far; the lower node is not looked up. Even after the fatal message the pipe is stored and
    // returned, so the caller gets a valid object and learns of the trouble from the event.
    std::shared_ptr<FI::IRohrDTO> Add(const FI::IRohr& r) override {
        if (std::find(nodeNames.begin(), nodeNames.end(), r.SchachtOben()) == nodeNames.end()) {
            fatal = true;
            // The handlers run inside this call, before Add returns. Step 0 and a default time
            // stand in the arguments because no step has begun.
            Raise(error, FI::ETimeStep::Finish, 0, {});
        }
        pipes.push_back(std::make_shared<Rohr>());
        return pipes.back();
    }
    std::shared_ptr<FI::ISpeicherschachtDTO> Add(const FI::ISpeicherschacht&) override {
        return Missing<FI::ISpeicherschachtDTO>();
    }
    std::shared_ptr<FI::IAbzweigDTO> Add(const FI::IAbzweig&) override { return Missing<FI::IAbzweigDTO>(); }
    std::shared_ptr<FI::IPumpeDTO> Add(const FI::IPumpe&) override { return Missing<FI::IPumpeDTO>(); }
    std::shared_ptr<FI::IWehrDTO> Add(const FI::IWehr&) override { return Missing<FI::IWehrDTO>(); }
    std::shared_ptr<FI::IGrundSeitenauslassDTO> Add(const FI::IGrundSeitenauslass&) override {
        return Missing<FI::IGrundSeitenauslassDTO>();
    }
    std::shared_ptr<FI::IDrosselDTO> Add(const FI::IDrossel&) override { return Missing<FI::IDrosselDTO>(); }
    std::shared_ptr<FI::ISchieberDTO> Add(const FI::ISchieber&) override {
        return Missing<FI::ISchieberDTO>();
    }
    std::shared_ptr<FI::IQReglerDTO> Add(const FI::IQRegler&) override { return Missing<FI::IQReglerDTO>(); }
    std::shared_ptr<FI::IHReglerDTO> Add(const FI::IHRegler&) override { return Missing<FI::IHReglerDTO>(); }
    std::shared_ptr<FI::ISchmutzfrachtDTO> Add(const FI::ISchmutzfracht&) override {
        return Missing<FI::ISchmutzfrachtDTO>();
    }
    std::shared_ptr<FI::ISonderprofilDTO> Add(const FI::ISonderprofil&) override {
        return Missing<FI::ISonderprofilDTO>();
    }
    // like the engine, the stand-in keeps no patterns: the host applies them to the inflows it writes
    void Add(const FI::IZeitmuster& /*unused*/) override {}
    // The overloads without a result still need some type for the template; int serves, as Missing
    // throws before anything is returned.
    void Add(const FI::IKurve&) override { Missing<int>(); }
    void Add(const FI::IRegel&) override { Missing<int>(); }
    void Add(const FI::IAbwasserbehandlung&) override { Missing<int>(); }

    void Einheitensystem(FI::EEinheitensystem) override {}
    void PerformanceHinweise(const FI::IPerformanceHinweise&) override {}
    // Hands out a new fatal message on each call, whether or not fatal is set. It is meant to be
    // asked from the error event.
    std::shared_ptr<FI::IErrorDTO> Error() const override { return std::make_shared<FakeEngine::Error>(); }
    // Keeps the three values that Start needs. The second set is not read, so a null pointer does
    // no harm here.
    void Init(const FI::IParametersatzBasis& b, const FI::IParametersatzFluvio*) override {
        basis = {b.SimulationAnfang(), b.SimulationEnde(), b.SimulationZeitschritt()};
    }
    void Init(const FI::IParametersatzZebev&) override {}
    // Each step runs in a fixed order: inflow event, new levels and flows, step event. After a
    // fatal message it returns at once without raising any event, the finish event included.
    void Start() override {
        if (fatal)
            return;
        const double period =
            std::chrono::duration<double>(basis.SimulationEnde - basis.SimulationAnfang).count();
        int64_t step = 0;
        // The bound lets the last step reach or pass the end. With 3600 s and a step of 5 s, t
        // runs from 5 to 3600 in 720 steps; with 10 s and a step of 4 s it takes 4, 8 and 12. The
        // step must be greater than 0, or t would not advance.
        for (double t = basis.SimulationZeitschritt; t < period + basis.SimulationZeitschritt;
             t += basis.SimulationZeitschritt) {
            ++step;
            // t is a floating-point number of seconds, so it is rounded to whole microseconds
            // before it is added to the calendar time.
            const auto at = basis.SimulationAnfang +
                            std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(t));
            // The time is recorded only if a handler answered with DatenGesetzt(true). A stop
            // requested in this event has no effect, as only the answer of the step event is
            // checked for it.
            if (Raise(getInflow, FI::ETimeStep::GetInflow, step, at).DatenGesetzt())
                inflowTimes.push_back(t);
            // Computed between the two events, so that inflows set for this step already count in
            // the level sampled at its end.
            for (const auto& n : nodes) {
                n->level = n->invert + n->external + n->dryWeather + n->surface;
                n->maxLevel = std::max(n->maxLevel, n->level);
            }
            for (const auto& p : pipes)
                p->flow = t;
            // A stop takes effect after the current step is complete, and the finish event below
            // is still raised.
            if (Raise(timeStep, FI::ETimeStep::TimeStep, step, at).Stop())
                break;
        }
        // The event carries the planned end of the simulation even after an early stop; the step
        // number shows how far the run came.
        Raise(finish, FI::ETimeStep::Finish, step, basis.SimulationEnde);
    }
    void Close() override {}
    bool PruefeNetztopologie() override { return true; }
    double GetCourantTime() const override { return 0.0; }
    void Validate() override {}
    std::shared_ptr<FI::IBilanzDTO> Bilanz() const override { return std::make_shared<FakeEngine::Bilanz>(); }
    // No balance is kept for single steps, so callers get a null pointer.
    std::shared_ptr<FI::IBilanzZeitschrittDTO> BilanzZeitschritt() const override { return nullptr; }
    double MatheFunktion(const std::wstring&) override { return 0.0; }
    FI::EventSubscription& TimeStepEvent() override { return timeStep; }
    FI::EventSubscription& FinishDryWeatherEvent() override { return finishDryWeather; }
    FI::EventSubscription& FinishEvent() override { return finish; }
    FI::EventSubscription& GetInflowEvent() override { return getInflow; }
    FI::EventSubscription& HotStartEvent() override { return hotStart; }
    FI::EventSubscription& ErrorEvent() override { return error; }

private:
    // The level starts at the invert, so a reading before the first step gives a dry node. Names
    // are not checked for duplicates.
    template <class T, class R> std::shared_ptr<T> AddNode(const R& record) {
        auto node = std::make_shared<T>();
        node->invert = node->level = record.Sohlhoehe();
        nodes.push_back(node);
        nodeNames.push_back(record.Name());
        return node;
    }
    // Takes the result type as a parameter so that callers can write it as their return
    // expression. It throws every time and needs no return statement.
    template <class T> std::shared_ptr<T> Missing() {
        throw FI::FluvioNotImplementedException(L"nicht verfügbar");
    }
    // The handlers share one Args object, so a later one sees the flags set by an earlier one, and
    // the returned object holds their joint answer. A handler must not subscribe to the same event
    // while it runs, since the loop is still walking the vector.
    static Args Raise(Subscription& s, FI::ETimeStep type, int64_t step, FI::CalendarTime time) {
        Args args(type, step, time);
        for (const auto& h : s.handlers)
            h(args);
        return args;
    }
};

} // namespace FakeEngine
