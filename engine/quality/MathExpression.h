#pragma once
// An arithmetic expression, parsed once into a postfix list and evaluated as often as needed against the
// variables its resolver supplies.

#include "quality/ExpressionNode.h"

#include <string>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class MathExpressionVariableFunction;

class MathExpression {
public:
    /// Parses text once; resolver (not owned, may be null) answers variable names now and values later. A
    /// text that does not parse leaves the list empty.
    void Create(const std::wstring& text, MathExpressionVariableFunction* resolver);
    /// Value of the expression; 0 for an empty list. Allocates nothing.
    double Evaluate();
    /// Whether the text parsed.
    bool Parsed() const { return !list.empty(); }

private:
    std::vector<ExpressionNode> list;
    std::vector<double> stack; ///< sized by Create to the deepest the list can grow it
    MathExpressionVariableFunction* resolver = nullptr;
};

} // namespace Orvo::Fluvio::Simulation
