#pragma once
// Laws shared by the links that pass water through an opening: the gate's travel towards its target, the
// equivalent length of the surface they give their nodes and the reduction of weir flow by tailwater.

namespace Orvo::Fluvio::Simulation {

class OpeningLaw {
public:
    /// The setting after a step of tStep [s] towards target, for a gate that takes fullTravel [s] from closed
    /// to fully open (0: it moves at once).
    static double Travel(double setting, double target, double tStep, double fullTravel);
    /// Length [ft] over which an opening of full depth yFull [ft] gives surface area to its nodes in a
    /// routing step of routeStep [s]: the distance a shallow-water wave covers in two steps, at most 200 ft.
    static double SurfaceLength(double routeStep, double yFull);
    /// Factor on the free weir flow when the tailwater stands at ratio r (0 ≤ r < 1) of the upstream head
    /// over the crest.
    static double SubmergenceFactor(double r);
};

} // namespace Orvo::Fluvio::Simulation
