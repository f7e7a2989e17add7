/*
 * Fills an engine from a network file and keeps the returned result records in lists of nodes,
 * links and pollutants. The constructor installs the message handler, sets the units, adds the
 * records and runs Init last. Nodes must be added before pumps and gates, whose levels are looked
 * up in the node list. Guarded and Required turn an engine exception or a null record into a
 * NetworkFileError naming the element, so loading ends with the result records in place or with an
 * exception.
 */
#include "LoadedNetwork.h"

#include "NetworkFileError.h"
#include "Utf8.h"

#include <FluvioInterface/Exceptions.h>

#include <unordered_map>

namespace Orvo::Fluvio::Host {

namespace {

namespace FI = FluvioInterface;

// Runs one Add and turns what the engine throws into a file error that names the record.
template <class Add> auto Guarded(const std::string& context, Add add) {
    // These three types, and types derived from them, are translated; anything else, such as
    // std::bad_alloc, passes through unchanged.
    try {
        return add();
    } catch (const FI::FluvioSimulationException& e) {
        throw NetworkFileError(context + ": " + e.what());
    } catch (const FI::FluvioNotImplementedException& e) {
        throw NetworkFileError(context + ": not supported by the engine: " + e.what());
    } catch (const FI::FluvioInvalidOperationException& e) {
        throw NetworkFileError(context + ": refused by the engine: " + e.what());
    }
}

// Makes a null result fail while loading, with the record's name, instead of at the first use of
// the list entry.
template <class T> std::shared_ptr<T> Required(std::shared_ptr<T> record, const std::string& context) {
    if (!record)
        throw NetworkFileError(context + ": the engine returned no result record");
    return record;
}

std::string Context(const char* kind, const std::wstring& name) {
    return std::string(kind) + " " + Utf8::Encode(name);
}

} // namespace

LoadedNetwork::LoadedNetwork(const NetworkFile& file, const EngineFactory& factory)
    : file_(file), engine_(factory()) {
    if (!engine_)
        throw NetworkFileError("the engine could not be created");
    // Installed before the records are added, so that messages raised while loading are kept too.
    // The handler captures this and is therefore tied to the address of this object.
    engine_->ErrorEvent() += [this](FI::ITimeStepEventArgs& args) {
        const auto error = engine_->Error();
        EngineMessage message;
        message.Step = args.Step();
        // Without an error record the message is still stored, with the step as its only content
        // from the engine.
        if (error) {
            message.Level = static_cast<int32_t>(error->Level());
            message.Number = error->Number();
            message.Text = Utf8::Encode(error->Message());
        }
        messages_.push_back(std::move(message));
    };
    engine_->Einheitensystem(file.Einheitensystem);
    if (file.PerformanceHinweise)
        engine_->PerformanceHinweise(FI::PerformanceHinweiseRecord(*file.PerformanceHinweise));
    AddRecords();
    InitParameters();
}

LoadedNetwork::~LoadedNetwork() {
    // Drop the result records before the engine that they point into goes away.
    nodes_.clear();
    links_.clear();
    pollutants_.clear();
    try {
        engine_->Close();
    } catch (const std::exception&) {
        // Closing an engine that failed while loading must not end the program; the engine is freed below.
    }
}

void LoadedNetwork::AddRecords() {
    // Pollutants first, so that the nodes can take their inflow concentrations from the start.
    for (const auto& s : file_.Schmutzfrachten) {
        // Built once because both wrappers need it: Guarded for an exception, Required for a null
        // result.
        const auto context = Context("Schmutzfracht", s.Name);
        pollutants_.push_back(
            {s.Name,
             Required(Guarded(context, [&] { return engine_->Add(FI::SchmutzfrachtRecord(s)); }), context)});
    }
    // Curves, patterns and special profiles leave no entry in the lists; for them Guarded just
    // adds the name to a failure.
    for (const auto& k : file_.Kurven)
        Guarded(Context("Kurve", k.Name), [&] { engine_->Add(FI::KurveRecord(k)); });
    for (const auto& z : file_.Zeitmuster)
        Guarded(Context("Zeitmuster", z.Name), [&] { engine_->Add(FI::ZeitmusterRecord(z)); });
    // Profiles come before the pipes, which find them by name when they build their sections.
    for (const auto& p : file_.Sonderprofile)
        Guarded(Context("Sonderprofil", p.Name), [&] { (void)engine_->Add(FI::SonderprofilRecord(p)); });
    for (const auto& p : file_.OffeneSonderprofile)
        Guarded(Context("OffenesSonderprofil", p.Name),
                [&] { (void)engine_->Add(FI::OffenesSonderprofilRecord(p)); });
    for (const auto& s : file_.Schaechte) {
        const auto context = Context("Schacht", s.Name);
        auto result = Required(Guarded(context, [&] { return engine_->Add(FI::SchachtRecord(s)); }), context);
        // The first pointer is the general node, the others are specific to a kind: a manhole
        // fills the one right after it, an outfall the next and a storage node the last, while a
        // divider fills none. The invert kept here is what NodeInverts reads later.
        nodes_.push_back({s.Name, "Schacht", result, result, nullptr, s.Sohlhoehe, nullptr});
    }
    for (const auto& a : file_.Auslaesse) {
        const auto context = Context("Auslass", a.Name);
        auto result = Required(Guarded(context, [&] { return engine_->Add(FI::AuslassRecord(a)); }), context);
        nodes_.push_back({a.Name, "Auslass", result, nullptr, result, a.Sohlhoehe, nullptr});
    }
    for (const auto& s : file_.Speicherschaechte) {
        const auto context = Context("Speicherschacht", s.Name);
        auto result =
            Required(Guarded(context, [&] { return engine_->Add(FI::SpeicherschachtRecord(s)); }), context);
        nodes_.push_back({s.Name, "Speicherschacht", result, nullptr, nullptr, s.Sohlhoehe, result});
    }
    for (const auto& a : file_.Abzweige) {
        const auto context = Context("Abzweig", a.Name);
        auto result = Required(Guarded(context, [&] { return engine_->Add(FI::AbzweigRecord(a)); }), context);
        nodes_.push_back({a.Name, "Abzweig", result, nullptr, nullptr, a.Sohlhoehe, nullptr});
    }
    for (const auto& r : file_.Rohre) {
        const auto context = Context("Rohr", r.Name);
        auto result = Required(Guarded(context, [&] { return engine_->Add(FI::RohrRecord(r)); }), context);
        links_.push_back({r.Name, "Rohr", result, result, r.SohlhoeheOben, r.SohlhoeheUnten, nullptr});
    }
    for (const auto& w : file_.Wehre) {
        const auto context = Context("Wehr", w.Name);
        auto result = Required(Guarded(context, [&] { return engine_->Add(FI::WehrRecord(w)); }), context);
        // A weir has a single crest, so its height stands for the level at both ends.
        links_.push_back(
            {w.Name, "Wehr", result, nullptr, w.Schwellenhoehe, w.Schwellenhoehe, nullptr, false, result});
    }
    // Both calls come after the node loops, because they look up inverts in nodes_.
    AddPumps();
    AddStructures();
}

void LoadedNetwork::AddStructures() {
    // Shared by the link kinds that have one edge level, which is entered for both ends. Only the
    // general link pointer is kept, so the engine's specific result type is dropped here.
    const auto add = [&](const char* kind, const std::wstring& name, double edge, auto addRecord) {
        const auto context = Context(kind, name);
        std::shared_ptr<FI::ILinkDTO> result = Required(Guarded(context, addRecord), context);
        links_.push_back({name, kind, result, nullptr, edge, edge, nullptr, true});
    };
    for (const auto& o : file_.GrundSeitenauslaesse)
        add("GrundSeitenauslass", o.Name, o.HoeheUnterkante,
            [&] { return engine_->Add(FI::GrundSeitenauslassRecord(o)); });
    for (const auto& d : file_.Drosseln)
        add("Drossel", d.Name, d.Offset, [&] { return engine_->Add(FI::DrosselRecord(d)); });
    // The test avoids building the map of inverts for a file without gates.
    if (!file_.Schieber.empty()) {
        // A gate's sill lies at the invert of its upper node.
        const auto inverts = NodeInverts();
        for (const auto& g : file_.Schieber)
            add("Schieber", g.Name, InvertOf(inverts, g.SchachtOben),
                [&] { return engine_->Add(FI::SchieberRecord(g)); });
    }
    // Both controller kinds bring an invert for each end and, like pipes, fill the second pointer
    // of the entry.
    for (const auto& q : file_.QRegler) {
        const auto context = Context("QRegler", q.Name);
        auto result = Required(Guarded(context, [&] { return engine_->Add(FI::QReglerRecord(q)); }), context);
        links_.push_back(
            {q.Name, "QRegler", result, result, q.SohlhoeheOben, q.SohlhoeheUnten, nullptr, false});
    }
    for (const auto& h : file_.HRegler) {
        const auto context = Context("HRegler", h.Name);
        auto result = Required(Guarded(context, [&] { return engine_->Add(FI::HReglerRecord(h)); }), context);
        links_.push_back(
            {h.Name, "HRegler", result, result, h.SohlhoeheOben, h.SohlhoeheUnten, nullptr, false});
    }
    // Treatments last: each names its node and its pollutant.
    for (const auto& t : file_.Abwasserbehandlungen)
        Guarded(Context("Abwasserbehandlung", t.Knoten + L"/" + t.Stoff),
                [&] { engine_->Add(FI::AbwasserbehandlungRecord(t)); });
    // rules last: they name the elements above
    for (const auto& g : file_.Regeln)
        Guarded(Context("Regel", g.Name), [&] { engine_->Add(FI::RegelRecord(g)); });
}

void LoadedNetwork::InitParameters() {
    Guarded("ParametersatzBasis", [&] {
        const FI::ParametersatzBasisRecord basis(file_.ParametersatzBasis);
        if (file_.ParametersatzFluvio) {
            // The record is a local passed by pointer, so it lives just as long as this Init call;
            // a file without this set passes null instead.
            const FI::ParametersatzFluvioRecord fluvio(*file_.ParametersatzFluvio);
            engine_->Init(basis, &fluvio);
        } else {
            engine_->Init(basis, nullptr);
        }
    });
    // The entry acts as a switch: the record handed over is default-constructed and takes no
    // values from the file.
    if (file_.ParametersatzZebev)
        Guarded("ParametersatzZebev", [&] { engine_->Init(FI::ParametersatzZebevRecord()); });
}

// A snapshot of nodes_ at the time of the call, so nodes added later are missing from it. If two
// nodes share a name, emplace keeps the first.
std::unordered_map<std::wstring, double> LoadedNetwork::NodeInverts() const {
    std::unordered_map<std::wstring, double> inverts;
    inverts.reserve(nodes_.size());
    for (const auto& n : nodes_)
        inverts.emplace(n.Name, n.Sohlhoehe);
    return inverts;
}

// An unknown node name gives level 0 and raises no error here.
double LoadedNetwork::InvertOf(const std::unordered_map<std::wstring, double>& inverts,
                               const std::wstring& node) {
    const auto found = inverts.find(node);
    return found == inverts.end() ? 0.0 : found->second;
}

void LoadedNetwork::AddPumps() {
    if (file_.Pumpen.empty())
        return;
    // A pump has no inverts of its own: its ends lie at the inverts of its nodes.
    const auto inverts = NodeInverts();
    const auto invertOf = [&](const std::wstring& node) { return InvertOf(inverts, node); };
    for (const auto& p : file_.Pumpen) {
        const auto context = Context("Pumpe", p.Name);
        auto result = Required(Guarded(context, [&] { return engine_->Add(FI::PumpeRecord(p)); }), context);
        // A pump from a node with invert 101.5 to one with invert 99.0 is entered with these two
        // levels as its upper and lower end.
        links_.push_back(
            {p.Name, "Pumpe", result, nullptr, invertOf(p.SchachtOben), invertOf(p.SchachtUnten), result});
    }
}

// Looks through the stored messages from the start, so a fatal one raised while loading counts as
// well as one from a later step.
bool LoadedNetwork::HasFatalMessage() const {
    for (const auto& m : messages_)
        if (m.Level == static_cast<int32_t>(FI::ErrorLevel::Fatal))
            return true;
    return false;
}

} // namespace Orvo::Fluvio::Host
