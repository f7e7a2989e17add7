/*
 * Chains pipes into paths, either from given names, by following the flow from a node, or by
 * seeking the longest chain. Pipes refer to their end nodes by name, so the last two searches
 * first number the nodes in a graph built anew for each call. The results index into file.Rohre
 * and hold only while its order stays the same.
 */
#include "NetworkPath.h"

#include "NetworkFileError.h"
#include "Utf8.h"

#include <algorithm>
#include <map>
#include <queue>
#include <set>

namespace Orvo::Fluvio::Host {

namespace {

// Node names numbered in order of appearance, with the pipes that leave each node.
struct Graph {
    std::map<std::wstring, std::size_t> index;
    std::vector<std::vector<std::size_t>> outgoing;
    std::vector<bool> outfall;

    // A new name gets the size of index before the insertion, so numbers run from 0 without gaps
    // and the three containers must grow together. An unknown name is added, not rejected.
    std::size_t Node(const std::wstring& name) {
        const auto [it, added] = index.emplace(name, index.size());
        if (added) {
            outgoing.emplace_back();
            outfall.push_back(false);
        }
        return it->second;
    }
};

Graph Build(const NetworkFile& file) {
    Graph g;
    for (const auto& s : file.Schaechte)
        g.Node(s.Name);
    for (const auto& a : file.Auslaesse)
        g.outfall[g.Node(a.Name)] = true;
    for (const auto& a : file.Abzweige)
        g.Node(a.Name);
    for (std::size_t p = 0; p < file.Rohre.size(); ++p) {
        g.Node(file.Rohre[p].SchachtUnten);
        // Pipes are appended in file order, which decides the branch Downstream takes at a fork.
        g.outgoing[g.Node(file.Rohre[p].SchachtOben)].push_back(p);
    }
    return g;
}

} // namespace

std::vector<std::size_t> NetworkPath::FromNames(const NetworkFile& file,
                                                const std::vector<std::wstring>& pipes) {
    std::vector<std::size_t> path;
    for (const auto& name : pipes) {
        const auto it =
            std::find_if(file.Rohre.begin(), file.Rohre.end(), [&](const auto& r) { return r.Name == name; });
        if (it == file.Rohre.end())
            throw NetworkFileError("path: there is no Rohr '" + Utf8::Encode(name) + "'");
        const auto p = static_cast<std::size_t>(it - file.Rohre.begin());
        if (!path.empty() && file.Rohre[path.back()].SchachtUnten != it->SchachtOben)
            throw NetworkFileError("path: Rohr '" + Utf8::Encode(name) + "' does not start where Rohr '" +
                                   Utf8::Encode(file.Rohre[path.back()].Name) + "' ends");
        path.push_back(p);
    }
    return path;
}

std::vector<std::size_t> NetworkPath::Downstream(const NetworkFile& file, const std::wstring& startNode) {
    auto g = Build(file);
    if (!file.HasNode(startNode))
        throw NetworkFileError("path: there is no node '" + Utf8::Encode(startNode) + "'");
    std::vector<std::size_t> path;
    std::set<std::size_t> visited;
    // A node seen before ends the walk, so loops end too: with A to B and B to A, a start at A
    // yields both pipes and stops.
    for (std::size_t node = g.Node(startNode); visited.insert(node).second && !g.outgoing[node].empty();) {
        const std::size_t pipe = g.outgoing[node].front();
        path.push_back(pipe);
        node = g.Node(file.Rohre[pipe].SchachtUnten);
    }
    return path;
}

std::vector<std::size_t> NetworkPath::Longest(const NetworkFile& file) {
    auto g = Build(file);
    const std::size_t n = g.outgoing.size();
    std::vector<std::size_t> indegree(n, 0);
    for (const auto& pipe : file.Rohre)
        ++indegree[g.Node(pipe.SchachtUnten)];
    // Longest chain ending at each node, in topological order; nodes on loops are never reached.
    std::vector<double> best(n, 0.0);
    // The number of pipes is no valid index and marks a node that no pipe has reached yet.
    std::vector<std::size_t> via(n, file.Rohre.size());
    std::queue<std::size_t> ready;
    for (std::size_t v = 0; v < n; ++v)
        if (indegree[v] == 0)
            ready.push(v);
    std::vector<bool> done(n, false);
    while (!ready.empty()) {
        const std::size_t v = ready.front();
        ready.pop();
        done[v] = true;
        for (const std::size_t p : g.outgoing[v]) {
            const std::size_t w = g.Node(file.Rohre[p].SchachtUnten);
            const double length = best[v] + std::max(file.Rohre[p].Laenge, 0.0);
            // The first test lets a pipe of length 0 count. With A-B 10, A-C 12 and B-C 5, best[C]
            // is first 12, then 15 through B.
            if (via[w] == file.Rohre.size() || length > best[w]) {
                best[w] = length;
                via[w] = p;
            }
            // A node is queued after its last incoming pipe, so its best length is final when it
            // is taken out.
            if (--indegree[w] == 0)
                ready.push(w);
        }
    }
    std::size_t end = n;
    for (std::size_t v = 0; v < n; ++v) {
        if (!done[v] || via[v] == file.Rohre.size())
            continue;
        // A chain of 10 to an outfall beats one of 50 elsewhere; on a tie the lower node number
        // stays.
        const bool better = end == n || (g.outfall[v] && !g.outfall[end]) ||
                            (g.outfall[v] == g.outfall[end] && best[v] > best[end]);
        if (better)
            end = v;
    }
    std::vector<std::size_t> path;
    // Follows via upstream from the end, hence the reversal below. Without an end, v is n and the
    // path stays empty.
    for (std::size_t v = end; v < n && via[v] < file.Rohre.size() && path.size() < file.Rohre.size();) {
        path.push_back(via[v]);
        v = g.Node(file.Rohre[via[v]].SchachtOben);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace Orvo::Fluvio::Host
