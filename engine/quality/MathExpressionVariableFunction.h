#pragma once
// What an expression asks of its user about variables.

#include <cstdint>
#include <string>

namespace Orvo::Fluvio::Simulation {

class MathExpressionVariableFunction {
public:
    MathExpressionVariableFunction() = default;
    MathExpressionVariableFunction(const MathExpressionVariableFunction&) = delete;
    MathExpressionVariableFunction& operator=(const MathExpressionVariableFunction&) = delete;
    virtual ~MathExpressionVariableFunction() = default;

    /// Index of a variable name given in upper case; 0 when the name is no variable.
    virtual int32_t GetVariableIndex(const std::wstring& name) = 0;
    /// Current value of the variable with that index.
    virtual double GetVariableValue(int32_t index) = 0;
};

} // namespace Orvo::Fluvio::Simulation
