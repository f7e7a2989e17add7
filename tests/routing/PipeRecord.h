#pragma once
// The value record of a pipe with Manning roughness 0.013, shared by the networks of the routing tests.

#include <FluvioInterface/EProfiltyp.h>
#include <FluvioInterface/IRohr.h>

#include <cstdint>
#include <optional>
#include <string>

namespace FluvioTest {

/// A pipe of `height` metres and `length` metres between two nodes; maxFlow is its flow limit [m3/s].
inline FluvioInterface::Rohr
PipeRecord(const std::wstring& name, const std::wstring& up, const std::wstring& down, double height,
           double length, double upInvert, double downInvert, int32_t barrels = 1,
           FluvioInterface::EProfiltyp profile = FluvioInterface::EProfiltyp::Kreis,
           std::optional<double> maxFlow = std::nullopt) {
    FluvioInterface::Rohr r;
    r.Name = name;
    r.SchachtOben = up;
    r.SchachtUnten = down;
    r.Profiltyp = profile;
    r.Geometrie1 = height;
    r.Laenge = length;
    r.Rauigkeitsbeiwert = 0.013;
    r.SohlhoeheOben = upInvert;
    r.SohlhoeheUnten = downInvert;
    r.Anzahl = barrels;
    r.MaximalerDurchfluss = maxFlow;
    return r;
}

} // namespace FluvioTest
