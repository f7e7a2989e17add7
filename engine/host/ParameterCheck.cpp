/*
 * Checks a host's parameter set and reports unusable values through the element context, without
 * changing the parameters. Check tests the period and the time step first, then hands the
 * engine-specific options, if there are any, to CheckOptions. Results of single checks are mostly
 * discarded, so a failed one does not end the pass; they are used only where a second comparison
 * makes sense after the first has succeeded.
 */
#include "host/ParameterCheck.h"

#include "network/ElementContext.h"
#include "network/ValueCheck.h"

#include <FluvioInterface/IParametersatzBasis.h>
#include <FluvioInterface/IParametersatzFluvio.h>

#include <chrono>
#include <cstdint>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr const wchar_t* kElement = L"Parametersatz";

// Whether an enumeration number lies within the named values first … last.
template <class E> bool Named(E value, E first, E last) {
    // Only the two bounds are compared, so the test relies on the named values having no gaps
    // between first and last.
    const auto n = static_cast<int32_t>(value);
    return n >= static_cast<int32_t>(first) && n <= static_cast<int32_t>(last);
}
} // namespace

void ParameterCheck::Check(ElementContext& context, const FluvioInterface::IParametersatzBasis& basis,
                           const FluvioInterface::IParametersatzFluvio* fluvio) {
    ValueCheck check(context, kElement);
    // Floating-point seconds keep fractions of a second and are the unit the step is compared in
    // below.
    const double period =
        std::chrono::duration<double>(basis.SimulationEnde() - basis.SimulationAnfang()).count();
    // An end equal to the start gives 0 and is rejected, just like an end before the start.
    if (!(period > 0.0))
        (void)context.RaiseError(ErrorLevel::Fatal, MessageId::PeriodInvalid);
    else
        (void)check.AtMost(L"Simulationszeitraum", period, kLongestSpan);
    // A step of 0 lets the engine choose the step; a step beyond the period would simulate past its end.
    const double step = basis.SimulationZeitschritt();
    // Without a valid period there is no upper limit to compare with, so only the sign is tested
    // then. For a period of 3600, a step of 7200 is reported.
    if (check.NonNegative(L"SimulationZeitschritt", step) && period > 0.0)
        (void)check.AtMost(L"SimulationZeitschritt", step, period);
    // A null pointer means there are no engine-specific options, and the basic checks above are
    // then the whole test.
    if (fluvio != nullptr)
        CheckOptions(context, *fluvio);
}

void ParameterCheck::CheckOptions(ElementContext& context,
                                  const FluvioInterface::IParametersatzFluvio& fluvio) {
    using namespace FluvioInterface;
    ValueCheck check(context, kElement);
    if (!Named(fluvio.GrenzabflussKriterium(), EAbflussGrenzkriterium::Gefaelle,
               EAbflussGrenzkriterium::GefaelleUndFroude))
        check.Unknown(L"GrenzabflussKriterium", static_cast<int32_t>(fluvio.GrenzabflussKriterium()));
    if (!Named(fluvio.Schachtoberflaechenberechnung(), ESchachtoberflaechenberechnung::Automatisch,
               ESchachtoberflaechenberechnung::Individuell))
        check.Unknown(L"Schachtoberflaechenberechnung",
                      static_cast<int32_t>(fluvio.Schachtoberflaechenberechnung()));
    if (!Named(fluvio.Schachtueberstauflaeche(), ESchachtueberstauflaeche::Global,
               ESchachtueberstauflaeche::Keine))
        check.Unknown(L"Schachtueberstauflaeche", static_cast<int32_t>(fluvio.Schachtueberstauflaeche()));
    (void)check.NonNegative(L"GlobaleSchachtoberflaeche", fluvio.GlobaleSchachtoberflaeche());
    (void)check.NonNegative(L"GlobaleSchachtueberstauflaeche", fluvio.GlobaleSchachtueberstauflaeche());
    (void)check.NonNegative(L"ZeitschrittRohrverlaengerung", fluvio.ZeitschrittRohrverlaengerung());
    // The variable step needs a smallest step that moves the clock; a Courant factor of 0 keeps the step
    // fixed.
    if (fluvio.VariablerZeitschritt()) {
        // An unset factor is skipped here; only a value that is present can be dereferenced and
        // tested.
        if (const auto factor = fluvio.CourantFaktor())
            (void)check.NonNegative(L"CourantFaktor", *factor);
        // The upper limit is tested only after the step has proved positive; 0 fails here, unlike
        // for the simulation step.
        if (const auto minStep = fluvio.MinimalerZeitschritt())
            (void)(check.Positive(L"MinimalerZeitschritt", *minStep) &&
                   check.AtMost(L"MinimalerZeitschritt", *minStep, kLongestSpan));
    } else {
        (void)check.Finite(L"CourantFaktor", fluvio.CourantFaktor());
        (void)check.Finite(L"MinimalerZeitschritt", fluvio.MinimalerZeitschritt());
    }
    (void)check.NonNegative(L"Verdunstungsrate", fluvio.Verdunstungsrate());
    (void)check.NonNegative(L"Mindesthaltungslaenge", fluvio.Mindesthaltungslaenge());
    (void)check.NonNegative(L"HoehendifferenzEinstauiteration", fluvio.HoehendifferenzEinstauiteration());
    (void)check.NonNegative(L"TWMinDurchflussaenderung", fluvio.TWMinDurchflussaenderung());
    (void)check.NonNegative(L"MaxEinstauiterationen", fluvio.MaxEinstauiterationen());
    (void)check.NonNegative(L"TWKonstanteZeitschritte", fluvio.TWKonstanteZeitschritte());
    const double preRun = fluvio.TWVorlauf().count();
    // A pre-run of 0 or below passes this test and switches off the comparison of its step with it
    // further down.
    if (check.Finite(L"TWVorlauf", preRun))
        (void)check.AtMost(L"TWVorlauf", preRun, kLongestSpan);
    const double preRunStep = fluvio.TWZeitschritt().count();
    // For a pre-run of 600, a step of 900 is reported, while a step of 600 still passes.
    if (check.NonNegative(L"TWZeitschritt", preRunStep) && preRun > 0.0)
        (void)check.AtMost(L"TWZeitschritt", preRunStep, preRun);
}

} // namespace Orvo::Fluvio::Simulation
