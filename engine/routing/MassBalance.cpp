/*
 * Keeps running totals of what enters, leaves and stays in the network, for water and per
 * pollutant, and turns them into a continuity error. Open measures the starting storage, the
 * booking methods then collect the rates of a step, and UpdateRoutingTotals integrates those rates
 * into the cumulative totals. Routing::Execute calls it twice per step, half a step each, with
 * InitTimeStepTotals between, so old and new rates are averaged. Report measures the final storage
 * and closes the budgets.
 */
#include "routing/MassBalance.h"

#include "network/Conduit.h"
#include "network/Const.h"
#include "network/Link.h"
#include "network/Node.h"
#include "routing/FluvioSimulationImpl.h"
#include "routing/Routing.h"

#include <algorithm>
#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {

// A quality array may be shorter than the pollutant count; a missing entry counts as concentration
// 0.
double QualityOf(const CompactArray<double>& qual, std::size_t p) {
    return p < qual.size() ? qual[p] : 0.0;
}

// Leaves lostOut out on purpose: BookLosses adds water losses to the cumulative totals as a
// volume, so multiplying by time here would count them again.
void ApplyRates(RoutingTotals& totals, const RoutingTotals& rates, double t) {
    totals.dryWeatherIn += rates.dryWeatherIn * t;
    totals.surfaceIn += rates.surfaceIn * t;
    totals.externalIn += rates.externalIn * t;
    totals.floodedOut += rates.floodedOut * t;
    totals.systemOut += rates.systemOut * t;
}

// The sign decides before the flag: a rate of -3 adds 3 to externalIn even when flooded is set.
void Book(RoutingTotals& totals, double rate, bool flooded) {
    if (rate >= 0.0) {
        if (flooded)
            totals.floodedOut += rate;
        else
            totals.systemOut += rate;
    } else {
        totals.externalIn += std::fabs(rate);
    }
}

// Continuity error [%] of a whole budget. An empty budget has no error; a budget that agrees to within the
// tolerance reports TINY, so that the host can tell it from an empty one.
double BudgetError(const RoutingTotals& totals, double tolerance) {
    const double in = totals.dryWeatherIn + totals.surfaceIn + totals.externalIn + totals.storedAtStart;
    const double out = totals.floodedOut + totals.systemOut + totals.lostOut + totals.storedAtEnd;
    if (in == 0.0 && out == 0.0)
        return 0.0;
    // Tested before the ratios, so a tiny budget does not report a large percentage. Beyond the
    // tolerance, 200 in and 210 out give -5 %, and 200 in and 190 out give +5 %.
    if (std::fabs(in - out) < tolerance)
        return Const::TINY;
    if (in > 0.0)
        return 100.0 * (1.0 - out / in);
    if (out > 0.0)
        return 100.0 * (in / out - 1.0);
    return 0.0;
}

} // namespace

MassBalance::MassBalance(FluvioSimulationImpl& owner) : engine(owner) {}

void MassBalance::Open() {
    // The last closing storage survives the reset of the other totals.
    const double storedAtEnd = flowTotals.storedAtEnd;
    flowTotals = RoutingTotals{};
    flowTotals.storedAtEnd = storedAtEnd;
    for (const Node* node : engine.nodes)
        flowTotals.storedAtStart += node->newVolume + node->slotVolume;
    for (const Link* link : engine.links)
        flowTotals.storedAtStart += link->newVolume;
    flowTotals.storedAtStart += LengtheningVolume();
    stepTotals = flowTotals;

    // A negative count would become a huge size without the clamp.
    const auto count = static_cast<std::size_t>(std::max(engine.pollutantCount, 0));
    qualTotals.resize(count);
    stepQualTotals.resize(count);
    for (std::size_t p = 0; p < count; ++p) {
        qualTotals[p].Init();
        qualTotals[p].storedAtStart = GetStoredMass(p);
    }
    InitTimeStepTotals();
}

void MassBalance::UpdateRoutingTotals(double t) {
    ApplyRates(flowTotals, stepTotals, t);
    for (std::size_t p = 0; p < qualTotals.size() && p < stepQualTotals.size(); ++p) {
        ApplyRates(qualTotals[p], stepQualTotals[p], t);
        // Unlike water, pollutant losses are booked as a rate, so they need the time factor.
        qualTotals[p].lostOut += stepQualTotals[p].lostOut * t;
    }
}

// Must run after the first half step has used the old rates and before the new step books its own,
// otherwise rates are lost or counted twice.
void MassBalance::InitTimeStepTotals() {
    previousStepTotals = stepTotals;
    stepTotals.Init();
    for (auto& totals : stepQualTotals)
        totals.Init();
}

// Storage change is not included, so a filling network shows an error too: 10 in and 9.5 out give
// 0.05. Routing::Execute reads it before the rates restart.
double MassBalance::StepContinuityError() const {
    const double in = stepTotals.dryWeatherIn + stepTotals.surfaceIn + stepTotals.externalIn;
    const double out = stepTotals.floodedOut + stepTotals.systemOut + stepTotals.lostOut;
    if (in > 0.0)
        return 1.0 - out / in;
    if (out > 0.0)
        return in / out - 1.0;
    return 0.0;
}

void MassBalance::BookOutflow(double q, bool flooded) {
    Book(stepTotals, q, flooded);
}

void MassBalance::BookOutflowMass(std::size_t p, double w, bool flooded) {
    if (p < stepQualTotals.size())
        Book(stepQualTotals[p], w, flooded);
}

void MassBalance::BookLosses(double v) {
    stepTotals.lostOut += v;
    flowTotals.lostOut += v;
}

double MassBalance::GetStoredVolume(bool final) const {
    double s = 0.0;
    for (const Node* node : engine.nodes)
        s += node->newVolume + node->slotVolume;
    if (final && LinksPassThrough())
        return s;
    for (const Link* link : engine.links)
        s += link->newVolume;
    s += LengtheningVolume();
    return s < Const::TINY ? 0.0 : s;
}

double MassBalance::GetStoredMass(std::size_t p) const {
    double m = 0.0;
    for (const Node* node : engine.nodes)
        m += (node->newVolume + node->slotVolume) * QualityOf(node->newQual, p);
    if (!LinksPassThrough()) {
        for (const Link* link : engine.links)
            m += link->newVolume * QualityOf(link->newQual, p);
        // The extra volume carries its own conduit's concentration, so the summed
        // LengtheningVolume cannot serve here.
        for (const Conduit* conduit : engine.conduits)
            m += conduit->LengtheningVolume() * QualityOf(conduit->newQual, p);
    }
    return m;
}

// Steady flow and Zebev pass each step's inflow through every link within the step: the volume their
// links show is a depth indicator the flow never filled, so neither the water nor the pollutant budget
// counts it as stored.
bool MassBalance::LinksPassThrough() const {
    // Without a routing model the links count as storage.
    return engine.routing && (engine.routing->modelType == RouteModelType::SteadyFlowRouting ||
                              engine.routing->modelType == RouteModelType::ZebevRouting);
}

// The node equations store water over the lengthened pipes, so the balance counts what those hold.
double MassBalance::LengtheningVolume() const {
    double v = 0.0;
    for (const Conduit* conduit : engine.conduits)
        v += conduit->LengtheningVolume();
    return v;
}

void MassBalance::GetFlowError(bool final) {
    flowTotals.storedAtEnd = GetStoredVolume(final);
    flowTotals.errorPercent = BudgetError(flowTotals, FLOW_ERROR_VOLUME_TOL);
}

// Call once per Open: the masses are scaled in place, so a second call would compare scaled flows
// with freshly measured storage.
void MassBalance::GetQualError() {
    for (std::size_t p = 0; p < qualTotals.size(); ++p) {
        RoutingTotals& totals = qualTotals[p];
        totals.storedAtEnd = GetStoredMass(p);
        // The error comes before the scaling because the tolerance applies to unscaled masses.
        totals.errorPercent = BudgetError(totals, QUAL_ERROR_MASS_TOL);
        for (double* mass : {&totals.dryWeatherIn, &totals.surfaceIn, &totals.externalIn, &totals.floodedOut,
                             &totals.systemOut, &totals.lostOut, &totals.storedAtStart, &totals.storedAtEnd})
            *mass *= MASS_REPORT_FACTOR;
    }
}

void MassBalance::Report(bool final) {
    GetFlowError(final);
    if (engine.pollutantCount > 0)
        GetQualError();
}

} // namespace Orvo::Fluvio::Simulation
