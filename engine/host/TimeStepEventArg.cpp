/*
 * Carries an event's kind, step and time to the subscribers and their answers back. The first
 * three are fixed at construction, while the flags start as false.
 */
#include "host/TimeStepEventArg.h"

namespace Orvo::Fluvio::Simulation {

TimeStepEventArg::TimeStepEventArg(FluvioInterface::ETimeStep eventType, int64_t step,
                                   FluvioInterface::CalendarTime zeit)
    : m_EventType(eventType), m_Step(step), m_Zeit(zeit) {}

FluvioInterface::ETimeStep TimeStepEventArg::EventType() const {
    return m_EventType;
}

int64_t TimeStepEventArg::Step() const {
    return m_Step;
}

FluvioInterface::CalendarTime TimeStepEventArg::Zeit() const {
    return m_Zeit;
}

bool TimeStepEventArg::Stop() const {
    return m_Stop;
}

// Plain overwrite: with several subscribers the last write counts, so a later false cancels an
// earlier true.
void TimeStepEventArg::Stop(bool value) {
    m_Stop = value;
}

bool TimeStepEventArg::DatenGesetzt() const {
    return m_DatenGesetzt;
}

void TimeStepEventArg::DatenGesetzt(bool value) {
    m_DatenGesetzt = value;
}

bool TimeStepEventArg::Trockenwetterinitialisierung() const {
    return m_Trockenwetterinitialisierung;
}

void TimeStepEventArg::Trockenwetterinitialisierung(bool value) {
    m_Trockenwetterinitialisierung = value;
}

} // namespace Orvo::Fluvio::Simulation
