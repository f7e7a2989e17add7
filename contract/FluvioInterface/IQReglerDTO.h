#pragma once
// Live result record of a flow regulator.

#include <FluvioInterface/IRohrDTO.h>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The live state of a flow regulator. Status here is the flow setpoint [m³/s or ft³/s] per barrel;
/// a written value acts from the next flow computation on.
class IQReglerDTO : public virtual IRohrDTO {};

} // namespace FluvioInterface

#pragma GCC visibility pop
