// Every contract header is included so that each one is compiled with the project's warnings.
#include <FluvioInterface/EAbflussGrenzkriterium.h>
#include <FluvioInterface/EEinheitensystem.h>
#include <FluvioInterface/ERoutingModell.h>
#include <FluvioInterface/ESchachtoberflaechenberechnung.h>
#include <FluvioInterface/ESchachtueberstauflaeche.h>
#include <FluvioInterface/ETimeStep.h>
#include <FluvioInterface/ErrorLevel.h>
#include <FluvioInterface/EventSubscription.h>
#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/IBilanzDTO.h>
#include <FluvioInterface/IBilanzZeitschrittDTO.h>
#include <FluvioInterface/IErrorDTO.h>
#include <FluvioInterface/IFluvioSimulation.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IParametersatzZebev.h>
#include <FluvioInterface/IPerformanceHinweise.h>
#include <FluvioInterface/ITimeStepEventArgs.h>
#include <FluvioInterface/TimeStepEventHandler.h>
#include <FluvioInterface/Types.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fi = FluvioInterface;

namespace {

// The engine builds these from the German message table; what() must carry the umlauts as UTF-8.
TEST(Contract, ExceptionsCarryWideMessageAndUtf8What) {
    const std::wstring text = L"Die Kontinuitätsgleichung für Rohr Ä1 konnte nicht gelöst werden.";
    const std::string utf8 = "Die Kontinuit\xC3\xA4tsgleichung f\xC3\xBCr Rohr \xC3\x84"
                             "1 konnte nicht gel\xC3\xB6st werden.";
    const fi::FluvioSimulationException simulation(text);
    const fi::FluvioNotImplementedException notImplemented(text);
    const fi::FluvioInvalidOperationException invalid(text);
    const std::vector<std::pair<const std::exception*, const std::wstring*>> cases = {
        {&simulation, &simulation.Message()},
        {&notImplemented, &notImplemented.Message()},
        {&invalid, &invalid.Message()},
    };
    for (const auto& [error, message] : cases) {
        EXPECT_EQ(std::string(error->what()), utf8);
        EXPECT_EQ(*message, text);
    }
    EXPECT_EQ(fi::ToUtf8(L"\u20AC\U0001F600"), "\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(Contract, ExceptionsAreCaughtByTheirStandardBases) {
    EXPECT_THROW(
        throw fi::FluvioSimulationException(L"Das Objekt ist bereits in den Netzdaten vorhanden: S1"),
        std::runtime_error);
    EXPECT_THROW(throw fi::FluvioNotImplementedException(L"x"), std::logic_error);
    EXPECT_THROW(throw fi::FluvioInvalidOperationException(L"x"), std::logic_error);
}

// Minimal engine-side implementations, enough to see that handlers compose with subscriptions.
class TestArgs final : public fi::ITimeStepEventArgs {
public:
    fi::ETimeStep EventType() const override { return fi::ETimeStep::GetInflow; }
    int64_t Step() const override { return 3; }
    fi::CalendarTime Zeit() const override { return fi::CalendarTime{}; }
    bool Stop() const override { return stop_; }
    void Stop(bool value) override { stop_ = value; }
    bool DatenGesetzt() const override { return daten_; }
    void DatenGesetzt(bool value) override { daten_ = value; }
    bool Trockenwetterinitialisierung() const override { return dry_; }
    void Trockenwetterinitialisierung(bool value) override { dry_ = value; }

private:
    bool stop_ = false;
    bool daten_ = false;
    bool dry_ = false;
};

class TestSubscription final : public fi::EventSubscription {
public:
    void operator+=(fi::TimeStepEventHandler handler) override { handlers.push_back(std::move(handler)); }
    void Raise(fi::ITimeStepEventArgs& args) const {
        for (const auto& handler : handlers)
            handler(args);
    }
    std::vector<fi::TimeStepEventHandler> handlers;
};

TEST(Contract, HandlersComposeWithSubscriptionsInOrder) {
    TestSubscription subscription;
    fi::EventSubscription& event = subscription;
    std::vector<int64_t> seen;
    event += [&seen](fi::ITimeStepEventArgs& args) { seen.push_back(args.Step()); };
    event += [&seen](fi::ITimeStepEventArgs& args) {
        seen.push_back(args.DatenGesetzt() ? 1 : 0);
        args.DatenGesetzt(true);
        args.Stop(true);
    };
    struct Counter {
        int* calls;
        void operator()(fi::ITimeStepEventArgs&) const { ++*calls; }
    };
    int calls = 0;
    event += Counter{&calls};

    TestArgs args;
    subscription.Raise(args);
    EXPECT_EQ(seen, (std::vector<int64_t>{3, 0}));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(args.DatenGesetzt());
    EXPECT_TRUE(args.Stop());
    EXPECT_FALSE(args.Trockenwetterinitialisierung());
}

} // namespace
