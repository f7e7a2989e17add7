/*
 * Turns a treatment record into a parsed expression attached to its node and applies it to one
 * pollutant. SetInflow has to run while the node's newQual still holds the mass inflow rate, Treat
 * once mixing has turned it into a concentration. Treat resets the stored removal so that
 * EvaluateRemoval works it out afresh, then lowers newQual and adds the removed rate to the
 * pollutant's stepLostOut.
 */
#include "quality/Treatment.h"

#include "network/Const.h"
#include "network/ElementContext.h"
#include "network/Node.h"
#include "quality/MathExpression.h"
#include "quality/Pollutant.h"
#include "quality/TreatmentVariableFunction.h"

#include <FluvioInterface/IAbwasserbehandlung.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace Orvo::Fluvio::Simulation {

Treatment::Treatment(ElementContext& net) : NetObject(net) {}

Treatment::~Treatment() = default;

void Treatment::Init(const FluvioInterface::IAbwasserbehandlung& record) {
    auto& engine = static_cast<ElementContext&>(*owner);
    const std::wstring nodeName = record.Knoten();
    const std::wstring pollutantName = record.Stoff();
    const std::wstring treatmentName = nodeName + pollutantName;
    NetObject::Init(treatmentName);
    node = GetByName<Node>(nodeName);
    for (std::size_t i = 0; i < engine.pollutants.size(); ++i) {
        if (engine.pollutants[i]->name == pollutantName) {
            pollutantIndex = static_cast<int32_t>(i);
            break;
        }
    }
    treatmentType = record.Typ() == FluvioInterface::EAbwasserbehandlung::Entfernung
                        ? TreatmentType::Removal
                        : TreatmentType::Concentration;

    const std::wstring shownName = nodeName + L"/" + pollutantName;
    if (!node) {
        (void)engine.RaiseError(ErrorLevel::Fatal, MessageId::TreatmentNodeNotFound, shownName, nodeName);
        return;
    }
    if (pollutantIndex < 0) {
        (void)engine.RaiseError(ErrorLevel::Fatal, MessageId::TreatmentPollutantNotFound, shownName,
                                pollutantName);
        return;
    }
    variableFunction = std::make_unique<TreatmentVariableFunction>(engine, *this, *node);
    expression = std::make_unique<MathExpression>();
    const std::wstring text = record.Ausdruck();
    expression->Create(text, variableFunction.get());
    if (!expression->Parsed()) {
        // An expression that does not parse would remove nothing, or everything of a concentration-type
        // treatment, without the modeller noticing.
        (void)engine.RaiseError(ErrorLevel::Fatal, MessageId::TreatmentExpressionInvalid, shownName, text);
        return;
    }
    const auto count = static_cast<std::size_t>(engine.pollutantCount);
    if (node->treatments.size() < count)
        node->treatments.resize(count, nullptr);
    // There is one slot per pollutant, null where untreated; a later treatment of the same node
    // and pollutant takes over the slot.
    node->treatments[static_cast<std::size_t>(pollutantIndex)] = this;
    node->hasTreatment = true;
}

void Treatment::SetInflow(double qIn) {
    const auto p = static_cast<std::size_t>(pollutantIndex);
    // A rate of 30 at an inflow of 2 gives 15. Without inflow, the 0 makes a Removal treatment
    // work on the mixed concentration instead.
    inflowConc = qIn > 0.0 ? node->newQual[p] / qIn : 0.0;
}

double Treatment::EvaluateRemoval() {
    const double c = node->newQual[static_cast<std::size_t>(pollutantIndex)];
    // Finished fractions end at 1, so a larger value is IN_EVALUATION: a call made while the
    // expression runs gets 0 instead of recursing.
    if (removal > 1.0)
        return 0.0;
    if (removal >= 0.0)
        return removal;
    removal = IN_EVALUATION;
    if (c == 0.0) {
        removal = 0.0;
        return 0.0;
    }
    double v = expression->Evaluate();
    // A negative value or one that is no number removes nothing.
    if (!(v >= 0.0))
        v = 0.0;
    // With c = 20, a Concentration result of 5 becomes the fraction 0.75, from which Treat gets 5
    // back; a result of 30 is cut to c and removes nothing.
    if (treatmentType == TreatmentType::Removal)
        removal = std::min(v, 1.0);
    else
        removal = 1.0 - std::min(v, c) / c;
    return removal;
}

void Treatment::Treat(double qIn, double dt, double vOld) {
    stepLength = dt;
    removal = NOT_EVALUATED;
    const double r = EvaluateRemoval();
    if (r == 0.0)
        return;
    const auto p = static_cast<std::size_t>(pollutantIndex);
    const double c = node->newQual[p];
    double cOut = 0.0;
    if (treatmentType == TreatmentType::Concentration) {
        cOut = (1.0 - r) * c;
    } else {
        // The fraction removes from what flows in; the result never exceeds what mixing left.
        cOut = inflowConc != 0.0 ? (1.0 - r) * inflowConc : c;
        cOut = std::min(cOut, c);
    }
    // Old content plus inflow, less what stays at cOut, as a rate: 10 in 100 ft3, an inflow of 20
    // at 1 ft3/s over 100 s and cOut = 5 give (1000 + 2000 - 1000) / 100 = 20.
    double removed = (node->oldQual[p] * vOld + inflowConc * qIn * dt - (vOld + qIn * dt) * cOut) / dt;
    if (!(removed > 0.0))
        removed = 0.0;
    static_cast<ElementContext&>(*owner).pollutants[p]->stepLostOut += removed;
    node->newQual[p] = cOut;
}

} // namespace Orvo::Fluvio::Simulation
