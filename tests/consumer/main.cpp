// A host that knows nothing but the installed headers and the shared library.

#include <FluvioSimulation.h>

#include <chrono>
#include <cstdio>

using namespace FluvioInterface;

namespace {

int failures = 0;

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

    const CalendarTime start{sys_days{year{2024} / 1 / 1}};
    ParametersatzFluvio options;
    options.RoutingModell = ERoutingModell::Stationaer;
    const ParametersatzFluvioRecord fluvio(options);
    facade.Init(ParametersatzBasisRecord({start, start + minutes{1}, 10.0}), &fluvio);

    int steps = 0;
    int finishes = 0;
    facade.TimeStepEvent() += [&](ITimeStepEventArgs& e) {
        ++steps;
        Expect(e.EventType() == ETimeStep::TimeStep && e.Step() == steps, "time step event out of order");
    };
    facade.FinishEvent() += [&](ITimeStepEventArgs&) { ++finishes; };
    facade.Start();

    Expect(steps == 7, "a minute in steps of 10 s must run 7 steps");
    Expect(finishes == 1, "FinishEvent must come once");
    Expect(facade.Error()->Level() == ErrorLevel::Keiner, "the run must raise no message");
    const auto balance = facade.Bilanz();
    Expect(balance->AnzahlZeitschritte() == 6, "the balance counts the steps less one");

    facade.Close();
    // The exception types must cross the library boundary intact.
    try {
        (void)balance->Volumenfehler();
        Expect(false, "a balance record of a closed engine must throw");
    } catch (const FluvioInvalidOperationException&) {
    }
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
