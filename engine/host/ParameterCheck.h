#pragma once
// Checks of the parameter sets a host hands to Init.

namespace FluvioInterface {
class IParametersatzBasis;
class IParametersatzFluvio;
} // namespace FluvioInterface

namespace Orvo::Fluvio::Simulation {

class ElementContext;

/// Reports every value of the parameter sets that would keep a run from simulating its period as a fatal
/// message naming the field, so that such a run never starts.
class ParameterCheck {
public:
    /// Longest period, pre-run and step the clock carries [s] (a thousand years).
    static constexpr double kLongestSpan = 1000.0 * 365.25 * 86400.0;

    /// Checks the period and step, and the options of the hydraulic model when the host gives them.
    static void Check(ElementContext& context, const FluvioInterface::IParametersatzBasis& basis,
                      const FluvioInterface::IParametersatzFluvio* fluvio);

private:
    static void CheckOptions(ElementContext& context, const FluvioInterface::IParametersatzFluvio& fluvio);
};

} // namespace Orvo::Fluvio::Simulation
