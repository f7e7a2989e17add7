#pragma once
// Pump station: lifts water from its upstream to its downstream node by a pump curve, its upstream inflow
// or its setting, switched on and off by the level at a control node.

#include "network/Link.h"

#include <cstdint>
#include <memory>

namespace FluvioInterface {
class IPumpe;
}

namespace Orvo::Fluvio::Simulation {

class Table;

class Pump : public Link {
public:
    /// How the pump's flow is found; the numbers are the engine's pump type codes.
    enum Type : int32_t {
        VolumeSteps = 0,     ///< steps of the stored volume of node1
        DepthSteps = 1,      ///< steps of the control node's depth
        HeadContinuous = 2,  ///< interpolated by the head: downstream level - control node level
        DepthContinuous = 3, ///< interpolated by the control node's depth
        Ideal = 4,           ///< passes the inflow of node1
        Setting = 5,         ///< the flow equals the setting [ft3/s]
    };

    /// Sets the pump flag and appends the pump to the owner's link and pump lists.
    explicit Pump(ElementContext& owner);
    ~Pump() override;

    /// Reads a pump record: name, end nodes, control node, switch levels, initial status, type and curves.
    void Init(const FluvioInterface::IPumpe& record);

    void Validate() override;
    void InitStats() override;
    void UpdateStats(double tStep, DateTime date) override;
    /// Flow [ft3/s] of the pump's law at the current state of its nodes, times the setting.
    double GetInflow() override;
    double GetLinkInflow(double tStep) override;
    void InitState() override;

    /// Sets the target setting from the switch levels at the control node (once per routing step).
    void CheckSwitchLevels();
    /// Makes the pump ideal for a dry-weather pre-run when its upstream node has no other outlet.
    void InitDryWeatherState();
    /// Gives the pump its own type back after the pre-run.
    void ExitDryWeatherState();
    /// Whether the pump has a curve (every type but the ideal and the setting pump).
    bool HasCurve() const { return curve != nullptr; }
    /// Number of rows of the pump curve, 0 without one.
    int32_t CurveRows() const;

    int32_t pumpType = VolumeSteps;
    int32_t savedPumpType = VolumeSteps;
    TPumpStats pumpStats;
    Node* controlNode = nullptr;
    int32_t stepIndex = 0;
    double offDepth = 0.0;
    double onDepth = 0.0;
    double xMin = 0.0;
    double xMax = 0.0;
    double initSetting = 0.0;
    double settingFlow = 1.0; ///< flow of a setting pump per unit of its setting [ft3/s]
    std::unique_ptr<Table> curve;
    std::unique_ptr<Table> curveDown;

private:
    // Reports the record values that cannot be simulated; false when the pump type has no meaning.
    bool CheckRecord(const FluvioInterface::IPumpe& record);
    // Checks the rows of one curve: finite, non-negative flows, rising x.
    void CheckCurve(const FluvioInterface::Table& rows, const wchar_t* field);
    // A curve in engine units: step curves keep the upper end of each step, levels become depths.
    std::unique_ptr<Table> BuildCurve(const FluvioInterface::Table& rows) const;
    // Flow of the step types at x, reading the falling curve while the pump steps down.
    double StepFlow(double x);
    // Flow of the continuous types at x, with the slope of the curve as dqdh.
    double ContinuousFlow(double x, double slopeSign);
    void MarkOutOfRange(double x);
};

} // namespace Orvo::Fluvio::Simulation
