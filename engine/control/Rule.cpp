/*
 * Turns the text of a control rule into premises and two lists of actions, and decides from the
 * premises which list applies in a step. Init stores the text and calls Parse, which follows the
 * keywords and has ParseClause fill one clause after each of them; ParseValue, BoundInfiniteValue
 * and CheckApplicable then convert and check what was read. All parsing methods draw on one
 * tokenizer, so the order of reads is the grammar, and a message that refers to an earlier token
 * needs that token's line saved. Evaluate uses only the parsed premises and leaves carrying out
 * the actions to its caller.
 */
#include "control/Rule.h"

#include "control/RuleElements.h"
#include "network/Curve.h"
#include "network/DateTime.h"
#include "network/ElementContext.h"
#include "network/Link.h"
#include "network/Node.h"

#include <FluvioInterface/Exceptions.h>
#include <FluvioInterface/IRegel.h>

#include <cmath>

namespace Orvo::Fluvio::Simulation {

// Construction registers the rule, before Init has read anything. The order of construction is
// therefore the order of evaluation, which also settles ties between equal priorities.
Rule::Rule(ElementContext& net) : NetObject(net), context(net) {
    net.rules.push_back(this);
}

Rule::~Rule() = default;

// The base is initialised before parsing because Place puts the rule's name into the messages.
void Rule::Init(const FluvioInterface::IRegel& record) {
    NetObject::Init(record.Name());
    priority = record.Prioritaet();
    text = record.Inhalt();
    try {
        Parse();
    } catch (...) {
        // a rule that cannot be read acts on nothing
        premises.clear();
        // Emptying the premises alone would not be enough: Evaluate returns true for a rule
        // without premises, so any THEN action read before the error would then act in every step.
        // The rule itself stays registered.
        thenActions.clear();
        elseActions.clear();
        throw;
    }
}

std::wstring Rule::NextToken() {
    return tokenizer->NextToken();
}

// Gives the line of the token read last; for a token read earlier, pass its saved line to the
// other overload.
std::wstring Rule::Place() const {
    return Place(tokenizer->TokenLine());
}

std::wstring Rule::Place(int32_t line) const {
    return std::wstring(name) + L" (Zeile " + std::to_wstring(line) + L")";
}

// Always throws. Callers rely on this and go on without a return after it.
void Rule::Fail(const std::wstring& what) const {
    throw FluvioInterface::FluvioInvalidOperationException(L"Regel " + Place() + L": " + what);
}

// Tracks the section of the rule in state, because AND means a further premise after IF but a
// further action after THEN or ELSE. In "IF a AND b THEN c AND d ELSE e" the premises are a and b,
// the THEN actions c and d, the ELSE action e. A second IF or ELSE, or an OR among the actions, is
// refused.
void Rule::Parse() {
    premises.clear();
    thenActions.clear();
    elseActions.clear();
    // Has to exist before anything can fail, since Place asks it for the line.
    tokenizer = std::make_unique<RuleTokenizer>(text);
    RuleState state = RuleState::BeforeIf;
    for (;;) {
        const std::wstring token = UpperCase(NextToken());
        if (tokenizer->AtEnd())
            break;
        const auto misplaced = [&] { Fail(L"Das Schlüsselwort '" + token + L"' steht an falscher Stelle."); };
        if (token == L"IF") {
            if (state != RuleState::BeforeIf)
                misplaced();
            state = RuleState::Condition;
            ParseCondition(RuleTypePremise::And);
        } else if (token == L"AND") {
            if (state == RuleState::BeforeIf)
                misplaced();
            if (state == RuleState::Condition)
                ParseCondition(RuleTypePremise::And);
            else
                ParseAction(state);
        } else if (token == L"OR") {
            if (state != RuleState::Condition)
                misplaced();
            ParseCondition(RuleTypePremise::Or);
        } else if (token == L"THEN") {
            if (state != RuleState::Condition)
                misplaced();
            state = RuleState::Then;
            ParseAction(state);
        } else if (token == L"ELSE") {
            if (state != RuleState::Then)
                misplaced();
            state = RuleState::Else;
            ParseAction(state);
        }
        // any other word (a rule header, a comment word between clauses) is skipped
    }
}

void Rule::ParseCondition(RuleTypePremise type) {
    premises.push_back(std::make_unique<RulePremise>(*this, type));
    ParseClause(*premises.back(), false);
}

void Rule::ParseAction(RuleState state) {
    auto& list = state == RuleState::Then ? thenActions : elseActions;
    list.push_back(std::make_unique<RuleAction>(*this));
    ParseClause(*list.back(), true);
}

// Reads object, element name, attribute, operator and value, or the same without a name for the
// simulation object. Apart from the object, which decides whether a name follows, the words are
// checked only after all are read, so each one's line is kept for its message.
void Rule::ParseClause(RuleClause& clause, bool isAction) {
    const auto cutShort = [&] { Fail(L"Die Regel endet mitten in einer Bedingung oder Aktion."); };
    const std::wstring objectToken = UpperCase(NextToken());
    if (tokenizer->AtEnd())
        cutShort();
    const int32_t objectLine = tokenizer->TokenLine();
    clause.object = FindKeyword(objectParser, objectToken);
    if (clause.object == RuleObject::Unknown)
        (void)context.RaiseError(ErrorLevel::Fatal, MessageId::RuleKeywordUnknown, Place(objectLine),
                                 objectToken);
    std::wstring elementName;
    int32_t elementLine = objectLine;
    if (clause.object != RuleObject::Simulation) {
        // The name keeps its case, unlike the keywords. A missing name needs no test of its own,
        // as the next read then finds the end too.
        elementName = NextToken();
        elementLine = tokenizer->TokenLine();
    }
    const std::wstring attribToken = UpperCase(NextToken());
    if (tokenizer->AtEnd())
        cutShort();
    const int32_t attribLine = tokenizer->TokenLine();
    const std::wstring operandToken = NextToken();
    if (tokenizer->AtEnd())
        cutShort();
    const int32_t operandLine = tokenizer->TokenLine();
    const std::wstring valueToken = UpperCase(NextToken());
    if (tokenizer->AtEnd())
        cutShort();
    const int32_t valueLine = tokenizer->TokenLine();

    clause.operand = FindKeyword(operandParser, operandToken);
    if (clause.operand == RuleOperand::Unknown)
        (void)context.RaiseError(ErrorLevel::Fatal, MessageId::RuleOperatorUnknown, Place(operandLine),
                                 operandToken);
    clause.attrib = FindKeyword(attributParser, attribToken);
    if (clause.attrib == RuleAttrib::Unknown)
        (void)context.RaiseError(ErrorLevel::Fehler, MessageId::RuleAttributeUnknown, Place(attribLine),
                                 attribToken);

    if (clause.object != RuleObject::Simulation) {
        clause.element = RuleElements::Find(*this, clause.object, elementName);
        if (clause.element == nullptr)
            (void)context.RaiseError(ErrorLevel::Fatal, MessageId::RuleElementNotFound, Place(elementLine),
                                     elementName);
        clause.node = dynamic_cast<Node*>(clause.element);
        clause.link = dynamic_cast<Link*>(clause.element);
    }
    // May read further tokens, such as a curve name or coefficients, which is why valueLine was
    // saved. It must come before BoundInfiniteValue, which corrects the value stored here.
    ParseValue(clause, valueToken);
    if (isAction && clause.link != nullptr) {
        auto& action = static_cast<RuleAction&>(clause);
        action.target = RuleElements::TargetOf(*clause.link);
        BoundInfiniteValue(action, valueToken, valueLine);
    }
    CheckApplicable(clause, isAction);
}

void Rule::ParseValue(RuleClause& clause, const std::wstring& valueToken) {
    const UnitConverter& in = *context.inputUnits;
    switch (clause.attrib) {
    case RuleAttrib::Depth:
    case RuleAttrib::Head:
        // Numbers with a unit are converted from the input units once, here.
        clause.value = in.Length(ReadNumber(valueToken));
        break;
    case RuleAttrib::Inflow:
    case RuleAttrib::Flow:
        clause.value = in.Flow(ReadNumber(valueToken));
        break;
    case RuleAttrib::Status:
        clause.value = valueToken == L"ON" ? 1.0 : 0.0;
        break;
    case RuleAttrib::Setting: {
        // The cast is null for a premise, so the words CURVE, TIMESERIES and PID are understood
        // only in actions; a premise on a setting takes a plain number.
        auto* action = dynamic_cast<RuleAction*>(&clause);
        if (action != nullptr && (valueToken == L"CURVE" || valueToken == L"TIMESERIES")) {
            const std::wstring curveName = NextToken();
            const Curve* curve = GetByName<Curve>(curveName);
            if (valueToken == L"CURVE")
                action->curve = curve != nullptr ? curve->table.get() : nullptr;
            else
                action->tseries = curve != nullptr ? curve->series.get() : nullptr;
            // a curve that is missing, or lacks the rows asked for, is reported like a missing element
            if (action->curve == nullptr && action->tseries == nullptr)
                (void)context.RaiseError(ErrorLevel::Fatal, MessageId::RuleElementNotFound, Place(),
                                         curveName);
        } else if (action != nullptr && valueToken == L"PID") {
            action->pid = true;
            // Each call consumes one token, so the order of these three calls is the order in the
            // rule text.
            action->kp = ReadPidCoefficient(false);
            // an infinite integral time is a controller without integral action
            action->ki = ReadPidCoefficient(true);
            action->kd = ReadPidCoefficient(false);
        } else {
            // Stored as written, without conversion; ExecuteActionList hands the input units to
            // RuleElements::Apply together with the value.
            clause.value = ReadNumber(valueToken);
        }
        break;
    }
    case RuleAttrib::Time:
    case RuleAttrib::ClockTime:
        clause.value = DateTime::StrToTime(valueToken).value;
        break;
    case RuleAttrib::Date:
        clause.value = DateTime::StrToDate(valueToken, DateTime::DateFormats::DayMonthYear).value;
        break;
    case RuleAttrib::Day:
    case RuleAttrib::Month:
        clause.value = ReadNumber(valueToken);
        break;
    case RuleAttrib::Unknown:
        break;
    }
}

double Rule::ReadPidCoefficient(bool mayBeInfinite) {
    const std::wstring token = NextToken();
    const double value = ReadNumber(token);
    if (!mayBeInfinite && !std::isfinite(value))
        (void)context.RaiseError(ErrorLevel::Fatal, MessageId::ValueNotFinite, L"Regel " + Place(), token);
    return value;
}

// A number beyond the range of a double in an action stands for the end of the range of settings the element
// takes: a gate or weir fully open or shut, a pump off. Where the element has no such end (a pump's setting
// none above, a regulator's set point, which its own record must give as a finite number, none at all) the
// number is refused.
void Rule::BoundInfiniteValue(RuleAction& action, const std::wstring& valueToken, int32_t valueLine) {
    if (std::isfinite(action.value))
        return;
    // For a gate or weir, plus infinity becomes 1 and minus infinity 0. For a pump, minus infinity
    // becomes 0 and plus infinity is reported.
    const bool above = action.value > 0.0;
    switch (action.target) {
    case SettingTarget::Setting:
        action.value = above ? 1.0 : 0.0;
        return;
    case SettingTarget::PumpSetting:
        if (!above) {
            action.value = 0.0;
            return;
        }
        break;
    case SettingTarget::FlowSetpoint:
    case SettingTarget::LevelSetpoint:
        break;
    }
    (void)context.RaiseError(ErrorLevel::Fatal, MessageId::ValueNotFinite, L"Regel " + Place(valueLine),
                             valueToken);
}

// A clause that reads or sets a quantity its element does not have can never act; the operator hears of it
// when the rule is added instead of wondering why it never fires.
void Rule::CheckApplicable(const RuleClause& clause, bool isAction) {
    if (clause.element == nullptr || clause.attrib == RuleAttrib::Unknown)
        return;
    bool applicable = true;
    if (isAction) {
        // ExecuteActionList skips actions without a link, so one on a node could never act.
        applicable = clause.link != nullptr;
    } else {
        switch (clause.attrib) {
        case RuleAttrib::Head:
        case RuleAttrib::Inflow:
            applicable = clause.node != nullptr;
            break;
        case RuleAttrib::Flow:
            applicable = clause.link != nullptr;
            break;
        case RuleAttrib::Status:
            // The link is null when the premise names a node, so this test and the next one are
            // also called with null.
            applicable = RuleElements::IsPump(clause.link);
            break;
        case RuleAttrib::Setting:
            applicable = RuleElements::HasGateSetting(clause.link);
            break;
        default:
            break;
        }
    }
    if (!applicable) {
        // The table must list the attributes in the order of the enumeration, starting with the
        // one of value 1; otherwise the message names the wrong attribute.
        const std::wstring attribName(attributParser[static_cast<std::size_t>(clause.attrib) - 1].keyword);
        (void)context.RaiseError(ErrorLevel::Fehler, MessageId::RuleAttributeNotApplicable, Place(),
                                 std::wstring(clause.element->name) + L" " + attribName);
    }
}

// OR binds more tightly than AND here: "a AND b OR c" means a AND (b OR c), and "a OR b AND c"
// means (a OR b) AND c. With a false, the first form ends with false at b, even if c holds. An OR
// premise is evaluated only while the result so far is false.
bool Rule::Evaluate(double date, double clock, double elapsed, double dt) const {
    bool result = true;
    for (const auto& premise : premises) {
        if (premise->type == RuleTypePremise::Or) {
            if (!result)
                result = premise->Evaluate(date, clock, elapsed, dt);
        } else {
            if (!result)
                return false;
            result = premise->Evaluate(date, clock, elapsed, dt);
        }
    }
    return result;
}

} // namespace Orvo::Fluvio::Simulation
