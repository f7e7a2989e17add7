#include "LoadedNetwork.h"

#include "NetworkFileError.h"
#include "Utf8.h"

#include <FluvioInterface/Exceptions.h>

namespace Orvo::Fluvio::Host {

namespace {

namespace FI = FluvioInterface;

// Runs one Add and turns what the engine throws into a file error that names the record.
template <class Add> auto Guarded(const std::string& context, Add add) {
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
    engine_->ErrorEvent() += [this](FI::ITimeStepEventArgs& args) {
        const auto error = engine_->Error();
        EngineMessage message;
        message.Step = args.Step();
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
    try {
        engine_->Close();
    } catch (const std::exception&) {
        // Closing an engine that failed while loading must not end the program; the engine is freed below.
    }
}

void LoadedNetwork::AddRecords() {
    for (const auto& k : file_.Kurven)
        Guarded(Context("Kurve", k.Name), [&] { engine_->Add(FI::KurveRecord(k)); });
    for (const auto& z : file_.Zeitmuster)
        Guarded(Context("Zeitmuster", z.Name), [&] { engine_->Add(FI::ZeitmusterRecord(z)); });
    for (const auto& s : file_.Schaechte) {
        const auto context = Context("Schacht", s.Name);
        auto result = Required(Guarded(context, [&] { return engine_->Add(FI::SchachtRecord(s)); }), context);
        nodes_.push_back({s.Name, "Schacht", result, result, nullptr, s.Sohlhoehe});
    }
    for (const auto& a : file_.Auslaesse) {
        const auto context = Context("Auslass", a.Name);
        auto result = Required(Guarded(context, [&] { return engine_->Add(FI::AuslassRecord(a)); }), context);
        nodes_.push_back({a.Name, "Auslass", result, nullptr, result, a.Sohlhoehe});
    }
    for (const auto& a : file_.Abzweige) {
        const auto context = Context("Abzweig", a.Name);
        auto result = Required(Guarded(context, [&] { return engine_->Add(FI::AbzweigRecord(a)); }), context);
        nodes_.push_back({a.Name, "Abzweig", result, nullptr, nullptr, a.Sohlhoehe});
    }
    for (const auto& r : file_.Rohre) {
        const auto context = Context("Rohr", r.Name);
        auto result = Required(Guarded(context, [&] { return engine_->Add(FI::RohrRecord(r)); }), context);
        links_.push_back({r.Name, "Rohr", result, result, r.SohlhoeheOben, r.SohlhoeheUnten});
    }
}

void LoadedNetwork::InitParameters() {
    Guarded("ParametersatzBasis", [&] {
        const FI::ParametersatzBasisRecord basis(file_.ParametersatzBasis);
        if (file_.ParametersatzFluvio) {
            const FI::ParametersatzFluvioRecord fluvio(*file_.ParametersatzFluvio);
            engine_->Init(basis, &fluvio);
        } else {
            engine_->Init(basis, nullptr);
        }
    });
    if (file_.ParametersatzZebev)
        Guarded("ParametersatzZebev", [&] { engine_->Init(FI::ParametersatzZebevRecord()); });
}

bool LoadedNetwork::HasFatalMessage() const {
    for (const auto& m : messages_)
        if (m.Level == static_cast<int32_t>(FI::ErrorLevel::Fatal))
            return true;
    return false;
}

} // namespace Orvo::Fluvio::Host
