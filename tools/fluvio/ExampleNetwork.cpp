#include "ExampleNetwork.h"

#include <array>
#include <string>

namespace Orvo::Fluvio::Host {

namespace {

using nlohmann::ordered_json;

// One branch of the network: its manholes drain in order into the node `into`.
struct Branch {
    int first;            ///< number of the first manhole
    int count;            ///< number of manholes
    const char* into;     ///< node the last pipe ends in
    double pipeLength;    ///< [m]
    double slope;         ///< pipe slope [-]
    double endInvert;     ///< invert of the last pipe's lower end [m]
    double groundOverEnd; ///< ground above the invert at the last manhole [m]
    double groundRise;    ///< ground rise per manhole upstream, beyond the invert rise [m]
};

struct Profile {
    int type; ///< profile type number
    double height;
    double width; ///< 0: none
};

constexpr double kPaperRoughness = 1.5;     ///< Prandtl-Colebrook sand roughness [mm]
constexpr double kDryWeatherFlow = 0.0004;  ///< per manhole [m³/s]
constexpr double kRunoffCoefficient = 0.85; ///< share of the rain on paved areas that runs off
constexpr double kStormStart = 900.0;       ///< [s]
constexpr double kBlock = 300.0;            ///< block length of the design storm [s]
constexpr double kLitresPerCubicMetre = 1000.0;
constexpr double kDryWeatherCod = 600.0; ///< chemical oxygen demand of the sewage [mg/l]
constexpr double kRunoffCod = 80.0;      ///< of the runoff from paved areas [mg/l]
constexpr double kCodDecay = 0.2;        ///< first-order decay in the sewer [1/d]

constexpr int kOverflowManhole = 10;         ///< trunk manhole of the combined sewer overflow
constexpr double kOverflowCrest = 0.7;       ///< crest above the manhole's invert [m]
constexpr double kOverflowLength = 4.0;      ///< crest length of the side weir [m]
constexpr double kOverflowCoefficient = 0.5; ///< discharge coefficient of a side weir
/// Euler type II, 60 min: rain intensity of each 5-minute block [l/(s·ha)], peak after the first third.
constexpr std::array<double, 12> kStorm = {40.0, 55.0, 80.0, 190.0, 110.0, 70.0,
                                           55.0, 45.0, 38.0, 32.0,  28.0,  25.0};
/// Paved area drained by each manhole, repeating [ha].
constexpr std::array<double, 7> kPavedArea = {0.18, 0.25, 0.21, 0.30, 0.16, 0.23, 0.27};

std::string Manhole(int n) {
    return (n < 10 ? "S0" : "S") + std::to_string(n);
}
std::string Pipe(int n) {
    return (n < 10 ? "R0" : "R") + std::to_string(n);
}

Profile TrunkProfile(int n) {
    if (n <= 3)
        return {1, 0.5, 0.0}; // circle DN 500
    if (n <= 7)
        return {1, 0.8, 0.0}; // circle DN 800
    if (n <= 10)
        return {3, 1.2, 0.0}; // egg 800/1200
    if (n <= 13)
        return {12, 1.4, 0.0}; // mouth 1400
    return {2, 1.4, 2.0};      // closed rectangle 2.0 × 1.4
}

Profile BranchProfile(int position, int count) {
    if (position < count / 2)
        return {1, 0.4, 0.0};                                                  // circle DN 400
    return position < count - 1 ? Profile{1, 0.6, 0.0} : Profile{3, 0.9, 0.0}; // DN 600, egg 600/900
}

void AddBranch(ordered_json& doc, const Branch& b, bool trunk) {
    for (int k = 0; k < b.count; ++k) {
        const int n = b.first + k;
        const int fromEnd = b.count - 1 - k; // manholes between this one and the end of the branch
        const double invert = b.endInvert + b.pipeLength * b.slope * (fromEnd + 1);
        const double ground = invert + b.groundOverEnd + b.groundRise * fromEnd;
        doc["Schacht"].push_back({{"Name", Manhole(n)},
                                  {"Sohlhoehe", invert},
                                  {"Deckelhoehe", ground},
                                  {"Gelaendehoehe", ground}});
        const Profile profile = trunk ? TrunkProfile(k + 1) : BranchProfile(k, b.count);
        const std::string down = k + 1 < b.count ? Manhole(n + 1) : std::string(b.into);
        ordered_json pipe = {{"Name", Pipe(n)},
                             {"SchachtOben", Manhole(n)},
                             {"SchachtUnten", down},
                             {"Profiltyp", profile.type},
                             {"Geometrie1", profile.height}};
        if (profile.width > 0.0)
            pipe["Geometrie2"] = profile.width;
        pipe["Laenge"] = b.pipeLength;
        pipe["Rauigkeitsbeiwert"] = kPaperRoughness;
        pipe["Rauigkeitsansatz"] = true;
        pipe["SohlhoeheOben"] = invert;
        pipe["SohlhoeheUnten"] = invert - b.pipeLength * b.slope;
        doc["Rohr"].push_back(pipe);
        const double area = kPavedArea[static_cast<std::size_t>(n) % kPavedArea.size()];
        doc["Zufluesse"].push_back(
            {{"Knoten", Manhole(n)},
             {"TrockenwetterZufluss", kDryWeatherFlow},
             {"Oberflaechenzufluss", {{"Ganglinie", "Modellregen"}, {"Faktor", area * kRunoffCoefficient}}},
             {"Konzentrationen",
              {{"CSB", {{"TrockenwetterZufluss", kDryWeatherCod}, {"Oberflaechenzufluss", kRunoffCod}}}}}});
    }
}

double TrunkInvertAt(int n, const Branch& trunk) {
    return trunk.endInvert + trunk.pipeLength * trunk.slope * (trunk.count - n + 1);
}

// The low-lying branch ends in a pump station: a wet well of 25 m² below a storage basin of 350 m² that holds
// the storm peak, and two pump stages that lift into the trunk. The second stage starts once the level
// reaches the basin and keeps running, by its falling curve, until the wet well is nearly drawn down.
void AddPumpStation(ordered_json& doc, double invert, const std::string& into) {
    doc["Speicherschacht"].push_back({{"Name", "SP1"},
                                      {"Sohlhoehe", invert},
                                      {"HoeheVollfuellung", invert + 3.0},
                                      {"Typ", "Tabellarisch"},
                                      {"Tabelle", {{0.0, 25.0}, {1.2, 25.0}, {1.5, 350.0}, {3.0, 350.0}}}});
    doc["Pumpe"].push_back({{"Name", "P1"},
                            {"SchachtOben", "SP1"},
                            {"SchachtUnten", into},
                            {"Typ", "WasserstandStufen"},
                            {"Einschalthoehe", invert + 0.6},
                            {"Ausschalthoehe", invert + 0.2},
                            {"Tabelle", {{invert, 0.06}, {invert + 1.2, 0.15}}},
                            {"TabelleRunter", {{invert, 0.06}, {invert + 0.8, 0.15}}}});
}

} // namespace

ordered_json ExampleNetwork::Build() {
    ordered_json doc;
    doc["Version"] = 1;
    doc["Bezeichnung"] = "Beispielnetz Talstrasse: 30 Schaechte und ein Drosselschacht, Pumpwerk mit "
                         "Speicherbecken, Modellregen Euler Typ II, 60 min";
    doc["Einheitensystem"] = "SI";
    doc["ParametersatzBasis"] = {{"SimulationAnfang", "2024-06-01T00:00:00"},
                                 {"SimulationEnde", "2024-06-01T03:00:00"},
                                 {"SimulationZeitschritt", 2.0}};
    doc["ParametersatzFluvio"] = {{"RoutingModell", "DynamischeWelle"},
                                  {"Schachtueberstauflaeche", "Keine"},
                                  {"VariablerZeitschritt", false},
                                  {"MaxEinstauiterationen", 7},
                                  {"HoehendifferenzEinstauiteration", 0.0015}};
    doc["Schmutzfracht"] = ordered_json::array({{{"Name", "CSB"}, {"Abklingfaktor", kCodDecay}}});
    doc["Schacht"] = ordered_json::array();
    doc["Auslass"] = ordered_json::array();
    doc["Rohr"] = ordered_json::array();
    doc["Speicherschacht"] = ordered_json::array();
    doc["Pumpe"] = ordered_json::array();
    doc["Zufluesse"] = ordered_json::array();

    // The trunk ends in the throttle chamber S31, whose throttle D1 limits what goes on to the outfall.
    const Branch trunk{1, 14, "S31", 60.0, 0.004, 97.0, 3.4, 0.08};
    AddBranch(doc, trunk, true);
    // The branches join the trunk with a drop of 0.3 m above its invert.
    const double drop = 0.3;
    AddBranch(doc, {15, 8, "S06", 50.0, 0.007, TrunkInvertAt(6, trunk) + drop, 2.6, 0.05}, false);
    // The second branch lies too low to join the trunk by gravity: a pump station lifts it into S10.
    const double lowEnd = TrunkInvertAt(10, trunk) - 0.8;
    AddBranch(doc, {23, 8, "SP1", 45.0, 0.009, lowEnd, 2.8, 0.06}, false);
    AddPumpStation(doc, lowEnd - 0.6, "S10");
    doc["Auslass"].push_back({{"Name", "A1"}, {"Sohlhoehe", trunk.endInvert}, {"Typ", "Frei"}});
    const double chamberDepth = 3.6;
    doc["Schacht"].push_back({{"Name", "S31"},
                              {"Sohlhoehe", trunk.endInvert},
                              {"Deckelhoehe", trunk.endInvert + chamberDepth},
                              {"Gelaendehoehe", trunk.endInvert + chamberDepth}});
    // A throttle of nearly constant outflow: the chamber backs up into the trunk during the storm peak.
    doc["Drossel"] = ordered_json::array();
    doc["Drossel"].push_back({{"Name", "D1"},
                              {"SchachtOben", "S31"},
                              {"SchachtUnten", "A1"},
                              {"Offset", trunk.endInvert},
                              {"TypWasserstand", true},
                              {"Typ", "Tabellarisch"},
                              {"Tabelle", {{0.0, 0.0}, {0.3, 0.25}, {1.0, 0.7}, {2.0, 0.9}, {3.5, 1.0}}}});
    // The combined sewer overflow: a side weir in the trunk manhole where the second branch joins spills the
    // storm peak to the brook.
    const double overflowInvert = TrunkInvertAt(kOverflowManhole, trunk);
    doc["Auslass"].push_back({{"Name", "A2"}, {"Sohlhoehe", overflowInvert}, {"Typ", "Frei"}});
    doc["Wehr"] = ordered_json::array();
    doc["Wehr"].push_back({{"Name", "W1"},
                           {"SchachtOben", Manhole(kOverflowManhole)},
                           {"SchachtUnten", "A2"},
                           {"Typ", "Streichwehr"},
                           {"Schwellenhoehe", overflowInvert + kOverflowCrest},
                           {"Ueberfallbeiwert", kOverflowCoefficient},
                           {"Geometrie1", 1.0},
                           {"Geometrie2", kOverflowLength}});

    ordered_json storm = ordered_json::array();
    storm.push_back({0.0, 0.0});
    storm.push_back({kStormStart, 0.0});
    for (std::size_t k = 0; k < kStorm.size(); ++k) {
        const double t0 = kStormStart + kBlock * static_cast<double>(k);
        const double q = kStorm[k] / kLitresPerCubicMetre; // m³/s per ha
        storm.push_back({t0, q});
        storm.push_back({t0 + kBlock, q});
    }
    storm.push_back({kStormStart + kBlock * static_cast<double>(kStorm.size()), 0.0});
    doc["Ganglinien"] = {{"Modellregen", storm}};
    doc["Ausgabe"] = {{"Berichtsintervall", 60.0}};
    return doc;
}

} // namespace Orvo::Fluvio::Host
