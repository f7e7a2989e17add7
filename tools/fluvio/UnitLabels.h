#pragma once
// Unit symbols of the host's unit system.

#include "RunResult.h"

#include <FluvioInterface/EEinheitensystem.h>

#include <string_view>

namespace Orvo::Fluvio::Host {

/// The symbol of a unit kind in a unit system ("m³/s" in SI, "ft³/s" in US customary units).
class UnitLabels {
public:
    /// Unicode symbol for reports and plots.
    static std::string_view Symbol(UnitKind kind, FluvioInterface::EEinheitensystem units);
    /// ASCII symbol for CSV headers ("m3/s").
    static std::string_view Ascii(UnitKind kind, FluvioInterface::EEinheitensystem units);
    /// Whether the engine reads the value as US customary units.
    static bool IsUs(FluvioInterface::EEinheitensystem units) {
        return units == FluvioInterface::EEinheitensystem::US;
    }
};

} // namespace Orvo::Fluvio::Host
