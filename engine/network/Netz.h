#pragma once
// The registry of every engine object of one simulation: typed lists in registration order, the
// name index and the two unit converters.

#include "network/NameStore.h"
#include "network/UnitConverter.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class NetObject;
class Junction;
class Link;
class Conduit;
class Outfall;
class Node;
class Pollutant;
class Divider;
class Storage;
class Pump;
class Weir;
class Slide;
class Orifice;
class Outlet;
class Profile;
class TimePattern;
class Rule;

class Netz {
public:
    /// An empty registry with SI unit converters.
    Netz();
    Netz(const Netz&) = delete;
    Netz& operator=(const Netz&) = delete;
    /// Destroys the remaining objects and both converters.
    virtual ~Netz();

    /// Destroys every object in registration order and empties all lists and the index.
    virtual void Close();

    /// Replaces both converters by those of SI units (host in m, m2, m3, m3/s).
    void SetUnitSI();
    /// Replaces both converters by those of US customary units (host in ft, ft2, ft3, ft3/s).
    void SetUnitUS();

    /// Orders the objects of the name index by their names, code unit by code unit, and finds them by name.
    struct ByName {
        using is_transparent = void;
        bool operator()(const NetObject* a, const NetObject* b) const;
        bool operator()(const NetObject* a, std::wstring_view b) const;
        bool operator()(std::wstring_view a, const NetObject* b) const;
    };

    /// Every named object ordered by its name; equal names in registration order. The index holds the
    /// objects themselves and compares the names they hold, which never change once entered.
    std::multiset<NetObject*, ByName> nameIndex;
    std::vector<std::unique_ptr<NetObject>> allObjects; ///< the owning list, registration order
    std::vector<Junction*> junctions;
    std::vector<Link*> links;
    std::vector<Conduit*> conduits; ///< conduits including flow and level regulators
    std::vector<Outfall*> outfalls;
    std::vector<Node*> nodes;
    std::vector<Pollutant*> pollutants;
    int32_t pollutantCount = 0;
    std::vector<Link*> sortedLinks; ///< routing order of the tree-shaped models
    std::vector<Divider*> dividers;
    std::vector<Storage*> storages;
    std::vector<Pump*> pumps;
    std::vector<Weir*> weirs;
    std::vector<Slide*> slides;
    std::vector<Orifice*> orifices;
    std::vector<Outlet*> outlets;
    std::vector<Profile*> profiles;
    std::vector<TimePattern*> timePatterns;
    std::vector<Rule*> rules;
    NameStore names;                            ///< the characters of every object name
    std::unique_ptr<UnitConverter> inputUnits;  ///< host to engine
    std::unique_ptr<UnitConverter> outputUnits; ///< engine to host

private:
    void SetUnits(UnitConverter::UnitsType units);
};

} // namespace Orvo::Fluvio::Simulation
