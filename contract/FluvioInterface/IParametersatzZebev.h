#pragma once
// Parameter set that selects the Zebev routing model.

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// Selects the Zebev model; the engine reads nothing from it.
class IParametersatzZebev {
public:
    virtual ~IParametersatzZebev() = default;
};

/// Values of a Zebev parameter set (none).
struct ParametersatzZebev {};

/// Zebev parameter set the host hands to Init.
class ParametersatzZebevRecord final : public IParametersatzZebev {
public:
    ParametersatzZebevRecord() = default;
    explicit ParametersatzZebevRecord(ParametersatzZebev values) : data(values) {}

    ParametersatzZebev data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
