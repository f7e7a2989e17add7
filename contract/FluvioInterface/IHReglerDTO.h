#pragma once
// Live result record of a level regulator.

#include <FluvioInterface/IRohrDTO.h>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The live state of a level regulator. Status here is the level setpoint [m or ft], a depth above the
/// downstream node's invert; a written value acts from the next depth computation on.
class IHReglerDTO : public virtual IRohrDTO {};

} // namespace FluvioInterface

#pragma GCC visibility pop
