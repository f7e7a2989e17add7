// Special profiles in the reference host: width tables and transects in the network file, their outline in
// the longitudinal profile, and the open-channel example run end to end.

#include "NetworkFileError.h"
#include "NetworkFileReader.h"
#include "SectionOutline.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace FI = FluvioInterface;
using namespace Orvo::Fluvio::Host;

// Builds network files around special profiles and follows them from the reader through the
// profile outline to whole runs of the program. Network supplies the fixed nodes and times and
// appends further JSON members, while kProfiles and Pipe supply the profiles and the pipes that
// name them. The first tests call the reader and SectionOutline directly; the last ones start the
// program in a scratch folder and judge its exit code, messages and result files.
std::string Network(const std::string& members) {
    return R"({"ParametersatzBasis": {"SimulationAnfang": "2024-06-01T00:00:00",
        "SimulationEnde": "2024-06-01T01:00:00", "SimulationZeitschritt": 5},
        "Schacht": [{"Name": "S1", "Sohlhoehe": 100, "Deckelhoehe": 103}],
        "Auslass": [{"Name": "A1", "Sohlhoehe": 99}])" +
           (members.empty() ? "" : ", " + members) + "}";
}

// Alt is a closed shape with rows of relative height and width; Graben is a transect with rows of
// station and level, its bed at 0 between stations 5 and 6. Graben leaves out NRechts so that a
// missing optional value is tested.
const char* const kProfiles = R"(
    "Sonderprofil": [{"Name": "Alt", "Profilhoehe": 1.2, "Tabelle": [[0, 0.5], [0.5, 1], [1, 0]]}],
    "OffenesSonderprofil": [{"Name": "Graben", "Tabelle": [[0, 2], [4, 1], [5, 0], [6, 0], [7, 1], [12, 2]],
                             "NKanal": 0.03, "NLinks": 0.06, "UebergangLinks": 4, "UebergangRechts": 7}])";

// Refers to the profile by name. Geometrie1 is 0.9, unlike Alt's Profilhoehe of 1.2 and Graben's
// depth of 2, so a test can tell which height was used.
std::string Pipe(const std::string& profile, const std::string& name = "R1") {
    return R"({"Name": ")" + name + R"(", "SchachtOben": "S1", "SchachtUnten": "A1", "Profiltyp": 68,
        "Sonderprofilbezeichnung": ")" +
           profile + R"(", "Geometrie1": 0.9, "Laenge": 50, "Rauigkeitsbeiwert": 0.013,
        "SohlhoeheOben": 100, "SohlhoeheUnten": 99.5})";
}

TEST(SpecialProfileFile, ReadsWidthTablesAndTransects) {
    const NetworkFile file = NetworkFileReader::ReadText(Network(kProfiles));
    ASSERT_EQ(file.Sonderprofile.size(), 1u);
    const auto& alt = file.Sonderprofile.front();
    EXPECT_EQ(alt.Name, L"Alt");
    EXPECT_EQ(alt.Tabelle.size(), 3u);
    EXPECT_DOUBLE_EQ(alt.Profilhoehe, 1.2);
    // Profilbreite is not in the text, and a missing value reads as 0.
    EXPECT_EQ(alt.Profilbreite, 0.0);
    EXPECT_TRUE(alt.Geschlossen) << "a width table is a closed sewer unless the file says otherwise";
    ASSERT_EQ(file.OffeneSonderprofile.size(), 1u);
    const auto& ditch = file.OffeneSonderprofile.front();
    EXPECT_EQ(ditch.Tabelle.size(), 6u);
    EXPECT_EQ(ditch.NKanal, 0.03);
    EXPECT_EQ(ditch.NLinks, 0.06);
    // Stays empty instead of taking over NLinks or NKanal, so later code can tell that the file
    // gave no value.
    EXPECT_FALSE(ditch.NRechts);
    EXPECT_EQ(ditch.UebergangRechts, 7.0);
}

// One rejected input: what names the test, text is the whole network file, and message must occur
// somewhere in the error text.
struct BadProfile {
    const char* what;
    std::string text;
    std::string message;
};

class SpecialProfileFileRejects : public testing::TestWithParam<BadProfile> {};

TEST_P(SpecialProfileFileRejects, WithAMessageNamingProfileAndField) {
    const auto& c = GetParam();
    try {
        NetworkFileReader::ReadText(c.text);
        // Reached when the reader throws nothing; an exception of another type escapes the handler
        // and fails the test too.
        FAIL() << "accepted: " << c.what;
    } catch (const NetworkFileError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialProfileFileRejects,
    testing::Values(
        BadProfile{"one row",
                   Network(R"("Sonderprofil": [{"Name": "P", "Profilhoehe": 1, "Tabelle": [[0, 1]]}])"),
                   "Sonderprofil P: Tabelle must have at least two"},
        BadProfile{"no height", Network(R"("Sonderprofil": [{"Name": "P", "Tabelle": [[0, 1], [1, 1]]}])"),
                   "Sonderprofil P: Profilhoehe is missing"},
        BadProfile{"height of a transect", Network(R"("OffenesSonderprofil": [{"Name": "G", "Profilhoehe": 1,
                       "Tabelle": [[0, 1], [1, 0], [2, 1]]}])"),
                   "OffenesSonderprofil G: unknown field 'Profilhoehe'"},
        BadProfile{
            "pipe without a profile name",
            Network(R"("Rohr": [{"Name": "R1", "SchachtOben": "S1", "SchachtUnten": "A1", "Profiltyp": 68,
                       "Geometrie1": 1, "Laenge": 50, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100,
                       "SohlhoeheUnten": 99.5}])"),
            "Rohr R1: Sonderprofilbezeichnung is required for Profiltyp 68"}),
    [](const testing::TestParamInfo<BadProfile>& paramInfo) {
        // GoogleTest allows no spaces in test names. Only spaces are replaced here, so a new label
        // must otherwise consist of letters, digits and underscores.
        std::string name = paramInfo.param.what;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST(SpecialProfileFile, OutlineShowsTheCrownOfAWidthTableAndTheBanksOfATransect) {
    const NetworkFile file =
        NetworkFileReader::ReadText(Network(std::string(kProfiles) + R"(, "Rohr": [)" + Pipe("Alt", "R1") +
                                            ", " + Pipe("Graben", "R2") + ", " + Pipe("Fehlt", "R3") + "]"));
    ASSERT_EQ(file.Rohre.size(), 3u);
    const auto closed = SectionOutline::Of(file, file.Rohre[0]);
    EXPECT_DOUBLE_EQ(closed.height, 0.9) << "a width table takes the pipe's height";
    EXPECT_FALSE(closed.open);
    // A closed section has no bank, and the field is empty rather than zero.
    EXPECT_FALSE(closed.bank);
    // The transect is 2 deep whatever the pipe's Geometrie1; its lower bank (station 4 at 1, station 7 at 1)
    // is 1 above the channel bottom.
    const auto channel = SectionOutline::Of(file, file.Rohre[1]);
    // The depth is the highest level minus the lowest, 2 - 0 = 2, not the pipe's 0.9.
    EXPECT_DOUBLE_EQ(channel.height, 2.0);
    EXPECT_TRUE(channel.open);
    ASSERT_TRUE(channel.bank);
    EXPECT_DOUBLE_EQ(*channel.bank, 1.0);
    // With no profile to look up, the outline falls back to a closed section of the pipe's own
    // height.
    const auto missing = SectionOutline::Of(file, file.Rohre[2]);
    EXPECT_DOUBLE_EQ(missing.height, 0.9);
    EXPECT_FALSE(missing.open);
}

TEST(SpecialProfileFile, OpenChannelExampleRunsAndPlotsItsChannel) {
    // FLUVIO_EXAMPLES is a macro that the build must define as the path of the examples folder.
    const fs::path example = fs::path(FLUVIO_EXAMPLES) / "open_channel" / "network.json";
    const fs::path dir = ToolProcess::ScratchDirectory();
    const auto run = ToolProcess::Run("plot " + example.string() + " --out out --no-progress", dir);
    ASSERT_EQ(run.exit, 0) << run.out << run.err;
    // An exit code of 0 alone would not show warnings, so the output must also say that the engine
    // had no messages.
    EXPECT_NE(run.out.find("Meldungen der Engine: keine"), std::string::npos) << run.out;
    const std::string svg = ToolProcess::ReadFile(dir / "out" / "profile.svg");
    EXPECT_NE(svg.find("Gerinne: Profiloberkante und Ufer"), std::string::npos);
    EXPECT_TRUE(ToolProcess::WellFormedXml(dir / "out" / "profile.svg"));

    // The plot command above is checked by its picture; this second run writes the summary that
    // holds the numbers.
    const auto check = ToolProcess::Run("run " + example.string() + " --out results --no-progress", dir);
    ASSERT_EQ(check.exit, 0) << check.out << check.err;
    const auto summary = nlohmann::json::parse(ToolProcess::ReadFile(dir / "results" / "summary.json"));
    EXPECT_EQ(summary["Status"], "abgeschlossen");
    // The volume error carries a sign, so its absolute value is held below the limit.
    EXPECT_LT(std::abs(summary["Bilanz"]["Volumenfehler"].get<double>()), 2.0);
    for (const auto& link : summary["Kanten"]) {
        const std::string name = link["Name"];
        EXPECT_GT(link["MaximalerDurchfluss"].get<double>(), 0.0) << name;
        // Finding the prefix at position 0 selects the links whose names start with Graben; the
        // other links are checked for flow only.
        if (name.rfind("Graben", 0) == 0) {
            EXPECT_DOUBLE_EQ(link["HoeheVollfuellung"].get<double>(), 2.2) << "the transect's depth";
        }
    }
}

TEST(SpecialProfileFile, UnusableTableIsReportedByCheckAndRefusesTheRun) {
    const fs::path dir = ToolProcess::ScratchDirectory();
    // The heights run 0, 0.6, 0.4, 1 and so go backwards at the third row. The file is well-formed
    // JSON with all its fields, and the fault lies in the values alone.
    ToolProcess::WriteFile(dir, "netz.json",
                           Network(R"("Sonderprofil": [{"Name": "Alt", "Profilhoehe": 1,
                                          "Tabelle": [[0, 1], [0.6, 1], [0.4, 1], [1, 1]]}],
                                      "Rohr": [)" +
                                   Pipe("Alt") + "]"));
    // Both commands must refuse the same file in the same way, so that check predicts what run
    // will do.
    for (const char* command : {"check", "run --no-progress"}) {
        // Adds the command to each failure message, since both passes of the loop share the same
        // lines.
        SCOPED_TRACE(command);
        const auto outcome = ToolProcess::Run(std::string(command) + " netz.json", dir);
        // A crash is tested apart from the exit code, so that it shows up as such and not just as
        // a wrong number.
        EXPECT_FALSE(outcome.crashed) << outcome.err;
        EXPECT_EQ(outcome.exit, 2) << outcome.out << outcome.err;
        EXPECT_NE(outcome.out.find("Das Sonderprofil Alt enthält ungültige Daten."), std::string::npos)
            << outcome.out;
        // The message must also name the pipe that uses the profile, not only the profile itself.
        EXPECT_NE(outcome.out.find("Rohr R1: Das Sonderprofil Alt"), std::string::npos) << outcome.out;
    }
}

} // namespace
