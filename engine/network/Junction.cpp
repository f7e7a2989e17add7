/*
 * Turns a manhole record into depths and areas in engine units, and prepares the areas again at
 * the start of a run. Init checks the record, converts its elevations to depths above the invert
 * and keeps its own areas as read. InitState then combines those kept areas with the project
 * options and, under the slot option, with the cross sections of the attached links, so the links
 * must be connected before it runs.
 */
#include "network/Junction.h"

#include "network/ElementContext.h"
#include "network/Link.h"
#include "network/UnitConverter.h"
#include "network/ValueCheck.h"
#include "xsect/Xsect.h"

#include <FluvioInterface/ISchacht.h>

#include <algorithm>

namespace Orvo::Fluvio::Simulation {

namespace {
// Elevation that stands for the lid of a pressure-tight manhole, in host length units.
constexpr double PRESSURE_TIGHT_LID = 9999.0;
// Share of a link's length times its largest width that a junction's surface gets under the slot option.
constexpr double SLOT_SURFACE_SHARE = 0.05;
using SurfaceAreaType = ProjectOptions::SurfaceAreaType;
using PondedAreaType = ProjectOptions::PondedAreaType;
} // namespace

Junction::Junction(ElementContext& context) : Node(context) {
    context.junctions.push_back(this);
}

Junction::~Junction() = default;

void Junction::Init(const FluvioInterface::ISchacht& record) {
    // The name goes in first because the messages of CheckRecord carry it.
    Node::Init(record.Name());
    CheckRecord(record);
    const auto& units = *Context().inputUnits;
    invertElev = units.Length(record.Sohlhoehe());
    // The crown starts at the invert; Link::RaiseUnpipedCrowns lifts it later for a junction that
    // no conduit reaches.
    crownElev = invertElev;
    pressureTight = record.DruckdichterDeckel() ||
                    record.Planungsstatus() == FluvioInterface::EPlanungsstatus::Druckdicht;
    if (pressureTight) {
        fullDepth = units.Length(PRESSURE_TIGHT_LID) - invertElev;
        surDepth = 0.0;
    } else {
        // With the invert at 100, the lid at 103 and the ground at 103.5, fullDepth is 3 and
        // surDepth 0.5.
        const double lid = units.Length(record.Deckelhoehe());
        fullDepth = lid - invertElev;
        surDepth = units.Length(record.Gelaendehoehe()) - lid;
    }
    // Ground below the lid would give a negative surcharge depth; it counts as 0.
    surDepth = std::max(surDepth, 0.0);
    // A start level below the invert means an empty manhole, never a negative depth.
    if (const auto level = record.Anfangswasserstand())
        initDepth = std::max(units.Length(*level) - invertElev, 0.0);
    if (const auto area = record.Ueberstauflaeche()) {
        hasOwnPondedArea = true;
        ownPondedArea = units.Area(*area);
    }
    if (const auto area = record.Oberflaeche()) {
        hasOwnSurfArea = true;
        ownSurfArea = units.Area(*area);
    }
    ResolveAreas();
}

void Junction::CheckRecord(const FluvioInterface::ISchacht& record) {
    ValueCheck check(Context(), L"Schacht " + std::wstring(name));
    const bool invert = check.Finite(L"Sohlhoehe", record.Sohlhoehe());
    const bool lid = check.Finite(L"Deckelhoehe", record.Deckelhoehe());
    (void)check.Finite(L"Gelaendehoehe", record.Gelaendehoehe());
    (void)check.Finite(L"Anfangswasserstand", record.Anfangswasserstand());
    (void)check.NonNegative(L"Ueberstauflaeche", record.Ueberstauflaeche());
    (void)check.NonNegative(L"Oberflaeche", record.Oberflaeche());
    // This repeats the condition for pressureTight in Init, which is set only after this check.
    // The two must stay alike, because the depth of a pressure-tight manhole does not use the lid
    // elevation.
    const bool pressureTightLid = record.DruckdichterDeckel() ||
                                  record.Planungsstatus() == FluvioInterface::EPlanungsstatus::Druckdicht;
    // A manhole whose lid lies below its invert has no depth to hold water.
    if (invert && lid && !pressureTightLid && record.Deckelhoehe() < record.Sohlhoehe())
        (void)Context().RaiseError(ErrorLevel::Fatal, MessageId::LidBelowInvert, name,
                                   ValueCheck::Number(record.Deckelhoehe()));
}

// Both areas restart from 0, so the method can be repeated whenever the options change. An unset
// method, or the own-area method without an area in the record, leaves 0. A pressure-tight manhole
// gets no ponded area whatever the options say.
void Junction::ResolveAreas() {
    const auto& options = Context().Options();
    pondedArea = 0.0;
    if (!pressureTight && options.pondedAreaMethod) {
        if (*options.pondedAreaMethod == PondedAreaType::Global)
            pondedArea = options.globalPondedArea.value_or(0.0);
        else if (*options.pondedAreaMethod == PondedAreaType::Own && hasOwnPondedArea)
            pondedArea = ownPondedArea;
    }
    surfArea = 0.0;
    if (options.surfaceAreaMethod) {
        if (*options.surfaceAreaMethod == SurfaceAreaType::Global)
            surfArea = options.globalSurfaceArea.value_or(0.0);
        else if (*options.surfaceAreaMethod == SurfaceAreaType::Own && hasOwnSurfArea)
            surfArea = ownSurfArea;
    }
}

void Junction::InitState() {
    // The parameter sets arrive after the records, so the area options are applied again here.
    ResolveAreas();
    Node::InitState();
    const auto& options = Context().Options();
    const bool slot = options.preissmannSlot.value_or(false);
    // An unset surface area method counts as FromLinks. A link 100 ft long and 2 ft at its widest
    // then adds 0.05 * 100 * 2 = 10 ft2; links without a cross section add nothing.
    if (slot &&
        options.surfaceAreaMethod.value_or(SurfaceAreaType::FromLinks) == SurfaceAreaType::FromLinks) {
        surfArea = 0.0;
        for (const Link* link : links)
            if (link->xsect)
                surfArea += SLOT_SURFACE_SHARE * link->length * link->xsect->wMax;
    }
    // This sum takes the full length of the links, not the 5 % share, and is formed under the slot
    // option for any surface area method.
    if (slot) {
        linkSurfArea = 0.0;
        for (const Link* link : links)
            if (link->xsect)
                linkSurfArea += link->length * link->xsect->GetWidth96();
    }
    // Ponding needs both the option and a positive area, so the 0 that ResolveAreas gives a
    // pressure-tight manhole rules it out here.
    canPond = options.allowPonding && pondedArea > 0.0;
}

} // namespace Orvo::Fluvio::Simulation
