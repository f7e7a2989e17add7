#pragma once
// Live result record of a weir.

#include <FluvioInterface/ILinkDTO.h>

#include <cstdint>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The live state of a weir, in the host's unit system.
class IWehrDTO : public virtual ILinkDTO {
public:
    /// Opening of the movable weir [m or ft]: setting times the opening height (0 closed, full height open).
    virtual double Stellung() const = 0;
    /// Requests an opening [m or ft], applied in the next routing step.
    virtual void Stellung(double value) = 0;
    /// Height of the upstream level above the crest [m or ft]; 0 while the level stays below it.
    virtual double Ueberfallhoehe() const = 0;
    /// Volume spilled over the crest in the link direction so far [m3 or ft3].
    virtual double Ueberlaufvolumen() const = 0;
    /// Time spent spilling so far [min].
    virtual double Ueberlaufdauer() const = 0;
    /// Number of separate spills so far, each starting after a step without one.
    virtual int32_t AnzahlUeberlaufereignisse() const = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
