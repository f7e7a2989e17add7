#pragma once
// The rule controller: evaluates every rule once per routing step and writes target settings.

#include "network/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvo::Fluvio::Simulation {

class ElementContext;
class RuleAction;

class Control {
public:
    /// A controller of the rules registered in engine.
    explicit Control(ElementContext& engine);

    /// Numbers the elements the actions name and sizes the action list, so that evaluation allocates
    /// nothing; called when a run starts (Evaluate does it itself for rules added since).
    void Prepare();

    /// Evaluates every rule in registration order and applies the surviving actions; returns the number of
    /// links whose target setting changed.
    /// @param now start of the routing step [day count]
    /// @param elapsed time since the start of the run [days]
    /// @param dt routing step [days]
    int Evaluate(DateTime now, double elapsed, double dt);

    std::vector<RuleAction*> actionList; ///< actions that survived the current step

private:
    // Enters an action of a rule into the action list, one per element, by priority.
    void UpdateActionList(RuleAction& action);
    int ExecuteActionList();

    // Starts loading what the rule ahead will read, so that the rules' scattered objects and elements arrive
    // while the rules before it are evaluated.
    void PrefetchRule(std::size_t r) const;

    ElementContext& engine;
    std::size_t preparedRules = 0;
    // The addresses each rule reads and writes (its objects and its elements' fields), rule after rule.
    std::vector<const void*> ruleAddresses;
    std::vector<std::size_t> ruleAddressStart; ///< position of each rule's first address, and the end
    // Position in actionList of the action that holds each element this step, -1 for none.
    std::vector<int32_t> slotHolder;
};

} // namespace Orvo::Fluvio::Simulation
