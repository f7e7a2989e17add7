#pragma once
// A control rule: IF conditions THEN actions ELSE actions, parsed once from the host's rule text.

#include "control/RuleAction.h"
#include "control/RulePremise.h"
#include "control/RuleTokenizer.h"
#include "network/NetObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace FluvioInterface {
class IRegel;
}

namespace Orvo::Fluvio::Simulation {

class ElementContext;

class Rule : public NetObject {
public:
    /// A rule without clauses, appended to the owner's rule list.
    explicit Rule(ElementContext& owner);
    ~Rule() override;

    /// Registers the name, takes priority and text from the record and parses the text. Misplaced IF, AND,
    /// OR, THEN or ELSE and a clause cut short by the end of the text throw
    /// FluvioInterface::FluvioInvalidOperationException and leave the rule without clauses.
    void Init(const FluvioInterface::IRegel& record);
    /// Parses text into premises and actions; unknown words and elements raise messages 130 to 132.
    void Parse();

    /// Whether the conditions hold, read strictly left to right: (A AND B) OR C for A AND B OR C.
    /// @param date whole days of the step start [day count]
    /// @param clock time of day of the step start [days]
    /// @param elapsed time since the start of the run [days]
    /// @param dt routing step [days]
    bool Evaluate(double date, double clock, double elapsed, double dt) const;

    std::vector<std::unique_ptr<RulePremise>> premises;
    std::vector<std::unique_ptr<RuleAction>> thenActions;
    std::vector<std::unique_ptr<RuleAction>> elseActions;
    double priority = 0.0;
    double lastLimit = 0.0; ///< value of the condition compared last
    double lastValue = 0.0; ///< observed value of the condition compared last
    /// The condition compared last, whose quantity gives the unit of lastValue; none before the first.
    const RulePremise* lastPremise = nullptr;
    std::wstring text;

private:
    // Parser states: before IF, in the conditions, in the THEN part, in the ELSE part.
    enum class RuleState : int32_t { BeforeIf = 0, Condition = 1, Then = 2, Else = 3 };

    void ParseCondition(RuleTypePremise type);
    void ParseAction(RuleState state);
    void ParseClause(RuleClause& clause, bool isAction);
    void ParseValue(RuleClause& clause, const std::wstring& valueToken);
    double ReadPidCoefficient(bool mayBeInfinite);
    void BoundInfiniteValue(RuleAction& action, const std::wstring& valueToken, int32_t valueLine);
    void CheckApplicable(const RuleClause& clause, bool isAction);
    std::wstring NextToken();
    // The rule's name with the line of the last word, as messages show it.
    std::wstring Place() const;
    std::wstring Place(int32_t line) const;
    [[noreturn]] void Fail(const std::wstring& what) const;

    ElementContext& context;
    std::unique_ptr<RuleTokenizer> tokenizer;
};

} // namespace Orvo::Fluvio::Simulation
