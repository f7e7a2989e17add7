/*
 * Resolves the names in a treatment expression to indexes and reads the value behind an index on
 * request. Values come from the node and the treatment as they stand at the call, so newQual must
 * already hold mixed concentrations when an expression is evaluated.
 */
#include "quality/TreatmentVariableFunction.h"

#include "network/ElementContext.h"
#include "network/Node.h"
#include "network/UnitConverter.h"
#include "quality/Pollutant.h"
#include "quality/Treatment.h"

#include <cstddef>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double SECONDS_PER_HOUR = 3600.0;
} // namespace

TreatmentVariableFunction::TreatmentVariableFunction(ElementContext& owner, Treatment& treated, Node& at)
    : engine(owner), treatment(treated), node(at) {}

int32_t TreatmentVariableFunction::GetVariableIndex(const std::wstring& name) {
    if (name == L"HRT")
        return HRT;
    if (name == L"DT")
        return DT;
    if (name == L"FLOW")
        return FLOW;
    if (name == L"DEPTH")
        return DEPTH;
    if (name == L"AREA")
        return AREA;
    // The fixed names are tested first, so a pollutant called FLOW cannot be reached by its name.
    for (std::size_t i = 0; i < engine.pollutants.size(); ++i) {
        if (engine.pollutants[i]->name == name)
            return PollutantBase + static_cast<int32_t>(i);
    }
    return UNKNOWN;
}

double TreatmentVariableFunction::GetVariableValue(int32_t index) {
    const UnitConverter& out = *engine.outputUnits;
    switch (index) {
    case HRT:
        // The residence time goes from seconds to hours, 7200 s giving 2, while DT stays in
        // seconds.
        return node.isStorage ? treatment.ResidenceTime() / SECONDS_PER_HOUR : 0.0;
    case DT:
        return treatment.StepLength();
    case FLOW:
        return out.Flow(node.inflow);
    case DEPTH:
        return out.Length((node.oldDepth + node.newDepth) / 2.0);
    case AREA:
        return out.Area((node.GetSurfArea(node.oldDepth) + node.GetSurfArea(node.newDepth)) / 2.0);
    default:
        break;
    }
    if (index < PollutantBase)
        return 0.0;
    // Index 8 is the pollutant at position 2; the size check below makes a position beyond the
    // node's values read as 0.
    const auto p = static_cast<std::size_t>(index - PollutantBase);
    // A removal fraction reads the treated pollutant as it flows in; every other concentration is the one
    // mixed in the node in this step.
    if (treatment.treatmentType == Treatment::TreatmentType::Removal &&
        static_cast<int32_t>(p) == treatment.pollutantIndex)
        return treatment.inflowConc;
    return p < node.newQual.size() ? node.newQual[p] : 0.0;
}

} // namespace Orvo::Fluvio::Simulation
