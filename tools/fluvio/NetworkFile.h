#pragma once
// The content of a network file: the contract's records, the parameter sets and the host's inflows.

#include "Hydrograph.h"
#include "InflowPattern.h"

#include <FluvioInterface/EEinheitensystem.h>
#include <FluvioInterface/IAbzweig.h>
#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IKurve.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IPerformanceHinweise.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/IZeitmuster.h>

#include <optional>
#include <string>
#include <vector>

namespace Orvo::Fluvio::Host {

/// The inflows the host writes on one node in every step; an absent kind is never written.
struct NodeInflow {
    std::wstring Knoten;
    std::optional<Hydrograph> ExternerZufluss;
    std::optional<Hydrograph> TrockenwetterZufluss;
    std::optional<Hydrograph> Oberflaechenzufluss;
    InflowPattern Zeitmuster; ///< scales the dry-weather inflow
};

/// A network file as read: records in file order, values in the file's unit system.
struct NetworkFile {
    std::string Bezeichnung;
    FluvioInterface::EEinheitensystem Einheitensystem = FluvioInterface::EEinheitensystem::SI;
    std::optional<FluvioInterface::PerformanceHinweise> PerformanceHinweise;
    FluvioInterface::ParametersatzBasis ParametersatzBasis;
    std::optional<FluvioInterface::ParametersatzFluvio> ParametersatzFluvio;
    bool ParametersatzZebev = false;
    std::vector<FluvioInterface::Kurve> Kurven;
    std::vector<FluvioInterface::Zeitmuster> Zeitmuster;
    std::vector<FluvioInterface::Schacht> Schaechte;
    std::vector<FluvioInterface::Auslass> Auslaesse;
    std::vector<FluvioInterface::Abzweig> Abzweige;
    std::vector<FluvioInterface::Rohr> Rohre;
    std::vector<NodeInflow> Zufluesse;
    double Berichtsintervall = 300.0; ///< report interval of the time series [s]

    /// Simulated period [s].
    double PeriodSeconds() const;
    /// Whether a node of that name is in the file.
    bool HasNode(const std::wstring& name) const;
};

} // namespace Orvo::Fluvio::Host
