#include "quality/Pollutant.h"

#include "network/Const.h"
#include "network/ElementContext.h"
#include "network/ValueCheck.h"

#include <FluvioInterface/ISchmutzfracht.h>

namespace Orvo::Fluvio::Simulation {

Pollutant::Pollutant(ElementContext& net) : NetObject(net) {
    index = net.pollutantCount;
    net.pollutants.push_back(this);
    ++net.pollutantCount;
}

void Pollutant::Init(const FluvioInterface::ISchmutzfracht& record) {
    const std::wstring pollutantName = record.Name();
    NetObject::Init(pollutantName);
    massFactor = MASS_FACTOR;
    // A negative coefficient would make the pollutant grow without bound; such a record is refused and the
    // pollutant is carried as conserved.
    const double perDay = record.Abklingfaktor();
    ValueCheck check(static_cast<ElementContext&>(*owner), L"Schmutzfracht " + pollutantName);
    decayRate = check.NonNegative(L"Abklingfaktor", perDay) ? perDay / Const::SECperDAY : 0.0;
}

void Pollutant::PrepareStep() {
    stepLostOut = 0.0;
}

} // namespace Orvo::Fluvio::Simulation
