#pragma once
// One entry of a parsed expression's postfix list, and the codes that lexemes and opcodes share.

#include <cstdint>

namespace Orvo::Fluvio::Simulation {

struct ExpressionNode {
    /// Lexeme and opcode codes; 1 and 5 are never produced.
    enum EOperand : int32_t {
        End = 0, ///< end of text, or a character or name that the lexer does not know
        LeftParen = 2,
        RightParen = 3,
        Plus = 4,
        Minus = 6,
        Negate = 7, ///< unary minus, an opcode only
        Times = 8,
        Divide = 9,
        Power = 10,
        Number = 11,
        Variable = 12,
        FirstFunction = 13, ///< COS; the functions run on to Pow
        Pi = 32,
        Pow = 33,          ///< reserved: refused by the parser
        FunctionsEnd = 34, ///< closes the function table
    };

    int32_t opcode = End;
    double value = 0.0;        ///< the number of a literal
    int32_t variableIndex = 0; ///< the resolver's index of a variable; 0 for none
};

} // namespace Orvo::Fluvio::Simulation
