#pragma once
// The engine as the network elements and their cross sections see it: the registry they are entered in,
// and the few services of the core they use.

#include "network/DateTime.h"
#include "network/ErrorLevel.h"
#include "network/MessageId.h"
#include "network/Netz.h"
#include "network/ProjectOptions.h"
#include "network/RoutingPolicy.h"

#include <string>
#include <string_view>

namespace Orvo::Fluvio::Simulation {

class Profile;

/// The registry base gives the element lists, the name index, the unit converters and the pollutant count;
/// the rest is answered by the engine core, so that elements never depend on the core or the routing models.
class ElementContext : public Netz {
public:
    /// Options of the hydraulic model.
    virtual const ProjectOptions& Options() const = 0;
    /// Reports message id with a1 for %1 and a2 for %2 at a level; returns the host's Stop answer.
    virtual bool RaiseError(ErrorLevel level, MessageId id, std::wstring_view a1 = {},
                            std::wstring_view a2 = {}) = 0;
    /// Start of the current run phase.
    virtual DateTime StartTime() const = 0;
    /// Requested routing step [s].
    virtual double RouteStep() const = 0;
    /// Time from the start to the end of the current routing step [ms]; 0 without a routing model.
    virtual double ElapsedTime() const = 0;
    /// The first special profile registered under name; null if there is none.
    virtual const Profile* FindProfile(const std::wstring& profileName) const = 0;
    /// What the running routing model asks of the elements.
    virtual RoutingPolicy Policy() const = 0;
};

} // namespace Orvo::Fluvio::Simulation
