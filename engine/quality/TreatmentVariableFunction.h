#pragma once
// The variables a treatment expression can name: hydraulic quantities of the treated node and the
// concentrations of the pollutants there.

#include "quality/MathExpressionVariableFunction.h"

#include <cstdint>
#include <string>

namespace Orvo::Fluvio::Simulation {

class ElementContext;
class Node;
class Treatment;

class TreatmentVariableFunction : public MathExpressionVariableFunction {
public:
    /// Indexes of the fixed names; pollutant i has index PollutantBase + i, an unknown name UNKNOWN.
    enum ETreatmentVars : int32_t {
        UNKNOWN = -1,
        HRT = 1,
        DT = 2,
        FLOW = 3,
        DEPTH = 4,
        AREA = 5,
        PollutantBase = 6,
    };

    TreatmentVariableFunction(ElementContext& engine, Treatment& treatment, Node& node);

    /// A fixed name, then a pollutant name (first match); any other name is accepted as a variable worth 0.
    int32_t GetVariableIndex(const std::wstring& name) override;
    /// The current value of a variable, in the host's units; 0 for a negative index.
    double GetVariableValue(int32_t index) override;

private:
    ElementContext& engine;
    Treatment& treatment;
    Node& node;
};

} // namespace Orvo::Fluvio::Simulation
