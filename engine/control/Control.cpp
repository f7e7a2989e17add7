/*
 * Runs the rules once per routing step and lets at most one action per element reach the network.
 * Prepare gives each element named by an action a slot number and lists the addresses to load
 * ahead; the evaluation loop indexes by both, so it has to run first. Evaluate takes the rules in
 * order and passes the actions of the chosen branch to UpdateActionList, then ExecuteActionList
 * applies those left. actionList and slotHolder outlive the step, so each step first undoes the
 * entries of the one before.
 */
#include "control/Control.h"

#include "control/Rule.h"
#include "network/ElementContext.h"
#include "network/Link.h"
#include "network/Node.h"

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
// How many rules ahead of the one evaluated their memory is requested.
constexpr std::size_t RULES_AHEAD = 8;
} // namespace

Control::Control(ElementContext& owner) : engine(owner) {}

void Control::Prepare() {
    std::vector<const NetObject*> elements;
    std::size_t actions = 0;
    for (const Rule* rule : engine.rules) {
        for (const auto* list : {&rule->thenActions, &rule->elseActions}) {
            for (const auto& action : *list)
                elements.push_back(action->element);
            actions += list->size();
        }
    }
    // The index of an element in the sorted, unique list becomes its slot: actions on elements A,
    // B, A get 0, 1, 0 if A sorts first. The numbers depend on memory addresses, but they only
    // serve as an index into slotHolder.
    std::sort(elements.begin(), elements.end());
    elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
    for (Rule* rule : engine.rules) {
        for (auto* list : {&rule->thenActions, &rule->elseActions}) {
            for (auto& action : *list) {
                const auto at = std::lower_bound(elements.begin(), elements.end(), action->element);
                action->slot = static_cast<int32_t>(at - elements.begin());
            }
        }
    }
    ruleAddresses.clear();
    ruleAddressStart.clear();
    for (const Rule* rule : engine.rules) {
        ruleAddressStart.push_back(ruleAddresses.size());
        ruleAddresses.push_back(rule);
        ruleAddresses.push_back(rule->premises.data());
        for (const auto& premise : rule->premises) {
            ruleAddresses.push_back(premise.get());
            if (premise->node != nullptr)
                ruleAddresses.push_back(&premise->node->newDepth);
            else if (premise->link != nullptr)
                ruleAddresses.push_back(&premise->link->newFlow);
        }
        for (const auto* list : {&rule->thenActions, &rule->elseActions}) {
            ruleAddresses.push_back(list->data());
            for (const auto& action : *list) {
                ruleAddresses.push_back(action.get());
                if (action->link != nullptr)
                    ruleAddresses.push_back(&action->link->targetSetting);
            }
        }
    }
    // The extra entry closes the last range: two rules with 5 and 7 addresses give 0, 5, 12, so
    // PrefetchRule can read position r + 1 for the last rule too.
    ruleAddressStart.push_back(ruleAddresses.size());
    slotHolder.assign(elements.size(), -1);
    actionList.clear();
    actionList.reserve(actions);
    preparedRules = engine.rules.size();
}

int Control::Evaluate(DateTime now, double elapsed, double dt) {
    if (engine.rules.empty())
        return 0;
    if (preparedRules != engine.rules.size())
        Prepare();
    // A time of 45000.75 splits into day 45000 and clock 0.75, which is 18:00.
    const double date = std::floor(now.value);
    const double clock = now.value - date;
    // Only the slots used in the previous step are reset, and the old list is what names them;
    // clearing it first would leave holders pointing at positions that are gone.
    for (const RuleAction* action : actionList)
        slotHolder[static_cast<std::size_t>(action->slot)] = -1;
    actionList.clear();
    const std::size_t ruleCount = engine.rules.size();
    for (std::size_t r = 0; r < ruleCount && r < RULES_AHEAD; ++r)
        PrefetchRule(r);
    for (std::size_t r = 0; r < ruleCount; ++r) {
        if (r + RULES_AHEAD < ruleCount)
            PrefetchRule(r + RULES_AHEAD);
        Rule* rule = engine.rules[r];
        const bool fired = rule->Evaluate(date, clock, elapsed, dt);
        auto& chosen = fired ? rule->thenActions : rule->elseActions;
        for (auto& action : chosen)
            action->UpdateValue(elapsed, dt);
        for (auto& action : chosen)
            UpdateActionList(*action);
    }
    if (actionList.empty())
        return 0;
    return ExecuteActionList();
}

void Control::PrefetchRule(std::size_t r) const {
    for (std::size_t k = ruleAddressStart[r]; k < ruleAddressStart[r + 1]; ++k)
        __builtin_prefetch(ruleAddresses[k]);
}

// One action per element survives a step: the one of the highest priority, among equal priorities the one
// of the rule that comes first. The winner takes the loser's place in the list; as no two surviving actions
// share an element, the order of the list does not change what they do.
void Control::UpdateActionList(RuleAction& action) {
    int32_t& holder = slotHolder[static_cast<std::size_t>(action.slot)];
    if (holder < 0) {
        holder = static_cast<int32_t>(actionList.size());
        actionList.push_back(&action);
        return;
    }
    RuleAction*& held = actionList[static_cast<std::size_t>(holder)];
    // The strict comparison keeps the earlier rule on a tie: priorities 1, 3, 3 leave the second
    // rule's action in the place the first one took.
    if (action.rule->priority > held->rule->priority)
        held = &action;
}

int Control::ExecuteActionList() {
    int count = 0;
    const UnitConverter& in = *engine.inputUnits;
    for (RuleAction* action : actionList) {
        if (action->link == nullptr)
            continue;
        if (RuleElements::Apply(action->target, *action->link, action->value, in))
            ++count;
    }
    return count;
}

} // namespace Orvo::Fluvio::Simulation
