/*
 * Parses an infix formula in one pass and writes it out in postfix order. Three mutually recursive
 * levels take sums, products and factors; they share one lexeme by reference, and each returns
 * with it holding the lexeme that stopped it, so the caller decides without reading again. The
 * lexer leaves a number's value or a variable's index in a member, which has to be copied into the
 * tree before the next read. Nodes gather in a flat store and reach the list only when no error
 * was flagged and the parentheses balance.
 */
#include "quality/MathParser.h"

#include "network/OutOfRangeNumber.h"
#include "quality/MathExpressionVariableFunction.h"
#include "quality/MathFunctionTable.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace Orvo::Fluvio::Simulation {

namespace {

using Op = ExpressionNode;

constexpr wchar_t SPACE = L' ';

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// Letters are the Latin ones, with their accented forms, so that the result never depends on a locale.
bool IsLetter(wchar_t c) {
    if ((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'))
        return true;
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented
    // letters.
    return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7;
}

wchar_t ToUpper(wchar_t c) {
    if (c >= L'a' && c <= L'z')
        return static_cast<wchar_t>(c - (L'a' - L'A'));
    // Latin-1 small letters sit 0x20 above their capitals; the sharp s and y with diaeresis have none there.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<wchar_t>(c - 0x20);
    return c;
}

} // namespace

void MathParser::Create(const std::wstring& expressionText, MathExpressionVariableFunction* variables,
                        std::vector<ExpressionNode>& list) {
    resolver = variables;
    previousLex = 0;
    currentLex = 0;
    position = 0;
    openParentheses = 0;
    nesting = 0;
    text = expressionText;
    length = static_cast<int32_t>(text.size());
    error = false;
    trees.clear();
    list.clear();

    int32_t lex = 0;
    const int32_t root = GetTree(lex);
    // The count stays at 1 for "(2+3" and drops to -1 for "2)", since the outermost GetTree counts
    // a closing parenthesis too. Either way the list remains empty, as cleared above.
    if (openParentheses == 0 && !error && root != NO_TREE)
        TraverseTree(root, list);
    trees.clear();
}

// Returns a position rather than a pointer, because a later push_back may move the whole store.
int32_t MathParser::NewTree(int32_t opcode, int32_t left, int32_t right) {
    ExprTree tree;
    tree.opcode = opcode;
    tree.left = left;
    tree.right = right;
    trees.push_back(tree);
    return static_cast<int32_t>(trees.size()) - 1;
}

// Sums group from the left: each new node takes the tree so far as its left child, so "10-4-3"
// becomes (10-4)-3. The parenthesis that ends a group is counted off here, while the caller that
// opened it restores nesting.
int32_t MathParser::GetTree(int32_t& lex) {
    int32_t tree = GetOp(lex);
    while (true) {
        if (lex == Op::End || lex == Op::RightParen) {
            if (lex == Op::RightParen)
                --openParentheses;
            return tree;
        }
        // Two operands side by side, as in "2 x" or "2(3)", are refused; there is no implied
        // product.
        if (lex != Op::Plus && lex != Op::Minus) {
            error = true;
            return tree;
        }
        const int32_t op = lex;
        const int32_t right = GetOp(lex);
        tree = NewTree(op, tree, right);
        if (error)
            return tree;
    }
}

int32_t MathParser::GetOp(int32_t& lex) {
    bool negate = false;
    lex = GetLex();
    // A sign counts only at the start of the text or right after an opening parenthesis.
    if (previousLex == Op::End || previousLex == Op::LeftParen) {
        if (lex == Op::Minus) {
            negate = true;
            lex = GetLex();
        } else if (lex == Op::Plus) {
            lex = GetLex();
        }
    }
    int32_t tree = GetSingleOp(lex);
    while (!error && (lex == Op::Times || lex == Op::Divide)) {
        const int32_t op = lex;
        lex = GetLex();
        const int32_t right = GetSingleOp(lex);
        tree = NewTree(op, tree, right);
    }
    // The sign is applied after the whole product, so "-x*y" becomes Negate over x*y. A minus
    // directly before a digit does not get here, as the lexer has made it part of the number.
    if (negate)
        tree = NewTree(Op::Negate, tree, NO_TREE);
    return tree;
}

// Expects lex to hold the first lexeme of the factor already. On success lex is the one after the
// factor and its exponents.
int32_t MathParser::GetSingleOp(int32_t& lex) {
    int32_t tree = NO_TREE;
    if (lex == Op::LeftParen) {
        // Each group or function call costs a round of recursion through the three levels, so both
        // count towards the same limit; the 201st open level is refused.
        if (++nesting > MAX_NESTING) {
            error = true;
            return NO_TREE;
        }
        ++openParentheses;
        tree = GetTree(lex);
        --nesting;
    } else if (lex == Op::RightParen || lex == Op::Plus || lex == Op::Minus || lex == Op::Negate ||
               lex == Op::Times || lex == Op::Divide || lex == Op::Power || lex == Op::Pow) {
        // An operator cannot stand where an operand is due: "2*-3" fails here, while "2*(-3)"
        // parses.
        error = true;
        return NO_TREE;
    } else if (lex == Op::Number) {
        tree = NewTree(Op::Number, NO_TREE, NO_TREE);
        trees[static_cast<std::size_t>(tree)].value = numberValue;
    } else if (lex == Op::Variable) {
        tree = NewTree(Op::Variable, NO_TREE, NO_TREE);
        trees[static_cast<std::size_t>(tree)].variableIndex = variableIndex;
    } else {
        // A function (or an unknown name) needs its argument in parentheses.
        const int32_t code = lex;
        // A text that stops too early, such as "2*", or an empty one also arrives here with End;
        // the next read gives End again and fails the test for a parenthesis.
        lex = GetLex();
        if (lex != Op::LeftParen || ++nesting > MAX_NESTING) {
            error = true;
            return NO_TREE;
        }
        ++openParentheses;
        const int32_t argument = GetTree(lex);
        --nesting;
        tree = NewTree(code, argument, NO_TREE);
    }
    if (error)
        return tree;

    // "^" binds tightest and takes a number literal, bare or in one pair of parentheses, as its exponent.
    lex = GetLex();
    // Repeated powers group from the left: "x^2^3" is (x^2)^3. The parentheses round an exponent
    // are opened and closed within this loop, so neither counter includes them.
    while (lex == Op::Power) {
        lex = GetLex();
        const bool inParentheses = lex == Op::LeftParen;
        if (inParentheses)
            lex = GetLex();
        // "x^-2" is refused because a minus after "^" is read as an operator; in "x^(-2)" it
        // follows a parenthesis and belongs to the number.
        if (lex != Op::Number) {
            error = true;
            return tree;
        }
        const int32_t exponent = NewTree(Op::Number, NO_TREE, NO_TREE);
        trees[static_cast<std::size_t>(exponent)].value = numberValue;
        tree = NewTree(Op::Power, tree, exponent);
        if (inParentheses) {
            lex = GetLex();
            if (lex != Op::RightParen) {
                error = true;
                return tree;
            }
        }
        lex = GetLex();
    }
    return tree;
}

// Every helper leaves position on the last character of its lexeme, so the single step forward
// below serves signs, names and numbers alike. At the end of the text nothing moves, and repeated
// calls keep returning End.
int32_t MathParser::GetLex() {
    while (position < length && text[static_cast<std::size_t>(position)] == SPACE)
        ++position;
    if (position >= length)
        return Op::End;
    int32_t lex = GetOperand();
    const wchar_t c = text[static_cast<std::size_t>(position)];
    if (lex == Op::End && IsLetter(c)) {
        GetToken();
        // Function names are tried first, so the resolver is never asked about a name that the
        // table holds.
        lex = GetMathFunc();
        if (lex == Op::End)
            lex = GetVariable();
    } else if (lex == Op::End && IsDigit(c)) {
        numberValue = GetNumber();
        lex = Op::Number;
    }
    ++position;
    previousLex = currentLex;
    currentLex = lex;
    return lex;
}

int32_t MathParser::GetOperand() {
    switch (text[static_cast<std::size_t>(position)]) {
    case L'(':
        return Op::LeftParen;
    case L')':
        return Op::RightParen;
    case L'+':
        return Op::Plus;
    case L'*':
        return Op::Times;
    case L'/':
        return Op::Divide;
    case L'^':
        return Op::Power;
    case L'-': {
        // A minus right before a digit at the start or after "(" is the sign of a number literal.
        const bool digitFollows =
            position + 1 < length && IsDigit(text[static_cast<std::size_t>(position) + 1]);
        // The shift in GetLex comes after this call, so currentLex is still the lexeme before the
        // minus. In "5-3" that is a number and the minus subtracts; in "(-3)" it is the
        // parenthesis and -3 becomes one literal.
        if (digitFollows && (currentLex == Op::End || currentLex == Op::LeftParen)) {
            ++position;
            numberValue = -GetNumber();
            return Op::Number;
        }
        return Op::Minus;
    }
    default:
        return Op::End;
    }
}

// GetLex calls this only on a letter, so the name has at least one character and the step back
// cannot pass its start. Digits may follow, as LOG10 needs.
void MathParser::GetToken() {
    token.clear();
    while (position < length) {
        const wchar_t c = text[static_cast<std::size_t>(position)];
        if (!IsLetter(c) && !IsDigit(c))
            break;
        token.push_back(c);
        ++position;
    }
    --position; // on the last character of the name
}

// Changes the token itself to upper case, which GetVariable relies on: it must run afterwards,
// because the resolver expects capitals.
int32_t MathParser::GetMathFunc() {
    for (wchar_t& c : token)
        c = ToUpper(c);
    return MathFunctionTable::Find(token);
}

int32_t MathParser::GetVariable() {
    // Without a resolver only function names are known.
    if (!resolver)
        return Op::End;
    variableIndex = resolver->GetVariableIndex(token);
    return variableIndex != 0 ? Op::Variable : Op::End;
}

double MathParser::GetNumber() {
    std::string digits;
    bool malformed = false;
    const auto at = [this](int32_t i) { return text[static_cast<std::size_t>(i)]; };
    while (position < length && IsDigit(at(position)))
        digits.push_back(static_cast<char>(at(position++)));
    if (position < length && at(position) == L'.') {
        digits.push_back('.');
        ++position;
        while (position < length && IsDigit(at(position)))
            digits.push_back(static_cast<char>(at(position++)));
    }
    if (position < length && (at(position) == L'e' || at(position) == L'E')) {
        digits.push_back('e');
        ++position;
        if (position < length && (at(position) == L'-' || at(position) == L'+'))
            digits.push_back(static_cast<char>(at(position++)));
        if (position >= length || !IsDigit(at(position)))
            malformed = true;
        while (position < length && IsDigit(at(position)))
            digits.push_back(static_cast<char>(at(position++)));
    }
    --position; // on the last character taken
    if (malformed)
        return 0.0;
    // from_chars reads "." as the decimal separator whatever locale the host has set.
    double value = 0.0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)end;
    // On overflow or underflow from_chars leaves value untouched, so without this branch a literal
    // such as 1e999 would come back as 0.
    if (ec == std::errc::result_out_of_range)
        return OutOfRangeNumber(digits);
    return value;
}

// Each node is visited twice, first to queue its children and then to be written after them.
// "2+3*4" comes out as 2 3 4 * +.
void MathParser::TraverseTree(int32_t root, std::vector<ExpressionNode>& list) const {
    // Post-order without recursion: a long chain of sums is as deep as it is long.
    std::vector<std::pair<int32_t, bool>> pending{{root, false}};
    while (!pending.empty()) {
        // Taken by copy, since pop_back destroys the entry.
        const auto [index, childrenDone] = pending.back();
        pending.pop_back();
        if (index == NO_TREE)
            continue;
        const ExprTree& tree = trees[static_cast<std::size_t>(index)];
        if (childrenDone) {
            ExpressionNode node;
            node.opcode = tree.opcode;
            node.value = tree.value;
            node.variableIndex = tree.variableIndex;
            list.push_back(node);
            continue;
        }
        // Last in is first out: the left operand is written before the right one and the node
        // itself after both, which keeps the operand order of minus, divide and power.
        pending.emplace_back(index, true);
        pending.emplace_back(tree.right, false);
        pending.emplace_back(tree.left, false);
    }
}

} // namespace Orvo::Fluvio::Simulation
