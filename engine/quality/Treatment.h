#pragma once
// Removal of one pollutant at one node by an expression that gives a removal fraction or the treated
// concentration, evaluated every routing step.

#include "network/NetObject.h"

#include <cstdint>
#include <memory>

namespace FluvioInterface {
class IAbwasserbehandlung;
}

namespace Orvo::Fluvio::Simulation {

class ElementContext;
class MathExpression;
class Node;
class TreatmentVariableFunction;

class Treatment : public NetObject {
public:
    enum class TreatmentType : int32_t {
        Removal = 0,       ///< the expression gives the fraction removed
        Concentration = 1, ///< the expression gives the concentration that leaves
    };
    /// Removal of a step not evaluated yet.
    static constexpr double NOT_EVALUATED = -1.0;
    /// Removal while its evaluation runs; breaks cycles between treatments.
    static constexpr double IN_EVALUATION = 10.0;

    /// Registers the treatment in the owner's list of all objects; no expression yet.
    explicit Treatment(ElementContext& owner);
    ~Treatment() override;

    /// Reads the record: node and pollutant by name, type and expression. A node or pollutant that is not
    /// registered, or a text that does not parse, is reported as fatal and the treatment is not attached.
    void Init(const FluvioInterface::IAbwasserbehandlung& record);
    /// Keeps the concentration of the node's inflow qIn [ft3/s] in this step; called while the node's quality
    /// still holds the mass inflow rate.
    void SetInflow(double qIn);
    /// Treats the node's mixed concentration over a step of dt seconds with inflow qIn [ft3/s] into the
    /// volume vOld [ft3] that the node held at its old concentration, and books the removed mass rate on the
    /// pollutant.
    void Treat(double qIn, double dt, double vOld);
    /// Removal fraction of the current step, between 0 and 1.
    double EvaluateRemoval();

    /// Residence time [s] of the water at the node, kept by the quality routing; 0 where none is kept.
    double ResidenceTime() const { return residenceTime ? *residenceTime : 0.0; }
    /// Length [s] of the step being treated.
    double StepLength() const { return stepLength; }
    /// Where the quality routing keeps the node's residence time during a run; null outside one.
    void BindResidenceTime(const double* seconds) { residenceTime = seconds; }

    TreatmentType treatmentType = TreatmentType::Concentration;
    double inflowConc = 0.0;
    std::unique_ptr<MathExpression> expression;
    Node* node = nullptr;
    int32_t pollutantIndex = -1;
    std::unique_ptr<TreatmentVariableFunction> variableFunction;
    double removal = NOT_EVALUATED;

private:
    const double* residenceTime = nullptr;
    double stepLength = 0.0;
};

} // namespace Orvo::Fluvio::Simulation
