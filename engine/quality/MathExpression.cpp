/*
 * Turns an expression text into a postfix list once and then evaluates that list as often as
 * needed on a stack kept in the object. Create must size the stack by replaying the height changes
 * that Evaluate will cause, so the two have to agree on what each opcode does. As evaluations
 * write to that shared stack, two of them must not overlap on one object.
 */
#include "quality/MathExpression.h"

#include "quality/MathExpressionVariableFunction.h"
#include "quality/MathFunctionTable.h"
#include "quality/MathParser.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Orvo::Fluvio::Simulation {

namespace {

using Op = ExpressionNode;

constexpr double PI_VALUE = 3.141592653589793;

bool IsBinary(int32_t code) {
    return code == Op::Plus || code == Op::Minus || code == Op::Times || code == Op::Divide ||
           code == Op::Power || code == Op::Pow;
}

bool IsFunction(int32_t code) {
    return code >= Op::FirstFunction && code < Op::Pi;
}

// Change of the stack height that a node causes, and whether the node does anything.
int32_t StackChange(int32_t code) {
    if (code == Op::Number || code == Op::Variable)
        return 1;
    if (IsBinary(code))
        return -1;
    return 0;
}

} // namespace

void MathExpression::Create(const std::wstring& text, MathExpressionVariableFunction* variables) {
    MathParser parser;
    parser.Create(text, variables, list);
    // Evaluate asks the resolver for values on each run, so it must still exist then; without one,
    // variables read as 0.
    resolver = variables;
    // The stack starts with one 0; a list from the parser never takes it below that.
    std::size_t height = 1;
    std::size_t highest = 1;
    for (const ExpressionNode& node : list) {
        const int32_t change = StackChange(node.opcode);
        if (change > 0)
            ++height;
        else if (change < 0 && height > 1)
            --height;
        highest = std::max(highest, height);
    }
    // For "a+b" the list is a, b, +, the height runs 1, 2, 3, 2, and three entries are reserved.
    stack.assign(highest, 0.0);
}

double MathExpression::Evaluate() {
    if (list.empty())
        return 0.0;
    std::size_t top = 0; // index of the top entry
    stack[0] = 0.0;
    const auto pop = [this, &top]() {
        const double x = stack[top];
        if (top > 0)
            --top;
        return x;
    };
    for (const ExpressionNode& node : list) {
        const int32_t code = node.opcode;
        if (code == Op::Number) {
            stack[++top] = node.value;
        } else if (code == Op::Variable) {
            stack[++top] =
                node.variableIndex != 0 && resolver ? resolver->GetVariableValue(node.variableIndex) : 0.0;
        } else if (IsBinary(code)) {
            // The right operand was pushed last and comes off first: 7 2 - gives 7 - 2 = 5.
            const double right = pop();
            const double left = pop();
            double result = 0.0;
            switch (code) {
            case Op::Plus:
                result = left + right;
                break;
            case Op::Minus:
                result = left - right;
                break;
            case Op::Times:
                result = left * right;
                break;
            case Op::Divide:
                result = left / right;
                break;
            default:
                result = std::pow(left, right);
                break;
            }
            stack[++top] = result;
        } else if (code == Op::Negate) {
            stack[top] = -stack[top];
        } else if (IsFunction(code)) {
            stack[top] = MathFunctionTable::Apply(code, stack[top]);
        } else if (code == Op::Pi) {
            stack[top] = PI_VALUE;
        }
        // Every other code (an unknown name before its argument among them) does nothing.
    }
    return stack[top];
}

} // namespace Orvo::Fluvio::Simulation
