/*
 * Answers the host's questions about a pump by casting the bound link to Pump and converting at
 * the boundary: flows and volumes pass through the unit converters, durations leave in minutes.
 * Reads go through Object(), writes through WrittenObject(). The two figures per curve row share
 * RowCounted as their gate.
 */
#include "host/PumpeDTO.h"

#include "network/Pump.h"
#include "network/UnitConverter.h"

#include <FluvioInterface/Exceptions.h>

#include <string>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double SECONDS_PER_MINUTE = 60.0;
} // namespace

Pump& PumpeDTO::Pumpe() const {
    return static_cast<Pump&>(Object());
}

// Only a setting of exactly 1.0 counts as on; a setting of 0.5 reads as off.
bool PumpeDTO::StatusAN() const {
    return Pumpe().setting == 1.0;
}

// Sets the target, whereas the getter tests the current setting, so this assignment alone does not
// change what StatusAN() returns.
void PumpeDTO::StatusAN(bool value) {
    static_cast<Pump&>(WrittenObject()).targetSetting = value ? 1.0 : 0.0;
}

int32_t PumpeDTO::Stufe() const {
    return Pumpe().stepIndex;
}

void PumpeDTO::Stufe(int32_t value) {
    static_cast<Pump&>(WrittenObject()).stepIndex = value;
}

double PumpeDTO::Status() const {
    return Out().Flow(Pumpe().setting);
}

void PumpeDTO::Status(double value) {
    static_cast<Pump&>(WrittenObject()).setting = In().Flow(value);
}

// The pump type is tested before the range, so an ideal pump yields 0 for any row instead of
// throwing. With three rows, 0 to 2 pass and 3 throws.
bool PumpeDTO::RowCounted(int32_t row) const {
    const Pump& pump = Pumpe();
    if (pump.pumpType == Pump::Ideal || pump.pumpType == Pump::Setting)
        return false;
    const auto rows = static_cast<int32_t>(pump.pumpStats.rowDuration.size());
    if (row < 0 || row >= rows)
        throw FluvioInterface::FluvioInvalidOperationException(L"Die Stufe " + std::to_wstring(row) +
                                                               L" liegt außerhalb von 0 bis " +
                                                               std::to_wstring(rows - 1) + L".");
    return true;
}

double PumpeDTO::StufeDauer(int32_t row) const {
    if (!RowCounted(row))
        return 0.0;
    return Pumpe().pumpStats.rowDuration[static_cast<std::size_t>(row)] / SECONDS_PER_MINUTE;
}

double PumpeDTO::StufeVolumen(int32_t row) const {
    if (!RowCounted(row))
        return 0.0;
    return Out().Volume(Pumpe().pumpStats.rowVolume[static_cast<std::size_t>(row)]);
}

int64_t PumpeDTO::AnzahlEinschaltungen() const {
    return Pumpe().pumpStats.startCount;
}

double PumpeDTO::Laufzeit() const {
    return Pumpe().pumpStats.runDuration / SECONDS_PER_MINUTE;
}

double PumpeDTO::Foerdervolumen() const {
    return Out().Volume(Pumpe().pumpStats.pumpedVolume);
}

} // namespace Orvo::Fluvio::Simulation
