/*
 * Holds the German message texts as a constant list of id and text pairs and looks one up by its
 * id. Text walks the list from the front and returns a fresh string for the first entry that
 * matches, so neither the order of the entries nor gaps between the id numbers matter. The
 * placeholders %1 and %2 come back unfilled; the code that raises the message puts the names in.
 * The list is a compile-time constant and is never written, so no setup has to run before the
 * first lookup and calls share no changing state.
 */
#include "network/MessageTable.h"

#include <array>

namespace Orvo::Fluvio::Simulation {

namespace {

// One row of the list. Both members are plain constants, which is what lets the whole array be
// built at compile time; a std::wstring member in place of the pointer would generally stand in
// the way of that, because the longer texts would need heap memory that cannot outlive constant
// evaluation.
struct MessageEntry {
    // The key of the search. Nothing checks that an id occurs just once: if two rows carried the
    // same id, the one nearer the front would be returned and the other never reached. The numeric
    // value is not used as a position, so the jump from 144 to 160 in the ids costs no empty rows.
    MessageId id;
    // Points to a string literal, which lives as long as the program, so a row owns nothing and
    // frees nothing. It must not be null, because Text builds a std::wstring from it. Placeholders
    // have to be replaced by their number and not by their place in the sentence: the text of
    // StateNotFinite names %2 before %1. A percent sign may also stand for itself, as the last one
    // in the text of ContinuityErrorLarge does, so the texts are not printf formats.
    const wchar_t* text;
};

// German (Germany) texts, exact to the character.
// The count follows the list, so that adding a message is one line.
constexpr auto Entries = std::to_array<MessageEntry>({
    {MessageId::UpperNodeNotFound, L"Rohr %1: Schachtname oben (%2) nicht gefunden."},
    {MessageId::LowerNodeNotFound, L"Rohr %1: Schachtname unten (%2) nicht gefunden."},
    {MessageId::NetworkHasLoops, L"Das Netz hat Schleifen."},
    {MessageId::PipeAlreadyExists, L"Das Rohr %1 ist bereits in den Netzdaten vorhanden."},
    {MessageId::AdverseSlope, L"Rohr %1 hat ein Gegengefälle."},
    {MessageId::ZeroLength, L"Es gibt Rohre mit der Länge 0."},
    {MessageId::RoughnessNotPositive, L"Der Rauigkeitsbeiwert ist <= 0.0"},
    {MessageId::BarrelsNotPositive, L"Barrels ist <= 0"},
    {MessageId::FullAreaNotPositive, L"Beim Rohr %1 ist aFull <= 0.0"},
    {MessageId::DummyNotSoleOutlet, L"Die Kante %1 ist ein  Dummy oder eine ideale Pumpe und ist nicht die "
                                    L"einzige Downstream-Verbindung des oberen Knotens"},
    {MessageId::OutfallSingleLink, L"Ein Auslass darf nur mit einer Kante verbunden sein."},
    {MessageId::NoOutfall, L"Es muss mindestens einen Auslass geben."},
    {MessageId::TooManyDividerOutlets, L"Mehr als 2 abgehende Rohre"},
    {MessageId::NoRoutingModel, L"Kein Routing Modell gewählt."},
    {MessageId::NodeMultipleOutlets, L"Knoten %1 mit mehr als einem Ausgang."},
    {MessageId::RegulatorNotBelowStorage, L"%1: Regulator links must be outlets of storage nodes"},
    {MessageId::OutfallHasOutlet, L"Auslass %1 hat ein abgehendes Rohr."},
    {MessageId::Loop, L"Schleife: %1"},
    {MessageId::StorageFunctionalIncomplete,
     L"Der Speicherschacht %1 ist vom Typ FUNKTIONAL und hat nicht alle benötigten Parameter."},
    {MessageId::StorageTableMissing,
     L"Der Speicherschacht %1 ist vom Typ TABELLARISCH und es fehlt die Tabelle."},
    {MessageId::PumpCurveMissing, L"Die Kurve für die Pumpe %1 fehlt."},
    {MessageId::FatalErrorsAbort, L"Die Simulation wurde wegen fataler Fehler abgebrochen."},
    {MessageId::DuplicateObject, L"Das Objekt ist bereits in den Netzdaten vorhanden: "},
    {MessageId::DividerLinkNotConnected, L"Die zusätzliche Kante %1 ist nicht mit dem Abzweig %2 verbunden."},
    {MessageId::WeirDividerIncomplete,
     L"Es sind nicht alle notwendigen Angaben für den Wehr-Abzweig %1 vorhanden."},
    {MessageId::InitialDepthTooLarge, L"Beim Knoten %1 ist die Anfangstiefe zu groß."},
    {MessageId::KinematicWaveNotSolved, L"Die Kontinuitätsgleichung für Rohr %1 konnte nicht gelöst werden."},
    {MessageId::CatalogueProfilesNotImplemented,
     L"Die amerikanischen Profiltypen gemäß Katalog sind nicht implementiert."},
    {MessageId::SpecialProfileInvalid, L"Das Sonderprofil %1 enthält ungültige Daten."},
    {MessageId::RuleElementNotFound, L"Regel %1: Das Element '%2' wurde nicht in den Netzdaten gefunden."},
    {MessageId::RuleOperatorUnknown, L"Regel %1: Der Vergleichsoperator '%2' ist unbekannt."},
    {MessageId::RuleKeywordUnknown, L"Regel %1: Das Schlüsselwort '%2' ist unbekannt."},
    {MessageId::ValueNotFinite, L"%1: Der Wert %2 ist keine endliche Zahl."},
    {MessageId::ValueNotPositive, L"%1: Der Wert %2 muss größer als 0 sein."},
    {MessageId::ValueNegative, L"%1: Der Wert %2 darf nicht negativ sein."},
    {MessageId::ValueUnknown, L"%1: Der Wert %2 ist keine der vorgesehenen Auswahlen."},
    {MessageId::GeometryMissing, L"%1: Für den Profiltyp fehlt der Wert %2."},
    {MessageId::ValueTooLarge, L"%1: Der Wert %2 ist zu groß."},
    {MessageId::LidBelowInvert, L"Schacht %1: Die Deckelhöhe %2 liegt unter der Sohlhöhe."},
    {MessageId::PipeToItself, L"Rohr %1 beginnt und endet im selben Schacht %2."},
    {MessageId::PeriodInvalid, L"Das Simulationsende liegt nicht nach dem Simulationsanfang."},
    {MessageId::StateNotFinite,
     L"Im Zeitschritt %2 ist der Zustand von %1 keine endliche Zahl; die Simulation wurde abgebrochen."},
    {MessageId::ContinuityErrorLarge, L"Der Kontinuitätsfehler der Simulation beträgt %1 %."},
    {MessageId::PeriodNotSimulated,
     L"Die Simulation kam nach %1 s nicht weiter und hat den Zeitraum von %2 s nicht berechnet."},
    {MessageId::PumpControlNodeNotFound, L"Pumpe %1: Der Steuerschacht %2 wurde nicht gefunden."},
    {MessageId::PumpSwitchLevelsReversed,
     L"Pumpe %1: Die Ausschalthöhe %2 liegt über der Einschalthöhe; die Pumpe würde in jedem Zeitschritt "
     L"schalten."},
    {MessageId::CurveNotIncreasing, L"%1: Die x-Werte der %2 müssen von Zeile zu Zeile steigen."},
    {MessageId::StorageWithoutArea,
     L"Der Speicherschacht %1 hat bei keiner Tiefe eine Oberfläche und kann kein Wasser speichern."},
    {MessageId::RuleAttributeUnknown, L"Regel %1: Die Größe '%2' ist unbekannt."},
    {MessageId::RuleAttributeNotApplicable,
     L"Regel %1: Die Angabe '%2' ist für dieses Element nicht bestimmt und wird übergangen."},
    {MessageId::SpecialProfileNotFound, L"Rohr %1: Das Sonderprofil %2 wurde nicht gefunden."},
    {MessageId::SpecialProfileUnusable,
     L"Rohr %1: Das Sonderprofil %2 enthält ungültige Daten und ist nicht verwendbar."},
    {MessageId::OpeningAboveNode, L"%1: Die Unterkante der Öffnung liegt über dem Deckel des Schachts %2."},
    {MessageId::OutletLawMissing, L"Drossel %1: Für das Abflussgesetz fehlt %2."},
    {MessageId::TreatmentNodeNotFound,
     L"Abwasserbehandlung %1: Der Knoten '%2' wurde nicht in den Netzdaten gefunden."},
    {MessageId::TreatmentPollutantNotFound,
     L"Abwasserbehandlung %1: Der Stoff '%2' ist nicht vor der Behandlung als Schmutzfracht angelegt."},
    {MessageId::TreatmentExpressionInvalid,
     L"Abwasserbehandlung %1: Der Ausdruck '%2' ist nicht auswertbar."},
    {MessageId::ConcentrationInvalid,
     L"%1: Die Konzentration %2 ist negativ oder keine endliche Zahl; sie wird durch 0 ersetzt."},
    {MessageId::WeirCrestAboveLid, L"Wehr %1: Die Schwelle liegt über dem Deckel des Schachts %2, das Wehr "
                                   L"springt erst nach dem Überstau an."},
    {MessageId::WeirOpeningAboveLid,
     L"Wehr %1: Die Öffnung reicht über den Deckel des Schachts %2, der Schacht wird bis zu ihrer Oberkante "
     L"vertieft."},
    {MessageId::DividerSingleOutlet,
     L"Der Abzweig %1 hat weniger als zwei abgehende Kanten; sein Zufluss wird nicht aufgeteilt."},
    {MessageId::DividerTableNotIncreasing,
     L"Abzweig %1: Die Zuflüsse der Tabelle müssen aufsteigen (Zeile %2)."},
    {MessageId::DividerTableMissing, L"Der tabellarische Abzweig %1 hat keine Tabelle; er leitet nichts ab."},
    {MessageId::OutfallStageMissing, L"Beim Auslass %1 fehlt der Wasserstand für den gewählten Auslasstyp; "
                                     L"er wird als freier Auslass geführt."},
});

} // namespace

// Returns a copy that the caller may change or extend. NetObject::Unique relies on this: it
// appends the object name to the text of DuplicateObject, which is why that text ends in a colon
// and a space instead of carrying a %1.
std::wstring MessageTable::Text(MessageId id) {
    // A linear search is enough for a list of this size and leaves the rows free to stand in any
    // order. For Loop (118) the first 17 rows are passed over and the 18th matches.
    for (const auto& entry : Entries) {
        // Ids are compared as enum values, so only an exact match counts. The pointer of the row
        // is turned into the returned std::wstring here, which copies the characters up to the
        // terminating zero.
        if (entry.id == id)
            return entry.text;
    }
    // Reached when no row carries the id, for instance after an id was added to the enum without a
    // text. The lookup does not throw, so the gap shows only as an empty message; in
    // NetObject::Unique the exception would then carry the bare object name.
    return {};
}

} // namespace Orvo::Fluvio::Simulation
