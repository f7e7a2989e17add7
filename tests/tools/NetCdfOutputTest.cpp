// The NetCDF file of a run holds exactly the values, times, names and units of the CSV files of the same run.

#ifdef FLUVIO_NETCDF

#include "ToolProcess.h"

#include <gtest/gtest.h>
#include <netcdf.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A chain of manholes long enough that the default output is NetCDF: n pipes, n manholes and one outfall.
std::string Chain(int pipes) {
    // Bottom levels fall by 0.2 per manhole, and the manhole, outfall and pipe parts below must
    // keep to that one formula so that pipe ends meet the node bottoms: R3 runs from 99.4 at S3
    // down to 99.2 at S4.
    std::ostringstream text;
    text << R"({"ParametersatzBasis": {"SimulationAnfang": "2024-06-01T00:00:00",
        "SimulationEnde": "2024-06-01T00:10:00", "SimulationZeitschritt": 10},
      "ParametersatzFluvio": {"RoutingModell": "DynamischeWelle"},
      "Ganglinien": {"Regen": [[0, 0], [300, 0.002], [600, 0]]}, "Ausgabe": {"Berichtsintervall": 120},
      "Schacht": [)";
    // The comma goes before every element but the first, since JSON allows none after the last.
    for (int i = 0; i < pipes; ++i)
        text << (i ? "," : "") << R"({"Name": "S)" << i << R"(", "Sohlhoehe": )" << 100.0 - 0.2 * i
             << R"(, "Deckelhoehe": )" << 103.0 - 0.2 * i << "}";
    // The outfall continues the slope one step past the last manhole: Chain(600) has S599 at -19.8
    // and A at -20.
    text << R"(], "Auslass": [{"Name": "A", "Sohlhoehe": )" << 100.0 - 0.2 * pipes << R"(}], "Rohr": [)";
    // Pipe i leads to manhole i + 1, except the last one, which leads to A because no further
    // manhole exists; in Chain(600) that is R599.
    for (int i = 0; i < pipes; ++i)
        text << (i ? "," : "") << R"({"Name": "R)" << i << R"(", "SchachtOben": "S)" << i
             << R"(", "SchachtUnten": ")" << (i + 1 < pipes ? "S" + std::to_string(i + 1) : std::string("A"))
             << R"(", "Profiltyp": "Kreis", "Geometrie1": 0.6, "Laenge": 40, "Rauigkeitsbeiwert": 0.013,
               "SohlhoeheOben": )"
             << 100.0 - 0.2 * i << R"(, "SohlhoeheUnten": )" << 100.0 - 0.2 * (i + 1) << "}";
    text << R"(], "Zufluesse": [)";
    // The factor differs from manhole to manhole, 1.0 for S0 and 6.99 for S599, so that values
    // stored under the wrong element can show up as differences.
    for (int i = 0; i < pipes; ++i)
        text
            << (i ? "," : "") << R"({"Knoten": "S)" << i
            << R"(", "TrockenwetterZufluss": 0.0001, "Oberflaechenzufluss": {"Ganglinie": "Regen", "Faktor": )"
            << 1.0 + 0.01 * i << "}}";
    text << "]}";
    return text.str();
}

// Cells stay as text here; ExpectSameSeries turns them into numbers where it compares them. A row
// may be shorter or longer than the header, so its length has to be checked before indexing.
struct Csv {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// Splits at every comma and knows no quoting, so a name containing a comma would shift the cells
// after it. An empty cell at the very end of a line is dropped: "1,2," gives two cells. An empty
// text gives no header and no rows.
Csv ReadCsv(const fs::path& path) {
    Csv csv;
    std::istringstream lines(ToolProcess::ReadFile(path));
    std::string line;
    // The flag is cleared in the loop's step, after the first line has gone to the header. The
    // conditional in the body evaluates one branch, so a row is appended for the later lines and
    // not for the header.
    for (bool first = true; std::getline(lines, line); first = false) {
        std::vector<std::string> cells;
        std::istringstream cellStream(line);
        for (std::string cell; std::getline(cellStream, cell, ',');)
            cells.push_back(cell);
        (first ? csv.header : csv.rows.emplace_back()) = cells;
    }
    return csv;
}

// Reads NetCDF variables and attributes; every failing call fails the test.
class NetCdfFile {
public:
    // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a constructor.
    // The same holds for the methods below that return a value: they record the failure and carry
    // on.
    explicit NetCdfFile(const fs::path& path) {
        EXPECT_EQ(nc_open(path.c_str(), NC_NOWRITE, &id_), NC_NOERR);
    }
    ~NetCdfFile() { nc_close(id_); }
    // The object owns the open file id; a copy would close the same id a second time.
    NetCdfFile(const NetCdfFile&) = delete;
    NetCdfFile& operator=(const NetCdfFile&) = delete;

    // A failed lookup leaves the length at 0, which callers then use as a size.
    std::size_t Dimension(const char* name) const {
        int dim = -1;
        std::size_t length = 0;
        EXPECT_EQ(nc_inq_dimid(id_, name, &dim), NC_NOERR) << name;
        EXPECT_EQ(nc_inq_dimlen(id_, dim, &length), NC_NOERR) << name;
        return length;
    }
    // The size must be the variable's full number of values, since nc_get_var_double writes the
    // whole variable and is not told how large the buffer is. For a variable over time and node
    // that is times * count.
    std::vector<double> Doubles(const std::string& name, std::size_t size) const {
        std::vector<double> values(size);
        EXPECT_EQ(nc_get_var_double(id_, Var(name), values.data()), NC_NOERR) << name;
        return values;
    }
    // Rows of characters, each up to its first zero.
    std::vector<std::string> Strings(const std::string& name, std::size_t size) const {
        // The row width is the length of a dimension named after the variable, such as
        // node_name_length for node_name.
        const std::size_t width = Dimension((name + "_length").c_str());
        std::string text(size * width, '\0');
        EXPECT_EQ(nc_get_var_text(id_, Var(name), text.data()), NC_NOERR) << name;
        std::vector<std::string> out;
        // Each row is cut out before c_str() is taken. With a width of 4, "S1" and two zeros give
        // "S1", while a name that fills all 4 characters has no zero in its row and ends where the
        // substring ends.
        for (std::size_t i = 0; i < size; ++i)
            out.emplace_back(text.substr(i * width, width).c_str());
        return out;
    }
    // Names of the variables over time and that dimension.
    std::vector<std::string> VariablesOver(const char* dimension) const {
        int dim = -1, count = 0, time = -1;
        EXPECT_EQ(nc_inq_dimid(id_, dimension, &dim), NC_NOERR) << dimension;
        EXPECT_EQ(nc_inq_dimid(id_, "time", &time), NC_NOERR);
        EXPECT_EQ(nc_inq_nvars(id_, &count), NC_NOERR);
        std::vector<std::string> names;
        // Variable ids in a NetCDF file run from 0 to the number of variables less one, so
        // counting visits them all.
        for (int var = 0; var < count; ++var) {
            int rank = 0;
            // nc_inq_var writes as many ids as the variable has dimensions, so the array has room
            // for the largest rank the library allows.
            std::array<int, NC_MAX_VAR_DIMS> dims{};
            EXPECT_EQ(nc_inq_var(id_, var, nullptr, nullptr, &rank, dims.data(), nullptr), NC_NOERR);
            std::array<char, NC_MAX_NAME + 1> name{};
            EXPECT_EQ(nc_inq_varname(id_, var, name.data()), NC_NOERR);
            // Time has to be the first dimension, because ExpectSameSeries finds its values at row
            // * count + element. Name tables and the time variable itself do not match and are
            // left out.
            if (rank == 2 && dims[0] == time && dims[1] == dim)
                names.emplace_back(name.data());
        }
        return names;
    }
    // Stays 0.0 when the attribute is missing, so a caller that expects NaN fails as well.
    double Fill(const std::string& variable) const {
        double fill = 0.0;
        EXPECT_EQ(nc_get_att_double(id_, Var(variable), "_FillValue", &fill), NC_NOERR) << variable;
        return fill;
    }
    // An empty variable name asks for an attribute of the file as a whole. A missing attribute
    // gives "" without failing the test, which lets a CSV column without a unit match a variable
    // without a units attribute.
    std::string Text(const std::string& variable, const char* attribute) const {
        const int var = variable.empty() ? NC_GLOBAL : Var(variable);
        std::size_t length = 0;
        if (nc_inq_attlen(id_, var, attribute, &length) != NC_NOERR)
            return "";
        // The stored length decides where the text ends, as NetCDF attributes need not end in a
        // zero.
        std::string text(length, '\0');
        EXPECT_EQ(nc_get_att_text(id_, var, attribute, text.data()), NC_NOERR);
        return text;
    }

private:
    // Ids are looked up by name on each call; an unknown name is recorded as a failure.
    int Var(const std::string& name) const {
        int var = -1;
        EXPECT_EQ(nc_inq_varid(id_, name.c_str(), &var), NC_NOERR) << name;
        return var;
    }
    int id_ = -1;
};

// The unit in a CSV header cell "Name [unit]", or "".
std::string UnitOf(const std::string& cell) {
    // The 3 counts the space and both brackets. For "Sollwert [m]" the blank is at 8 and the size
    // is 12, so one character from position 10 is taken: "m". The closing bracket must be the last
    // character of the cell.
    const auto open = cell.find(" [");
    return open == std::string::npos ? "" : cell.substr(open + 2, cell.size() - open - 3);
}

// Every value of every element in the NetCDF file against the column of the same name in its CSV file, bit
// for bit; where its file has no such column the variable holds NaN, its declared fill value.
void ExpectSameSeries(const NetCdfFile& nc, const fs::path& csvDir, const json& elements,
                      const char* dimension, const char* prefix, const char* names) {
    const std::size_t count = nc.Dimension(dimension);
    const std::size_t times = nc.Dimension("time");
    // The index e below addresses the summary's elements and the file's names and values alike, so
    // the counts must agree before the loop starts.
    ASSERT_EQ(count, elements.size());
    const auto ncNames = nc.Strings(names, count);
    const auto time = nc.Doubles("time", times);
    // All variables are read once, ahead of the loop over the elements, instead of once per
    // element.
    std::map<std::string, std::vector<double>> variables;
    for (const auto& name : nc.VariablesOver(dimension))
        variables.emplace(name, nc.Doubles(name, times * count));
    for (std::size_t e = 0; e < count; ++e) {
        const auto& element = elements[e];
        EXPECT_EQ(ncNames[e], element["Name"].get<std::string>());
        const Csv csv = ReadCsv(csvDir / element["Datei"].get<std::string>());
        // Checked before the rows are indexed by time step.
        ASSERT_EQ(csv.rows.size(), times) << ncNames[e];
        // A column's variable is the one of its name and unit; it is named after the column, and only a name
        // that comes in two units has more to its variable's name.
        std::map<std::string, std::size_t> cells; // variable name -> cell of the CSV row
        // Series start at the third cell. The second holds the time in seconds, which is compared
        // further down; the first is not compared here.
        for (std::size_t c = 2; c < csv.header.size(); ++c) {
            const auto column = csv.header[c].substr(0, csv.header[c].find(" ["));
            const auto unit = UnitOf(csv.header[c]);
            std::vector<std::string> matches;
            for (const auto& [name, values] : variables)
                if (nc.Text(name, "long_name") == column && nc.Text(name, "units") == unit)
                    matches.push_back(name);
            // No match means the column is absent from the NetCDF file, and two would leave open
            // which of them holds its values.
            ASSERT_EQ(matches.size(), 1u) << ncNames[e] << ": variables of " << column << " [" << unit << "]";
            const auto& name = matches[0];
            EXPECT_EQ(name.substr(0, std::strlen(prefix) + column.size()), prefix + column);
            // A longer name is accepted only where no variable has the plain one. With Sollwert in
            // two units, neither variable may be called just Kante_Sollwert.
            if (name != prefix + column) {
                EXPECT_EQ(variables.count(prefix + column), 0u) << name << " beside " << prefix + column;
            }
            cells[name] = c;
        }
        // Row lengths are verified here for all rows, which the lookups by cell number in the next
        // loop depend on.
        for (std::size_t r = 0; r < times; ++r) {
            ASSERT_EQ(csv.rows[r].size(), csv.header.size());
            EXPECT_EQ(time[r], std::strtod(csv.rows[r][1].c_str(), nullptr)) << "row " << r;
        }
        // Runs over the variables and not over the CSV columns, so that a variable this element
        // does not report is checked too.
        for (const auto& [name, values] : variables) {
            const auto cell = cells.find(name);
            for (std::size_t r = 0; r < times; ++r) {
                // Values lie row by row: with 3 elements, row 2 of element 1 is at 2 * 3 + 1 = 7.
                const double value = values[r * count + e];
                if (cell == cells.end()) {
                    ASSERT_TRUE(std::isnan(value)) << ncNames[e] << " " << name << " row " << r;
                } else {
                    // Exact equality without a tolerance, so the CSV text must carry enough digits
                    // to give back the same double. A NaN in a CSV column would fail here, since
                    // NaN equals nothing.
                    ASSERT_EQ(value, std::strtod(csv.rows[r][cell->second].c_str(), nullptr))
                        << ncNames[e] << " " << name << " row " << r;
                }
            }
            if (cell == cells.end()) {
                EXPECT_TRUE(std::isnan(nc.Fill(name))) << name;
            }
        }
    }
}

// Both kinds of regulator: a flow and a level regulator each report a Sollwert, in different units.
const std::string kRegulators = R"({
  "ParametersatzBasis": {"SimulationAnfang": "2024-06-01T00:00:00", "SimulationEnde": "2024-06-01T00:20:00",
                         "SimulationZeitschritt": 10},
  "ParametersatzFluvio": {"RoutingModell": "DynamischeWelle"},
  "Schacht": [{"Name": "S1", "Sohlhoehe": 100.0, "Deckelhoehe": 103.0},
              {"Name": "S2", "Sohlhoehe": 99.75, "Deckelhoehe": 102.75}],
  "Auslass": [{"Name": "A1", "Sohlhoehe": 99.5}],
  "Rohr": [{"Name": "R1", "SchachtOben": "S1", "SchachtUnten": "S2", "Profiltyp": "Kreis", "Geometrie1": 1.0,
            "Laenge": 50, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100.0, "SohlhoeheUnten": 99.75}],
  "QRegler": [{"Name": "Q1", "SchachtOben": "S2", "SchachtUnten": "A1", "Profiltyp": "Kreis", "Geometrie1": 1.0,
               "Laenge": 50, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 99.75, "SohlhoeheUnten": 99.5,
               "Sollwert": 0.12, "MaxRueckfluss": 0.01, "Aenderungsmass": 0.0}],
  "HRegler": [{"Name": "H1", "SchachtOben": "S1", "SchachtUnten": "S2", "Profiltyp": "Kreis", "Geometrie1": 0.3,
               "Laenge": 50, "Rauigkeitsbeiwert": 0.013, "SohlhoeheOben": 100.0, "SohlhoeheUnten": 99.75,
               "Sollwert": 2.0}],
  "Ganglinien": {"Welle": [[0, 0], [600, 0.4], [1200, 0]]},
  "Zufluesse": [{"Knoten": "S1", "ExternerZufluss": {"Ganglinie": "Welle"}}],
  "Ausgabe": {"Berichtsintervall": 60}})";

// The name in what becomes part of the gtest test name, so it must be unique and made of letters,
// digits and underscores.
struct FormatCase {
    const char* what;
    std::string network;   ///< file text; empty runs the built-in example
    std::string netcdfArg; ///< how the NetCDF run asks for its format
};

// gtest calls this to describe a parameter; it keeps the long network text out of the test output.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.what;
}

class NetCdfOutput : public testing::TestWithParam<FormatCase> {};

TEST_P(NetCdfOutput, HoldsExactlyTheValuesOfTheCsvOutputOfTheSameRun) {
    const auto& c = GetParam();
    const auto dir = ToolProcess::ScratchDirectory();
    // The trailing blank separates the path from the options that follow; without a network both
    // commands simply have no file argument.
    const std::string file =
        c.network.empty() ? "" : ToolProcess::WriteFile(dir, "net.json", c.network).string() + " ";
    // CSV is asked for by name, because a large network would otherwise get NetCDF. The two runs
    // write to different directories, so neither output can be mistaken for the other.
    const auto csvRun = ToolProcess::Run("run " + file + "--format csv --out csv", dir);
    ASSERT_EQ(csvRun.exit, 0) << csvRun.out << csvRun.err;
    const auto ncRun = ToolProcess::Run("run " + file + c.netcdfArg + " --out nc", dir);
    ASSERT_EQ(ncRun.exit, 0) << ncRun.out << ncRun.err;
    EXPECT_FALSE(fs::exists(dir / "nc" / "nodes")) << "NetCDF runs write no CSV";

    json csvSummary = json::parse(ToolProcess::ReadFile(dir / "csv" / "summary.json"));
    json ncSummary = json::parse(ToolProcess::ReadFile(dir / "nc" / "summary.json"));
    ASSERT_EQ(ncSummary["Zeitreihen"], "results.nc");
    const NetCdfFile nc(dir / "nc" / "results.nc");
    // An ASSERT inside the helper leaves only the helper, so the links are still compared when the
    // nodes differ.
    ExpectSameSeries(nc, dir / "csv", csvSummary["Knoten"], "node", "Knoten_", "node_name");
    ExpectSameSeries(nc, dir / "csv", csvSummary["Kanten"], "link", "Kante_", "link_name");
    EXPECT_EQ(nc.Text("time", "units"), "seconds since " + csvSummary["SimulationAnfang"].get<std::string>());

    // Apart from where the rows are, the two summaries agree.
    ncSummary.erase("Zeitreihen");
    // Datei is removed from the CSV summary alone; were it present in the NetCDF summary, the
    // comparison below would fail.
    for (const char* kind : {"Knoten", "Kanten"})
        for (auto& element : csvSummary[kind])
            element.erase("Datei");
    EXPECT_EQ(ncSummary, csvSummary);
}

INSTANTIATE_TEST_SUITE_P(Cases, NetCdfOutput,
                         testing::Values(FormatCase{"example_asked_for_netcdf", "", "--format netcdf"},
                                         FormatCase{"large_network_by_default", Chain(600), ""},
                                         FormatCase{"both_regulators", kRegulators, "--format netcdf"}),
                         [](const testing::TestParamInfo<FormatCase>& paramInfo) {
                             return std::string(paramInfo.param.what);
                         });

} // namespace

#endif
