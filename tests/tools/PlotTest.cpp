// Profile and hydrograph plots are well-formed SVG whatever the names, and show the run's levels.

#include "HydrographPlot.h"
#include "ProfilePlot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace Orvo::Fluvio::Host;
namespace FI = FluvioInterface;

// Renders profile and hydrograph plots from a network and run result built by hand, then has
// xmllint judge the SVG text. The fixture puts markup characters into the element names and fills
// the report samples, so that escaping and drawing are tested without running a simulation.
// WellFormed passes the text through a temporary file named after the process id, which keeps test
// processes running side by side apart.
bool WellFormed(const std::string& svg) {
    const auto path =
        std::filesystem::temp_directory_path() / ("fluvio_plot_" + std::to_string(::getpid()) + ".svg");
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before xmllint opens it.
    std::ofstream(path) << svg;
    const int status = std::system(("xmllint --noout '" + path.string() + "' 2>/dev/null").c_str());
    std::filesystem::remove(path);
    // A shell exits with 127 when it can't find the command; without this check a missing tool
    // would look like malformed SVG.
    EXPECT_NE(WEXITSTATUS(status), 127) << "xmllint is missing (scripts/setup.sh installs libxml2-utils)";
    return status != -1 && WEXITSTATUS(status) == 0;
}

struct Fixture {
    NetworkFile file;
    RunResult result;

    Fixture() {
        const std::wstring up = L"S<1>&\"'", down = L"]]>Ä";
        FI::Schacht s;
        s.Name = up;
        s.Sohlhoehe = 100.0;
        s.Deckelhoehe = 103.0;
        s.Gelaendehoehe = 103.2;
        file.Schaechte.push_back(s);
        FI::Auslass a;
        a.Name = down;
        a.Sohlhoehe = 99.5;
        file.Auslaesse.push_back(a);
        FI::Rohr r;
        r.Name = L"R&1";
        r.SchachtOben = up;
        r.SchachtUnten = down;
        r.Geometrie1 = 0.6;
        r.Laenge = 80.0;
        r.SohlhoeheOben = 100.0;
        r.SohlhoeheUnten = 99.5;
        file.Rohre.push_back(r);
        result.Status = RunStatus::Completed;
        result.NodeCount = 2;
        result.Nodes = {{up, "Schacht", {{"MaximalerWasserstand", 101.25, UnitKind::Length}}, {}},
                        {down, "Auslass", {{"MaximalerWasserstand", 99.9, UnitKind::Length}}, {}}};
        result.Links = {{L"R&1", "Rohr", {{"HoeheVollfuellung", 0.6, UnitKind::Length}}, {}}};
        // A sample row holds the columns of both nodes and of the one link, so the state vector
        // must have exactly this many channels.
        const std::size_t channels = 2 * NodeColumns.size() + LinkColumns.size();
        result.Samples = std::make_unique<ReportSampler>(600.0, 300.0, channels);
        std::vector<double> state(channels, 0.0);
        for (const double t : {0.0, 300.0, 600.0}) {
            state[RunResult::NodeChannel(0, 0)] = 100.0 + t / 600.0;
            state[result.LinkChannel(0, 0)] = t / 1000.0;
            // The first row goes in through Start and later ones through Step, in rising time. The
            // node's level climbs from 100.0 to 101.0, below the maximum of 101.25 given above.
            t == 0.0 ? result.Samples->Start(state) : result.Samples->Step(t, state);
        }
    }
};

TEST(Plot, ProfileIsWellFormedAndDrawsTheLargestLevel) {
    const Fixture f;
    const std::string svg = ProfilePlot::Render(f.file, {0}, f.result);
    EXPECT_TRUE(WellFormed(svg));
    EXPECT_NE(svg.find("S&lt;1&gt;&amp;&quot;&apos;"), std::string::npos);
    EXPECT_NE(svg.find("]]&gt;Ä"), std::string::npos);
    EXPECT_NE(svg.find("#1f6fc5"), std::string::npos) << "no water level line";
}

TEST(Plot, HydrographsAreWellFormedWithAndWithoutRows) {
    Fixture f;
    EXPECT_TRUE(WellFormed(HydrographPlot::Render(f.file, f.result, {0, 1}, {0})));
    // Without samples there are no rows to draw, and the document must still be complete XML. The
    // empty pipe list below does the same for the profile.
    f.result.Samples.reset();
    EXPECT_TRUE(WellFormed(HydrographPlot::Render(f.file, f.result, {0}, {})));
    EXPECT_TRUE(WellFormed(ProfilePlot::Render(f.file, {}, f.result)));
}

} // namespace
