/*
 * Translates between a weir's relative setting and a plate position in host length units, and
 * reports its overflow head and statistics.
 */
#include "host/WehrDTO.h"

#include "network/Node.h"
#include "network/UnitConverter.h"
#include "network/Weir.h"
#include "xsect/Xsect.h"

#include <algorithm>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double SECONDS_PER_MINUTE = 60.0;
} // namespace

Weir& WehrDTO::Wehr() const {
    return static_cast<Weir&>(Object());
}

double WehrDTO::Stellung() const {
    const Weir& weir = Wehr();
    return Out().Length(weir.setting * weir.xsect->yFull);
}

void WehrDTO::Stellung(double value) {
    Weir& weir = Wehr();
    const double yFull = weir.xsect->yFull;
    // A section without height has no relative position, so the write is skipped. With yFull 2.0
    // and a converted value of 0.5, the target becomes 1 - 1.5 / 2.0 = 0.25.
    if (yFull > 0.0)
        static_cast<Weir&>(WrittenObject()).targetSetting = 1.0 - (yFull - In().Length(value)) / yFull;
}

double WehrDTO::Ueberfallhoehe() const {
    const Weir& weir = Wehr();
    if (!weir.node1)
        return 0.0;
    const double level = weir.node1->newDepth + weir.node1->invertElev;
    // A level of 10.7 over a crest at 10.5 gives 0.2; a level below the crest gives 0.
    return Out().Length(std::max(level - weir.CrestElevation(), 0.0));
}

double WehrDTO::Ueberlaufvolumen() const {
    return Out().Volume(Wehr().weirStats.overflowVolume);
}

double WehrDTO::Ueberlaufdauer() const {
    return Wehr().weirStats.overflowDuration / SECONDS_PER_MINUTE;
}

int32_t WehrDTO::AnzahlUeberlaufereignisse() const {
    return Wehr().weirStats.overflowEvents;
}

} // namespace Orvo::Fluvio::Simulation
