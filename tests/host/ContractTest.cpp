// Every contract header is included so that each one is compiled with the project's warnings.
#include <FluvioInterface/EAbflussGrenzkriterium.h>
#include <FluvioInterface/EAbwasserbehandlung.h>
#include <FluvioInterface/EAbzweig.h>
#include <FluvioInterface/EAuslasstyp.h>
#include <FluvioInterface/EDrossel.h>
#include <FluvioInterface/EEinheitensystem.h>
#include <FluvioInterface/EGrundSeitenauslass.h>
#include <FluvioInterface/EPlanungsstatus.h>
#include <FluvioInterface/EProfiltyp.h>
#include <FluvioInterface/EPumpentyp.h>
#include <FluvioInterface/ERoutingModell.h>
#include <FluvioInterface/ESchachtoberflaechenberechnung.h>
#include <FluvioInterface/ESchachtueberstauflaeche.h>
#include <FluvioInterface/ESpeicherschacht.h>
#include <FluvioInterface/ETimeStep.h>
#include <FluvioInterface/EWehr.h>
#include <FluvioInterface/EZeitmuster.h>
#include <FluvioInterface/ErrorLevel.h>
#include <FluvioInterface/EventSubscription.h>
#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/IAbwasserbehandlung.h>
#include <FluvioInterface/IAbzweig.h>
#include <FluvioInterface/IAbzweigDTO.h>
#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IAuslassDTO.h>
#include <FluvioInterface/IBilanzDTO.h>
#include <FluvioInterface/IBilanzZeitschrittDTO.h>
#include <FluvioInterface/IDrossel.h>
#include <FluvioInterface/IDrosselDTO.h>
#include <FluvioInterface/IErrorDTO.h>
#include <FluvioInterface/IFluvioSimulation.h>
#include <FluvioInterface/IGrundSeitenauslass.h>
#include <FluvioInterface/IGrundSeitenauslassDTO.h>
#include <FluvioInterface/IHRegler.h>
#include <FluvioInterface/IHReglerDTO.h>
#include <FluvioInterface/IKurve.h>
#include <FluvioInterface/ILinkDTO.h>
#include <FluvioInterface/INodeDTO.h>
#include <FluvioInterface/IOffenesSonderprofilZusatz.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IParametersatzZebev.h>
#include <FluvioInterface/IPerformanceHinweise.h>
#include <FluvioInterface/IPumpe.h>
#include <FluvioInterface/IPumpeDTO.h>
#include <FluvioInterface/IQRegler.h>
#include <FluvioInterface/IQReglerDTO.h>
#include <FluvioInterface/IRegel.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/IRohrDTO.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/ISchachtDTO.h>
#include <FluvioInterface/ISchieber.h>
#include <FluvioInterface/ISchieberDTO.h>
#include <FluvioInterface/ISchmutzfracht.h>
#include <FluvioInterface/ISchmutzfrachtDTO.h>
#include <FluvioInterface/ISonderprofil.h>
#include <FluvioInterface/ISonderprofilDTO.h>
#include <FluvioInterface/ISpeicherschacht.h>
#include <FluvioInterface/ISpeicherschachtDTO.h>
#include <FluvioInterface/ITimeStepEventArgs.h>
#include <FluvioInterface/IWehr.h>
#include <FluvioInterface/IWehrDTO.h>
#include <FluvioInterface/IZeitmuster.h>
#include <FluvioInterface/TimeStepEventHandler.h>
#include <FluvioInterface/Types.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace fi = FluvioInterface;

namespace {

// The engine builds these from the German message table; what() must carry the umlauts as UTF-8.
TEST(Contract, ExceptionsCarryWideMessageAndUtf8What) {
    // The umlauts stand here as plain characters, so the compiler must read the source in the
    // encoding it is saved in. Otherwise the wide text no longer matches the UTF-8 bytes spelled
    // out below.
    const std::wstring text = L"Die Kontinuitätsgleichung für Rohr Ä1 konnte nicht gelöst werden.";
    // The literal is split after \x84 because a hex escape swallows every hex digit that follows
    // it; joined up, the 1 of "Ä1" would become part of the escape.
    const std::string utf8 = "Die Kontinuit\xC3\xA4tsgleichung f\xC3\xBCr Rohr \xC3\x84"
                             "1 konnte nicht gel\xC3\xB6st werden.";
    const fi::FluvioSimulationException simulation(text);
    const fi::FluvioNotImplementedException notImplemented(text);
    const fi::FluvioInvalidOperationException invalid(text);
    // The standard base gives what() but has no Message(), so each case carries a pointer to both.
    // The message pointers refer into the three exception objects, which live until the end of the
    // test.
    const std::vector<std::pair<const std::exception*, const std::wstring*>> cases = {
        {&simulation, &simulation.Message()},
        {&notImplemented, &notImplemented.Message()},
        {&invalid, &invalid.Message()},
    };
    for (const auto& [error, message] : cases) {
        EXPECT_EQ(std::string(error->what()), utf8);
        EXPECT_EQ(*message, text);
    }
    // The euro sign needs three bytes and the second character four. Where wchar_t has 16 bits,
    // the latter arrives as a surrogate pair, and its two halves must be joined before encoding;
    // encoding them one by one would give six bytes.
    EXPECT_EQ(fi::ToUtf8(L"\u20AC\U0001F600"), "\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(Contract, ExceptionsAreCaughtByTheirStandardBases) {
    // EXPECT_THROW catches by the named type, so a derived exception passes. A host that catches
    // only std::runtime_error gets simulation failures but not the two kinds below, which are
    // logic errors.
    EXPECT_THROW(
        throw fi::FluvioSimulationException(L"Das Objekt ist bereits in den Netzdaten vorhanden: S1"),
        std::runtime_error);
    EXPECT_THROW(throw fi::FluvioNotImplementedException(L"x"), std::logic_error);
    EXPECT_THROW(throw fi::FluvioInvalidOperationException(L"x"), std::logic_error);
}

// Minimal engine-side implementations, enough to see that handlers compose with subscriptions.
class TestArgs final : public fi::ITimeStepEventArgs {
public:
    // The type, step and time are constants; only the three flags can be changed by a handler, as
    // answers to whoever raised the event.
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
    // The flags start as false, so a handler that reads one before anyone sets it sees false.
    bool stop_ = false;
    bool daten_ = false;
    bool dry_ = false;
};

// Keeps handlers in the order they were added and calls them in that order. The list is public and
// nothing removes entries from it.
class TestSubscription final : public fi::EventSubscription {
public:
    // Takes the handler by value and moves it into the list, so a temporary lambda lives on after
    // the += statement.
    void operator+=(fi::TimeStepEventHandler handler) override { handlers.push_back(std::move(handler)); }
    // All handlers get the same args object, so an answer set by one is visible to the next and to
    // the caller afterwards.
    void Raise(fi::ITimeStepEventArgs& args) const {
        for (const auto& handler : handlers)
            handler(args);
    }
    std::vector<fi::TimeStepEventHandler> handlers;
};

TEST(Contract, HandlersComposeWithSubscriptionsInOrder) {
    TestSubscription subscription;
    // Subscribing goes through the interface, as a host would do it; Raise is only reachable on
    // the concrete class.
    fi::EventSubscription& event = subscription;
    std::vector<int64_t> seen;
    event += [&seen](fi::ITimeStepEventArgs& args) { seen.push_back(args.Step()); };
    event += [&seen](fi::ITimeStepEventArgs& args) {
        // Reads the flag before setting it, so this pushes 0. A 1 here would mean that the handler
        // ran twice or that the flag did not start as false.
        seen.push_back(args.DatenGesetzt() ? 1 : 0);
        args.DatenGesetzt(true);
        args.Stop(true);
    };
    // The handler is stored as a copy, so the functor holds a pointer and not a count of its own;
    // the copy then still counts in the test's variable.
    struct Counter {
        int* calls;
        void operator()(fi::ITimeStepEventArgs&) const { ++*calls; }
    };
    int calls = 0;
    event += Counter{&calls};

    TestArgs args;
    subscription.Raise(args);
    // The 3 comes from the first handler reading Step(), the 0 from the second reading the unset
    // flag, which also proves the calling order.
    EXPECT_EQ(seen, (std::vector<int64_t>{3, 0}));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(args.DatenGesetzt());
    EXPECT_TRUE(args.Stop());
    EXPECT_FALSE(args.Trockenwetterinitialisierung());
}

// A value record must hand back through its interface exactly what the host filled in, optionals
// (present and absent), enumerations with out-of-range numbers and tables included.
struct RecordCase {
    // Names the record kind in the failure output, since the assertions sit in lambdas that the
    // test calls in a loop.
    const char* kind;
    // Returns void because the ASSERT macros leave by a plain return. A failed ASSERT ends only
    // this one check, and the remaining kinds still run.
    std::function<void()> check;
};

// Each entry fills the plain struct, wraps it in its record class and reads the values back
// through the interface, which is the only view the engine has. A new record kind needs an entry
// here to be covered by ValueRecordsReportWhatTheHostFilledIn.
std::vector<RecordCase> RecordCases() {
    return {
        {"Schacht",
         [] {
             fi::Schacht v;
             v.Name = L"Schacht Ä1";
             v.Sohlhoehe = 100.0;
             v.Deckelhoehe = 103.5;
             v.Gelaendehoehe = 103.6;
             v.Planungsstatus = fi::EPlanungsstatus::Druckdicht;
             v.Anfangswasserstand = 100.25;
             const fi::SchachtRecord record(v);
             const fi::ISchacht& r = record;
             EXPECT_EQ(r.Name(), L"Schacht Ä1");
             EXPECT_EQ(r.Sohlhoehe(), 100.0);
             EXPECT_EQ(r.Deckelhoehe(), 103.5);
             EXPECT_EQ(r.Gelaendehoehe(), 103.6);
             // Setting the status to Druckdicht must not switch this flag on. The record derives
             // nothing from one field for another; it only hands back what was filled in.
             EXPECT_FALSE(r.DruckdichterDeckel());
             // Pins the number behind the name: hosts may pass enumerations as plain integers, so
             // renumbering would change their meaning.
             EXPECT_EQ(static_cast<int32_t>(r.Planungsstatus()), 3);
             EXPECT_EQ(r.Anfangswasserstand(), 100.25);
             // Never filled in, so it must come back as absent and not as 0.0, which would be a
             // real value.
             EXPECT_FALSE(r.Ueberstauflaeche().has_value());
             EXPECT_FALSE(r.Oberflaeche().has_value());
         }},
        {"Auslass",
         [] {
             fi::Auslass v;
             v.Name = L"A";
             // The record must return 7 as it is, neither clamped nor replaced by a known type;
             // judging the value is not its task.
             v.Typ = static_cast<fi::EAuslasstyp>(7);
             v.Tabelle = fi::Table{{0.0, 1.0}, {12.0, 1.5}};
             v.Zeitreihe = fi::TimeSeries{{fi::Duration{3600.0}, 2.0}};
             const fi::AuslassRecord record(v);
             const fi::IAuslass& r = record;
             EXPECT_EQ(static_cast<int32_t>(r.Typ()), 7);
             // These ASSERTs guard the dereferences below: reading an empty optional or a missing
             // second row would be undefined behaviour.
             ASSERT_TRUE(r.Tabelle().has_value());
             ASSERT_EQ(r.Tabelle()->size(), 2U);
             EXPECT_EQ((*r.Tabelle())[1].Key, 12.0);
             EXPECT_EQ((*r.Tabelle())[1].Value, 1.5);
             ASSERT_TRUE(r.Zeitreihe().has_value());
             EXPECT_EQ(r.Zeitreihe()->front().Key.count(), 3600.0);
             // The table and the time series are set but the constant level is not, so each of the
             // three sources reports its presence independently.
             EXPECT_FALSE(r.KonstanterWasserspiegel().has_value());
         }},
        {"Rohr",
         [] {
             fi::Rohr v;
             v.Name = L"R1";
             v.SchachtOben = L"S1";
             v.SchachtUnten = L"S2";
             v.Profiltyp = fi::EProfiltyp::Trapez;
             // Geometrie2 is left out between its neighbours, so a getter that returned the wrong
             // one of the four would be noticed.
             v.Geometrie1 = 1.2;
             v.Geometrie3 = 2.0;
             v.Geometrie4 = 3.0;
             v.Laenge = 50.0;
             v.Rauigkeitsbeiwert = 1.5;
             v.Rauigkeitsansatz = true;
             v.SohlhoeheOben = 99.0;
             v.SohlhoeheUnten = 98.5;
             v.Anzahl = 4;
             const fi::RohrRecord record(v);
             const fi::IRohr& r = record;
             EXPECT_EQ(r.SchachtOben(), L"S1");
             EXPECT_EQ(r.SchachtUnten(), L"S2");
             // The profile type is checked by number as well, because 900 does not follow from
             // counting the members.
             EXPECT_EQ(static_cast<int32_t>(r.Profiltyp()), 900);
             EXPECT_EQ(r.Geometrie1(), 1.2);
             EXPECT_FALSE(r.Geometrie2().has_value());
             EXPECT_EQ(r.Geometrie3(), 2.0);
             EXPECT_EQ(r.Geometrie4(), 3.0);
             EXPECT_EQ(r.Laenge(), 50.0);
             EXPECT_EQ(r.Rauigkeitsbeiwert(), 1.5);
             EXPECT_TRUE(r.Rauigkeitsansatz());
             EXPECT_EQ(r.SohlhoeheOben(), 99.0);
             EXPECT_EQ(r.SohlhoeheUnten(), 98.5);
             EXPECT_EQ(r.Anzahl(), 4);
             EXPECT_FALSE(r.MaximalerDurchfluss().has_value());
         }},
        {"QRegler",
         [] {
             fi::QRegler v;
             v.Name = L"Q1";
             v.SchachtUnten = L"S2";
             v.Laenge = 12.0;
             v.MaxRueckfluss = -2.0;
             v.Aenderungsmass = 0.5;
             // One record is read through two interfaces: the regulator's own values through r and
             // the pipe values through pipe. The conversion to IRohr compiles only while that base
             // is unambiguous.
             const fi::QReglerRecord record(v);
             const fi::IQRegler& r = record;
             const fi::IRohr& pipe = record;
             EXPECT_EQ(pipe.Name(), L"Q1");
             EXPECT_EQ(pipe.SchachtUnten(), L"S2");
             EXPECT_EQ(pipe.Laenge(), 12.0);
             // The negative sign must survive; the record does not turn the limit into a
             // magnitude.
             EXPECT_EQ(r.MaxRueckfluss(), -2.0);
             EXPECT_FALSE(r.Sollwert().has_value());
             EXPECT_EQ(r.Aenderungsmass(), 0.5);
         }},
        {"OffenesSonderprofil",
         [] {
             // The engine tells an open profile from a regular one by asking the record for the additional
             // interface, so both records must answer that question correctly.
             fi::OffenesSonderprofil v;
             v.Name = L"Graben";
             v.Tabelle = fi::Table{{0.0, 1.0}, {1.0, 0.0}, {2.0, 1.0}};
             v.NKanal = 0.03;
             v.UebergangRechts = 2.0;
             const fi::OffenesSonderprofilRecord open(v);
             const fi::ISonderprofil& profile = open;
             // Asks the object itself, at run time, whether it also offers the additional
             // interface. The pointer form of the cast answers with null, where the reference form
             // would throw.
             const auto* extra = dynamic_cast<const fi::IOffenesSonderprofilZusatz*>(&profile);
             // Must be an ASSERT, since extra is dereferenced a few lines further down.
             ASSERT_NE(extra, nullptr);
             EXPECT_EQ(profile.Name(), L"Graben");
             EXPECT_EQ(profile.Tabelle().size(), 3U);
             EXPECT_EQ(extra->NKanal(), 0.03);
             EXPECT_FALSE(extra->NLinks().has_value());
             EXPECT_EQ(extra->UebergangRechts(), 2.0);
             // The initialisers are matched by position, with 1.5 as the profile height and true
             // as the closed flag. Reordering the members of Sonderprofil would change what these
             // numbers mean.
             const fi::SonderprofilRecord regular(
                 fi::Sonderprofil{L"Kasten", {{0.0, 1.0}, {1.0, 1.0}}, 1.5, 1.0, true});
             const fi::ISonderprofil& closed = regular;
             // The counterpart to the check above: if the closed record offered the interface too,
             // the engine would treat a regular profile as an open one.
             EXPECT_EQ(dynamic_cast<const fi::IOffenesSonderprofilZusatz*>(&closed), nullptr);
             EXPECT_TRUE(closed.Geschlossen());
             EXPECT_EQ(closed.Profilhoehe(), 1.5);
         }},
        {"Zeitmuster",
         [] {
             fi::Zeitmuster v;
             v.Name = L"TW";
             v.Typ = fi::EZeitmuster::Stuendlich;
             // Two factors go in and two must come out; the record neither pads nor shortens the
             // list, whatever the pattern type.
             v.Faktor = {0.5, 1.5};
             const fi::ZeitmusterRecord record(v);
             const fi::IZeitmuster& r = record;
             EXPECT_EQ(static_cast<int32_t>(r.Typ()), 2);
             EXPECT_EQ(r.Faktor(), (std::vector<double>{0.5, 1.5}));
         }},
        {"ParametersatzFluvio",
         [] {
             fi::ParametersatzFluvio v;
             // Differs from the dry weather model, which is left at its default, so the two
             // getters cannot be swapped unnoticed.
             v.RoutingModell = fi::ERoutingModell::KinematischeWelle;
             v.CourantFaktor = 0.9;
             v.MaxEinstauiterationen = 3;
             v.TrockenwetterzuflussJa = false;
             v.TWVorlauf = fi::Duration{7200.0};
             const fi::ParametersatzFluvioRecord record(v);
             const fi::IParametersatzFluvio& r = record;
             EXPECT_EQ(r.RoutingModell(), fi::ERoutingModell::KinematischeWelle);
             // Not set above, so this pins the default of the struct. The same goes for
             // Wasserrueckfuehrung, which must start as true.
             EXPECT_EQ(r.TWRoutingModell(), fi::ERoutingModell::DynamischeWelle);
             EXPECT_EQ(r.CourantFaktor(), 0.9);
             EXPECT_FALSE(r.MinimalerZeitschritt().has_value());
             EXPECT_EQ(r.MaxEinstauiterationen(), 3);
             EXPECT_FALSE(r.TrockenwetterzuflussJa());
             EXPECT_TRUE(r.Wasserrueckfuehrung());
             EXPECT_EQ(r.TWVorlauf().count(), 7200.0);
         }},
    };
}

// A host hands a value record straight to Add; the overload chosen must be that of the record's own kind,
// also where one record interface extends another.
template <class Record>
using AddResult = decltype(std::declval<fi::IFluvioSimulation&>().Add(std::declval<const Record&>()));
// All of this is decided by the compiler: declval and decltype only name the call, so no
// simulation is built and a wrong overload breaks the build instead of a test.
static_assert(std::is_same_v<AddResult<fi::SchachtRecord>, std::shared_ptr<fi::ISchachtDTO>>);
static_assert(std::is_same_v<AddResult<fi::RohrRecord>, std::shared_ptr<fi::IRohrDTO>>);
// A QRegler record can also be passed as an IRohr, so both overloads fit. The more derived
// interface has to win; otherwise the host would get a plain pipe back and the control values
// would be lost.
static_assert(std::is_same_v<AddResult<fi::QReglerRecord>, std::shared_ptr<fi::IQReglerDTO>>);
static_assert(std::is_same_v<AddResult<fi::HReglerRecord>, std::shared_ptr<fi::IHReglerDTO>>);
// An open profile has no overload of its own and returns the common profile type; the engine finds
// the extra values by the dynamic_cast shown above.
static_assert(
    std::is_same_v<AddResult<fi::OffenesSonderprofilRecord>, std::shared_ptr<fi::ISonderprofilDTO>>);
// Adding a curve gives nothing back, so a host has no object to hold on to for it.
static_assert(std::is_same_v<AddResult<fi::KurveRecord>, void>);

TEST(Contract, ValueRecordsReportWhatTheHostFilledIn) {
    for (const auto& c : RecordCases()) {
        // Adds the kind to every failure reported from inside the check; the trace ends with each
        // pass of the loop.
        SCOPED_TRACE(c.kind);
        c.check();
    }
}

} // namespace
