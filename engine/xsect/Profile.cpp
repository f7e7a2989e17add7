#include "xsect/Profile.h"

namespace Orvo::Fluvio::Simulation {

Profile::Profile(Netz& registry) : NetObject(registry) {
    registry.profiles.push_back(this);
}

} // namespace Orvo::Fluvio::Simulation
