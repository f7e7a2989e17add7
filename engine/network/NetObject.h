#pragma once
// Base of every engine object: its name and the registry that owns it.

#include "network/MessageTable.h"
#include "network/Netz.h"

#include <FluvioInterface/Exceptions.h>

#include <string>
#include <string_view>

namespace Orvo::Fluvio::Simulation {

class NetObject {
public:
    /// Registers the object in the owner's list of all objects, which takes ownership of it.
    explicit NetObject(Netz& owner);
    NetObject(const NetObject&) = delete;
    NetObject& operator=(const NetObject&) = delete;
    virtual ~NetObject();

    /// Hook for work after the object has read its record; does nothing here.
    virtual void Init2() {}

    /// Stores the name and enters the object into the owner's name index; the name stays as it is from here
    /// on, because the index is ordered by it.
    void Init(const std::wstring& objectName);

    /// Throws FluvioSimulationException if an object of class T (or derived) is registered under name.
    template <class T> void Unique(const std::wstring& objectName) const;

    /// The first object registered under name that is a T (or derived); null if there is none.
    template <class T> T* GetByName(const std::wstring& objectName) const;

    std::wstring_view name; ///< a view of the copy the registry keeps
    Netz* owner;

private:
    friend class Netz;
    // True while the registry's owning list holds this object; lets a constructor that throws after
    // registration leave the registry without a dangling entry.
    bool registered_ = false;
};

template <class T> void NetObject::Unique(const std::wstring& objectName) const {
    const bool taken = owner->nameIndex.Find(objectName, [](const NetObject* object) {
        return dynamic_cast<const T*>(object) != nullptr;
    }) != nullptr;
    if (taken)
        throw FluvioInterface::FluvioSimulationException(MessageTable::Text(MessageId::DuplicateObject) +
                                                         objectName);
}

template <class T> T* NetObject::GetByName(const std::wstring& objectName) const {
    NetObject* found = owner->nameIndex.Find(
        objectName, [](const NetObject* object) { return dynamic_cast<const T*>(object) != nullptr; });
    return dynamic_cast<T*>(found);
}

} // namespace Orvo::Fluvio::Simulation
