#pragma once
// Live result record of a bottom or side outlet.

#include <FluvioInterface/ILinkDTO.h>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The live state of a bottom or side outlet; Status is the relative opening, which travels to a
/// requested value at the outlet's opening speed.
class IGrundSeitenauslassDTO : public virtual ILinkDTO {};

} // namespace FluvioInterface

#pragma GCC visibility pop
