/*
 * Maps a unit kind to its label, treating every system other than US as SI. Both functions return
 * views of string literals, so the results stay valid for the whole program.
 */
#include "UnitLabels.h"

namespace Orvo::Fluvio::Host {

std::string_view UnitLabels::Symbol(UnitKind kind, FluvioInterface::EEinheitensystem units) {
    const bool us = IsUs(units);
    switch (kind) {
    case UnitKind::Length:
        return us ? "ft" : "m";
    case UnitKind::Flow:
        return us ? "ft³/s" : "m³/s";
    case UnitKind::Volume:
        return us ? "ft³" : "m³";
    case UnitKind::Velocity:
        return us ? "ft/s" : "m/s";
    case UnitKind::Percent:
        return "%";
    case UnitKind::Minutes:
        return "min";
    case UnitKind::Plain:
        return "";
    }
    // Reached only by a value outside the cases above.
    return "";
}

std::string_view UnitLabels::Ascii(UnitKind kind, FluvioInterface::EEinheitensystem units) {
    const bool us = IsUs(units);
    switch (kind) {
    case UnitKind::Flow:
        return us ? "ft3/s" : "m3/s";
    case UnitKind::Volume:
        return us ? "ft3" : "m3";
    default:
        // The remaining kinds have symbols that are plain ASCII already.
        return Symbol(kind, units);
    }
}

} // namespace Orvo::Fluvio::Host
