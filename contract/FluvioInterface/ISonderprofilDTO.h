#pragma once
// Geometry of a special profile.

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// The cross section built from a special profile, in the host's unit system: depths and lengths
/// [m or ft], areas [m² or ft²].
class ISonderprofilDTO {
public:
    virtual ~ISonderprofilDTO() = default;
    /// Top width at a depth (clamped at 96 % of the full depth for closed profiles).
    virtual double GetWidth(double depth) const = 0;
    /// Flow area at a depth (depths above the crown count as full).
    virtual double GetArea(double depth) const = 0;
    /// Hydraulic radius at a depth (depths above the crown count as full).
    virtual double GetHydRad(double depth) const = 0;
    /// Largest top width.
    virtual double GetwMax() const = 0;
    /// Full depth.
    virtual double GetyFull() const = 0;
    /// Area at which the section factor is largest.
    virtual double GetaMax() const = 0;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
