#include "network/NetObject.h"

namespace Orvo::Fluvio::Simulation {

NetObject::NetObject(Netz& registry) : owner(&registry) {
    owner->allObjects.emplace_back(this);
    registered_ = true;
}

NetObject::~NetObject() {
    // Reached with registered_ still set only when a derived constructor threw: the registry holds
    // this object as its newest entry and must let go of it without deleting it a second time.
    if (registered_ && owner != nullptr && !owner->allObjects.empty() &&
        owner->allObjects.back().get() == this) {
        (void)owner->allObjects.back().release();
        owner->allObjects.pop_back();
    }
}

void NetObject::Init(const std::wstring& objectName) {
    name = owner->names.Keep(objectName);
    owner->nameIndex.insert(this);
}

} // namespace Orvo::Fluvio::Simulation
