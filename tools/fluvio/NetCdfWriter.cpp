/*
 * Turns report rows, which hold the channels element by element, into NetCDF variables, which hold
 * one column for a whole row of elements. The constructor defines dimensions, variables and
 * attributes, ends the definitions and writes the element names. WriteRow then gathers each
 * variable's values into the shared buffer and appends them at the current row index. The variable
 * lists built during definition carry the channel positions that the row writing relies on, so
 * both must keep to the same layout. Close ends the file, and the destructor does so if Close was
 * not called.
 */
#include "NetCdfWriter.h"

#include "CalendarText.h"
#include "ResultWriter.h"
#include "RunResult.h"
#include "UnitLabels.h"
#include "Utf8.h"

#include <netcdf.h>

#include <algorithm>
#include <array>
#include <limits>

namespace Orvo::Fluvio::Host {

namespace {

using Clock = std::chrono::steady_clock;

// A report column of the kinds in the network, and where each element has it.
struct ColumnUse {
    // A view, not a copy, so the column's name must outlive this record.
    std::string_view label; ///< the column's name in the CSV files
    std::string name;       ///< the variable's name after its prefix
    UnitKind unit;
    std::vector<int> column;
};

// The word for a unit kind that tells apart two columns of one name in different units.
std::string_view UnitWord(UnitKind unit) {
    switch (unit) {
    case UnitKind::Length:
        return "Laenge";
    case UnitKind::Flow:
        return "Durchfluss";
    case UnitKind::Volume:
        return "Volumen";
    case UnitKind::Velocity:
        return "Geschwindigkeit";
    case UnitKind::Percent:
        return "Prozent";
    case UnitKind::Minutes:
        return "Dauer";
    case UnitKind::Plain:
        // Plain shares the word after the switch, which also gives a value outside the enumerators
        // a result.
        break;
    }
    return "Zahl";
}

// Every distinct column of the elements' kinds, in the order the elements first name them. A name that two
// kinds give in different units (a flow and a level regulator's Sollwert) becomes one variable per unit, its
// unit's word appended, since a variable has one unit.
std::vector<ColumnUse> ColumnUses(const std::vector<std::string>& kinds, bool links) {
    std::vector<ColumnUse> uses;
    for (std::size_t e = 0; e < kinds.size(); ++e) {
        const auto columns = links ? LinkColumnsOf(kinds[e]) : NodeColumnsOf(kinds[e]);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const auto& column = columns[c];
            auto use = std::find_if(uses.begin(), uses.end(), [&](const ColumnUse& u) {
                return u.label == column.Name && u.unit == column.Unit;
            });
            // A new column starts with -1 for every element, so elements whose kind lacks it need
            // no further handling.
            if (use == uses.end())
                use = uses.insert(uses.end(), {column.Name, std::string(column.Name), column.Unit,
                                               std::vector<int>(kinds.size(), -1)});
            // The position among the kind's own columns is also the channel's offset within the
            // element's part of a row. A column that comes third for the kind of element 4 gives
            // column[4] = 2.
            use->column[e] = static_cast<int>(c);
        }
    }
    // The count runs over a copy of the names taken before any renaming. Counting in the list
    // being changed would leave the last of two equal names without its suffix. A Sollwert in flow
    // units and one in length units become Sollwert_Durchfluss and Sollwert_Laenge.
    std::vector<std::string> names;
    for (const auto& u : uses)
        names.push_back(u.name);
    for (auto& u : uses)
        if (std::count(names.begin(), names.end(), u.name) > 1)
            u.name += "_" + std::string(UnitWord(u.unit));
    return uses;
}

} // namespace

NetCdfWriter::NetCdfWriter(const std::filesystem::path& path, const NetworkFile& file,
                           const LoadedNetwork& network)
    : path_(path), nodes_(network.Nodes().size()), links_(network.Links().size()),
      pollutants_(network.Pollutants().size()) {
    const auto begin = Clock::now();
    // The NetCDF-4 format is needed for the chunked variables defined below.
    Check(nc_create(path.c_str(), NC_CLOBBER | NC_NETCDF4, &id_), "cannot create");
    Check(nc_def_dim(id_, "time", NC_UNLIMITED, &timeDim_), "cannot define the time");
    Check(nc_def_var(id_, "time", NC_DOUBLE, 1, &timeDim_, &timeVar_), "cannot define the time");
    // The unit of the time axis names its origin, so that readers show calendar times.
    const auto start = CalendarText::Format(file.ParametersatzBasis.SimulationAnfang);
    const std::string units = "seconds since " + start;
    Check(nc_put_att_text(id_, timeVar_, "units", units.size(), units.c_str()), "cannot describe the time");
    Check(nc_put_att_text(id_, timeVar_, "standard_name", 4, "time"), "cannot describe the time");
    Check(nc_put_att_text(id_, timeVar_, "long_name", 4, "Zeit"), "cannot describe the time");
    const auto put = [&](const char* name, const std::string& text) {
        Check(nc_put_att_text(id_, NC_GLOBAL, name, text.size(), text.c_str()), "cannot describe the file");
    };
    put("Conventions", "CF-1.8");
    put("source", "fluvio");
    put("title", file.Bezeichnung);
    put("Einheitensystem", UnitLabels::IsUs(file.Einheitensystem) ? "US" : "SI");
    put("SimulationAnfang", start);
    put("SimulationEnde", CalendarText::Format(file.ParametersatzBasis.SimulationEnde));
    std::vector<std::string> nodeNames, nodeKinds, linkNames, linkKinds;
    for (const auto& node : network.Nodes()) {
        nodeNames.push_back(Utf8::Encode(node.Name));
        nodeKinds.push_back(node.Kind);
    }
    for (const auto& link : network.Links()) {
        linkNames.push_back(Utf8::Encode(link.Name));
        linkKinds.push_back(link.Kind);
    }
    // A dimension of length 0 would be a second growing one, so elements that are absent get none.
    if (nodes_ > 0) {
        int dim = -1;
        Check(nc_def_dim(id_, "node", nodes_, &dim), "cannot define the nodes");
        DefineNames("node_name", dim, std::move(nodeNames));
        DefineColumns("Knoten_", dim, nodeKinds, false, file.Einheitensystem);
        // The kinds are moved away here, so the columns, which are derived from them, have to be
        // defined first.
        DefineNames("node_kind", dim, std::move(nodeKinds));
        DefinePollutantColumns("Knoten_", dim, nodes_, false, network);
    }
    if (links_ > 0) {
        int dim = -1;
        Check(nc_def_dim(id_, "link", links_, &dim), "cannot define the links");
        DefineNames("link_name", dim, std::move(linkNames));
        DefineColumns("Kante_", dim, linkKinds, true, file.Einheitensystem);
        DefineNames("link_kind", dim, std::move(linkKinds));
        DefinePollutantColumns("Kante_", dim, links_, true, network);
    }
    Check(nc_enddef(id_), "cannot define");
    // Names are data and wait in names_ until the definitions have ended.
    for (const auto& names : names_)
        Check(nc_put_var_text(id_, names.var, names.text.data()), "cannot write the element names");
    names_.clear();
    // One buffer serves node and link variables in turn, so it has the size of the larger group
    // and no row needs an allocation.
    buffer_.resize(std::max(nodes_, links_));
    seconds_ += std::chrono::duration<double>(Clock::now() - begin).count();
}

// A destructor must not throw, so the status of this close is dropped; call Close to learn of a
// failure.
NetCdfWriter::~NetCdfWriter() {
    if (id_ >= 0)
        nc_close(id_);
}

void NetCdfWriter::DefineColumns(const char* prefix, int dimension, const std::vector<std::string>& kinds,
                                 bool links, FluvioInterface::EEinheitensystem units) {
    auto& vars = links ? linkVars_ : nodeVars_;
    for (auto& use : ColumnUses(kinds, links)) {
        const int var = DefineSeries(prefix + use.name, dimension, kinds.size(),
                                     UnitLabels::Ascii(use.unit, units), use.label);
        // The channel positions are moved out last, after the name, unit and label of the use have
        // been read.
        vars.push_back({var, std::move(use.column)});
    }
}

void NetCdfWriter::WriteColumns(const std::vector<ColumnVar>& vars, std::span<const double> row,
                                std::size_t first, std::size_t width) {
    const std::array<std::size_t, 2> start = {rows_, 0};
    const double none = std::numeric_limits<double>::quiet_NaN();
    // Element e has its channels at first + e * width. With first 0 and width 5, channel 3 of
    // element 2 is row[13]. The width is that of the full column table, whatever the element's
    // kind, so every element takes the same space.
    for (const auto& v : vars) {
        const std::size_t count = v.column.size();
        for (std::size_t e = 0; e < count; ++e)
            buffer_[e] =
                v.column[e] < 0 ? none : row[first + e * width + static_cast<std::size_t>(v.column[e])];
        const std::array<std::size_t, 2> size = {1, count};
        Check(nc_put_vara_double(id_, v.var, start.data(), size.data(), buffer_.data()),
              "cannot write a report row");
    }
}

int NetCdfWriter::DefineSeries(const std::string& name, int dimension, std::size_t count,
                               std::string_view unit, std::string_view longName) {
    const std::array<int, 2> dims = {timeDim_, dimension};
    // A chunk is one report row of all elements, so each append fills a whole chunk instead of
    // part of a larger one.
    const std::array<std::size_t, 2> chunk = {1, count};
    int var = -1;
    Check(nc_def_var(id_, name.c_str(), NC_DOUBLE, 2, dims.data(), &var), "cannot define " + name);
    Check(nc_def_var_chunking(id_, var, NC_CHUNKED, chunk.data()), "cannot define " + name);
    // Every value is written, so nothing need be filled first; NaN, where an element has no such column,
    // is declared the fill value so that readers mask it.
    const double fill = std::numeric_limits<double>::quiet_NaN();
    Check(nc_def_var_fill(id_, var, NC_NOFILL, nullptr), "cannot define " + name);
    Check(nc_put_att_double(id_, var, "_FillValue", NC_DOUBLE, 1, &fill), "cannot describe " + name);
    // A column without a unit gets no units attribute rather than an empty one.
    if (!unit.empty())
        Check(nc_put_att_text(id_, var, "units", unit.size(), unit.data()), "cannot describe " + name);
    Check(nc_put_att_text(id_, var, "long_name", longName.size(), longName.data()),
          "cannot describe " + name);
    return var;
}

// The concentration and the load of every pollutant; both keep the host's concentration unit, so neither
// has a unit of its own.
void NetCdfWriter::DefinePollutantColumns(const char* prefix, int dimension, std::size_t count, bool links,
                                          const LoadedNetwork& network) {
    auto& vars = links ? linkPollutantVars_ : nodePollutantVars_;
    for (const auto& pollutant : network.Pollutants()) {
        // Variables are appended pollutant by pollutant, each with its columns in table order.
        // WriteRow uses the position in this list as the channel offset, so the order must match
        // the row's pollutant block.
        for (std::size_t c = 0; c < PollutantColumns.size(); ++c) {
            const std::string column = PollutantColumnName(c, pollutant.Name);
            vars.push_back(DefineSeries(prefix + column, dimension, count, "", column));
        }
    }
}

void NetCdfWriter::DefineNames(const std::string& variable, int dimension, std::vector<std::string> texts) {
    // Fixed-width UTF-8 character rows: readers decode them as text, and unlike variable-length strings they
    // are written without a heap entry per name.
    std::size_t width = 1;
    // The width counts UTF-8 bytes, not characters. It starts at 1 because a length of 0 would
    // make a growing dimension if all texts were empty.
    for (const auto& t : texts)
        width = std::max(width, t.size());
    std::array<int, 2> dims = {dimension, -1};
    Check(nc_def_dim(id_, (variable + "_length").c_str(), width, &dims[1]), "cannot define " + variable);
    int var = -1;
    Check(nc_def_var(id_, variable.c_str(), NC_CHAR, 2, dims.data(), &var), "cannot define " + variable);
    Check(nc_def_var_fill(id_, var, NC_NOFILL, nullptr), "cannot define " + variable);
    Check(nc_put_att_text(id_, var, "_Encoding", 5, "utf-8"), "cannot describe " + variable);
    // Shorter texts are padded with zero bytes. "S1" and "S10" give a width of 3, so "S10" starts
    // at offset 3 and one zero byte follows "S1".
    Names names{var, std::string(texts.size() * width, '\0')};
    for (std::size_t i = 0; i < texts.size(); ++i)
        std::copy(texts[i].begin(), texts[i].end(),
                  names.text.begin() + static_cast<std::ptrdiff_t>(i * width));
    names_.push_back(std::move(names));
}

// The row must hold the node channels, the link channels, then the pollutant channels of the nodes
// and of the links, in the element order of the network given to the constructor. Its length is
// not checked here.
void NetCdfWriter::WriteRow(double time, std::span<const double> row) {
    const auto begin = Clock::now();
    const std::size_t at = rows_;
    // Writing a time at index rows_ extends the growing dimension by one; the variables below fill
    // the same index.
    Check(nc_put_var1_double(id_, timeVar_, &at, &time), "cannot write a time");
    const auto scatter = [&](const std::vector<int>& vars, std::size_t count, std::size_t first,
                             std::size_t width) {
        const std::array<std::size_t, 2> start = {rows_, 0};
        const std::array<std::size_t, 2> size = {1, count};
        for (std::size_t c = 0; c < vars.size(); ++c) {
            // Unlike the report columns, pollutant columns exist for every element, so the
            // variable's position c serves directly as the offset and no NaN is needed.
            for (std::size_t e = 0; e < count; ++e)
                buffer_[e] = row[first + e * width + c];
            Check(nc_put_vara_double(id_, vars[c], start.data(), size.data(), buffer_.data()),
                  "cannot write a report row");
        }
    };
    WriteColumns(nodeVars_, row, 0, NodeColumns.size());
    WriteColumns(linkVars_, row, nodes_ * NodeColumns.size(), LinkColumns.size());
    // The pollutant block: per element, per pollutant, its columns.
    const std::size_t width = pollutants_ * PollutantColumns.size();
    const std::size_t pollutantBase = nodes_ * NodeColumns.size() + links_ * LinkColumns.size();
    scatter(nodePollutantVars_, nodes_, pollutantBase, width);
    scatter(linkPollutantVars_, links_, pollutantBase + nodes_ * width, width);
    // The index advances only after all variables are written, so a row that fails partway is not
    // counted.
    ++rows_;
    seconds_ += std::chrono::duration<double>(Clock::now() - begin).count();
}

void NetCdfWriter::Close() {
    if (id_ < 0)
        return;
    const auto begin = Clock::now();
    const int id = id_;
    // The id is cleared before closing, so that if the close fails and throws, the destructor does
    // not close the same id again.
    id_ = -1;
    Check(nc_close(id), "cannot close");
    seconds_ += std::chrono::duration<double>(Clock::now() - begin).count();
}

// Every NetCDF call but the destructor's close goes through here, which turns a status into an
// exception naming the step, the file and the library's reason.
void NetCdfWriter::Check(int status, const std::string& what) const {
    if (status != NC_NOERR)
        throw OutputError(what + " '" + path_.string() + "': " + nc_strerror(status));
}

} // namespace Orvo::Fluvio::Host
