#pragma once
// Named set of multipliers by month, day of the week or hour; registered and stored, never evaluated in a
// run.

#include "network/NetObject.h"

#include <array>
#include <cstdint>

namespace FluvioInterface {
class IZeitmuster;
}

namespace Orvo::Fluvio::Simulation {

class ElementContext;

class TimePattern : public NetObject {
public:
    /// Most multipliers a pattern keeps (the hours of a day).
    static constexpr int32_t MaxFactors = 24;

    /// Registers the pattern in the owner's list of all objects and in its time patterns.
    explicit TimePattern(ElementContext& owner);

    /// Refuses a name already used by another pattern, whatever the uniqueness option, then stores the
    /// factors.
    void Init(const FluvioInterface::IZeitmuster& record);

    /// 0 monthly, 1 daily, 2 hourly, 3 weekend hourly, as the host gave it.
    int32_t patternType = 0;
    /// Number of factors the host supplied, including those beyond the kept ones.
    int32_t factorCount = 0;
    /// The first multipliers, by index.
    std::array<double, MaxFactors> factors{};
};

} // namespace Orvo::Fluvio::Simulation
