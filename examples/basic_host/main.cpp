/*
 * Builds a small sewer in code, runs it for an hour and prints levels, flows and the final
 * balance. Elements are added first, then Init sets the period and routing, the handlers are
 * attached, and Start drives them.
 */
#include <Fluvio/FluvioSimulation.h>

#include <cstdio>
#include <string>

using namespace FluvioInterface;
using namespace std::chrono;

int main() {
    Orvo::Fluvio::Simulation::FluvioSimulation sim; // SI units: m, m³, m³/s
    // Three manholes in a row, 0.5 m fall each, joined by 50 m pipes DN 300 that end in an outfall.
    const std::wstring names[] = {L"S1", L"S2", L"S3", L"A1"};
    std::shared_ptr<ISchachtDTO> top;
    std::shared_ptr<IRohrDTO> lastPipe;
    for (int i = 0; i < 3; ++i) {
        Schacht s;
        s.Name = names[i];
        s.Sohlhoehe = 100.0 - 0.5 * i;
        s.Deckelhoehe = s.Gelaendehoehe = s.Sohlhoehe + 3.0;
        auto manhole = sim.Add(SchachtRecord(s));
        // Keeps the first manhole, S1, which the handlers feed and read later.
        top = top ? top : manhole;
    }
    Auslass a;
    a.Name = names[3];
    a.Sohlhoehe = 98.5;
    sim.Add(AuslassRecord(a));
    for (int i = 0; i < 3; ++i) {
        Rohr r;
        r.Name = L"R" + std::to_wstring(i + 1);
        r.SchachtOben = names[i];
        r.SchachtUnten = names[i + 1];
        r.Geometrie1 = 0.3; // diameter of the circular profile
        r.Laenge = 50.0;
        r.Rauigkeitsbeiwert = 0.013; // Manning n
        // Matches the manhole inverts: R3 runs from 99.0 to 98.5, the level of the outfall.
        r.SohlhoeheOben = 100.0 - 0.5 * i;
        r.SohlhoeheUnten = r.SohlhoeheOben - 0.5;
        lastPipe = sim.Add(RohrRecord(r));
    }

    const CalendarTime start{sys_days{year{2024} / 6 / 1}};
    ParametersatzFluvio options;
    options.RoutingModell = ERoutingModell::Stationaer;
    const ParametersatzFluvioRecord fluvio(options);
    sim.Init(ParametersatzBasisRecord({start, start + hours{1}, 10.0}), &fluvio);

    // 40 l/s into S1 for the first 20 minutes; levels and flows read every 10 minutes.
    sim.GetInflowEvent() += [&](ITimeStepEventArgs& e) {
        // Sets 0 explicitly after 20 minutes, so the inflow stops; 0.04 m³/s over 1200 s is about
        // 48 m³ to compare with the printed balance.
        top->ExternerZufluss(e.Zeit() - start <= minutes{20} ? 0.04 : 0.0);
        e.DatenGesetzt(true);
    };
    sim.TimeStepEvent() += [&](ITimeStepEventArgs& e) {
        // Steps of 10 s make 60 steps ten minutes.
        if (e.Step() % 60 == 0)
            std::printf("step %4lld  S1 level %.3f m  R3 flow %.4f m3/s\n", static_cast<long long>(e.Step()),
                        top->Wasserstand(), lastPipe->Durchfluss());
    };
    sim.Start();

    const auto balance = sim.Bilanz();
    std::printf("steps %lld  inflow %.2f m3  outflow %.2f m3  stored %.2f m3  continuity error %.4f %%\n",
                static_cast<long long>(balance->AnzahlZeitschritte()), balance->ExternerZufluss(),
                balance->Gesamtabflussvolumen(), balance->Restvolumen(), balance->Volumenfehler());
    const auto error = sim.Error();
    std::printf("last message: %s\n", error->Number() == 0 ? "none" : ToUtf8(error->Message()).c_str());
    sim.Close();
    // Only a fatal error yields exit code 1; lesser messages are printed but still return 0.
    return error->Level() == ErrorLevel::Fatal ? 1 : 0;
}
