#pragma once
// Link ordering and layout checks of the network connections.

#include <cstdint>
#include <queue>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class FluvioSimulationImpl;
class Link;
class Node;

/// Orders the links of a network from top to bottom and checks the layout rules of the routing models.
class TopoSort {
public:
    /// How the adjacency list lists a link: at its upstream node only, or at both ends.
    enum class EListType : int32_t { Directed = 0, Undirected = 1 };

    /// Binds the sorter to the engine core whose nodes and links it orders.
    explicit TopoSort(FluvioSimulationImpl& engine);

    /// Puts the links into topological order in sortedLinks; true when every link could be ordered.
    bool SortLinks();

    /// Counts the outlets of every node along the flow direction, once per engine core.
    void SortLinksSimple();

    /// Checks the tree rules: outlets per node type, regulator links below storage nodes, adverse conduits.
    void ValidateTreeLayout();

    /// Checks the general rules: outfalls with a single link, at least one outfall, special links as sole
    /// outlets; marks nodes without inflow links by a negative degree.
    void ValidateGeneralLayout();

private:
    void createAdjList(EListType type);
    void adjustAdjList();
    int32_t topoSort();
    bool checkDummyLinks();

    /// True for a dummy conduit or an ideal pump, the links that must be the only outlet of their node.
    static bool IsSpecialLink(const Link& link);

    FluvioSimulationImpl& engine;
    std::vector<Link*> adjacency;
    std::queue<Node*> queue;
};

} // namespace Orvo::Fluvio::Simulation
