#pragma once
// A network file handed to an engine: every record added, the parameter sets given, the messages collected.

#include "EngineMessage.h"
#include "NetworkFile.h"

#include <FluvioInterface/IAuslassDTO.h>
#include <FluvioInterface/IFluvioSimulation.h>
#include <FluvioInterface/IPumpeDTO.h>
#include <FluvioInterface/IRohrDTO.h>
#include <FluvioInterface/ISchachtDTO.h>
#include <FluvioInterface/ISchmutzfrachtDTO.h>
#include <FluvioInterface/ISpeicherschachtDTO.h>
#include <FluvioInterface/IWehrDTO.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orvo::Fluvio::Host {

/// A node of the loaded network with its live result record.
struct LoadedNode {
    std::wstring Name;
    std::string Kind; ///< record kind: "Schacht", "Auslass", "Speicherschacht" or "Abzweig"
    std::shared_ptr<FluvioInterface::INodeDTO> Result;
    std::shared_ptr<FluvioInterface::ISchachtDTO> Schacht;
    std::shared_ptr<FluvioInterface::IAuslassDTO> Auslass;
    double Sohlhoehe = 0.0; ///< invert elevation as the file gives it
    std::shared_ptr<FluvioInterface::ISpeicherschachtDTO> Speicherschacht;
};

/// A link of the loaded network with its live result record.
struct LoadedLink {
    std::wstring Name;
    std::string Kind; ///< record kind: "Rohr", "Pumpe", "GrundSeitenauslass", "Drossel", "Schieber",
                      ///< "QRegler", "HRegler" or "Wehr"
    std::shared_ptr<FluvioInterface::ILinkDTO> Result;
    std::shared_ptr<FluvioInterface::IRohrDTO> Rohr;
    double SohlhoeheOben = 0.0;  ///< invert elevations of the ends as the file gives them; for a flow-control
    double SohlhoeheUnten = 0.0; ///< structure both are the lower edge of its opening (a gate's sill)
    std::shared_ptr<FluvioInterface::IPumpeDTO> Pumpe;
    bool Bauwerk = false; ///< an orifice, throttle or slide gate rather than a pipe
    std::shared_ptr<FluvioInterface::IWehrDTO> Wehr{}; ///< a weir's record, for its head and overflow figures
};

/// A pollutant of the loaded network with its live balance record; its position is its engine index.
struct LoadedPollutant {
    std::wstring Name;
    std::shared_ptr<FluvioInterface::ISchmutzfrachtDTO> Result;
};

/// Owns one engine with the file's network in it. The engine is closed on destruction.
class LoadedNetwork {
public:
    using EngineFactory = std::function<std::unique_ptr<FluvioInterface::IFluvioSimulation>()>;

    /// Creates the engine, sets units and hints, adds curves, time patterns, special profiles, manholes,
    /// outfalls, storage manholes, pipes, weirs, pumps, orifices, throttles, slide gates and regulators in
    /// file order and hands over the parameter sets. A record the engine throws for becomes a
    /// NetworkFileError naming it.
    LoadedNetwork(const NetworkFile& file, const EngineFactory& factory);
    ~LoadedNetwork();
    LoadedNetwork(const LoadedNetwork&) = delete;
    LoadedNetwork& operator=(const LoadedNetwork&) = delete;

    FluvioInterface::IFluvioSimulation& Engine() { return *engine_; }
    const NetworkFile& File() const { return file_; }
    const std::vector<LoadedNode>& Nodes() const { return nodes_; }
    const std::vector<LoadedLink>& Links() const { return links_; }
    const std::vector<LoadedPollutant>& Pollutants() const { return pollutants_; }
    /// Every message raised so far, in order.
    const std::vector<EngineMessage>& Messages() const { return messages_; }
    /// Whether a message of level 0 (fatal) was raised.
    bool HasFatalMessage() const;

private:
    void AddRecords();
    void AddStructures();
    void InitParameters();
    void AddPumps();
    /// The inverts of the loaded nodes by name, for links that take their ends' elevations from their nodes.
    std::unordered_map<std::wstring, double> NodeInverts() const;
    /// The invert of a node of that map, 0 for a name it lacks (the engine reports the missing node).
    static double InvertOf(const std::unordered_map<std::wstring, double>& inverts, const std::wstring& node);

    const NetworkFile& file_;
    std::unique_ptr<FluvioInterface::IFluvioSimulation> engine_;
    std::vector<LoadedNode> nodes_;
    std::vector<LoadedLink> links_;
    std::vector<LoadedPollutant> pollutants_;
    std::vector<EngineMessage> messages_;
};

} // namespace Orvo::Fluvio::Host
