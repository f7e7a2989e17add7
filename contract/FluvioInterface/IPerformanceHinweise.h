#pragma once
// Hints that tune the engine's bookkeeping.

#include <cstdint>
#include <optional>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Uniqueness test switch and expected network size.
class IPerformanceHinweise {
public:
    virtual ~IPerformanceHinweise() = default;
    /// Whether Add rejects a second element of the same family with the same name.
    virtual bool TesteEindeutigkeit() const = 0;
    /// Expected number of pipes, used to reserve list capacity.
    virtual std::optional<int32_t> AnzahlRohre() const = 0;
    /// Expected number of manholes, used to reserve list capacity.
    virtual std::optional<int32_t> AnzahlSchaechte() const = 0;
};

/// Values of the performance hints, filled by the host member by member.
struct PerformanceHinweise {
    bool TesteEindeutigkeit = true;
    std::optional<int32_t> AnzahlRohre;
    std::optional<int32_t> AnzahlSchaechte;
};

/// Performance hints that return the values the host filled in.
class PerformanceHinweiseRecord final : public IPerformanceHinweise {
public:
    PerformanceHinweiseRecord() = default;
    explicit PerformanceHinweiseRecord(PerformanceHinweise values) : data(values) {}

    bool TesteEindeutigkeit() const override { return data.TesteEindeutigkeit; }
    std::optional<int32_t> AnzahlRohre() const override { return data.AnzahlRohre; }
    std::optional<int32_t> AnzahlSchaechte() const override { return data.AnzahlSchaechte; }

    PerformanceHinweise data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
