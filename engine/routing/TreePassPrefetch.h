#pragma once
// Cache hints for the tree models' passes over the links. The sorted order of a tree pass has nothing to do
// with where the links and their nodes lie on the heap, and every link touches its own object, both its
// nodes and its section: without hints each of them is a wait on memory. The hints come in two stages, the
// link object first and, once its pointers are in the cache, what they point to.

#include "network/Conduit.h"
#include "network/ElementPrefetch.h"
#include "network/Link.h"
#include "network/Node.h"
#include "xsect/Xsect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvo::Fluvio::Simulation {

/// Links ahead of the one a tree pass works on whose objects are fetched; their nodes and sections follow
/// at half the distance, when the pointers to them have arrived.
inline constexpr std::size_t TREE_PREFETCH_DISTANCE = 2 * PREFETCH_DISTANCE;

/// Hints the cache to fetch every line of an object of Bytes bytes. Unlike PrefetchBetween it is always
/// inlined (left as a call of its own, a function of nothing but hints may be dropped as if it did nothing)
/// and it issues the same number of hints wherever the object starts in its first line: a loop over the
/// lines would end after a varying count, a branch the processor mispredicts for every other object.
template <std::size_t Bytes> [[gnu::always_inline]] inline void PrefetchObject(const void* object) {
    const auto* first = static_cast<const char*>(object);
    for (std::size_t offset = 0; offset < Bytes; offset += CACHE_LINE_BYTES)
        __builtin_prefetch(first + offset);
    // the last byte's line, which a start late in the first line pushes one line further
    __builtin_prefetch(first + (Bytes - 1));
}

/// Hints the cache to fetch every line of a link, as far as a conduit reaches; a hint never faults, so it
/// may reach past a link that is no conduit.
[[gnu::always_inline]] inline void PrefetchLinkObject(const Link& link) {
    PrefetchObject<sizeof(Conduit)>(&link);
}

// Each hint fetches a whole cache line, so one field stands for its neighbours: a hint per line is all
// a pass needs, and every further one only costs instructions where the data is in the cache already.

/// Hints the cache to fetch what a link reads and writes of a node while the link is routed or takes its
/// new state: the node's type; its depths and volumes (with fullVolume); its flows (with inflow); its flags.
[[gnu::always_inline]] inline void PrefetchLinkNode(const Node* node) {
    if (node != nullptr)
        PrefetchFields(*node, node->fullVolume, node->inflow, node->isStorage);
}

/// Hints the cache to fetch the lines of a link that the tree pass reads before it knows the link's type:
/// its type and nodes, its section and its flow and setting (with newFlow).
[[gnu::always_inline]] inline void PrefetchRoutedLink(const Link& link) {
    PrefetchFields(link, link.xsect, link.newFlow);
}

/// Hints the cache to fetch, for a link whose first lines are in the cache, its conduit state, its nodes
/// and its section.
[[gnu::always_inline]] inline void PrefetchLinkEnds(const Link& link) {
    if (link.isConduit) {
        const auto& conduit = static_cast<const Conduit&>(link);
        // the full flow with the length, the end flows and areas, the flow factor, the count of sections
        PrefetchFields(conduit.qFull, conduit.q1, conduit.beta, conduit.sectionChanges);
    }
    PrefetchLinkNode(link.node1);
    PrefetchLinkNode(link.node2);
    if (link.xsect != nullptr)
        PrefetchObject<sizeof(Xsect)>(link.xsect.get());
}

/// Both stages for position i of the tree pass: the first lines of the link TREE_PREFETCH_DISTANCE places
/// ahead, the rest of what the one half as far touches.
[[gnu::always_inline]] inline void PrefetchTreePass(const std::vector<Link*>& links, std::size_t i) {
    const std::size_t far = i + TREE_PREFETCH_DISTANCE;
    if (far < links.size())
        PrefetchRoutedLink(*links[far]);
    const std::size_t near = i + TREE_PREFETCH_DISTANCE / 2;
    if (near < links.size())
        PrefetchLinkEnds(*links[near]);
}

/// Both stages for position i of a pass in which every link takes its new state, reading and writing most
/// of its object: all lines of the link TREE_PREFETCH_DISTANCE places ahead, the nodes and section of the
/// one half as far.
[[gnu::always_inline]] inline void PrefetchStatePass(const std::vector<Link*>& links, std::size_t i) {
    const std::size_t far = i + TREE_PREFETCH_DISTANCE;
    if (far < links.size())
        PrefetchLinkObject(*links[far]);
    const std::size_t near = i + TREE_PREFETCH_DISTANCE / 2;
    if (near < links.size()) {
        PrefetchLinkNode(links[near]->node1);
        PrefetchLinkNode(links[near]->node2);
        if (links[near]->xsect != nullptr)
            PrefetchObject<sizeof(Xsect)>(links[near]->xsect.get());
    }
}

} // namespace Orvo::Fluvio::Simulation
