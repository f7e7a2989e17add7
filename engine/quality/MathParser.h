#pragma once
// Turns an expression text into its postfix list: a lexer and a recursive descent over sums, products and
// factors. It lives only while one text is parsed.

#include "quality/ExpressionNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class MathExpressionVariableFunction;

class MathParser {
public:
    /// Groups nested deeper than this are refused, so that no text can exhaust the stack.
    static constexpr int32_t MAX_NESTING = 200;

    /// Parses text with resolver (may be null) into list, which stays empty when the text does not parse.
    void Create(const std::wstring& text, MathExpressionVariableFunction* resolver,
                std::vector<ExpressionNode>& list);

private:
    // A node of the parse tree; children are positions in the tree store, -1 for none.
    struct ExprTree {
        int32_t opcode = 0;
        int32_t variableIndex = 0;
        double value = 0.0;
        int32_t left = -1;
        int32_t right = -1;
    };
    static constexpr int32_t NO_TREE = -1;

    // Grammar; lex is the current lexeme, shared by the three levels.
    int32_t GetTree(int32_t& lex);
    int32_t GetOp(int32_t& lex);
    int32_t GetSingleOp(int32_t& lex);
    // Lexer.
    int32_t GetLex();
    int32_t GetOperand();
    void GetToken();
    int32_t GetMathFunc();
    int32_t GetVariable();
    double GetNumber();
    // Tree building and the post-order walk into the list.
    int32_t NewTree(int32_t opcode, int32_t left, int32_t right);
    void TraverseTree(int32_t root, std::vector<ExpressionNode>& list) const;

    std::wstring text;
    MathExpressionVariableFunction* resolver = nullptr;
    bool error = false;
    int32_t openParentheses = 0;
    int32_t nesting = 0;
    int32_t previousLex = 0;
    int32_t currentLex = 0;
    int32_t length = 0;
    int32_t position = 0;
    std::wstring token;
    int32_t variableIndex = 0;
    double numberValue = 0.0;
    std::vector<ExprTree> trees;
};

} // namespace Orvo::Fluvio::Simulation
