#pragma once
// Live result record of a throttle.

#include <FluvioInterface/ILinkDTO.h>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The live state of a throttle; Status is its setting, a factor on the flow law.
class IDrosselDTO : public virtual ILinkDTO {};

} // namespace FluvioInterface

#pragma GCC visibility pop
