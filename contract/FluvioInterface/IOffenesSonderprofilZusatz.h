#pragma once
// Additional values of an irregular open special profile.

#include <FluvioInterface/ISonderprofil.h>

#include <optional>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Implemented next to ISonderprofil by a record of an irregular open channel: the Manning roughness of the
/// main channel and the overbanks and the bank stations [m or ft] that separate them.
class IOffenesSonderprofilZusatz {
public:
    virtual ~IOffenesSonderprofilZusatz() = default;
    /// Manning roughness of the main channel; absent: 0.033 for the pipe.
    virtual std::optional<double> NKanal() const = 0;
    /// Manning roughness of the left overbank.
    virtual std::optional<double> NLinks() const = 0;
    /// Manning roughness of the right overbank.
    virtual std::optional<double> NRechts() const = 0;
    /// Station where the left overbank meets the main channel.
    virtual std::optional<double> UebergangLinks() const = 0;
    /// Station where the main channel meets the right overbank.
    virtual std::optional<double> UebergangRechts() const = 0;
};

/// Values of an irregular open special profile: the profile's values and the additional ones.
struct OffenesSonderprofil : Sonderprofil {
    std::optional<double> NKanal;
    std::optional<double> NLinks;
    std::optional<double> NRechts;
    std::optional<double> UebergangLinks;
    std::optional<double> UebergangRechts;
};

/// Irregular open special profile record: implements both interfaces over the values the host filled in.
class OffenesSonderprofilRecord final : public SonderprofilGetters<ISonderprofil, OffenesSonderprofil>,
                                        public IOffenesSonderprofilZusatz {
public:
    OffenesSonderprofilRecord() = default;
    explicit OffenesSonderprofilRecord(OffenesSonderprofil values) : SonderprofilGetters(std::move(values)) {}

    std::optional<double> NKanal() const override { return data.NKanal; }
    std::optional<double> NLinks() const override { return data.NLinks; }
    std::optional<double> NRechts() const override { return data.NRechts; }
    std::optional<double> UebergangLinks() const override { return data.UebergangLinks; }
    std::optional<double> UebergangRechts() const override { return data.UebergangRechts; }
};

} // namespace FluvioInterface

#pragma GCC visibility pop
