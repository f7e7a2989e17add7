#pragma once
// The registry's index of the named objects, ordered by name (code unit by code unit) and, within one name,
// by registration. It holds one pointer per object: a large sorted part and a small sorted part of the
// newest entries, merged into the large one whenever the small one outgrows the square root of the large
// one, so that an insertion moves few pointers and a lookup is two binary searches.

#include <cstddef>
#include <string_view>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class NetObject;

class NameIndex {
public:
    /// Enters a named object behind every object already entered under its name.
    void insert(NetObject* object);

    /// Number of objects entered under name.
    std::size_t count(std::wstring_view objectName) const;
    /// Number of objects entered.
    std::size_t size() const { return sorted.size() + recent.size(); }
    /// True when no object is entered.
    bool empty() const { return size() == 0; }
    /// Removes every entry.
    void clear();

    /// Calls visit for the objects entered under name in registration order, until visit returns true;
    /// returns the object visit stopped at, or null.
    template <class Visit> NetObject* Find(std::wstring_view objectName, Visit visit) const;

private:
    using Entries = std::vector<NetObject*>;
    // The entries of one part under name.
    static std::pair<Entries::const_iterator, Entries::const_iterator> Range(const Entries& part,
                                                                             std::wstring_view objectName);
    void Merge();

    Entries sorted; // by name, then registration
    Entries recent; // likewise; every entry newer than all of sorted
};

template <class Visit> NetObject* NameIndex::Find(std::wstring_view objectName, Visit visit) const {
    for (const Entries* part : {&sorted, &recent}) {
        const auto [first, last] = Range(*part, objectName);
        for (auto it = first; it != last; ++it) {
            if (visit(*it))
                return *it;
        }
    }
    return nullptr;
}

} // namespace Orvo::Fluvio::Simulation
