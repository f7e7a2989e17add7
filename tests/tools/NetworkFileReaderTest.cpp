// Reading network files: the fields of the contract records, defaults, units and every kind of bad file.

#include "NetworkFileReader.h"
#include "NetworkFileError.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Orvo::Fluvio::Host::NetworkFile;
using Orvo::Fluvio::Host::NetworkFileError;
using Orvo::Fluvio::Host::NetworkFileReader;
namespace FI = FluvioInterface;

// An unbraced member that Network and the tests splice into their own objects. Several
// expectations rest on its values: the period is 3600 s, and the start is midnight on a Saturday.
const std::string kBasis = R"("ParametersatzBasis": {"SimulationAnfang": "2024-06-01T00:00:00",
    "SimulationEnde": "2024-06-01T01:00:00", "SimulationZeitschritt": 5})";

// Takes the members that follow the basis, without outer braces or a leading comma. Network("")
// gives an object with the basis alone, and the separating comma appears only with a body, as JSON
// allows no stray one.
std::string Network(const std::string& body) {
    return "{" + kBasis + (body.empty() ? "" : ", " + body) + "}";
}

// The smallest set of nodes that a link can join. The names S1 and A1 are repeated in WithPipe and
// in many cases below, so they have to change together.
const std::string kTwoNodes = R"("Schacht": [{"Name": "S1", "Sohlhoehe": 100, "Deckelhoehe": 103}],
    "Auslass": [{"Name": "A1", "Sohlhoehe": 99}])";

// Puts one pipe named R12 between S1 and A1, the name that the expected messages quote. The fixed
// part ends in a comma, so pipeFields must hold at least one field.
std::string WithPipe(const std::string& pipeFields) {
    return Network(kTwoNodes + R"(, "Rohr": [{"Name": "R12", "SchachtOben": "S1", "SchachtUnten": "A1", )" +
                   pipeFields + "}]");
}

// A complete pipe. A case that appends one field to it, such as Anzahl, is therefore refused for
// that field and not for something left out.
const std::string kPipe =
    R"("Profiltyp": "Kreis", "Geometrie1": 0.5, "Laenge": 50, "Rauigkeitsbeiwert": 0.013,
    "SohlhoeheOben": 100, "SohlhoeheUnten": 99.5)";

// One text covers many fields at once and gives enumerators both ways, as a name (Einheitensystem
// "US") and as a number (RoutingModell 1, Profiltyp 2). Fields left out on purpose show the
// defaults.
TEST(NetworkFileReader, ReadsRecordsDefaultsAndUnits) {
    const NetworkFile file = NetworkFileReader::ReadText(R"({
      "Version": 1, "Bezeichnung": "Test", "Einheitensystem": "US",
      "PerformanceHinweise": {"TesteEindeutigkeit": false, "AnzahlRohre": 10},
      )" + kBasis + R"(,
      "ParametersatzFluvio": {"RoutingModell": 1, "Schachtueberstauflaeche": "Global",
                              "CourantFaktor": 0.7, "TWVorlauf": 7200, "PreissmannSlot": true},
      "Kurve": [{"Name": "K1", "Tabelle": [[0, 1], [2, 3]]}],
      "Schacht": [{"Name": "S1", "Sohlhoehe": 100, "Deckelhoehe": 103, "Planungsstatus": "Druckdicht",
                   "Anfangswasserstand": 100.5}],
      "Auslass": [{"Name": "A1", "Sohlhoehe": 99, "Typ": "Zeitreihe", "Zeitreihe": [[0, 99.2], [600, 99.4]]}],
      "Rohr": [{"Name": "R1", "SchachtOben": "S1", "SchachtUnten": "A1", "Profiltyp": 2, "Geometrie1": 1.0,
                "Geometrie2": 1.5, "Laenge": 80, "Rauigkeitsbeiwert": 1.5, "Rauigkeitsansatz": true,
                "SohlhoeheOben": 100, "SohlhoeheUnten": 99.6, "Anzahl": 2}],
      "Ganglinien": {"Regen": [[0, 0], [600, 2], [600, 4], [1200, 0]]},
      "Zufluesse": [{"Knoten": "S1", "TrockenwetterZufluss": 0.01,
                     "Oberflaechenzufluss": {"Ganglinie": "Regen", "Faktor": 0.5}}],
      "Ausgabe": {"Berichtsintervall": 120}})");
    EXPECT_EQ(file.Bezeichnung, "Test");
    EXPECT_EQ(file.Einheitensystem, FI::EEinheitensystem::US);
    // Fatal, because the lines after it look inside the optional part; the same pattern guards the
    // lists and tables further down before they are indexed.
    ASSERT_TRUE(file.PerformanceHinweise);
    EXPECT_FALSE(file.PerformanceHinweise->TesteEindeutigkeit);
    EXPECT_EQ(file.PerformanceHinweise->AnzahlRohre, 10);
    // The period is the end less the start of the basis: one hour, 3600 s.
    EXPECT_DOUBLE_EQ(file.PeriodSeconds(), 3600.0);
    ASSERT_TRUE(file.ParametersatzFluvio);
    const auto& f = *file.ParametersatzFluvio;
    // The number 1 in the file and the enumerator's name mean the same value.
    EXPECT_EQ(f.RoutingModell, FI::ERoutingModell::KinematischeWelle);
    EXPECT_EQ(f.Schachtueberstauflaeche, FI::ESchachtueberstauflaeche::Global);
    EXPECT_EQ(f.CourantFaktor, 0.7);
    // A setting that the file does not give stays unset instead of becoming 0, so a reader of the
    // record can tell the two apart.
    EXPECT_FALSE(f.MinimalerZeitschritt);
    // Held as a duration, hence count(); the file's 7200 arrives unscaled although the unit system
    // is US.
    EXPECT_DOUBLE_EQ(f.TWVorlauf.count(), 7200.0);
    EXPECT_TRUE(f.PreissmannSlot);
    EXPECT_TRUE(f.TrockenwetterzuflussJa); // the contract's default where the file says nothing
    ASSERT_EQ(file.Schaechte.size(), 1u);
    const auto& s = file.Schaechte[0];
    // Names in the records are wide strings, while the file's own Bezeichnung above is a narrow
    // one.
    EXPECT_EQ(s.Name, L"S1");
    EXPECT_DOUBLE_EQ(s.Gelaendehoehe, 103.0); // ground defaults to the lid
    EXPECT_EQ(s.Planungsstatus, FI::EPlanungsstatus::Druckdicht);
    EXPECT_EQ(s.Anfangswasserstand, 100.5);
    EXPECT_FALSE(s.Oberflaeche);
    ASSERT_EQ(file.Auslaesse.size(), 1u);
    EXPECT_EQ(file.Auslaesse[0].Typ, FI::EAuslasstyp::Zeitreihe);
    ASSERT_TRUE(file.Auslaesse[0].Zeitreihe);
    // Rows are pairs of Key and Value, and for a time series the key is a duration: the second row
    // is [600, 99.4].
    EXPECT_DOUBLE_EQ((*file.Auslaesse[0].Zeitreihe)[1].Key.count(), 600.0);
    ASSERT_EQ(file.Rohre.size(), 1u);
    const auto& r = file.Rohre[0];
    // Profiltyp 2 is the rectangle, which is why the text also gives Geometrie2; Geometrie3 is
    // absent and must read as unset.
    EXPECT_EQ(r.Profiltyp, FI::EProfiltyp::Rechteck);
    EXPECT_EQ(r.Geometrie2, 1.5);
    EXPECT_FALSE(r.Geometrie3);
    EXPECT_TRUE(r.Rauigkeitsansatz);
    EXPECT_EQ(r.Anzahl, 2);
    ASSERT_EQ(file.Kurven.size(), 1u);
    // Second row of [[0, 1], [2, 3]]: key 2, value 3.
    EXPECT_EQ((*file.Kurven[0].Tabelle)[1].Value, 3.0);
    ASSERT_EQ(file.Zufluesse.size(), 1u);
    const auto& z = file.Zufluesse[0];
    // The three kinds of inflow are independent. This node has two of them, and the one it does
    // not name stays empty.
    EXPECT_FALSE(z.ExternerZufluss);
    // A plain number instead of a series holds at any time, so the 1234 s here is arbitrary.
    EXPECT_DOUBLE_EQ(z.TrockenwetterZufluss->At(1234.0), 0.01);
    EXPECT_DOUBLE_EQ(z.Oberflaechenzufluss->At(300.0), 0.5);  // half the series' 1.0 at 300 s
    EXPECT_DOUBLE_EQ(z.Oberflaechenzufluss->At(600.0), 2.0);  // two rows at 600 s: the later one holds
    EXPECT_DOUBLE_EQ(z.Oberflaechenzufluss->At(5000.0), 0.0); // after the last row its value holds
    EXPECT_DOUBLE_EQ(file.Berichtsintervall, 120.0);
}

// Two manholes and an outfall, so that a structure can sit between manholes or lead out of the
// network.
const std::string kStructureNodes = R"("Schacht": [{"Name": "S1", "Sohlhoehe": 100, "Deckelhoehe": 103},
    {"Name": "S2", "Sohlhoehe": 99.5, "Deckelhoehe": 103}], "Auslass": [{"Name": "A1", "Sohlhoehe": 99}])";

// One element of each of the three kinds, each leaving out some optional fields, so that values
// read from the file and values filled in by the reader are both checked.
TEST(NetworkFileReader, ReadsOrificesThrottlesAndSlideGates) {
    const NetworkFile file = NetworkFileReader::ReadText(Network(kStructureNodes + R"(,
        "GrundSeitenauslass": [{"Name": "O1", "SchachtOben": "S1", "SchachtUnten": "S2", "Typ": "Grundauslass",
            "HoeheUnterkante": 100.2, "Auslassbeiwert": 0.6, "Oeffnungszeit": 300, "Profiltyp": "Rechteck",
            "Geometrie1": 0.4, "Geometrie2": 0.8}],
        "Drossel": [{"Name": "D1", "SchachtOben": "S2", "SchachtUnten": "A1", "Offset": 99.5, "Typ": "Tabellarisch",
            "TypWasserstand": true, "Tabelle": [[0, 0], [1, 0.05]]}],
        "Schieber": [{"Name": "G1", "SchachtOben": "S1", "SchachtUnten": "A1", "MaximaleHubhoehe": 101,
            "Auslassbeiwert": 0.6, "Verfahrgeschwindigkeit": 0.01, "Geometrie2": 1.2}])"));
    ASSERT_EQ(file.GrundSeitenauslaesse.size(), 1u);
    const auto& o = file.GrundSeitenauslaesse[0];
    EXPECT_EQ(o.Typ, FI::EGrundSeitenauslass::Grundauslass);
    EXPECT_EQ(o.Oeffnungszeit, 300.0);
    EXPECT_EQ(o.Geometrie2, 0.8);
    // O1 does not mention the flap, and that must mean there is none.
    EXPECT_FALSE(o.Rueckschlagklappe);
    ASSERT_EQ(file.Drosseln.size(), 1u);
    const auto& d = file.Drosseln[0];
    EXPECT_EQ(d.Typ, FI::EDrossel::Tabellarisch);
    EXPECT_TRUE(d.TypWasserstand);
    // The table is tested for presence first; the && keeps size() from being called on an empty
    // one, and the next line needs the second row.
    ASSERT_TRUE(d.Tabelle && d.Tabelle->size() == 2u);
    EXPECT_EQ((*d.Tabelle)[1].Value, 0.05);
    ASSERT_EQ(file.Schieber.size(), 1u);
    const auto& g = file.Schieber[0];
    // G1 gives neither Profiltyp nor Anfangsstellung, so this value and the next come from the
    // reader. The starting position is taken from MaximaleHubhoehe, 101.
    EXPECT_EQ(g.Profiltyp, FI::EProfiltyp::Rechteck) << "a gate's opening is rectangular unless named";
    EXPECT_EQ(g.Anfangsstellung, 101.0) << "a gate starts fully raised unless told";
}

// Keeps the documented example readable by the real reader. The counts and values below belong to
// that example, so editing it in the document means editing them here.
TEST(NetworkFileReader, ReadsTheCompleteExampleOfTheFormatDocument) {
    // The path is a macro that the build has to define. If the file cannot be opened, the text
    // stays empty and the search for the opening fence fails the test.
    std::ifstream doc(FLUVIO_FORMAT_DOC);
    std::stringstream text;
    text << doc.rdbuf();
    const std::string all = text.str();
    // Takes the first JSON block of the document, so another one placed ahead of the complete
    // example would be read in its stead.
    const auto begin = all.find("```json\n");
    ASSERT_NE(begin, std::string::npos);
    // The 8 is the length of the opening fence with its line break. Searching from there keeps the
    // opening fence from being found as the closing one; with begin 100 and end 500, the 392
    // characters from 108 to 499 are read.
    const auto end = all.find("```", begin + 8);
    const NetworkFile file = NetworkFileReader::ReadText(all.substr(begin + 8, end - begin - 8));
    EXPECT_EQ(file.Schaechte.size(), 3u);
    EXPECT_EQ(file.Rohre.size(), 3u);
    EXPECT_EQ(file.Zufluesse.size(), 3u);
    // Read 900 s after the start, with the factor already applied.
    EXPECT_DOUBLE_EQ(file.Zufluesse[0].Oberflaechenzufluss->At(900.0), 0.072);
    // The night-time factor of the hourly pattern on the dry-weather inflow at the start.
    EXPECT_DOUBLE_EQ(file.Zufluesse[0].Zeitmuster.At(file.ParametersatzBasis.SimulationAnfang), 0.6);
}

TEST(NetworkFileReader, TimePatternsScaleTheDryWeatherInflowOfTheNodesThatNameThem) {
    // The factors of the weekend differ from each other and from the working days, so a shift by
    // one day would show. Saturday gets the sixth value, 0.5, which means the list begins with
    // Monday. Roh is accepted because no inflow names it; the rejected cases below include one
    // that does.
    const NetworkFile file = NetworkFileReader::ReadText(Network(kTwoNodes + R"(,
      "Zeitmuster": [{"Name": "Woche", "Typ": "Taeglich", "Faktor": [1, 1, 1, 1, 1, 0.5, 0.25]},
                     {"Name": "Roh", "Typ": 9, "Faktor": [1, 2, 3]}],
      "Zufluesse": [{"Knoten": "S1", "TrockenwetterZufluss": 0.01, "Zeitmuster": ["Woche"]}])"));
    ASSERT_EQ(file.Zeitmuster.size(), 2u);
    EXPECT_EQ(file.Zeitmuster[0].Typ, FI::EZeitmuster::Taeglich);
    // A type without a known count reaches the engine unchanged; only inflows cannot use it.
    EXPECT_EQ(static_cast<int32_t>(file.Zeitmuster[1].Typ), 9);
    EXPECT_EQ(file.Zeitmuster[1].Faktor.size(), 3u);
    // 1 June 2024 is a Saturday.
    EXPECT_DOUBLE_EQ(file.Zufluesse[0].Zeitmuster.At(file.ParametersatzBasis.SimulationAnfang), 0.5);
}

// W1 gives just the fields a plain weir needs and so shows the defaults; W2 names its kind and
// fills in the optional fields.
TEST(NetworkFileReader, ReadsWeirsWithTheirKindByName) {
    const NetworkFile file = NetworkFileReader::ReadText(Network(kTwoNodes + R"(,
      "Wehr": [{"Name": "W1", "SchachtOben": "S1", "SchachtUnten": "A1", "Schwellenhoehe": 101.2,
                "Ueberfallbeiwert": 0.6, "Geometrie1": 0.8, "Geometrie2": 3},
               {"Name": "W2", "SchachtOben": "S1", "SchachtUnten": "A1", "Typ": "Trapezwehr",
                "Schwellenhoehe": 101.5, "Ueberfallbeiwert": 0.6, "SeitenUeberfallbeiwert": 0.5, "EndCon": 2,
                "Rueckschlagklappe": true, "Geometrie1": 1, "Geometrie2": 2, "Geometrie3": 1, "Geometrie4": 0.5,
                "Anfangsstellung": 101.9}])"));
    ASSERT_EQ(file.Wehre.size(), 2u);
    // W1 has no Typ, so the transverse weir is the default.
    EXPECT_EQ(file.Wehre[0].Typ, FI::EWehr::Querwehr);
    // Unlike the slide gate, a weir without a starting position gets none filled in.
    EXPECT_FALSE(file.Wehre[0].Anfangsstellung);
    const auto& w = file.Wehre[1];
    EXPECT_EQ(w.Typ, FI::EWehr::Trapezwehr);
    EXPECT_EQ(w.SeitenUeberfallbeiwert, 0.5);
    // Written as the integer 2 in the file and read as a floating-point number.
    EXPECT_EQ(w.EndCon, 2.0);
    EXPECT_TRUE(w.Rueckschlagklappe);
    EXPECT_EQ(w.Geometrie4, 0.5);
    EXPECT_EQ(w.Anfangsstellung, 101.9);
}

TEST(NetworkFileReader, EnumerationsAcceptAnyNumber) {
    // The engine decides what an unnamed profile type means (a dummy section); the file passes it on.
    const auto file =
        NetworkFileReader::ReadText(WithPipe(R"("Profiltyp": 500, "Geometrie1": 0.5, "Laenge": 50,
        "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100, "SohlhoeheUnten": 99.5)"));
    // Compared as an integer, since no enumerator is named for 500. Text is treated more strictly:
    // an unknown name is among the rejected cases.
    EXPECT_EQ(static_cast<int32_t>(file.Rohre[0].Profiltyp), 500);
}

// One text that must be refused, with a part of the message it must produce. Messages name an
// element by kind and name, as in "Rohr R12", or by its position counted from 1, as in "Schacht
// #1", when it has no name to quote.
struct BadFile {
    const char* what;
    std::string text;
    std::string message;
};

// Prints the short name alone; some of the texts are hundreds of thousands of characters long.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.what;
}

// Nested empty lists, properly closed: Deep(2) gives [[]]. The text is valid JSON, so it is the
// depth that gets it refused.
std::string Deep(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// Gives 100002 rows, one before the loop and 100001 from it, which is just over the limit of
// 100000. The outer brackets are left to the caller.
std::string HugeArray() {
    std::string rows = "[0, 1]";
    for (int i = 0; i < 100001; ++i)
        rows += ", [0, 1]";
    return rows;
}

class NetworkFileReaderRejects : public testing::TestWithParam<BadFile> {};

// The reader has to throw a NetworkFileError. A different exception passes the handler and is
// reported by gtest as a failure, so a bad file cannot pass by failing in some other way.
TEST_P(NetworkFileReaderRejects, WithAMessageNamingElementAndField) {
    const auto& c = GetParam();
    try {
        NetworkFileReader::ReadText(c.text);
        // Reached only if nothing was thrown; without it an accepted bad file would pass silently.
        FAIL() << "accepted: " << c.what;
    } catch (const NetworkFileError& e) {
        // Looks for the expected text anywhere in the message, so wording around it may change
        // while element, field and reason must stay.
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
}

// Several cases sit at a boundary between two checks. 1e300 is a valid double but above 1e9, while
// 1e999 already fails in the parser. 4294967296 is 2 to the power 32 and would become 0 if cut to
// 32 bits; 40000 fits in 32 bits but not under 32767. The two patterns of one type give it once as
// "Monatlich" and once as 0, so they must be compared by value and not by spelling. A duplicate
// key is reported ahead of the fields missing from the same object.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkFileReaderRejects,
    testing::Values(
        BadFile{"wrong type", WithPipe(R"("Profiltyp": 1, "Geometrie1": 0.5, "Laenge": "50",
            "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100, "SohlhoeheUnten": 99.5)"),
                "Rohr R12: Laenge must be a number"},
        BadFile{"missing field", WithPipe(R"("Profiltyp": 1, "Geometrie1": 0.5, "Rauigkeitsbeiwert": 0.013,
            "SohlhoeheOben": 100, "SohlhoeheUnten": 99.5)"),
                "Rohr R12: Laenge is missing"},
        BadFile{"missing name", Network(R"("Schacht": [{"Sohlhoehe": 1, "Deckelhoehe": 2}])"),
                "Schacht #1: Name is missing"},
        BadFile{"misspelt field", Network(R"("Schacht": [{"Name": "S1", "Sohlhoehe": 1, "Deckelhoehe": 2,
            "Sohlhohe": 3}])"),
                "Schacht S1: unknown field 'Sohlhohe'"},
        BadFile{"unknown element kind", Network(R"("Kanal": [])"), "unknown element kind or field 'Kanal'"},
        BadFile{"throttle table missing", Network(kStructureNodes + R"(, "Drossel": [{"Name": "D1",
            "SchachtOben": "S1", "SchachtUnten": "A1", "Offset": 100, "Typ": "Tabellarisch"}])"),
                "Drossel D1: Tabelle is required for Typ Tabellarisch"},
        BadFile{"throttle exponent missing", Network(kStructureNodes + R"(, "Drossel": [{"Name": "D1",
            "SchachtOben": "S1", "SchachtUnten": "A1", "Offset": 100, "Koeffizient": 0.2}])"),
                "Drossel D1: Exponent is required for Typ Funktional"},
        BadFile{"orifice without its width",
                Network(kStructureNodes + R"(, "GrundSeitenauslass": [{"Name": "O1",
            "SchachtOben": "S1", "SchachtUnten": "S2", "HoeheUnterkante": 100, "Auslassbeiwert": 0.6,
            "Profiltyp": "Rechteck", "Geometrie1": 0.4}])"),
                "GrundSeitenauslass O1: Geometrie2 is required for Profiltyp 2"},
        BadFile{"weir without crest length",
                Network(kTwoNodes + R"(, "Wehr": [{"Name": "W1", "SchachtOben": "S1",
            "SchachtUnten": "A1", "Schwellenhoehe": 101, "Ueberfallbeiwert": 0.6, "Geometrie1": 1}])"),
                "Wehr W1: Geometrie2 is required"},
        BadFile{"trapezoidal weir without slopes", Network(kTwoNodes + R"(, "Wehr": [{"Name": "W1",
            "SchachtOben": "S1", "SchachtUnten": "A1", "Typ": "Trapezwehr", "Schwellenhoehe": 101,
            "Ueberfallbeiwert": 0.6, "Geometrie1": 1, "Geometrie2": 2}])"),
                "Wehr W1: Geometrie3 is required for Typ Trapezwehr"},
        BadFile{"unknown enumerator", WithPipe(R"("Profiltyp": "Kreisel", "Geometrie1": 0.5, "Laenge": 50,
            "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100, "SohlhoeheUnten": 99.5)"),
                "Rohr R12: Profiltyp has the unknown value 'Kreisel'"},
        BadFile{"shape without its width", WithPipe(R"("Profiltyp": "Trapez", "Geometrie1": 0.5,
            "Laenge": 50, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100, "SohlhoeheUnten": 99.5)"),
                "Rohr R12: Geometrie2 is required for Profiltyp 900"},
        BadFile{"huge number", WithPipe(R"("Profiltyp": 1, "Geometrie1": 1e300, "Laenge": 50,
            "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100, "SohlhoeheUnten": 99.5)"),
                "Rohr R12: Geometrie1 must be a finite number of at most 1e9 in magnitude"},
        BadFile{"number beyond double", WithPipe(R"("Profiltyp": 1, "Geometrie1": 1e999, "Laenge": 50,
            "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100, "SohlhoeheUnten": 99.5)"),
                "not valid JSON: number overflow parsing '1e999'"},
        BadFile{"NaN literal", WithPipe(R"("Profiltyp": 1, "Geometrie1": NaN, "Laenge": 50)"),
                "not valid JSON"},
        BadFile{"integer out of range", WithPipe(kPipe + R"(, "Anzahl": 4294967296)"),
                "Rohr R12: Anzahl must be a 32-bit integer"},
        BadFile{"barrels beyond the engine", WithPipe(kPipe + R"(, "Anzahl": 40000)"),
                "Rohr R12: Anzahl must be at most 32767"},
        BadFile{"fractional integer", WithPipe(kPipe + R"(, "Anzahl": 1.5)"), "Anzahl must be an integer"},
        BadFile{"control character in a name", Network(R"("Schacht": [{"Name": "S\u0007", "Sohlhoehe": 1,
            "Deckelhoehe": 2}])"),
                "Name must not contain control characters"},
        BadFile{"elements not a list", Network(R"("Rohr": {"Name": "R1"})"),
                "Rohr must be a list of elements"},
        BadFile{"element not an object", Network(R"("Schacht": [42])"), "Schacht #1 must be an object"},
        BadFile{"inflow at a missing node", Network(kTwoNodes + R"(, "Zufluesse": [{"Knoten": "S9",
            "ExternerZufluss": 1}])"),
                "Zufluss S9: Knoten 'S9' is not a node of the network"},
        BadFile{"unknown hydrograph", Network(kTwoNodes + R"(, "Zufluesse": [{"Knoten": "S1",
            "ExternerZufluss": {"Ganglinie": "Sturm"}}])"),
                "Zufluss S1: ExternerZufluss refers to the unknown Ganglinie 'Sturm'"},
        BadFile{"hydrograph back in time", Network(kTwoNodes + R"(, "Zufluesse": [{"Knoten": "S1",
            "ExternerZufluss": [[0, 1], [600, 2], [300, 1]]}])"),
                "ExternerZufluss row 3 goes back in time"},
        BadFile{"pattern of the wrong length",
                Network(R"("Zeitmuster": [{"Name": "TW", "Typ": "Stuendlich", "Faktor": [1, 2]}])"),
                "Zeitmuster TW: Faktor must have 24 values for this Typ"},
        BadFile{"pattern factor not a number",
                Network(R"("Zeitmuster": [{"Name": "M", "Typ": 9, "Faktor": [1, "x"]}])"),
                "Zeitmuster M: Faktor value 2 must be a number"},
        BadFile{"unknown pattern", Network(kTwoNodes + R"(, "Zufluesse": [{"Knoten": "S1",
            "TrockenwetterZufluss": 0.01, "Zeitmuster": ["Woche"]}])"),
                "Zufluss S1: Zeitmuster refers to the unknown Zeitmuster 'Woche'"},
        BadFile{"two patterns of one type", Network(kTwoNodes + R"(, "Zeitmuster": [
            {"Name": "A", "Typ": "Monatlich", "Faktor": [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]},
            {"Name": "B", "Typ": 0, "Faktor": [2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2]}],
            "Zufluesse": [{"Knoten": "S1", "TrockenwetterZufluss": 0.01, "Zeitmuster": ["A", "B"]}])"),
                "Zufluss S1: Zeitmuster 'B' is the second pattern of its Typ"},
        BadFile{"pattern of a type without a count", Network(kTwoNodes + R"(, "Zeitmuster": [
            {"Name": "X", "Typ": 9, "Faktor": [1, 2]}],
            "Zufluesse": [{"Knoten": "S1", "TrockenwetterZufluss": 0.01, "Zeitmuster": ["X"]}])"),
                "Zufluss S1: Zeitmuster 'X' has a Typ without a known number of factors"},
        BadFile{"pattern without dry-weather inflow", Network(kTwoNodes + R"(, "Zeitmuster": [
            {"Name": "W", "Typ": "Taeglich", "Faktor": [1, 1, 1, 1, 1, 1, 1]}],
            "Zufluesse": [{"Knoten": "S1", "ExternerZufluss": 0.01, "Zeitmuster": ["W"]}])"),
                "Zufluss S1: Zeitmuster scales the TrockenwetterZufluss, which is missing"},
        BadFile{"outfall level missing",
                Network(R"("Auslass": [{"Name": "A1", "Sohlhoehe": 1, "Typ": "Fest"}])"),
                "Auslass A1: KonstanterWasserspiegel is required for Typ Fest"},
        BadFile{"period backwards", R"({"ParametersatzBasis": {"SimulationAnfang": "2024-06-01T01:00:00",
            "SimulationEnde": "2024-06-01T00:00:00", "SimulationZeitschritt": 5}})",
                "ParametersatzBasis: SimulationEnde must be later than SimulationAnfang"},
        BadFile{"impossible date", R"({"ParametersatzBasis": {"SimulationAnfang": "2024-02-30T00:00:00",
            "SimulationEnde": "2024-06-01T00:00:00", "SimulationZeitschritt": 5}})",
                "ParametersatzBasis: SimulationAnfang must be a date-time text"},
        BadFile{"no basis", "{}", "Netz: ParametersatzBasis is missing"},
        BadFile{"not an object", "[1, 2]", "Netz must be an object"},
        BadFile{"truncated", "{\"Schacht\": [", "not valid JSON"},
        BadFile{"duplicate key", Network(R"("Schacht": [{"Name": "S1", "Name": "S2"}])"),
                "the field 'Name' appears twice in one object"},
        BadFile{"deep nesting", Network(R"("Kurve": )" + Deep(100000)), "nested deeper than 16 levels"},
        BadFile{"huge table", Network(R"("Kurve": [{"Name": "K", "Tabelle": [)" + HugeArray() + "]}]"),
                "Kurve K: Tabelle has more than 100000 rows"},
        BadFile{"hint beyond any network", Network(R"("PerformanceHinweise": {"AnzahlRohre": 2000000000})"),
                "PerformanceHinweise: AnzahlRohre must be between 0 and 1000000"}),
    [](const testing::TestParamInfo<BadFile>& paramInfo) {
        // gtest allows letters, digits and underscores in a test name, so anything else becomes an
        // underscore: "missing name" turns into missing_name. Two cases whose names differ only in
        // such characters would clash. The cast is needed because isalnum is undefined for
        // negative values, which a plain char may hold.
        std::string name;
        for (const char c : std::string(paramInfo.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
