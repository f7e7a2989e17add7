#pragma once
// The part that a condition and an action of a rule share: the element, the quantity, the operator and the
// value of one clause.

#include "control/RuleKeywords.h"

namespace Orvo::Fluvio::Simulation {

class Link;
class NetObject;
class Node;
class Rule;

class RuleClause {
public:
    /// A clause of rule that names no element yet.
    explicit RuleClause(Rule& owner) : rule(&owner) {}
    virtual ~RuleClause() = default;
    RuleClause(const RuleClause&) = delete;
    RuleClause& operator=(const RuleClause&) = delete;

    NetObject* element = nullptr; ///< the element named; none for SIMULATION or a name not found
    Node* node = nullptr;         ///< element as a node, if it is one
    Link* link = nullptr;         ///< element as a link, if it is one
    RuleObject object = RuleObject::Unknown;
    RuleAttrib attrib = RuleAttrib::Unknown;
    RuleOperand operand = RuleOperand::Unknown;
    double value = 0.0; ///< the parsed value, in engine units where the quantity has one
    Rule* rule;
};

} // namespace Orvo::Fluvio::Simulation
