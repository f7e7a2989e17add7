/*
 * Turns the stored outcome of one run into tuples, lists and NumPy arrays that Python can read.
 * Elements, ElementChannels and Values share one order, nodes before links, so a channel number
 * from ElementChannels is a column index into Values, and Times gives the time of each row. Units
 * and the start time come from the network file, figures and messages from the run result. The
 * methods that build lists or arrays create Python objects, so their caller must hold the
 * interpreter lock.
 */
#include "NativeResult.h"

#include "ResultWriter.h"
#include "UnitLabels.h"
#include "Utf8.h"

#include <chrono>

namespace Orvo::Fluvio::Python {

namespace py = pybind11;

namespace {

// Returns the raw tick count without conversion, so the result is in microseconds only while
// CalendarTime counts in them.
int64_t Microseconds(FluvioInterface::CalendarTime time) {
    return time.time_since_epoch().count();
}

} // namespace

// NativeRunner constructs this object without the interpreter lock, which works because no member
// is a Python object. The file must not be null, since later methods dereference it unchecked.
NativeResult::NativeResult(std::unique_ptr<Host::NetworkFile> file, std::vector<Element> elements,
                           Host::RunResult result, double reportInterval, bool stopped)
    : file_(std::move(file)), elements_(std::move(elements)), result_(std::move(result)),
      interval_(reportInterval), stopped_(stopped) {}

std::string NativeResult::Status() const {
    switch (result_.Status) {
    case Host::RunStatus::Completed:
        return "completed";
    case Host::RunStatus::Refused:
        return "refused";
    case Host::RunStatus::Aborted:
        break;
    }
    // Only an aborted run gets here. A host error outweighs the stop request: stopped with an
    // empty error list gives "stopped", stopped with one error gives "aborted".
    return stopped_ && result_.HostErrors.empty() ? "stopped" : "aborted";
}

int64_t NativeResult::StartMicroseconds() const {
    return Microseconds(file_->ParametersatzBasis.SimulationAnfang);
}

std::string NativeResult::UnitSystem() const {
    return Host::UnitLabels::IsUs(file_->Einheitensystem) ? "US" : "SI";
}

std::string NativeResult::Unit(Host::UnitKind kind) const {
    return std::string(Host::UnitLabels::Ascii(kind, file_->Einheitensystem));
}

py::list NativeResult::Balance() const {
    py::list out;
    for (const auto& b : result_.Balance)
        out.append(py::make_tuple(b.Key, b.Value));
    return out;
}

py::list NativeResult::Messages() const {
    py::list out;
    for (const auto& m : result_.Messages)
        out.append(py::make_tuple(m.Level, m.Number, m.Text, m.Step));
    return out;
}

py::list NativeResult::HostErrors() const {
    py::list out;
    for (const auto& e : result_.HostErrors)
        out.append(e);
    return out;
}

py::list NativeResult::Elements() const {
    py::list out;
    for (const auto& e : elements_)
        out.append(py::make_tuple(e.Name, e.Kind));
    return out;
}

py::list NativeResult::ElementChannels() const {
    py::list out;
    const std::size_t nodes = result_.NodeCount;
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        // Indices below NodeCount are nodes, and a link's own index is e - nodes. With 3 nodes, e
        // = 4 is link 1. The subtraction is unsigned, so it may only be evaluated on the link side
        // of each choice.
        const bool node = e < nodes;
        const auto columns =
            node ? Host::NodeColumnsOf(elements_[e].Kind) : Host::LinkColumnsOf(elements_[e].Kind);
        // Channel of the element's first fixed column; the others follow without gaps, so column c
        // sits at first + c.
        const std::size_t first =
            node ? Host::RunResult::NodeChannel(e, 0) : result_.LinkChannel(e - nodes, 0);
        py::list channels;
        for (std::size_t c = 0; c < columns.size(); ++c)
            channels.append(py::make_tuple(std::string(columns[c].Name), Unit(columns[c].Unit), first + c));
        // Pollutant channels are looked up one by one instead of counted on from first. Their unit
        // is left as an empty string.
        for (std::size_t p = 0; p < result_.Pollutants.size(); ++p)
            for (std::size_t c = 0; c < Host::PollutantColumns.size(); ++c)
                channels.append(py::make_tuple(Host::PollutantColumnName(c, result_.Pollutants[p]),
                                               std::string(),
                                               node ? result_.NodePollutantChannel(e, p, c)
                                                    : result_.LinkPollutantChannel(e - nodes, p, c)));
        out.append(channels);
    }
    return out;
}

py::array_t<double> NativeResult::Times() const {
    // A result without samples gives an empty array, not an error; Values then has the shape 0 ×
    // 0.
    const auto times = result_.Samples ? result_.Samples->Times() : std::span<const double>{};
    py::array_t<double> out(static_cast<py::ssize_t>(times.size()));
    auto view = out.mutable_unchecked<1>();
    for (std::size_t r = 0; r < times.size(); ++r)
        view(static_cast<py::ssize_t>(r)) = times[r];
    return out;
}

py::array_t<double> NativeResult::Values() const {
    const auto* samples = result_.Samples.get();
    const std::size_t rows = samples ? samples->Times().size() : 0;
    const std::size_t channels = samples ? samples->Channels() : 0;
    py::array_t<double> out({static_cast<py::ssize_t>(rows), static_cast<py::ssize_t>(channels)});
    // Unchecked access skips bounds tests, so the loops must keep to the shape allocated above.
    // The copy belongs to NumPy and stays valid after this object is gone.
    auto view = out.mutable_unchecked<2>();
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < channels; ++c)
            view(static_cast<py::ssize_t>(r), static_cast<py::ssize_t>(c)) = samples->Value(r, c);
    return out;
}

py::list NativeResult::Summaries() const {
    py::list out;
    for (const auto* list : {&result_.Nodes, &result_.Links})
        for (std::size_t e = 0; e < list->size(); ++e) {
            const auto& s = (*list)[e];
            py::list values, times;
            for (const auto& v : s.Values)
                values.append(py::make_tuple(v.Key, v.Value, Unit(v.Unit)));
            // A node's pollutant figures follow as KEY_POLLUTANT, the way its time series name them.
            // A link's too (a weir's spilled load).
            const auto& pollutants = list == &result_.Nodes ? result_.NodePollutants : result_.LinkPollutants;
            // Both bounds matter: the pollutant table may have fewer entries than there are
            // elements, and a figure without a matching pollutant name is left out.
            if (e < pollutants.size())
                for (std::size_t p = 0; p < pollutants[e].size() && p < result_.Pollutants.size(); ++p)
                    for (const auto& v : pollutants[e][p])
                        values.append(py::make_tuple(v.Key + "_" + Host::Utf8::Encode(result_.Pollutants[p]),
                                                     v.Value, Unit(v.Unit)));
            for (const auto& t : s.Times)
                times.append(py::make_tuple(t.Key, Microseconds(t.Value)));
            out.append(py::make_tuple(Host::Utf8::Encode(s.Name), s.Kind, values, times));
        }
    return out;
}

std::vector<std::string> NativeResult::Write(const std::filesystem::path& out) const {
    return Host::ResultWriter::Write(result_, *file_, interval_, out);
}

} // namespace Orvo::Fluvio::Python
