/*
 * Turns the text of a JSON network file into a NetworkFile of typed element lists and parameter
 * sets, and stops at the first fault with a NetworkFileError. A file path leads to text, the text
 * to a JSON tree built under limits on size, depth and value count, and the tree to the result.
 * One function per element kind takes its fields through a RecordReader, whose context names the
 * element in error messages. The section order matters: treatments and inflows are checked against
 * nodes, pollutants and patterns already stored in the same NetworkFile, so those lists must be
 * filled first.
 */
#include "NetworkFileReader.h"

#include "NetworkFileError.h"
#include "RecordReader.h"
#include "Utf8.h"

#include <FluvioInterface/EProfiltyp.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Orvo::Fluvio::Host {

namespace {

namespace FI = FluvioInterface;
using nlohmann::json;

// Compared in ReadJson only when the file gives a Version; a file without that field is accepted.
constexpr int32_t kSupportedVersion = 1;
// Upper bound for Anzahl in ReadRohr. It holds for QRegler and HRegler too, because both read
// their pipe part through ReadRohr. The error text there spells the number out, so the two must
// change together.
constexpr int32_t kMaxBarrels = 32767;
constexpr int32_t kMaxTrialsLimit = 1000;
constexpr int32_t kMaxCapacityHint = 1000000;
constexpr double kMinReportInterval = 0.01;
// Matters for a pattern Typ for which InflowPattern::FactorCount gives no count. A Typ with a
// known count is held to exactly that count first.
constexpr std::size_t kMaxPatternFactors = 24;

// A section that ReadJson learns to read must be added here too, or CheckSections rejects every
// file that uses it before any element is read.
constexpr auto kTopLevelFields = std::to_array<std::string_view>({"Version",
                                                                  "Bezeichnung",
                                                                  "Einheitensystem",
                                                                  "PerformanceHinweise",
                                                                  "ParametersatzBasis",
                                                                  "ParametersatzFluvio",
                                                                  "ParametersatzZebev",
                                                                  "Kurve",
                                                                  "Zeitmuster",
                                                                  "Sonderprofil",
                                                                  "OffenesSonderprofil",
                                                                  "Schacht",
                                                                  "Auslass",
                                                                  "Rohr",
                                                                  "GrundSeitenauslass",
                                                                  "Drossel",
                                                                  "Schieber",
                                                                  "Ganglinien",
                                                                  "Zufluesse",
                                                                  "Ausgabe",
                                                                  "Speicherschacht",
                                                                  "Pumpe",
                                                                  "Schmutzfracht",
                                                                  "Abwasserbehandlung",
                                                                  "QRegler",
                                                                  "HRegler",
                                                                  "Regel",
                                                                  "Wehr",
                                                                  "Abzweig"});

// Profile types whose shape reads a second, third and fourth geometry value without a default.
bool NeedsWidth(int32_t type) {
    // These are the numbers behind EProfiltyp as RecordReader::Enumeration returns them. Pipes,
    // orifices and gates share this list, so a new entry makes Geometrie2 mandatory for all three.
    static constexpr int32_t types[] = {2, 50, 52, 53, 54, 55, 57, 58, 59, 60, 61, 900};
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}
bool NeedsThirdValue(int32_t type) {
    // Each of these types is in the NeedsWidth list as well, so a pipe that needs the third value
    // also needs the second. Type 60, for example, needs Geometrie1 to Geometrie3, and type 900
    // needs all four values.
    return type == 58 || type == 59 || type == 60 || type == 900;
}
bool NeedsFourthValue(int32_t type) {
    return type == 900;
}
bool IsSpecialProfile(int32_t type) {
    // For these types ReadRohr demands a Sonderprofilbezeichnung. They appear in none of the three
    // geometry lists above, so Geometrie1 is the one geometry value they must give.
    return type == 68 || type == 69 || type == 901;
}

// Builds the document like nlohmann's own parser while it tracks nesting, value count and the keys of every
// open object. (nlohmann's callback parser looks through the whole enclosing array at the end of every
// object, which makes a list of 100 000 elements take seconds.)
class GuardedParser {
public:
    // The argument true makes the DOM builder throw on a syntax error, and ParseJson turns that
    // exception into a NetworkFileError. The builder writes straight into result, which must
    // therefore outlive the parser.
    explicit GuardedParser(json& result) : dom_(result, true) {}

    // Every scalar handler first counts the value and then passes it on. Value() throws at the
    // limit and otherwise returns true, so the && does not end the parse by itself; a false return
    // from a handler would make the SAX parser stop.
    bool null() { return Value() && dom_.null(); }
    bool boolean(bool value) { return Value() && dom_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return Value() && dom_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Value() && dom_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        return Value() && dom_.number_float(value, text);
    }
    bool string(json::string_t& value) { return Value() && dom_.string(value); }
    bool binary(json::binary_t& value) { return Value() && dom_.binary(value); }
    bool start_object(std::size_t size) { return Open() && dom_.start_object(size); }
    // The innermost open object owns the last key set, so the same key may recur in sibling or
    // nested objects but not twice in one. {"Name": "a", "Name": "b"} fails here, where the plain
    // DOM builder would silently keep the last value.
    bool key(json::string_t& key) {
        if (!keys_.empty() && !keys_.back().insert(key).second)
            throw NetworkFileError("network file: the field '" + RecordReader::Printable(key) +
                                   "' appears twice in one object");
        return dom_.key(key);
    }
    bool end_object() { return Close() && dom_.end_object(); }
    bool start_array(std::size_t size) { return Open() && dom_.start_array(size); }
    bool end_array() { return Close() && dom_.end_array(); }
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
        return dom_.parse_error(at, token, e);
    }

private:
    // Counts objects and arrays as well as scalars, since Open() calls it too, but not keys. {"a":
    // [1, 2]} counts as four values: the object, the array and two numbers. The limit appears as
    // plain digits in the message and has to follow MaxValues by hand.
    bool Value() {
        if (++values_ > NetworkFileReader::MaxValues)
            throw NetworkFileError("network file has more than 8000000 values");
        return true;
    }
    // The depth is tested before the new container is added, so MaxDepth open containers are
    // allowed and the next one fails. Arrays push a key set as well, though they have no keys;
    // that keeps keys_.size() equal to the depth and lets Close() pop without knowing which kind
    // of container ends.
    bool Open() {
        Value();
        if (keys_.size() >= NetworkFileReader::MaxDepth)
            throw NetworkFileError("network file is nested deeper than 16 levels");
        keys_.emplace_back();
        return true;
    }
    bool Close() {
        if (!keys_.empty())
            keys_.pop_back();
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    // Runs over the whole document and is not reduced when a container closes, so it bounds the
    // total size of the tree.
    std::size_t values_ = 0;
    // One set per open object or array, innermost last. A set is dropped as soon as its container
    // closes, so memory follows the current nesting and not the length of the file.
    std::vector<std::set<std::string>> keys_;
};

// Builds the context used once an element's name is known: kind "Rohr" and name R12 give "Rohr
// R12", with the wide name encoded as UTF-8.
std::string ElementContext(std::string_view kind, const std::wstring& name) {
    return std::string(kind) + " " + Utf8::Encode(name);
}

// Iterates the array of one element section, giving each entry a reader with the context "Kind #n".
template <class Read> void ForEachElement(const json& root, const char* kind, Read read) {
    // Looks the section up in root directly and not through the top-level reader, which is why
    // ReadJson asks top for the same keys separately. A missing or null section counts as an empty
    // list; any other value that is not an array is an error.
    const auto it = root.find(kind);
    if (it == root.end() || it->is_null())
        return;
    if (!it->is_array())
        throw NetworkFileError(std::string("Netz: ") + kind + " must be a list of elements");
    if (it->size() > NetworkFileReader::MaxElements)
        throw NetworkFileError(std::string("Netz: ") + kind + " has more than 100000 elements");
    for (std::size_t i = 0; i < it->size(); ++i) {
        // The position is one-based, so the first pipe is "Rohr #1". This context stands until the
        // read function has the name and calls Rename, so a fault in the name itself is still
        // reported with a position.
        RecordReader reader((*it)[i], std::string(kind) + " #" + std::to_string(i + 1));
        read(reader);
        // Has to follow read, because the reader can judge the record only after the element
        // function has asked for all its fields.
        reader.Finish();
    }
}

// Reads the name first and renames the reader at once, so that later errors carry the element's
// name; the other element functions follow the same pattern.
FI::Schacht ReadSchacht(RecordReader& r) {
    FI::Schacht s;
    s.Name = r.Name("Name");
    r.Rename(ElementContext("Schacht", s.Name));
    s.Sohlhoehe = r.Number("Sohlhoehe");
    s.Deckelhoehe = r.Number("Deckelhoehe");
    // The ground level falls back to the cover level, so Deckelhoehe must be read before it. With
    // Deckelhoehe 102.5 and no Gelaendehoehe both become 102.5. ReadAbzweig does it the other way
    // round: there the ground level is required and the cover level falls back to it.
    s.Gelaendehoehe = r.NumberOr("Gelaendehoehe", s.Deckelhoehe);
    s.DruckdichterDeckel = r.Flag("DruckdichterDeckel", false);
    s.Planungsstatus = static_cast<FI::EPlanungsstatus>(r.Enumeration(
        "Planungsstatus", EnumNames::Planungsstatus(), static_cast<int32_t>(FI::EPlanungsstatus::Normal)));
    s.Anfangswasserstand = r.OptionalNumber("Anfangswasserstand");
    s.Ueberstauflaeche = r.OptionalNumber("Ueberstauflaeche");
    s.Oberflaeche = r.OptionalNumber("Oberflaeche");
    return s;
}

// Reads the three possible sources of the water level whatever the Typ, and then checks that the
// one the Typ depends on is there. A value that belongs to another Typ is kept and not reported.
FI::Auslass ReadAuslass(RecordReader& r) {
    FI::Auslass a;
    a.Name = r.Name("Name");
    r.Rename(ElementContext("Auslass", a.Name));
    a.Sohlhoehe = r.Number("Sohlhoehe");
    a.Rueckschlagklappe = r.Flag("Rueckschlagklappe", false);
    a.Typ = static_cast<FI::EAuslasstyp>(
        r.Enumeration("Typ", EnumNames::Auslasstyp(), static_cast<int32_t>(FI::EAuslasstyp::Frei)));
    a.KonstanterWasserspiegel = r.OptionalNumber("KonstanterWasserspiegel");
    a.Tabelle = r.OptionalTable("Tabelle");
    a.Zeitreihe = r.OptionalTimeSeries("Zeitreihe", false);
    if (a.Typ == FI::EAuslasstyp::Fest && !a.KonstanterWasserspiegel)
        r.Fail("KonstanterWasserspiegel", "is required for Typ Fest");
    // An empty table is treated like a missing one, so later code can count on at least one row
    // for Typ Tagesgang.
    if (a.Typ == FI::EAuslasstyp::Tagesgang && (!a.Tabelle || a.Tabelle->empty()))
        r.Fail("Tabelle", "is required for Typ Tagesgang");
    if (a.Typ == FI::EAuslasstyp::Zeitreihe && !a.Zeitreihe)
        r.Fail("Zeitreihe", "is required for Typ Zeitreihe");
    return a;
}

// Typ falls back to Ueberlauf, which needs no further values here. Tabellarisch needs a table with
// rows, and Wehr needs both weir values.
FI::Abzweig ReadAbzweig(RecordReader& r) {
    FI::Abzweig a;
    a.Name = r.Name("Name");
    r.Rename(ElementContext("Abzweig", a.Name));
    a.Sohlhoehe = r.Number("Sohlhoehe");
    a.Gelaendehoehe = r.Number("Gelaendehoehe");
    a.Deckelhoehe = r.NumberOr("Deckelhoehe", a.Gelaendehoehe);
    a.Anfangswasserstand = r.OptionalNumber("Anfangswasserstand");
    a.Ueberstauflaeche = r.OptionalNumber("Ueberstauflaeche");
    a.Typ = static_cast<FI::EAbzweig>(
        r.Enumeration("Typ", EnumNames::Abzweigtyp(), static_cast<int32_t>(FI::EAbzweig::Ueberlauf)));
    a.Startdurchfluss = r.OptionalNumber("Startdurchfluss");
    a.Wehrhoehe = r.OptionalNumber("Wehrhoehe");
    a.Ueberfallbeiwert = r.OptionalNumber("Ueberfallbeiwert");
    a.Tabelle = r.OptionalTable("Tabelle");
    // Name() is called just for a field that is there, so an absent ZusaetzlicheKante leaves the
    // member as the struct initialises it.
    if (r.Has("ZusaetzlicheKante"))
        a.ZusaetzlicheKante = r.Name("ZusaetzlicheKante");
    if (a.Typ == FI::EAbzweig::Tabellarisch && (!a.Tabelle || a.Tabelle->empty()))
        r.Fail("Tabelle", "is required for Typ Tabellarisch");
    // One message covers both values, so it is the same whether one or both are missing. The test
    // is for presence, so a Wehrhoehe of 0 passes.
    if (a.Typ == FI::EAbzweig::Wehr && (!a.Wehrhoehe || !a.Ueberfallbeiwert))
        r.Fail("Wehrhoehe", "and Ueberfallbeiwert are required for Typ Wehr");
    return a;
}

// Reads a pipe, and also the pipe part of a QRegler or HRegler, so a field or check added here
// applies to the regulators as well. The end nodes are taken over as names and are not looked up
// here.
FI::Rohr ReadRohr(RecordReader& r) {
    FI::Rohr p;
    p.Name = r.Name("Name");
    r.Rename(ElementContext("Rohr", p.Name));
    p.SchachtOben = r.Name("SchachtOben");
    p.SchachtUnten = r.Name("SchachtUnten");
    // The profile type has no default. Without this test the 0 passed to Enumeration below would
    // stand in for a missing field and the pipe would get a type nobody chose.
    if (!r.Has("Profiltyp"))
        r.Fail("Profiltyp", "is missing");
    const int32_t type = r.Enumeration("Profiltyp", EnumNames::Profiltyp(), 0);
    p.Profiltyp = static_cast<FI::EProfiltyp>(type);
    p.Sonderprofilbezeichnung = r.TextOr("Sonderprofilbezeichnung", L"");
    p.Geometrie1 = r.Number("Geometrie1");
    p.Geometrie2 = r.OptionalNumber("Geometrie2");
    p.Geometrie3 = r.OptionalNumber("Geometrie3");
    p.Geometrie4 = r.OptionalNumber("Geometrie4");
    // The geometry values are read as optional and then demanded by type, so the message can name
    // the type that needs them. Type 58 without Geometrie3 gives "is required for Profiltyp 58",
    // while a type in none of the lists gets by with Geometrie1 alone.
    if (NeedsWidth(type) && !p.Geometrie2)
        r.Fail("Geometrie2", "is required for Profiltyp " + std::to_string(type));
    if (NeedsThirdValue(type) && !p.Geometrie3)
        r.Fail("Geometrie3", "is required for Profiltyp " + std::to_string(type));
    if (NeedsFourthValue(type) && !p.Geometrie4)
        r.Fail("Geometrie4", "is required for Profiltyp " + std::to_string(type));
    // Tests that a name is given, not that a Sonderprofil or OffenesSonderprofil of that name
    // exists.
    if (IsSpecialProfile(type) && p.Sonderprofilbezeichnung.empty())
        r.Fail("Sonderprofilbezeichnung", "is required for Profiltyp " + std::to_string(type));
    p.Laenge = r.Number("Laenge");
    p.Rauigkeitsbeiwert = r.Number("Rauigkeitsbeiwert");
    p.Rauigkeitsansatz = r.Flag("Rauigkeitsansatz", false);
    p.SohlhoeheOben = r.Number("SohlhoeheOben");
    p.SohlhoeheUnten = r.Number("SohlhoeheUnten");
    p.AustrittsverlustBer = r.OptionalNumber("AustrittsverlustBer");
    p.EintrittsverlustBer = r.OptionalNumber("EintrittsverlustBer");
    p.WandreibungsverlustBer = r.OptionalNumber("WandreibungsverlustBer");
    p.Rueckschlagklappe = r.Flag("Rueckschlagklappe", false);
    p.Anzahl = r.OptionalInteger("Anzahl");
    // An absent Anzahl stays empty and skips the test; 32767 passes and 32768 fails.
    if (p.Anzahl && *p.Anzahl > kMaxBarrels)
        r.Fail("Anzahl", "must be at most 32767");
    p.Anfangsdurchfluss = r.OptionalNumber("Anfangsdurchfluss");
    p.MaximalerDurchfluss = r.OptionalNumber("MaximalerDurchfluss");
    return p;
}

// Name, Sohlhoehe and HoeheVollfuellung are the required fields. Typ falls back to Funktional, and
// the coefficients and the table stay empty when the file leaves them out, so a user of the struct
// must test them before use.
FI::Speicherschacht ReadSpeicherschacht(RecordReader& r) {
    FI::Speicherschacht s;
    s.Name = r.Name("Name");
    r.Rename(ElementContext("Speicherschacht", s.Name));
    s.Sohlhoehe = r.Number("Sohlhoehe");
    s.HoeheVollfuellung = r.Number("HoeheVollfuellung");
    s.Anfangswasserstand = r.OptionalNumber("Anfangswasserstand");
    s.Verdunstungsfaktor = r.OptionalNumber("Verdunstungsfaktor");
    s.Ueberstauflaeche = r.OptionalNumber("Ueberstauflaeche");
    s.Typ = static_cast<FI::ESpeicherschacht>(r.Enumeration(
        "Typ", EnumNames::Speicherschacht(), static_cast<int32_t>(FI::ESpeicherschacht::Funktional)));
    s.Exponent = r.OptionalNumber("Exponent");
    s.Koeffizient = r.OptionalNumber("Koeffizient");
    s.Konstante = r.OptionalNumber("Konstante");
    s.Tabelle = r.OptionalTable("Tabelle");
    return s;
}

FI::Pumpe ReadPumpe(RecordReader& r) {
    FI::Pumpe p;
    p.Name = r.Name("Name");
    r.Rename(ElementContext("Pumpe", p.Name));
    p.SchachtOben = r.Name("SchachtOben");
    p.SchachtUnten = r.Name("SchachtUnten");
    // An empty string means that the file names no control node.
    p.Steuerschacht = r.Has("Steuerschacht") ? r.Name("Steuerschacht") : std::wstring();
    p.Einschalthoehe = r.OptionalNumber("Einschalthoehe");
    p.Ausschalthoehe = r.OptionalNumber("Ausschalthoehe");
    p.Anfangsstatus = r.Flag("Anfangsstatus", false);
    // Like the profile type of a pipe, the pump type has no default, so its absence is reported
    // before Enumeration could fall back to 0.
    if (!r.Has("Typ"))
        r.Fail("Typ", "is missing");
    p.Typ = static_cast<FI::EPumpentyp>(r.Enumeration("Typ", EnumNames::Pumpentyp(), 0));
    p.Tabelle = r.OptionalTable("Tabelle");
    p.TabelleRunter = r.OptionalTable("TabelleRunter");
    return p;
}

// Uses the same profile names as a pipe but reads two geometry values, so of the profile rules
// above only NeedsWidth is applied.
FI::GrundSeitenauslass ReadGrundSeitenauslass(RecordReader& r) {
    FI::GrundSeitenauslass o;
    o.Name = r.Name("Name");
    r.Rename(ElementContext("GrundSeitenauslass", o.Name));
    o.SchachtOben = r.Name("SchachtOben");
    o.SchachtUnten = r.Name("SchachtUnten");
    o.Typ = static_cast<FI::EGrundSeitenauslass>(
        r.Enumeration("Typ", EnumNames::GrundSeitenauslass(),
                      static_cast<int32_t>(FI::EGrundSeitenauslass::Seitenauslass)));
    o.HoeheUnterkante = r.Number("HoeheUnterkante");
    o.Auslassbeiwert = r.Number("Auslassbeiwert");
    o.Rueckschlagklappe = r.Flag("Rueckschlagklappe", false);
    o.Oeffnungszeit = r.OptionalNumber("Oeffnungszeit");
    if (!r.Has("Profiltyp"))
        r.Fail("Profiltyp", "is missing");
    const int32_t type = r.Enumeration("Profiltyp", EnumNames::Profiltyp(), 0);
    o.Profiltyp = static_cast<FI::EProfiltyp>(type);
    o.Geometrie1 = r.Number("Geometrie1");
    o.Geometrie2 = r.OptionalNumber("Geometrie2");
    if (NeedsWidth(type) && !o.Geometrie2)
        r.Fail("Geometrie2", "is required for Profiltyp " + std::to_string(type));
    return o;
}

// A Drossel is described either by a table or by Koeffizient and Exponent. Typ decides which of
// them must be present, and falls back to Funktional, so an entry without Typ needs the two
// numbers.
FI::Drossel ReadDrossel(RecordReader& r) {
    FI::Drossel d;
    d.Name = r.Name("Name");
    r.Rename(ElementContext("Drossel", d.Name));
    d.SchachtOben = r.Name("SchachtOben");
    d.SchachtUnten = r.Name("SchachtUnten");
    d.Offset = r.Number("Offset");
    d.Rueckschlagklappe = r.Flag("Rueckschlagklappe", false);
    d.TypWasserstand = r.Flag("TypWasserstand", false);
    d.Typ = static_cast<FI::EDrossel>(
        r.Enumeration("Typ", EnumNames::Drossel(), static_cast<int32_t>(FI::EDrossel::Funktional)));
    d.Koeffizient = r.OptionalNumber("Koeffizient");
    d.Exponent = r.OptionalNumber("Exponent");
    d.Tabelle = r.OptionalTable("Tabelle");
    if (d.Typ == FI::EDrossel::Tabellarisch && (!d.Tabelle || d.Tabelle->empty()))
        r.Fail("Tabelle", "is required for Typ Tabellarisch");
    // Applies to every Typ other than Tabellarisch. The message names the first value that is
    // missing: with neither given it is Koeffizient, with Koeffizient alone it is Exponent. The
    // optionals are tested for presence, so a Koeffizient of 0 counts as given.
    if (d.Typ != FI::EDrossel::Tabellarisch && (!d.Koeffizient || !d.Exponent))
        r.Fail(d.Koeffizient ? "Exponent" : "Koeffizient", "is required for Typ Funktional");
    return d;
}

FI::Schieber ReadSchieber(RecordReader& r) {
    FI::Schieber g;
    g.Name = r.Name("Name");
    r.Rename(ElementContext("Schieber", g.Name));
    g.SchachtOben = r.Name("SchachtOben");
    g.SchachtUnten = r.Name("SchachtUnten");
    g.MaximaleHubhoehe = r.Number("MaximaleHubhoehe");
    g.Auslassbeiwert = r.Number("Auslassbeiwert");
    g.Verfahrgeschwindigkeit = r.NumberOr("Verfahrgeschwindigkeit", 0.0);
    // Unlike pipes and orifices, a gate may leave Profiltyp out and is then a Rechteck. The width
    // rule is applied to the resulting type, whether it was given or came from this default.
    const int32_t type =
        r.Enumeration("Profiltyp", EnumNames::Profiltyp(), static_cast<int32_t>(FI::EProfiltyp::Rechteck));
    g.Profiltyp = static_cast<FI::EProfiltyp>(type);
    g.Geometrie2 = r.OptionalNumber("Geometrie2");
    if (NeedsWidth(type) && !g.Geometrie2)
        r.Fail("Geometrie2", "is required for Profiltyp " + std::to_string(type));
    // Without a start position the gate begins at its full lift: MaximaleHubhoehe 0.8 gives
    // Anfangsstellung 0.8. MaximaleHubhoehe must therefore be read before this line.
    g.Anfangsstellung = r.NumberOr("Anfangsstellung", g.MaximaleHubhoehe);
    return g;
}

// A regulator is a pipe record with the regulator's own values after it.
FI::QRegler ReadQRegler(RecordReader& r) {
    FI::QRegler q;
    // Assigns just the pipe part of the regulator, which leaves its own members at their defaults
    // until they are read below. ReadRohr takes the fields from the same record, so pipe and
    // regulator fields stand side by side in one JSON object.
    static_cast<FI::Rohr&>(q) = ReadRohr(r);
    // ReadRohr has set the context to "Rohr" plus the name, and this replaces it. A missing Laenge
    // in regulator Q1 is thus reported for "Rohr Q1", a bad Sollwert for "QRegler Q1".
    r.Rename(ElementContext("QRegler", q.Name));
    q.MaxRueckfluss = r.OptionalNumber("MaxRueckfluss");
    q.Sollwert = r.OptionalNumber("Sollwert");
    q.Aenderungsmass = r.NumberOr("Aenderungsmass", 0.0);
    return q;
}

// Works like ReadQRegler, with the pipe part first and the context renamed after it, but has no
// MaxRueckfluss.
FI::HRegler ReadHRegler(RecordReader& r) {
    FI::HRegler h;
    static_cast<FI::Rohr&>(h) = ReadRohr(r);
    r.Rename(ElementContext("HRegler", h.Name));
    h.Sollwert = r.OptionalNumber("Sollwert");
    h.Aenderungsmass = r.NumberOr("Aenderungsmass", 0.0);
    return h;
}

// The rule text is one text or a list of lines; the lines are joined with a space before each line break,
// because in a rule text only spaces and tabs separate words.
FI::Regel ReadRegel(RecordReader& r) {
    FI::Regel g;
    g.Name = r.Name("Name");
    r.Rename(ElementContext("Regel", g.Name));
    const json& text = r.Raw("Inhalt");
    // An empty list passes and gives an empty rule text, since the loop then has nothing to check.
    if (text.is_array()) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (!text[i].is_string())
                r.Fail("Inhalt", "must be a text or a list of texts");
            // The separator goes before each line except the first, so the text has no trailing
            // break: ["IF A", "THEN B"] becomes "IF A \nTHEN B". Without the space, "A" and the
            // following line break would run into one word.
            g.Inhalt += (i == 0 ? L"" : L" \n") + Utf8::Decode(text[i].get<std::string>());
        }
    } else if (text.is_string()) {
        // A single text is taken as it is; line breaks inside it get no extra space, so its author
        // has to put the spaces in.
        g.Inhalt = Utf8::Decode(text.get<std::string>());
    } else {
        r.Fail("Inhalt", "must be a text or a list of texts");
    }
    g.Prioritaet = r.NumberOr("Prioritaet", 0.0);
    return g;
}

FI::Wehr ReadWehr(RecordReader& r) {
    FI::Wehr w;
    w.Name = r.Name("Name");
    r.Rename(ElementContext("Wehr", w.Name));
    w.SchachtOben = r.Name("SchachtOben");
    w.SchachtUnten = r.Name("SchachtUnten");
    // A missing Typ is accepted here and becomes the weir type with the number 0; there is no Has
    // test as there is for pumps.
    w.Typ = static_cast<FI::EWehr>(r.Enumeration("Typ", EnumNames::Wehrtyp(), 0));
    w.Schwellenhoehe = r.Number("Schwellenhoehe");
    w.Ueberfallbeiwert = r.Number("Ueberfallbeiwert");
    w.SeitenUeberfallbeiwert = r.OptionalNumber("SeitenUeberfallbeiwert");
    w.EndCon = r.OptionalNumber("EndCon");
    w.Rueckschlagklappe = r.Flag("Rueckschlagklappe", false);
    w.Geometrie1 = r.Number("Geometrie1");
    w.Geometrie2 = r.OptionalNumber("Geometrie2");
    w.Geometrie3 = r.OptionalNumber("Geometrie3");
    w.Geometrie4 = r.OptionalNumber("Geometrie4");
    // Geometrie2 is read as optional yet demanded for every weir type, which lets the message say
    // what the value means. Geometrie3 and Geometrie4 are demanded for Trapezwehr alone.
    if (!w.Geometrie2)
        r.Fail("Geometrie2", "is required (the crest length)");
    if (w.Typ == FI::EWehr::Trapezwehr && !w.Geometrie3)
        r.Fail("Geometrie3", "is required for Typ Trapezwehr");
    if (w.Typ == FI::EWehr::Trapezwehr && !w.Geometrie4)
        r.Fail("Geometrie4", "is required for Typ Trapezwehr");
    w.Anfangsstellung = r.OptionalNumber("Anfangsstellung");
    return w;
}

// Takes a table, a time series, both or neither; no combination is rejected here.
FI::Kurve ReadKurve(RecordReader& r) {
    FI::Kurve k;
    k.Name = r.Name("Name");
    r.Rename(ElementContext("Kurve", k.Name));
    k.Tabelle = r.OptionalTable("Tabelle");
    k.Zeitreihe = r.OptionalTimeSeries("Zeitreihe", false);
    return k;
}

// Patterns are stored before the inflows are read, because ReadPatterns finds them by name in the
// finished list.
FI::Zeitmuster ReadZeitmuster(RecordReader& r) {
    FI::Zeitmuster z;
    z.Name = r.Name("Name");
    r.Rename(ElementContext("Zeitmuster", z.Name));
    if (!r.Has("Typ"))
        r.Fail("Typ", "is missing");
    z.Typ = static_cast<FI::EZeitmuster>(r.Enumeration("Typ", EnumNames::Zeitmuster(), 0));
    z.Faktor = r.Numbers("Faktor");
    // FactorCount returns nothing for a Typ whose number of factors it does not know. Such a
    // pattern may have up to 24 factors and is stored, but ReadPatterns refuses it as soon as an
    // inflow refers to it. If the count is known, say 12, a list of 11 fails at once.
    const auto count = InflowPattern::FactorCount(z.Typ);
    if (count && z.Faktor.size() != *count)
        r.Fail("Faktor", "must have " + std::to_string(*count) + " values for this Typ");
    if (z.Faktor.size() > kMaxPatternFactors)
        r.Fail("Faktor", "must have at most 24 values");
    return z;
}

// Shared by the closed and the open special profile. The rows text is used for the message alone,
// to show the expected columns; a missing table and a table with one row fail alike.
FI::Table ReadProfileTable(RecordReader& r, const char* rows) {
    auto table = r.OptionalTable("Tabelle");
    if (!table || table->size() < 2)
        r.Fail("Tabelle", std::string("must have at least two ") + rows + " rows");
    return *table;
}

FI::Sonderprofil ReadSonderprofil(RecordReader& r) {
    FI::Sonderprofil p;
    p.Name = r.Name("Name");
    r.Rename(ElementContext("Sonderprofil", p.Name));
    p.Tabelle = ReadProfileTable(r, "[height / Profilhoehe, width / Profilhoehe]");
    p.Profilhoehe = r.Number("Profilhoehe");
    // Profilbreite becomes 0 when it is absent, so a reader of the struct cannot tell a missing
    // width from a width of 0.
    p.Profilbreite = r.NumberOr("Profilbreite", 0.0);
    p.Geschlossen = r.Flag("Geschlossen", true);
    return p;
}

// The optional values stay empty when they are missing, with no defaults and no checks against the
// stations of the table.
FI::OffenesSonderprofil ReadOffenesSonderprofil(RecordReader& r) {
    FI::OffenesSonderprofil p;
    p.Name = r.Name("Name");
    r.Rename(ElementContext("OffenesSonderprofil", p.Name));
    p.Tabelle = ReadProfileTable(r, "[station, elevation]");
    p.NKanal = r.OptionalNumber("NKanal");
    p.NLinks = r.OptionalNumber("NLinks");
    p.NRechts = r.OptionalNumber("NRechts");
    p.UebergangLinks = r.OptionalNumber("UebergangLinks");
    p.UebergangRechts = r.OptionalNumber("UebergangRechts");
    return p;
}

// Compares the name with the entries already in the file. ReadJson appends an entry after this
// function has returned, so the list holds earlier ones only and an entry cannot clash with
// itself.
FI::Schmutzfracht ReadSchmutzfracht(RecordReader& r, const NetworkFile& file) {
    FI::Schmutzfracht s;
    s.Name = r.Name("Name");
    r.Rename(ElementContext("Schmutzfracht", s.Name));
    // Treatments and inflow concentrations name their pollutant, so a name must say which one.
    for (const auto& other : file.Schmutzfrachten)
        if (other.Name == s.Name)
            r.Fail("Name", "is the name of an earlier Schmutzfracht");
    s.Abklingfaktor = r.NumberOr("Abklingfaktor", 0.0);
    if (s.Abklingfaktor < 0.0)
        r.Fail("Abklingfaktor", "must not be negative");
    return s;
}

// Gives the zero-based position of a pollutant in file order, so the second Schmutzfracht has
// index 1. Concentrations store this index, so the list must not be reordered after they are read.
// Nothing is returned for an unknown name, and the callers turn that into their own error.
std::optional<int32_t> PollutantIndex(const NetworkFile& file, const std::wstring& name) {
    for (std::size_t i = 0; i < file.Schmutzfrachten.size(); ++i)
        if (file.Schmutzfrachten[i].Name == name)
            return static_cast<int32_t>(i);
    return std::nullopt;
}

FI::Abwasserbehandlung ReadAbwasserbehandlung(RecordReader& r, const NetworkFile& file) {
    FI::Abwasserbehandlung a;
    a.Knoten = r.Name("Knoten");
    a.Stoff = r.Name("Stoff");
    // Treatments have no name of their own, so node and pollutant together identify one, as in
    // "Abwasserbehandlung S1/X". Both must be read before the rename, and faults in either of them
    // are still reported by position.
    r.Rename(ElementContext("Abwasserbehandlung", a.Knoten + L"/" + a.Stoff));
    // Depends on all node sections being read already; if this section were read earlier, valid
    // nodes would be reported as unknown.
    if (!file.HasNode(a.Knoten))
        r.Fail("Knoten", "'" + Utf8::Encode(a.Knoten) + "' is not a node of the network");
    if (!PollutantIndex(file, a.Stoff))
        r.Fail("Stoff", "'" + Utf8::Encode(a.Stoff) + "' is no Schmutzfracht of the network");
    if (!r.Has("Typ"))
        r.Fail("Typ", "is missing");
    a.Typ = static_cast<FI::EAbwasserbehandlung>(r.Enumeration("Typ", EnumNames::Abwasserbehandlung(), 0));
    a.Ausdruck = r.Text("Ausdruck");
    return a;
}

FI::ParametersatzBasis ReadBasis(RecordReader& r) {
    FI::ParametersatzBasis b;
    b.SimulationAnfang = r.Time("SimulationAnfang");
    b.SimulationEnde = r.Time("SimulationEnde");
    b.SimulationZeitschritt = r.Number("SimulationZeitschritt");
    // Equal times fail too, so the simulated period is longer than zero.
    if (b.SimulationEnde <= b.SimulationAnfang)
        r.Fail("SimulationEnde", "must be later than SimulationAnfang");
    if (b.SimulationZeitschritt < 0.0)
        r.Fail("SimulationZeitschritt", "must not be negative (0 selects the Courant step)");
    return b;
}

// Enumeration works on plain integers, so the fallback is converted to one and the result back to
// E. The names passed in must belong to the same enum as the fallback, because the casts hide a
// mismatch from the compiler.
template <class E> E ReadEnum(RecordReader& r, const char* key, std::span<const EnumName> names, E fallback) {
    return static_cast<E>(r.Enumeration(key, names, static_cast<int32_t>(fallback)));
}

// The defaults come from the freshly built struct: each field's own value is passed as its
// fallback. A changed default in FI::ParametersatzFluvio therefore changes what a file without
// that field means. The plain OptionalNumber fields stay empty instead, so absence remains
// visible.
FI::ParametersatzFluvio ReadFluvio(RecordReader& r) {
    FI::ParametersatzFluvio f;
    f.RoutingModell = ReadEnum(r, "RoutingModell", EnumNames::RoutingModell(), f.RoutingModell);
    f.TWRoutingModell = ReadEnum(r, "TWRoutingModell", EnumNames::RoutingModell(), f.TWRoutingModell);
    f.GrenzabflussKriterium =
        ReadEnum(r, "GrenzabflussKriterium", EnumNames::AbflussGrenzkriterium(), f.GrenzabflussKriterium);
    f.Schachtoberflaechenberechnung =
        ReadEnum(r, "Schachtoberflaechenberechnung", EnumNames::Schachtoberflaechenberechnung(),
                 f.Schachtoberflaechenberechnung);
    f.Schachtueberstauflaeche = ReadEnum(r, "Schachtueberstauflaeche", EnumNames::Schachtueberstauflaeche(),
                                         f.Schachtueberstauflaeche);
    f.GlobaleSchachtoberflaeche = r.OptionalNumber("GlobaleSchachtoberflaeche");
    f.GlobaleSchachtueberstauflaeche = r.OptionalNumber("GlobaleSchachtueberstauflaeche");
    f.ZeitschrittRohrverlaengerung = r.OptionalNumber("ZeitschrittRohrverlaengerung");
    f.CourantFaktor = r.OptionalNumber("CourantFaktor");
    f.MinimalerZeitschritt = r.OptionalNumber("MinimalerZeitschritt");
    f.Verdunstungsrate = r.OptionalNumber("Verdunstungsrate");
    f.Mindesthaltungslaenge = r.OptionalNumber("Mindesthaltungslaenge");
    f.HoehendifferenzEinstauiteration =
        r.NumberOr("HoehendifferenzEinstauiteration", f.HoehendifferenzEinstauiteration);
    f.TWMinDurchflussaenderung = r.NumberOr("TWMinDurchflussaenderung", f.TWMinDurchflussaenderung);
    // The range test below runs on the merged value, so it covers the struct's default as well as
    // a number from the file.
    f.MaxEinstauiterationen = r.OptionalInteger("MaxEinstauiterationen").value_or(f.MaxEinstauiterationen);
    if (f.MaxEinstauiterationen < 0 || f.MaxEinstauiterationen > kMaxTrialsLimit)
        r.Fail("MaxEinstauiterationen", "must be between 0 and 1000");
    f.TWKonstanteZeitschritte =
        r.OptionalInteger("TWKonstanteZeitschritte").value_or(f.TWKonstanteZeitschritte);
    f.PreissmannSlot = r.Flag("PreissmannSlot", f.PreissmannSlot);
    f.UeberspringeStabilenZustand = r.Flag("UeberspringeStabilenZustand", f.UeberspringeStabilenZustand);
    f.VariablerZeitschritt = r.Flag("VariablerZeitschritt", f.VariablerZeitschritt);
    f.NurTrockenwetterzufluss = r.Flag("NurTrockenwetterzufluss", f.NurTrockenwetterzufluss);
    f.TrockenwetterzuflussJa = r.Flag("TrockenwetterzuflussJa", f.TrockenwetterzuflussJa);
    f.NurTrockenwetterInit = r.Flag("NurTrockenwetterInit", f.NurTrockenwetterInit);
    f.Wasserrueckfuehrung = r.Flag("Wasserrueckfuehrung", f.Wasserrueckfuehrung);
    f.AnsatzDoppeltrapezKlassisch = r.Flag("AnsatzDoppeltrapezKlassisch", f.AnsatzDoppeltrapezKlassisch);
    f.HotStart = r.Flag("HotStart", f.HotStart);
    f.TWIdealePumpen = r.Flag("TWIdealePumpen", f.TWIdealePumpen);
    f.TWVorlauf = r.Seconds("TWVorlauf", f.TWVorlauf);
    f.TWZeitschritt = r.Seconds("TWZeitschritt", f.TWZeitschritt);
    if (f.TWVorlauf.count() < 0.0)
        r.Fail("TWVorlauf", "must not be negative");
    if (f.TWZeitschritt.count() < 0.0)
        r.Fail("TWZeitschritt", "must not be negative");
    return f;
}

FI::PerformanceHinweise ReadHints(RecordReader& r) {
    FI::PerformanceHinweise h;
    h.TesteEindeutigkeit = r.Flag("TesteEindeutigkeit", h.TesteEindeutigkeit);
    h.AnzahlRohre = r.OptionalInteger("AnzahlRohre");
    h.AnzahlSchaechte = r.OptionalInteger("AnzahlSchaechte");
    // Both hints go through one test, with the key carried along so that the message names the
    // right field. Absent hints are skipped; 0 and 1000000 pass, while -1 and 1000001 fail.
    for (const auto& [key, value] :
         {std::pair{"AnzahlRohre", h.AnzahlRohre}, {"AnzahlSchaechte", h.AnzahlSchaechte}})
        if (value && (*value < 0 || *value > kMaxCapacityHint))
            r.Fail(key, "must be between 0 and 1000000");
    return h;
}

// Each named series is kept once; the inflows that refer to it share its rows.
using NamedSeries = std::unordered_map<std::wstring, std::shared_ptr<Hydrograph::Rows>>;

// Reads the Ganglinien object into a map from name to rows, where an absent or null section gives
// an empty map. It runs before any inflow is read, so an inflow can refer to every series in the
// file wherever the section stands.
NamedSeries ReadNamedSeries(const json& root) {
    NamedSeries series;
    const auto it = root.find("Ganglinien");
    if (it == root.end() || it->is_null())
        return series;
    if (!it->is_object())
        throw NetworkFileError("Netz: Ganglinien must be an object of named [seconds, value] lists");
    if (it->size() > NetworkFileReader::MaxElements)
        throw NetworkFileError("Netz: Ganglinien has more than 100000 entries");
    RecordReader reader(*it, "Ganglinien");
    for (const auto& [key, value] : it->items()) {
        // One reader serves the whole object, so its context is changed for each series to make
        // the error name the series at fault.
        reader.Rename("Ganglinie " + RecordReader::Printable(key));
        const auto name = Utf8::Decode(key);
        if (name.empty())
            throw NetworkFileError("Ganglinien: a hydrograph name must not be empty");
        const auto rows = reader.OptionalTimeSeries(key.c_str(), true);
        if (!rows)
            reader.Fail("rows", "are missing");
        // The lookup inserts an empty pointer for a new name, so the rows must be allocated before
        // anything is appended to them.
        auto& target = series[name];
        if (!target)
            target = std::make_shared<Hydrograph::Rows>();
        for (const auto& row : *rows)
            target->emplace_back(row.Key.count(), row.Value);
    }
    return series;
}

// Accepts four forms of an inflow. Null means none, a number a constant inflow, a list its own
// rows with factor 1, and an object a reference to a named series. It serves the three inflow
// kinds of a node as well as the concentrations of a pollutant, so a new form becomes available to
// both.
std::optional<Hydrograph> ReadInflow(RecordReader& r, const char* key, const NamedSeries& named) {
    const auto& value = r.Raw(key);
    if (value.is_null())
        return std::nullopt;
    if (value.is_number())
        return Hydrograph::Constant(r.Number(key));
    if (value.is_array()) {
        const auto series = r.OptionalTimeSeries(key, true);
        std::vector<Hydrograph::Row> rows;
        for (const auto& row : *series)
            rows.emplace_back(row.Key.count(), row.Value);
        return Hydrograph::Series(std::move(rows), 1.0);
    }
    if (!value.is_object())
        r.Fail(key,
               "must be a number, a list of [seconds, value] rows or {\"Ganglinie\": name, \"Faktor\": f}");
    // The reference gets a reader of its own whose context extends the outer one, for example
    // "Zufluss S1: ExternerZufluss", so faults inside the object still name the node.
    RecordReader reference(value, r.Context() + ": " + key);
    const auto name = reference.Name("Ganglinie");
    const double factor = reference.NumberOr("Faktor", 1.0);
    reference.Finish();
    const auto found = named.find(name);
    if (found == named.end())
        r.Fail(key, "refers to the unknown Ganglinie '" + Utf8::Encode(name) + "'");
    // Passes the shared pointer and the factor separately. {"Ganglinie": "G1", "Faktor": 0.5} and
    // a plain reference to G1 use the same stored rows, so those rows must not be changed on
    // behalf of one inflow.
    return Hydrograph::Series(found->second, factor);
}

// The inflow concentrations of an entry's "Konzentrationen" object: pollutant name → the three kinds.
std::vector<InflowConcentration> ReadConcentrations(RecordReader& r, const NetworkFile& file,
                                                    const NamedSeries& named) {
    // Every key must name a Schmutzfracht read before; its index and not its name goes into the
    // result. nlohmann's object keeps its keys sorted, so the entries come out in key order and
    // not in the order of the file.
    std::vector<InflowConcentration> concentrations;
    const auto& value = r.Raw("Konzentrationen");
    if (value.is_null())
        return concentrations;
    if (!value.is_object())
        r.Fail("Konzentrationen", "must be an object of Schmutzfracht names");
    for (const auto& [key, kinds] : value.items()) {
        const auto name = Utf8::Decode(key);
        const auto index = PollutantIndex(file, name);
        if (!index)
            r.Fail("Konzentrationen", "names '" + RecordReader::Printable(key) + "', no Schmutzfracht");
        // The reader is made before the type test so that its context, such as "Zufluss S1:
        // Konzentrationen X", is there for the message if the value is not an object.
        RecordReader k(kinds, r.Context() + ": Konzentrationen " + RecordReader::Printable(key));
        if (!kinds.is_object())
            k.Fail("Konzentrationen",
                   "must give ExternerZufluss, TrockenwetterZufluss or Oberflaechenzufluss");
        InflowConcentration c;
        c.Stoff = *index;
        c.ExternerZufluss = ReadInflow(k, "ExternerZufluss", named);
        c.TrockenwetterZufluss = ReadInflow(k, "TrockenwetterZufluss", named);
        c.Oberflaechenzufluss = ReadInflow(k, "Oberflaechenzufluss", named);
        k.Finish();
        concentrations.push_back(std::move(c));
    }
    return concentrations;
}

// The patterns named by an inflow's "Zeitmuster" list, at most one of each type.
InflowPattern ReadPatterns(RecordReader& r, const NetworkFile& file) {
    // A null value gives an empty pattern, which ReadInflows accepts with or without a
    // TrockenwetterZufluss.
    InflowPattern pattern;
    const auto& value = r.Raw("Zeitmuster");
    if (value.is_null())
        return pattern;
    if (!value.is_array())
        r.Fail("Zeitmuster", "must be a list of Zeitmuster names");
    for (const auto& entry : value) {
        if (!entry.is_string())
            r.Fail("Zeitmuster", "must be a list of Zeitmuster names");
        const auto name = Utf8::Decode(entry.get<std::string>());
        // Searches in file order and takes the first Zeitmuster of that name.
        const auto found = std::find_if(file.Zeitmuster.begin(), file.Zeitmuster.end(),
                                        [&](const FI::Zeitmuster& z) { return z.Name == name; });
        const std::string printable = "'" + RecordReader::Printable(entry.get<std::string>()) + "'";
        if (found == file.Zeitmuster.end())
            r.Fail("Zeitmuster", "refers to the unknown Zeitmuster " + printable);
        // This is where a pattern that ReadZeitmuster let through without a known factor count is
        // stopped; Add is reached only by patterns with a known count.
        if (!InflowPattern::FactorCount(found->Typ))
            r.Fail("Zeitmuster", printable + " has a Typ without a known number of factors");
        if (!pattern.Add(*found))
            r.Fail("Zeitmuster", printable + " is the second pattern of its Typ");
    }
    return pattern;
}

std::vector<NodeInflow> ReadInflows(const json& root, const NetworkFile& file) {
    std::vector<NodeInflow> inflows;
    const auto named = ReadNamedSeries(root);
    // The node names from all four node sections are hashed once, because both sections may hold
    // 100000 elements and a scan of the lists for each inflow would be slow. The second set holds
    // the nodes that already have an entry.
    std::unordered_set<std::wstring> nodes, seen;
    for (const auto& s : file.Schaechte)
        nodes.insert(s.Name);
    for (const auto& a : file.Auslaesse)
        nodes.insert(a.Name);
    for (const auto& s : file.Speicherschaechte)
        nodes.insert(s.Name);
    for (const auto& a : file.Abzweige)
        nodes.insert(a.Name);
    ForEachElement(root, "Zufluesse", [&](RecordReader& r) {
        NodeInflow inflow;
        inflow.Knoten = r.Name("Knoten");
        r.Rename("Zufluss " + Utf8::Encode(inflow.Knoten));
        if (!nodes.contains(inflow.Knoten))
            r.Fail("Knoten", "'" + Utf8::Encode(inflow.Knoten) + "' is not a node of the network");
        // insert reports false for a name already present, so a node can have one entry and its
        // inflows are not added up over several.
        if (!seen.insert(inflow.Knoten).second)
            r.Fail("Knoten", "'" + Utf8::Encode(inflow.Knoten) + "' has a second entry");
        inflow.ExternerZufluss = ReadInflow(r, "ExternerZufluss", named);
        inflow.TrockenwetterZufluss = ReadInflow(r, "TrockenwetterZufluss", named);
        inflow.Oberflaechenzufluss = ReadInflow(r, "Oberflaechenzufluss", named);
        inflow.Zeitmuster = ReadPatterns(r, file);
        // Patterns scale the dry weather inflow alone, so a pattern without one is an error even
        // if the node has an external inflow.
        if (!inflow.Zeitmuster.Empty() && !inflow.TrockenwetterZufluss)
            r.Fail("Zeitmuster", "scales the TrockenwetterZufluss, which is missing");
        inflow.Konzentrationen = ReadConcentrations(r, file, named);
        inflows.push_back(std::move(inflow));
    });
    return inflows;
}

// Because ForEachElement treats an absent section as empty, a misspelt name such as "Rohre" would
// look like a network without pipes. This test reports the name itself, before any element is
// read.
void CheckSections(const json& root) {
    for (const auto& [key, value] : root.items()) {
        if (std::find(kTopLevelFields.begin(), kTopLevelFields.end(), key) != kTopLevelFields.end())
            continue;
        throw NetworkFileError("Netz: unknown element kind or field '" + RecordReader::Printable(key) + "'");
    }
}

} // namespace

NetworkFile NetworkFileReader::ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, so the size limit applies to the real file size and
    // no line end is converted.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw NetworkFileError("cannot open network file '" + path.string() + "'");
    std::string text;
    std::array<char, 65536> chunk{};
    // The last, usually short, read sets the end-of-file and fail flags and ends the loop, yet its
    // bytes are still appended by gcount(). The limit is tested after each block, so the text
    // exceeds it by less than one block of 65536 bytes before the read is given up.
    while (in) {
        in.read(chunk.data(), chunk.size());
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > MaxFileBytes)
            throw NetworkFileError("network file '" + path.string() + "' is larger than 64 MiB");
    }
    // The loop ends in the same way at the end of the file and on a read error; bad() tells them
    // apart, so a partly read file is not parsed.
    if (in.bad())
        throw NetworkFileError("cannot read network file '" + path.string() + "'");
    return ReadText(text);
}

NetworkFile NetworkFileReader::ReadText(const std::string& text) {
    return ReadJson(ParseJson(text));
}

json NetworkFileReader::ParseJson(const std::string& text) {
    // Tested again because text can also arrive through ReadText without passing ReadFile.
    if (text.size() > MaxFileBytes)
        throw NetworkFileError("network file is larger than 64 MiB");
    try {
        json result;
        GuardedParser parser(result);
        // The returned flag is ignored because faults arrive as exceptions. A NetworkFileError
        // from GuardedParser is not a json::exception, so it passes the handler below with its own
        // message.
        json::sax_parse(text, &parser);
        return result;
    } catch (const json::exception& e) {
        std::string what = e.what();
        const auto close = what.find("] ");
        if (close != std::string::npos)
            what = what.substr(close + 2);
        throw NetworkFileError("network file is not valid JSON: " + what);
    }
}

// Reads the whole tree in a fixed order and returns the NetworkFile only when every step has
// passed; an exception on the way discards what was read so far.
NetworkFile NetworkFileReader::ReadJson(const json& root) {
    RecordReader top(root, "Netz");
    CheckSections(root);
    NetworkFile file;
    if (const auto version = top.OptionalInteger("Version"); version && *version != kSupportedVersion)
        top.Fail("Version", "must be 1");
    // The title is encoded back to UTF-8, whereas the element names stay wide strings.
    file.Bezeichnung = Utf8::Encode(top.TextOr("Bezeichnung", L""));
    file.Einheitensystem = static_cast<FI::EEinheitensystem>(top.Enumeration(
        "Einheitensystem", EnumNames::Einheitensystem(), static_cast<int32_t>(FI::EEinheitensystem::SI)));
    // An optional section that is absent leaves its member as NetworkFile initialises it. A
    // section that is present gets its own reader, which must be finished after its fields are
    // read.
    if (top.Has("PerformanceHinweise")) {
        RecordReader r(top.Raw("PerformanceHinweise"), "PerformanceHinweise");
        file.PerformanceHinweise = ReadHints(r);
        r.Finish();
    }
    if (!top.Has("ParametersatzBasis"))
        top.Fail("ParametersatzBasis", "is missing");
    {
        RecordReader r(top.Raw("ParametersatzBasis"), "ParametersatzBasis");
        file.ParametersatzBasis = ReadBasis(r);
        r.Finish();
    }
    if (top.Has("ParametersatzFluvio")) {
        RecordReader r(top.Raw("ParametersatzFluvio"), "ParametersatzFluvio");
        file.ParametersatzFluvio = ReadFluvio(r);
        r.Finish();
    }
    if (top.Has("ParametersatzZebev")) {
        // No field of this section is read; its presence alone sets the flag.
        RecordReader r(top.Raw("ParametersatzZebev"), "ParametersatzZebev");
        r.Finish();
        file.ParametersatzZebev = true;
    }
    ForEachElement(root, "Kurve", [&](RecordReader& r) { file.Kurven.push_back(ReadKurve(r)); });
    ForEachElement(root, "Zeitmuster",
                   [&](RecordReader& r) { file.Zeitmuster.push_back(ReadZeitmuster(r)); });
    ForEachElement(root, "Sonderprofil",
                   [&](RecordReader& r) { file.Sonderprofile.push_back(ReadSonderprofil(r)); });
    ForEachElement(root, "OffenesSonderprofil",
                   [&](RecordReader& r) { file.OffeneSonderprofile.push_back(ReadOffenesSonderprofil(r)); });
    ForEachElement(root, "Schacht", [&](RecordReader& r) { file.Schaechte.push_back(ReadSchacht(r)); });
    ForEachElement(root, "Auslass", [&](RecordReader& r) { file.Auslaesse.push_back(ReadAuslass(r)); });
    ForEachElement(root, "Abzweig", [&](RecordReader& r) { file.Abzweige.push_back(ReadAbzweig(r)); });
    ForEachElement(root, "Rohr", [&](RecordReader& r) { file.Rohre.push_back(ReadRohr(r)); });
    ForEachElement(root, "Speicherschacht",
                   [&](RecordReader& r) { file.Speicherschaechte.push_back(ReadSpeicherschacht(r)); });
    ForEachElement(root, "Pumpe", [&](RecordReader& r) { file.Pumpen.push_back(ReadPumpe(r)); });

    ForEachElement(root, "GrundSeitenauslass",
                   [&](RecordReader& r) { file.GrundSeitenauslaesse.push_back(ReadGrundSeitenauslass(r)); });
    ForEachElement(root, "Drossel", [&](RecordReader& r) { file.Drosseln.push_back(ReadDrossel(r)); });
    ForEachElement(root, "Schieber", [&](RecordReader& r) { file.Schieber.push_back(ReadSchieber(r)); });

    // Pollutants must be complete before the treatments below and before ReadInflows, since both
    // look them up by name.
    ForEachElement(root, "Schmutzfracht",
                   [&](RecordReader& r) { file.Schmutzfrachten.push_back(ReadSchmutzfracht(r, file)); });
    ForEachElement(root, "Abwasserbehandlung", [&](RecordReader& r) {
        file.Abwasserbehandlungen.push_back(ReadAbwasserbehandlung(r, file));
    });
    ForEachElement(root, "QRegler", [&](RecordReader& r) { file.QRegler.push_back(ReadQRegler(r)); });
    ForEachElement(root, "HRegler", [&](RecordReader& r) { file.HRegler.push_back(ReadHRegler(r)); });
    ForEachElement(root, "Regel", [&](RecordReader& r) { file.Regeln.push_back(ReadRegel(r)); });
    // The results of these calls are dropped. ForEachElement took the sections from root, so this
    // is the first time the top-level reader is asked for these keys, and it must happen before
    // top.Finish().
    top.Raw("QRegler");
    top.Raw("HRegler");
    top.Raw("Regel");
    ForEachElement(root, "Wehr", [&](RecordReader& r) { file.Wehre.push_back(ReadWehr(r)); });
    top.Raw("Kurve");
    top.Raw("Zeitmuster");
    top.Raw("Sonderprofil");
    top.Raw("OffenesSonderprofil");
    top.Raw("Schacht");
    top.Raw("Auslass");
    top.Raw("Abzweig");
    top.Raw("Rohr");
    top.Raw("Speicherschacht");
    top.Raw("Pumpe");

    top.Raw("GrundSeitenauslass");
    top.Raw("Drossel");
    top.Raw("Schieber");

    top.Raw("Schmutzfracht");
    top.Raw("Abwasserbehandlung");
    top.Raw("Wehr");
    top.Raw("Ganglinien");
    top.Raw("Zufluesse");
    // Comes after all element sections because it checks its entries against the nodes, patterns
    // and pollutants in file.
    file.Zufluesse = ReadInflows(root, file);
    if (top.Has("Ausgabe")) {
        RecordReader r(top.Raw("Ausgabe"), "Ausgabe");
        file.Berichtsintervall = r.NumberOr("Berichtsintervall", file.Berichtsintervall);
        // The test runs only when an Ausgabe section is present, but then it also covers the
        // default interval if the section does not set one.
        if (file.Berichtsintervall < kMinReportInterval)
            r.Fail("Berichtsintervall", "must be at least 0.01 s");
        r.Finish();
    }
    // Has to stay the last step on top, after every top-level key has been asked for.
    top.Finish();
    return file;
}

} // namespace Orvo::Fluvio::Host
