#pragma once
// Live result record of a flow divider.

#include <FluvioInterface/INodeDTO.h>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The live state of a flow divider, in the host's unit system; it adds nothing to the node record.
class IAbzweigDTO : public virtual INodeDTO {};

} // namespace FluvioInterface

#pragma GCC visibility pop
