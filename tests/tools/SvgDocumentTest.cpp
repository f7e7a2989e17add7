// SVG documents stay well-formed XML whatever the element names contain.

#include "SvgDocument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using Orvo::Fluvio::Host::SvgDocument;

// Checks that text placed in an SVG document cannot break its XML. The first test compares escaped
// strings directly: markup becomes entities, characters that XML forbids become U+FFFD, and valid
// UTF-8 passes unchanged. The second sends such text through Text and Polyline and lets xmllint
// judge the whole document.
TEST(SvgDocument, EscapesMarkupAndCharactersXmlForbids) {
    EXPECT_EQ(SvgDocument::Escape("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&apos;");
    EXPECT_EQ(SvgDocument::Escape("x\x01y"), "x\xEF\xBF\xBDy");     // control character
    EXPECT_EQ(SvgDocument::Escape("\xEF\xBF\xBF"), "\xEF\xBF\xBD"); // U+FFFF
    EXPECT_EQ(SvgDocument::Escape("Straße"), "Straße");
}

TEST(SvgDocument, HostileTextGivesWellFormedXml) {
    SvgDocument svg(100, 50);
    // The quotes in the anchor and colour arguments would end their attributes early if only the
    // text content were escaped.
    svg.Text(10, 10, "]]><script>alert('x')</script>&amp;\x02", 10, "start\" onload=\"x", 45.0);
    svg.Polyline({{0, 0}, {1, 1}}, "red\"/><g", 1.0, "3,1");
    const auto path =
        std::filesystem::temp_directory_path() / ("fluvio_svg_" + std::to_string(::getpid()) + ".svg");
    // The temporary stream closes the file at the end of this statement, before xmllint reads it.
    std::ofstream(path) << svg.Str();
    const std::string command = "xmllint --noout '" + path.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    std::filesystem::remove(path);
    ASSERT_NE(status, -1);
    ASSERT_NE(WEXITSTATUS(status), 127) << "xmllint is missing (scripts/setup.sh installs libxml2-utils)";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
