#include "network/Netz.h"

#include "network/NetObject.h"

namespace Orvo::Fluvio::Simulation {

bool Netz::ByName::operator()(const NetObject* a, const NetObject* b) const {
    return a->name < b->name;
}

bool Netz::ByName::operator()(const NetObject* a, std::wstring_view b) const {
    return a->name < b;
}

bool Netz::ByName::operator()(std::wstring_view a, const NetObject* b) const {
    return a < b->name;
}

Netz::Netz() {
    SetUnitSI();
}

Netz::~Netz() {
    Netz::Close();
}

void Netz::Close() {
    // The index goes first, so that it never holds an object already destroyed.
    nameIndex.clear();
    // Each object is destroyed through its own class's destructor, in registration order.
    for (auto& object : allObjects) {
        if (object)
            object->registered_ = false;
        object.reset();
    }
    allObjects.clear();
    junctions.clear();
    links.clear();
    conduits.clear();
    outfalls.clear();
    nodes.clear();
    pollutants.clear();
    sortedLinks.clear();
    dividers.clear();
    storages.clear();
    pumps.clear();
    weirs.clear();
    slides.clear();
    orifices.clear();
    outlets.clear();
    profiles.clear();
    timePatterns.clear();
    rules.clear();
    pollutantCount = 0; // pollutant indices restart with the list they index
    names.Clear();      // last: the objects viewed their names until they were destroyed
}

void Netz::SetUnitSI() {
    SetUnits(UnitConverter::UnitsType::SI);
}

void Netz::SetUnitUS() {
    SetUnits(UnitConverter::UnitsType::US);
}

void Netz::SetUnits(UnitConverter::UnitsType units) {
    inputUnits.reset();
    outputUnits.reset();
    inputUnits = std::make_unique<UnitConverter>(units, UnitConverter::ConverterType::Input);
    outputUnits = std::make_unique<UnitConverter>(units, UnitConverter::ConverterType::Output);
}

} // namespace Orvo::Fluvio::Simulation
