#include "xsect/Profile.h"

namespace Orvo::Fluvio::Simulation {

Profile::Profile(Netz& owner) : NetObject(owner) {
    owner.profiles.push_back(this);
}

} // namespace Orvo::Fluvio::Simulation
