#pragma once
// Live result record of a slide gate.

#include <FluvioInterface/ILinkDTO.h>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The live state of a slide gate; Status is the relative opening, which travels to a requested value
/// at the gate's speed.
class ISchieberDTO : public virtual ILinkDTO {};

} // namespace FluvioInterface

#pragma GCC visibility pop
