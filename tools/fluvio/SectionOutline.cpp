/*
 * Reduces a pipe's cross section to a height, an open-top flag and an optional bank height. Of
 * starts with Geometrie1 as the height, and only the special profile types go on to a lookup by
 * name. A matching transect replaces that outline with one worked out from its surveyed points.
 */
#include "SectionOutline.h"

#include <FluvioInterface/EProfiltyp.h>

#include <algorithm>

namespace Orvo::Fluvio::Host {

namespace {

namespace FI = FluvioInterface;

bool IsSpecialProfile(FI::EProfiltyp type) {
    return type == FI::EProfiltyp::Sonderprofil || type == FI::EProfiltyp::Sonderprofil69 ||
           type == FI::EProfiltyp::Sonderprofil901;
}

// Elevation of the transect at a station, between the surveyed points around it.
double ElevationAt(const FI::Table& points, double station) {
    // Stations beyond either end take the end point's elevation. points must not be empty and must
    // be in order of Key.
    if (station <= points.front().Key)
        return points.front().Value;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto& a = points[i - 1];
        const auto& b = points[i];
        // Between (0, 10) and (4, 8), station 1 gives 10 + 1/4 × (−2) = 9.5.
        if (station <= b.Key)
            return b.Key > a.Key ? a.Value + (station - a.Key) / (b.Key - a.Key) * (b.Value - a.Value)
                                 : b.Value;
    }
    return points.back().Value;
}

SectionOutline OfTransect(const FI::OffenesSonderprofil& transect) {
    SectionOutline outline;
    outline.open = true;
    const auto& points = transect.Tabelle;
    if (points.empty())
        return outline;
    const auto [low, high] = std::minmax_element(
        points.begin(), points.end(), [](const auto& a, const auto& b) { return a.Value < b.Value; });
    outline.height = high->Value - low->Value;
    // Without bank stations the whole transect is main channel.
    const double left = ElevationAt(points, transect.UebergangLinks.value_or(points.front().Key));
    const double right = ElevationAt(points, transect.UebergangRechts.value_or(points.back().Key));
    const double bank = std::min(left, right) - low->Value;
    // A bank at the lowest point or level with the top marks off no main channel, so bank stays
    // unset.
    if (bank > 0.0 && bank < outline.height)
        outline.bank = bank;
    return outline;
}

} // namespace

SectionOutline SectionOutline::Of(const NetworkFile& file, const FI::Rohr& pipe) {
    SectionOutline outline;
    outline.height = pipe.Geometrie1;
    if (!IsSpecialProfile(pipe.Profiltyp))
        return outline;
    // The engine takes the first profile of the name; width tables are added before transects.
    for (const auto& p : file.Sonderprofile)
        if (p.Name == pipe.Sonderprofilbezeichnung) {
            outline.open = !p.Geschlossen;
            return outline;
        }
    for (const auto& t : file.OffeneSonderprofile)
        if (t.Name == pipe.Sonderprofilbezeichnung)
            return OfTransect(t);
    // A name found in neither list keeps Geometrie1 as the height and counts as closed.
    return outline;
}

} // namespace Orvo::Fluvio::Host
