/*
 * Checks the registry that owns the network objects and finds them by name. An object enters
 * allObjects when it is constructed, but gets its name and its entry in nameIndex only through
 * Init. Before that, Unique can refuse a name already used in the same family, which leaves the
 * object owned but nameless. GetByName searches the whole registry, whichever object it is called
 * on, and returns the first match of the requested type. Small object types test these rules
 * alone; the last test repeats them with Junction and Link in a FluvioSimulationImpl.
 */
#include "network/Netz.h"
#include "network/Junction.h"
#include "network/Link.h"
#include "network/NetObject.h"

#include "routing/FluvioSimulationImpl.h"

#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/ISchacht.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Orvo::Fluvio::Simulation::FluvioSimulationImpl;
using Orvo::Fluvio::Simulation::Junction;
using Orvo::Fluvio::Simulation::Link;
using Orvo::Fluvio::Simulation::NetObject;
using Orvo::Fluvio::Simulation::Netz;
using Orvo::Fluvio::Simulation::Node;

// Two object families of their own, so that the registry's mechanisms are tested apart from the
// element classes.
struct PointObject : NetObject {
    using NetObject::NetObject;
};
// Derives from PointObject, so a search for points must also find it, while a search for manholes
// must pass over plain points.
struct ManholeObject : PointObject {
    using PointObject::PointObject;
};
struct LineObject : NetObject {
    using NetObject::NetObject;
};

// Writes its id to the log when destroyed, which makes the order of destruction visible. The log
// is held by reference and must outlive the registry.
struct LoggingObject : NetObject {
    LoggingObject(Netz& netz, std::vector<int>& log, int id) : NetObject(netz), log_(log), id_(id) {}
    ~LoggingObject() override { log_.push_back(id_); }
    std::vector<int>& log_;
    int id_;
};

// Throws when its NetObject base is already complete. The language then destroys the base and
// frees the memory, so an entry left in allObjects would make the registry delete the object a
// second time.
struct FailingObject : NetObject {
    explicit FailingObject(Netz& netz) : NetObject(netz) { throw std::runtime_error("refused"); }
};

// An element's Init: the uniqueness test of its family first, then registration.
template <class Family> NetObject* AddNamed(NetObject* object, const std::wstring& name) {
    // Unique has to come first: it throws on a duplicate, so Init is not reached and the object
    // gets neither name nor index entry. After Init it would meet the object's own name.
    object->Unique<Family>(name);
    object->Init(name);
    return object;
}

TEST(Netz, NamesAreFoundPerFamilyInRegistrationOrder) {
    Netz netz;
    // The registry takes ownership during construction, so the tests keep plain pointers and do
    // not delete them.
    auto* point = new PointObject(netz);
    auto* manhole = new ManholeObject(netz);
    auto* line = new LineObject(netz);
    auto* secondManhole = new ManholeObject(netz);
    point->Init(L"A");
    manhole->Init(L"R1");
    line->Init(L"R1");
    secondManhole->Init(L"R1");

    ASSERT_EQ(netz.allObjects.size(), 4u);
    EXPECT_EQ(netz.allObjects[2].get(), line);
    EXPECT_EQ(point->GetByName<PointObject>(L"R1"), manhole); // derived classes belong to the family
    EXPECT_EQ(point->GetByName<ManholeObject>(L"R1"), manhole);
    EXPECT_EQ(point->GetByName<LineObject>(L"R1"), line);
    EXPECT_EQ(point->GetByName<LineObject>(L"A"), nullptr);
    EXPECT_EQ(point->GetByName<ManholeObject>(L"A"), nullptr);
    EXPECT_EQ(point->GetByName<PointObject>(L"r1"), nullptr); // case-sensitive
    EXPECT_EQ(point->GetByName<PointObject>(L"missing"), nullptr);
    EXPECT_EQ(manhole->name, L"R1");
    // The index is shared by the families: two manholes and one line make three entries.
    EXPECT_EQ(netz.nameIndex.count(L"R1"), 3u);
}

// Thousands of objects in shuffled name order, so that the index merges its newest entries many times:
// every name still finds the first object of each family registered under it, whichever part it sits in.
TEST(Netz, LargeRegistryFindsTheFirstOfEachFamilyInRegistrationOrder) {
    Netz netz;
    constexpr int NAMES = 97;
    constexpr int OBJECTS = 5000;
    std::vector<NetObject*> firstPoint(NAMES, nullptr);
    std::vector<NetObject*> firstLine(NAMES, nullptr);
    std::vector<std::size_t> counts(NAMES, 0);
    for (int k = 0; k < OBJECTS; ++k) {
        // 97 is prime, so any 97 consecutive objects use each name once, in the order 0, 37, 74,
        // 14 and so on. Every third object is a line, and 3 does not divide 97, so each name comes
        // up in both families.
        const int n = (k * 37) % NAMES; // every name comes back, in a scrambled order
        NetObject* object = nullptr;
        if (k % 3 == 0)
            object = new LineObject(netz);
        else
            object = new ManholeObject(netz);
        object->Init(L"N" + std::to_wstring(n));
        // Manholes are recorded as points, because the search below asks for the base type.
        auto& first = k % 3 == 0 ? firstLine : firstPoint;
        if (first[static_cast<std::size_t>(n)] == nullptr)
            first[static_cast<std::size_t>(n)] = object;
        ++counts[static_cast<std::size_t>(n)];
    }
    // Any registered object can serve for the searches, since they cover the whole registry.
    const NetObject& probe = *netz.allObjects.front();
    for (int n = 0; n < NAMES; ++n) {
        const std::wstring name = L"N" + std::to_wstring(n);
        const auto i = static_cast<std::size_t>(n);
        EXPECT_EQ(probe.GetByName<PointObject>(name), firstPoint[i]) << n;
        EXPECT_EQ(probe.GetByName<LineObject>(name), firstLine[i]) << n;
        EXPECT_EQ(netz.nameIndex.count(name), counts[i]) << n;
    }
    // The names run from N0 to N96, so this is the first one not in use.
    EXPECT_EQ(probe.GetByName<PointObject>(L"N97"), nullptr);
    // The size counts one entry per object, not the 97 different names.
    EXPECT_EQ(netz.nameIndex.size(), static_cast<std::size_t>(OBJECTS));
}

TEST(Netz, UniqueRefusesAsecondNameOnlyWithinItsFamily) {
    Netz netz;
    AddNamed<PointObject>(new PointObject(netz), L"S1");
    EXPECT_NO_THROW(AddNamed<LineObject>(new LineObject(netz), L"S1"));
    // Same family, but names are compared with case, so s1 does not clash with S1.
    EXPECT_NO_THROW(AddNamed<PointObject>(new ManholeObject(netz), L"s1"));

    auto* duplicate = new ManholeObject(netz);
    // Caught by hand instead of with EXPECT_THROW, so that the message can be checked too.
    try {
        AddNamed<PointObject>(duplicate, L"S1");
        FAIL() << "duplicate accepted";
    } catch (const FluvioInterface::FluvioSimulationException& e) {
        EXPECT_EQ(e.Message(), L"Das Objekt ist bereits in den Netzdaten vorhanden: S1");
    }
    // The refused object stays owned by the registry, nameless and outside the index.
    EXPECT_EQ(netz.allObjects.back().get(), duplicate);
    EXPECT_TRUE(duplicate->name.empty());
    // The point and the line; the refused manhole added nothing.
    EXPECT_EQ(netz.nameIndex.count(L"S1"), 2u);
}

TEST(Netz, CloseDestroysInRegistrationOrderAndLeavesAUsableRegistry) {
    // Declared before the registry and so destroyed after it, which keeps the objects' reference
    // valid to the end.
    std::vector<int> log;
    Netz netz;
    for (int id = 1; id <= 3; ++id)
        (new LoggingObject(netz, log, id))->Init(L"L" + std::to_wstring(id));
    netz.pollutantCount = 2;
    // An empty entry is enough here, as the test only asks whether Close clears the list.
    netz.sortedLinks.push_back(nullptr);

    netz.Close();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(netz.allObjects.empty());
    EXPECT_TRUE(netz.nameIndex.empty());
    EXPECT_TRUE(netz.sortedLinks.empty());
    EXPECT_EQ(netz.pollutantCount, 0);

    // A second Close finds nothing to destroy, so the log must not grow.
    netz.Close();
    EXPECT_EQ(log.size(), 3u);
    auto* again = new PointObject(netz);
    again->Init(L"L1");
    // L1 was in use before Close. A stale index entry would lead to a destroyed object instead of
    // the new one.
    EXPECT_EQ(again->GetByName<PointObject>(L"L1"), again);
}

TEST(Netz, AConstructorThatThrowsLeavesNoEntryBehind) {
    Netz netz;
    new PointObject(netz);
    EXPECT_THROW(new FailingObject(netz), std::runtime_error);
    EXPECT_EQ(netz.allObjects.size(), 1u);
}

TEST(Netz, UnitSwitchReplacesBothConverters) {
    Netz netz;
    // Input converts to feet and output converts back, so the two factors are reciprocal.
    EXPECT_NEAR(netz.inputUnits->Length(1.0), 1.0 / 0.3048, 1e-12); // SI by default
    EXPECT_NEAR(netz.outputUnits->Length(1.0), 0.3048, 1e-12);
    netz.SetUnitUS();
    // In US units both converters leave the value as it is.
    EXPECT_EQ(netz.inputUnits->Flow(2.0), 2.0);
    EXPECT_EQ(netz.outputUnits->Flow(2.0), 2.0);
    netz.SetUnitSI();
    // One cubic metre is 1 / 0.3048^3 cubic feet.
    EXPECT_NEAR(netz.inputUnits->Flow(1.0), 35.3146667, 1e-7);
}

// The element families as the facade adds them: the uniqueness option decides for nodes and links.
TEST(Netz, DuplicateJunctionNamesDependOnTheUniquenessOption) {
    for (bool check : {true, false}) {
        FluvioSimulationImpl sim;
        sim.options.checkUniqueNames = check;
        FluvioInterface::Schacht record;
        record.Name = L"S1";
        auto* first = new Junction(sim);
        first->Init(FluvioInterface::SchachtRecord(record));
        auto* second = new Junction(sim);
        if (check) {
            EXPECT_THROW(second->Init(FluvioInterface::SchachtRecord(record)),
                         FluvioInterface::FluvioSimulationException);
        } else {
            EXPECT_NO_THROW(second->Init(FluvioInterface::SchachtRecord(record)));
        }
        // With the check off two junctions are named S1, and the first one registered still wins.
        EXPECT_EQ(first->GetByName<Node>(L"S1"), first);
        EXPECT_EQ(sim.nodes.size(), 2u); // a refused junction stays registered, nameless
        // A link of the same name belongs to another family.
        auto* link = new Link(sim);
        // Unique only tests the name; the link enters the index with the Init call that follows.
        EXPECT_NO_THROW(link->Unique<Link>(L"S1"));
        // The qualified call runs the base class's registration by name, so the link needs no
        // record or end nodes.
        link->NetObject::Init(L"S1");
        EXPECT_EQ(first->GetByName<Link>(L"S1"), link);
        EXPECT_EQ(link->GetByName<Node>(L"S1"), first);
    }
}

} // namespace
