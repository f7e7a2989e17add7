// A host that knows nothing but the installed headers and the shared library.

#include <Fluvio/FluvioSimulation.h>

#include <chrono>
#include <cmath>
#include <cstdio>

using namespace FluvioInterface;

namespace {

int failures = 0;

// Records a failure and carries on, so one run reports every broken expectation; the exit code
// comes from the count.
void Expect(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "consumer: %s\n", what);
        ++failures;
    }
}

} // namespace

int main() {
    using namespace std::chrono;
    Orvo::Fluvio::Simulation::FluvioSimulation sim;
    IFluvioSimulation& facade = sim; // the host drives the contract's interface

    // One manhole draining through a pipe into an outfall.
    Schacht manhole;
    manhole.Name = L"S1";
    manhole.Sohlhoehe = 100.0;
    manhole.Deckelhoehe = manhole.Gelaendehoehe = 102.0;
    const auto s1 = facade.Add(SchachtRecord(manhole));
    Auslass outfall;
    outfall.Name = L"A1";
    outfall.Sohlhoehe = 99.0;
    facade.Add(AuslassRecord(outfall));
    Rohr pipe;
    pipe.Name = L"R1";
    pipe.SchachtOben = L"S1";
    pipe.SchachtUnten = L"A1";
    pipe.Geometrie1 = 0.3;
    pipe.Laenge = 100.0;
    pipe.Rauigkeitsbeiwert = 0.013;
    // The pipe ends meet the inverts of S1 and A1: a drop of 1 m over 100 m, a slope of 1 %.
    pipe.SohlhoeheOben = 100.0;
    pipe.SohlhoeheUnten = 99.0;
    const auto r1 = facade.Add(RohrRecord(pipe));

    const CalendarTime start{sys_days{year{2024} / 1 / 1}};
    ParametersatzFluvio options;
    options.RoutingModell = ERoutingModell::Stationaer;
    const ParametersatzFluvioRecord fluvio(options);
    facade.Init(ParametersatzBasisRecord({start, start + minutes{1}, 10.0}), &fluvio);
    facade.GetInflowEvent() += [&](ITimeStepEventArgs& e) {
        s1->ExternerZufluss(0.01);
        e.DatenGesetzt(true);
    };

    // Both counters are captured by reference, so they must outlive the run started below.
    int steps = 0;
    int finishes = 0;
    facade.TimeStepEvent() += [&](ITimeStepEventArgs& e) {
        // Counted before the comparison, so the first event must carry step number 1.
        ++steps;
        Expect(e.EventType() == ETimeStep::TimeStep && e.Step() == steps, "time step event out of order");
    };
    facade.FinishEvent() += [&](ITimeStepEventArgs&) { ++finishes; };
    facade.Start();

    // Steps start at 0, 10, 20, 30, 40, 50 and also 60 s, so the end of the period adds a seventh
    // step to the six that fill the minute.
    Expect(steps == 7, "a minute in steps of 10 s must run 7 steps");
    Expect(finishes == 1, "FinishEvent must come once");
    Expect(facade.Error()->Level() == ErrorLevel::Keiner, "the run must raise no message");
    const auto balance = facade.Bilanz();
    Expect(balance->AnzahlZeitschritte() == 6, "the balance counts the steps less one");
    // 0.01 m3/s × 10 s × 7 steps = 0.7 m3. The volume covers all seven steps although the balance
    // counts six.
    Expect(std::abs(balance->ExternerZufluss() - 0.7) < 1e-9, "7 steps of 10 s at 10 l/s bring 0.7 m3");
    Expect(std::abs(balance->Volumenfehler()) < 0.01, "the run must conserve water");
    // With steady routing the pipe's flow equals the constant inflow, hence the tight tolerance.
    Expect(std::abs(r1->Durchfluss() - 0.01) < 1e-9, "the pipe carries the inflow");

    // r1 is kept beyond this call on purpose, to read a result from a closed engine.
    facade.Close();
    // The exception types must cross the library boundary intact.
    try {
        (void)r1->Durchfluss();
        Expect(false, "a result record of a closed engine must throw");
    } catch (const FluvioInvalidOperationException&) {
    }
    // Only the named type is caught. Any other exception would leave main and terminate the
    // program, which also fails the check.
    try {
        facade.Start();
        Expect(false, "Start after Close must throw");
    } catch (const FluvioInvalidOperationException& e) {
        Expect(!e.Message().empty(), "the refusal must say why");
    }
    if (failures == 0)
        std::printf("consumer: run behaved (%d steps)\n", steps);
    return failures == 0 ? 0 : 1;
}
