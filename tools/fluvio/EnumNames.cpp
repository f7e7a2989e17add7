/*
 * Translates between enumerator names and the numbers behind them by searching small constant
 * tables. A caller picks a table through one of the accessors and passes the resulting span to
 * Find for name to number, or to NameOf for the reverse. The tables have static storage and are
 * never modified, so the spans and the returned names stay valid for the whole run, and lookups
 * share no mutable state. Both searches are linear and stop at the first match, so names and
 * numbers must each stay unique within a table.
 */
#include "EnumNames.h"

namespace Orvo::Fluvio::Host {

namespace {

// The numbers have gaps, from 27 to 50 and from 69 to 900, so a number must never serve as an
// index: Trapez has the value 900 but sits near the end of a much shorter array.
constexpr EnumName kProfiltyp[] = {
    {"Kreis", 1},
    {"Rechteck", 2},
    {"Ei", 3},
    {"MaulUSA", 4},
    {"Halbschale", 5},
    {"KreisGestreckt", 6},
    {"KreisUeberhoeht", 7},
    {"EiUeberhoeht", 8},
    {"EiBreit", 9},
    {"EiGedrueckt", 10},
    {"Drachen", 11},
    {"Maul", 12},
    {"MaulUeberhoeht", 13},
    {"MaulGedrueckt", 14},
    {"MaulGestreckt", 15},
    {"MaulGestaucht", 16},
    {"Haube", 17},
    {"Parabel", 18},
    {"RechteckSohleGeneigt2zu1", 19},
    {"RechteckSohleGeneigt1zu1", 20},
    {"RechteckSohleGeneigt1zu2", 21},
    {"RechteckSohleGeneigtHoriz2B2zu1", 22},
    {"RechteckSohleGeneigtHoriz2B1zu1", 23},
    {"RechteckSohleGeneigtHoriz2B1zu2", 24},
    {"RechteckSohleGeneigtHoriz4B2zu1", 25},
    {"RechteckSohleGeneigtHoriz4B1zu1", 26},
    {"RechteckSohleGeneigtHoriz4B1zu2", 27},
    {"Druckleitung", 50},
    {"KreisTeilverfuellt", 51},
    {"RechteckOffen", 52},
    {"Dreieck", 53},
    {"EllipseHorizontal", 54},
    {"EllipseVertikal", 55},
    {"Dummy", 56},
    {"Parabolisch", 57},
    {"Potenzfunktion", 58},
    {"RechteckDreieckSohle", 59},
    {"RechteckRundeSohle", 60},
    {"KorbbogenModifiziert", 61},
    {"Hufeisen", 62},
    {"Gotisch", 63},
    {"Kettenlinie", 64},
    {"HalbElliptisch", 65},
    {"Korbbogen", 66},
    {"Halbkreis", 67},
    {"Sonderprofil", 68},
    {"Sonderprofil69", 69},
    {"Trapez", 900},
    {"Sonderprofil901", 901},
};

constexpr EnumName kAuslasstyp[] = {
    {"Frei", 0}, {"Normal", 1}, {"Fest", 2}, {"Tagesgang", 3}, {"Zeitreihe", 4},
};

constexpr EnumName kWehrtyp[] = {{"Querwehr", 0}, {"Streichwehr", 1}, {"Dreieckwehr", 2}, {"Trapezwehr", 3}};
constexpr EnumName kAbzweigtyp[] = {{"Ueberlauf", 0}, {"Grenzwert", 1}, {"Tabellarisch", 2}, {"Wehr", 3}};

// Only 0 and 3 have names here; NameOf gives an empty view for 1 and 2.
constexpr EnumName kPlanungsstatus[] = {{"Normal", 0}, {"Druckdicht", 3}};

constexpr EnumName kRoutingModell[] = {
    {"Stationaer", 0},
    {"KinematischeWelle", 1},
    {"DynamischeWelle", 2},
};

constexpr EnumName kAbflussGrenzkriterium[] = {{"Gefaelle", 0}, {"Froude", 1}, {"GefaelleUndFroude", 2}};

constexpr EnumName kSchachtoberflaechenberechnung[] = {{"Automatisch", 0}, {"Global", 1}, {"Individuell", 2}};

constexpr EnumName kSchachtueberstauflaeche[] = {{"Global", 0}, {"Individuell", 1}, {"Keine", 2}};

constexpr EnumName kEinheitensystem[] = {{"US", 0}, {"SI", 1}};

constexpr EnumName kZeitmuster[] = {
    {"Monatlich", 0}, {"Taeglich", 1}, {"Stuendlich", 2}, {"WochenendeStuendlich", 3}};

constexpr EnumName kSpeicherschacht[] = {{"Funktional", 0}, {"Tabellarisch", 1}};

// Numbering starts at 1, unlike most tables here, so a zero-initialised value has no name.
constexpr EnumName kPumpentyp[] = {{"VolumenStufen", 1},
                                   {"WasserstandStufen", 2},
                                   {"WasserstandKontinuierlich", 3},
                                   {"FoerderhoeheKontinuierlich", 4},
                                   {"Ideal", 5},
                                   {"Stellwert", 6}};
constexpr EnumName kGrundSeitenauslass[] = {{"Seitenauslass", 1}, {"Grundauslass", 2}};
constexpr EnumName kDrossel[] = {{"Funktional", 0}, {"Tabellarisch", 1}};
constexpr EnumName kAbwasserbehandlung[] = {{"Konzentration", 0}, {"Entfernung", 1}};

} // namespace

// The span takes its length from the array, so a new table row needs no change here.
std::span<const EnumName> EnumNames::Profiltyp() {
    return kProfiltyp;
}
std::span<const EnumName> EnumNames::Auslasstyp() {
    return kAuslasstyp;
}
std::span<const EnumName> EnumNames::Abzweigtyp() {
    return kAbzweigtyp;
}
std::span<const EnumName> EnumNames::Planungsstatus() {
    return kPlanungsstatus;
}
std::span<const EnumName> EnumNames::RoutingModell() {
    return kRoutingModell;
}
std::span<const EnumName> EnumNames::AbflussGrenzkriterium() {
    return kAbflussGrenzkriterium;
}
std::span<const EnumName> EnumNames::Schachtoberflaechenberechnung() {
    return kSchachtoberflaechenberechnung;
}
std::span<const EnumName> EnumNames::Schachtueberstauflaeche() {
    return kSchachtueberstauflaeche;
}
std::span<const EnumName> EnumNames::Einheitensystem() {
    return kEinheitensystem;
}
std::span<const EnumName> EnumNames::Zeitmuster() {
    return kZeitmuster;
}
std::span<const EnumName> EnumNames::Speicherschacht() {
    return kSpeicherschacht;
}
std::span<const EnumName> EnumNames::Pumpentyp() {
    return kPumpentyp;
}
std::span<const EnumName> EnumNames::GrundSeitenauslass() {
    return kGrundSeitenauslass;
}
std::span<const EnumName> EnumNames::Drossel() {
    return kDrossel;
}
std::span<const EnumName> EnumNames::Abwasserbehandlung() {
    return kAbwasserbehandlung;
}

std::span<const EnumName> EnumNames::Wehrtyp() {
    return kWehrtyp;
}

// The match is exact and case-sensitive: with Profiltyp, "Ei" gives 3 but "ei" gives nothing. The
// right table matters because names recur: "Normal" is 1 in Auslasstyp and 0 in Planungsstatus.
std::optional<int32_t> EnumNames::Find(std::span<const EnumName> table, std::string_view name) {
    for (const auto& entry : table)
        if (entry.name == name)
            return entry.value;
    // An empty optional keeps an unknown name apart from a genuine 0, such as "Frei" in
    // Auslasstyp; callers must test has_value(), not the number.
    return std::nullopt;
}

// The view points at a string literal, so it outlives the call and needs no copy.
std::string_view EnumNames::NameOf(std::span<const EnumName> table, int32_t value) {
    for (const auto& entry : table)
        if (entry.value == value)
            return entry.name;
    // This default view has a null data pointer, so test it with empty() before passing data() to
    // code that expects a C string.
    return {};
}

} // namespace Orvo::Fluvio::Host
