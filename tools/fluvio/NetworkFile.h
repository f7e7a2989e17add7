#pragma once
// The content of a network file: the contract's records, the parameter sets and the host's inflows.

#include "Hydrograph.h"
#include "InflowPattern.h"

#include <FluvioInterface/EEinheitensystem.h>
#include <FluvioInterface/IAbwasserbehandlung.h>
#include <FluvioInterface/IAbzweig.h>
#include <FluvioInterface/IAuslass.h>
#include <FluvioInterface/IDrossel.h>
#include <FluvioInterface/IGrundSeitenauslass.h>
#include <FluvioInterface/IHRegler.h>
#include <FluvioInterface/IKurve.h>
#include <FluvioInterface/IOffenesSonderprofilZusatz.h>
#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>
#include <FluvioInterface/IPerformanceHinweise.h>
#include <FluvioInterface/IPumpe.h>
#include <FluvioInterface/IQRegler.h>
#include <FluvioInterface/IRegel.h>
#include <FluvioInterface/IRohr.h>
#include <FluvioInterface/ISchacht.h>
#include <FluvioInterface/ISchieber.h>
#include <FluvioInterface/ISchmutzfracht.h>
#include <FluvioInterface/ISonderprofil.h>
#include <FluvioInterface/ISpeicherschacht.h>
#include <FluvioInterface/IWehr.h>
#include <FluvioInterface/IZeitmuster.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvo::Fluvio::Host {

/// The concentrations of one pollutant in the inflows of a node, per inflow kind; an absent kind carries
/// none of the pollutant.
struct InflowConcentration {
    int32_t Stoff = 0; ///< position of the pollutant in the file's Schmutzfracht list, its engine index
    std::optional<Hydrograph> ExternerZufluss;
    std::optional<Hydrograph> TrockenwetterZufluss;
    std::optional<Hydrograph> Oberflaechenzufluss;
};

/// The inflows the host writes on one node in every step; an absent kind is never written.
struct NodeInflow {
    std::wstring Knoten;
    std::optional<Hydrograph> ExternerZufluss;
    std::optional<Hydrograph> TrockenwetterZufluss;
    std::optional<Hydrograph> Oberflaechenzufluss;
    InflowPattern Zeitmuster; ///< scales the dry-weather inflow
    std::vector<InflowConcentration> Konzentrationen;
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
    std::vector<FluvioInterface::Sonderprofil> Sonderprofile;              ///< width tables
    std::vector<FluvioInterface::OffenesSonderprofil> OffeneSonderprofile; ///< surveyed transects
    std::vector<FluvioInterface::Schacht> Schaechte;
    std::vector<FluvioInterface::Auslass> Auslaesse;
    std::vector<FluvioInterface::Abzweig> Abzweige;
    std::vector<FluvioInterface::Rohr> Rohre;
    std::vector<FluvioInterface::GrundSeitenauslass> GrundSeitenauslaesse;
    std::vector<FluvioInterface::Drossel> Drosseln;
    std::vector<FluvioInterface::Schieber> Schieber;
    std::vector<FluvioInterface::Schmutzfracht> Schmutzfrachten;
    std::vector<FluvioInterface::Abwasserbehandlung> Abwasserbehandlungen;
    std::vector<FluvioInterface::QRegler> QRegler;
    std::vector<FluvioInterface::HRegler> HRegler;
    std::vector<FluvioInterface::Regel> Regeln;
    std::vector<FluvioInterface::Wehr> Wehre;
    std::vector<NodeInflow> Zufluesse;
    std::vector<FluvioInterface::Speicherschacht> Speicherschaechte;
    std::vector<FluvioInterface::Pumpe> Pumpen;
    double Berichtsintervall = 300.0; ///< report interval of the time series [s]

    /// Simulated period [s].
    double PeriodSeconds() const;
    /// Nodes and links of every kind in the file.
    std::size_t NodeCount() const;
    std::size_t LinkCount() const;
    /// Whether a node of that name is in the file.
    bool HasNode(const std::wstring& name) const;
};

} // namespace Orvo::Fluvio::Host
