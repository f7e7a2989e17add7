/*
 * Gives the host a storage's volume at any depth and its recorded maximum with the time it
 * occurred.
 */
#include "host/SpeicherschachtDTO.h"

#include "network/Storage.h"
#include "network/UnitConverter.h"

namespace Orvo::Fluvio::Simulation {

Storage& SpeicherschachtDTO::Speicher() const {
    return static_cast<Storage&>(Object());
}

// Evaluates the storage for the depth passed in, so the result does not depend on the current
// water level.
double SpeicherschachtDTO::GetVolume(double depth) const {
    return Out().Volume(Speicher().GetVolume(In().Length(depth)));
}

double SpeicherschachtDTO::MaximalesVolumen() const {
    return Out().Volume(Speicher().storageStats.maxVolume);
}

FluvioInterface::CalendarTime SpeicherschachtDTO::ZeitpunktMaximalesVolumen() const {
    return Speicher().storageStats.maxVolumeTime.ToCalendarTime();
}

} // namespace Orvo::Fluvio::Simulation
