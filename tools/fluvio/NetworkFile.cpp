/*
 * Answers questions about a network file by going through its record lists.
 */
#include "NetworkFile.h"

#include "CalendarText.h"

#include <algorithm>

namespace Orvo::Fluvio::Host {

double NetworkFile::PeriodSeconds() const {
    return CalendarText::SecondsBetween(ParametersatzBasis.SimulationAnfang,
                                        ParametersatzBasis.SimulationEnde);
}

// A new node kind has to be added both here and in HasNode, as each lists the kinds itself.
std::size_t NetworkFile::NodeCount() const {
    return Schaechte.size() + Auslaesse.size() + Speicherschaechte.size() + Abzweige.size();
}

std::size_t NetworkFile::LinkCount() const {
    return Rohre.size() + Pumpen.size() + GrundSeitenauslaesse.size() + Drosseln.size() + Schieber.size() +
           QRegler.size() + HRegler.size() + Wehre.size();
}

bool NetworkFile::HasNode(const std::wstring& name) const {
    // The generic lambda fits all four record types because each has a Name. Names must match
    // exactly, including case, and each call searches the lists linearly.
    const auto named = [&](const auto& record) { return record.Name == name; };
    return std::any_of(Schaechte.begin(), Schaechte.end(), named) ||
           std::any_of(Auslaesse.begin(), Auslaesse.end(), named) ||
           std::any_of(Speicherschaechte.begin(), Speicherschaechte.end(), named) ||
           std::any_of(Abzweige.begin(), Abzweige.end(), named);
}

} // namespace Orvo::Fluvio::Host
