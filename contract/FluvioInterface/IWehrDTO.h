#pragma once
// Live result record of a weir.

#include <FluvioInterface/ILinkDTO.h>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The live state of a weir, in the host's unit system.
class IWehrDTO : public virtual ILinkDTO {
public:
    /// Opening of the movable weir [m or ft]: setting times the opening height (0 closed, full height open).
    virtual double Stellung() const = 0;
    /// Requests an opening [m or ft], applied in the next routing step.
    virtual void Stellung(double value) = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
