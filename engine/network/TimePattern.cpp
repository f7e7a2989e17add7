#include "network/TimePattern.h"

#include "network/ElementContext.h"
#include "network/ValueCheck.h"

#include <FluvioInterface/IZeitmuster.h>

#include <algorithm>
#include <limits>

namespace Orvo::Fluvio::Simulation {

TimePattern::TimePattern(ElementContext& context) : NetObject(context) {
    context.timePatterns.push_back(this);
}

void TimePattern::Init(const FluvioInterface::IZeitmuster& record) {
    const std::wstring patternName = record.Name();
    Unique<TimePattern>(patternName);
    NetObject::Init(patternName);
    const std::vector<double> given = record.Faktor();
    constexpr auto countLimit = static_cast<std::size_t>(std::numeric_limits<int32_t>::max());
    factorCount = static_cast<int32_t>(std::min(given.size(), countLimit));
    patternType = static_cast<int32_t>(record.Typ());
    const std::size_t kept = std::min<std::size_t>(given.size(), MaxFactors);
    std::copy_n(given.begin(), kept, factors.begin());
    // a factor scales an inflow: below zero, or not a number, it would make the inflow meaningless
    // constructed on an element context, which is the registry it is entered in
    ValueCheck check(static_cast<ElementContext&>(*owner), L"Zeitmuster " + patternName);
    for (std::size_t i = 0; i < kept; ++i)
        if (!check.NonNegative(L"Faktor", factors[i]))
            break;
}

} // namespace Orvo::Fluvio::Simulation
