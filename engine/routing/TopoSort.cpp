/*
 * Puts the links into an order in which a link follows those that feed its upstream node, counts
 * the outlets of nodes and checks the layout rules. SortLinks builds an adjacency list, adjusts it
 * for dividers and sorts; SortLinksSimple keeps the registration order and only counts degrees.
 * The results live in the engine's sortedLinks and in fields of the nodes, which the steps
 * overwrite for one another. ValidateGeneralLayout reads the degrees, so they must be counted
 * before it runs.
 */
#include "routing/TopoSort.h"

#include "network/Conduit.h"
#include "network/Divider.h"
#include "network/Link.h"
#include "network/Node.h"
#include "network/Orifice.h"
#include "network/Outfall.h"
#include "network/Outlet.h"
#include "network/Pump.h"
#include "network/Slide.h"
#include "network/Weir.h"
#include "routing/FluvioSimulationImpl.h"
#include "xsect/Xsect.h"

#include <utility>

namespace Orvo::Fluvio::Simulation {

namespace {

// A link with a missing end node cannot take part in any ordering or count.
bool HasBothEnds(const Link& link) {
    return link.node1 != nullptr && link.node2 != nullptr;
}

} // namespace

TopoSort::TopoSort(FluvioSimulationImpl& core) : engine(core) {}

// A pump is decided by its type alone; among the other links only a conduit with a dummy section
// counts.
bool TopoSort::IsSpecialLink(const Link& link) {
    if (link.isPump)
        return static_cast<const Pump&>(link).pumpType == Pump::Ideal;
    return link.isConduit && link.xsect != nullptr && link.xsect->isDummy;
}

// Packs the links of all nodes into one array: the first pass counts, the second turns counts into
// start positions, the third fills. Degrees 2, 0 and 1 give the starts 0, 2 and 2. The array has
// room for two entries per link because an undirected list holds each link at both ends.
void TopoSort::createAdjList(EListType type) {
    const bool undirected = type == EListType::Undirected;
    adjacency.assign(2 * engine.links.size(), nullptr);
    for (Node* node : engine.nodes) {
        node->degree = 0;
    }
    for (Link* link : engine.links) {
        if (!HasBothEnds(*link)) {
            continue;
        }
        link->node1->degree += 1;
        if (undirected) {
            link->node2->degree += 1;
        }
    }
    int32_t position = 0;
    for (Node* node : engine.nodes) {
        node->startPos = position;
        position += node->degree;
        // From here degree serves as the fill cursor of the node's range; the last pass brings it
        // back to the full count.
        node->degree = 0;
    }
    for (Link* link : engine.links) {
        if (!HasBothEnds(*link)) {
            continue;
        }
        Node* up = link->node1;
        adjacency[static_cast<std::size_t>(up->startPos + up->degree)] = link;
        up->degree += 1;
        if (undirected) {
            Node* down = link->node2;
            adjacency[static_cast<std::size_t>(down->startPos + down->degree)] = link;
            down->degree += 1;
        }
    }
}

void TopoSort::adjustAdjList() {
    // The diverted link of a divider with two outlets is ordered after the other outlet, which the overflow
    // rule lets take its share first.
    for (Divider* divider : engine.dividers) {
        if (divider->degree != 2 || divider->divertLink == nullptr)
            continue;
        const auto first = static_cast<std::size_t>(divider->startPos);
        if (adjacency[first] == divider->divertLink)
            std::swap(adjacency[first], adjacency[first + 1]);
    }
}

// Takes nodes without unplaced incoming links from a queue and places their outlets, in adjacency
// order. Returns the number of links placed; links on a loop or downstream of one are never
// reached, since some node there keeps an inDegree above 0.
int32_t TopoSort::topoSort() {
    for (Node* node : engine.nodes) {
        if (node->inDegree == 0) {
            queue.push(node);
        }
    }
    int32_t n = 0;
    while (!queue.empty()) {
        Node* node = queue.front();
        queue.pop();
        for (int32_t i = node->startPos; i < node->startPos + node->degree; ++i) {
            Link* link = adjacency[static_cast<std::size_t>(i)];
            engine.sortedLinks[static_cast<std::size_t>(n)] = link;
            ++n;
            Node* down = link->node2;
            // Parallel links into one node each take off 1, so the node is queued only after the
            // last of them is placed.
            down->inDegree -= 1;
            if (down->inDegree == 0) {
                queue.push(down);
            }
        }
    }
    return n;
}

bool TopoSort::SortLinks() {
    // The copy gives topoSort a list of full length to write into by index; after an incomplete
    // sort the entries past the placed ones still hold the registration order.
    engine.sortedLinks = engine.links;
    createAdjList(EListType::Directed);
    adjustAdjList();
    for (Link* link : engine.links) {
        if (HasBothEnds(*link)) {
            link->node2->inDegree += 1;
        }
    }
    const int32_t n = topoSort();
    // the list serves this sort only; a network of many links should not carry it through the run
    std::vector<Link*>().swap(adjacency);
    // False when the network has a loop or a link lacks an end node, as such a link is never
    // placed; true for a network without links.
    return static_cast<std::size_t>(n) == engine.links.size();
}

// A mark of 1 means that only special links lead into the node, -1 that at least one other link
// does; -1 stays whatever the order of the links. With special links from A to B and from B to C,
// B holds 1 and the check fails; an ordinary link into B as well makes it pass.
bool TopoSort::checkDummyLinks() {
    for (Link* link : engine.links) {
        Node* down = link->direction < 0 ? link->node1 : link->node2;
        if (down == nullptr) {
            continue;
        }
        if (IsSpecialLink(*link)) {
            if (down->dummyMark == 0) {
                down->dummyMark = 1;
            }
        } else {
            down->dummyMark = -1;
        }
    }
    for (Link* link : engine.links) {
        if (IsSpecialLink(*link) && link->node1 != nullptr && link->node1->dummyMark > 0) {
            return false;
        }
    }
    return true;
}

void TopoSort::SortLinksSimple() {
    if (engine.degreesCounted) {
        return;
    }
    engine.degreesCounted = true;
    engine.sortedLinks = engine.links;
    // A topology check before the run leaves its directed counts behind; the count starts afresh so that
    // the dynamic wave sees the same degrees with or without that check.
    for (Node* node : engine.nodes) {
        node->degree = 0;
    }
    // On a failed check all degrees stay 0.
    if (!checkDummyLinks()) {
        return;
    }
    for (Link* link : engine.links) {
        if (!HasBothEnds(*link)) {
            continue;
        }
        // Each link counts once, at its upstream end by flow direction, or at the opposite end if
        // that one is an outfall. An outfall thus gets a degree only from a link between two
        // outfalls.
        const bool reversed = link->direction < 0;
        Node* n = reversed ? link->node2 : link->node1;
        if (n->isOutfall) {
            n = reversed ? link->node1 : link->node2;
        }
        n->degree += 1;
    }
}

void TopoSort::ValidateTreeLayout() {
    for (Node* node : engine.nodes) {
        node->CheckOutlets();
    }
    for (Link* link : engine.links) {
        if (!HasBothEnds(*link)) {
            continue;
        }
        // Weirs, orifices, outlets and slide gates take their flow from the level of a storage node.
        if (!link->isConduit && !link->isPump) {
            if (!link->node1->isStorage) {
                engine.RaiseError(ErrorLevel::Fehler, MessageId::RegulatorNotBelowStorage, link->name);
            }
            continue;
        }
        if (!link->isConduit) {
            continue;
        }
        // The offsets lie above the node inverts: 0.5 on 10.0 against 0.0 on 10.8 is adverse,
        // while equal elevations pass.
        const double upElev = link->offset1 + link->node1->invertElev;
        const double downElev = link->offset2 + link->node2->invertElev;
        const bool dummy = link->xsect != nullptr && link->xsect->isDummy;
        if (upElev < downElev && !dummy) {
            engine.RaiseError(ErrorLevel::Fehler, MessageId::AdverseSlope, link->name);
        }
    }
}

void TopoSort::ValidateGeneralLayout() {
    // The inflow field counts the links that end at each node during this check.
    for (Node* node : engine.nodes) {
        node->inflow = 0.0;
    }
    for (Link* link : engine.links) {
        // An outfall at node1 is taken as the link's end, so a link drawn away from an outfall
        // still counts there.
        Node* end = (link->node1 != nullptr && link->node1->isOutfall) ? link->node1 : link->node2;
        if (end != nullptr) {
            end->inflow += 1.0;
        }
        if (IsSpecialLink(*link)) {
            Node* up = link->direction < 0 ? link->node2 : link->node1;
            if (up != nullptr && up->degree > 1) {
                engine.RaiseError(ErrorLevel::Fehler, MessageId::DummyNotSoleOutlet, link->name);
            }
        }
    }
    int32_t outlets = 0;
    for (Node* outfall : engine.outfalls) {
        // An outfall may touch one link at most, and only one that keeps to this counts as an
        // outlet below.
        if (outfall->degree + static_cast<int32_t>(outfall->inflow) > 1) {
            engine.RaiseError(ErrorLevel::Fehler, MessageId::OutfallSingleLink);
        } else {
            ++outlets;
        }
    }
    if (outlets == 0) {
        engine.RaiseError(ErrorLevel::Fehler, MessageId::NoOutfall);
    }
    for (Node* node : engine.nodes) {
        if (node->inflow == 0.0) {
            // A negative degree marks a node at which no link ends, for example -2 for two
            // outlets; 0 stays 0. This comes last because the tests above need the positive
            // counts.
            node->degree = -node->degree;
        }
        node->inflow = 0.0;
    }
}

} // namespace Orvo::Fluvio::Simulation
