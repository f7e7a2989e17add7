#include "network/Divider.h"

#include "network/Const.h"
#include "network/ElementContext.h"
#include "network/Link.h"
#include "network/Table.h"
#include "network/UnitConverter.h"
#include "network/ValueCheck.h"

#include <FluvioInterface/IAbzweig.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Orvo::Fluvio::Simulation {

namespace {
// The weir rule's flow grows with the head to this power.
constexpr double WEIR_EXPONENT = 1.5;
// Links an outgoing link of a divider may be, beside the diverted one.
constexpr int32_t DIVIDER_OUTLETS = 2;

Divider::DivType DivTypeOf(FluvioInterface::EAbzweig type) {
    switch (type) {
    case FluvioInterface::EAbzweig::Ueberlauf:
        return Divider::DivType::Overflow;
    case FluvioInterface::EAbzweig::Grenzwert:
        return Divider::DivType::Cutoff;
    case FluvioInterface::EAbzweig::Tabellarisch:
        return Divider::DivType::Tabular;
    case FluvioInterface::EAbzweig::Wehr:
        return Divider::DivType::Weir;
    }
    return Divider::DivType::None;
}
} // namespace

Divider::Divider(ElementContext& context) : Node(context) {
    context.dividers.push_back(this);
}

Divider::~Divider() = default;

void Divider::Init(const FluvioInterface::IAbzweig& record) {
    Node::Init(record.Name());
    CheckRecord(record);
    const auto& units = *Context().inputUnits;
    invertElev = units.Length(record.Sohlhoehe());
    crownElev = invertElev;
    const double ground = units.Length(record.Gelaendehoehe());
    // Full to the ground; the lid above it adds the surcharge depth, negative when it lies lower.
    fullDepth = ground - invertElev;
    surDepth = units.Length(record.Deckelhoehe()) - ground;
    if (const auto level = record.Anfangswasserstand())
        initDepth = std::max(units.Length(*level) - invertElev, 0.0);
    if (const auto area = record.Ueberstauflaeche())
        pondedArea = units.Area(*area);
    if (const auto q = record.Startdurchfluss())
        qMin = units.Flow(*q);
    if (const auto h = record.Wehrhoehe())
        weirHeight = units.Length(*h);
    if (const auto c = record.Ueberfallbeiwert())
        cWeir = *c;
    divType = DivTypeOf(record.Typ());
    if (divType == DivType::Tabular) {
        divTable = std::make_unique<Table>();
        if (const auto rows = record.Tabelle()) {
            for (const auto& row : *rows)
                divTable->AddEntry(row.Key, row.Value);
        } else {
            Context().RaiseError(ErrorLevel::Fehler, MessageId::DividerTableMissing, name);
        }
    }
    divertName = record.ZusaetzlicheKante();
}

void Divider::CheckRecord(const FluvioInterface::IAbzweig& record) {
    ValueCheck check(Context(), L"Abzweig " + std::wstring(name));
    const bool invert = check.Finite(L"Sohlhoehe", record.Sohlhoehe());
    const bool ground = check.Finite(L"Gelaendehoehe", record.Gelaendehoehe());
    (void)check.Finite(L"Deckelhoehe", record.Deckelhoehe());
    // The divider is full at the ground: a ground below the invert leaves it no depth to hold water.
    if (invert && ground && record.Gelaendehoehe() < record.Sohlhoehe())
        (void)Context().RaiseError(ErrorLevel::Fatal, MessageId::LidBelowInvert, name,
                                   ValueCheck::Number(record.Gelaendehoehe()));
    (void)check.Finite(L"Anfangswasserstand", record.Anfangswasserstand());
    (void)check.NonNegative(L"Ueberstauflaeche", record.Ueberstauflaeche());
    (void)check.NonNegative(L"Startdurchfluss", record.Startdurchfluss());
    (void)check.Finite(L"Wehrhoehe", record.Wehrhoehe());
    (void)check.Finite(L"Ueberfallbeiwert", record.Ueberfallbeiwert());
    const auto type = record.Typ();
    if (DivTypeOf(type) == DivType::None)
        check.Unknown(L"Typ", static_cast<long long>(type));
    if (DivTypeOf(type) != DivType::Tabular)
        return;
    const auto rows = record.Tabelle();
    if (!rows)
        return;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        if (!check.Finite(L"Tabelle", row.Key) || !check.NonNegative(L"Tabelle", row.Value))
            return;
        // The lookup interpolates between neighbouring rows, which needs rising inflows.
        if (i > 0 && !(row.Key > (*rows)[i - 1].Key)) {
            Context().RaiseError(ErrorLevel::Fatal, MessageId::DividerTableNotIncreasing, name,
                                 std::to_wstring(i + 1));
            return;
        }
    }
}

void Divider::CheckOutlets() {
    if (degree > DIVIDER_OUTLETS)
        Context().RaiseError(ErrorLevel::Fehler, MessageId::TooManyDividerOutlets);
}

double Divider::DivertedFlow(double qIn) {
    double d = 0.0;
    switch (divType) {
    case DivType::Cutoff:
        d = qIn <= qMin ? 0.0 : qIn - qMin;
        break;
    case DivType::Tabular:
        d = divTable ? divTable->Lookup(qIn) : 0.0;
        break;
    case DivType::Weir:
        // A weir whose record lacked its height or coefficient has no flow at the full height and diverts
        // nothing.
        if (qIn > qMin && qMax > 0.0) {
            const double f = (qIn - qMin) / (qMax - qMin);
            // Above the full weir height the diverted flow grows with the root of the excess only.
            d = f > 1.0 ? qMax * std::sqrt(f) : cWeir * std::pow(f * weirHeight, WEIR_EXPONENT);
        }
        break;
    case DivType::Overflow:
    case DivType::None:
        break;
    }
    return std::min(d, qIn);
}

double Divider::GetOutflow(Link* link) {
    const double qIn = inflow + overflow;
    // With a single outlet there is nowhere to divert to: that outlet takes everything.
    if (divertLink == nullptr)
        return qIn;
    const bool diverted = link == divertLink;
    if (divType == DivType::Overflow) {
        // The other outlet is routed first and takes what it can; the diverted link gets the rest.
        const double q = diverted ? qIn - outflow : qIn;
        return q < Const::FLOW_TOL ? 0.0 : q;
    }
    const double d = DivertedFlow(qIn);
    return diverted ? d : qIn - d;
}

void Divider::Validate() {
    DesignateDivertLink();
    if (divType != DivType::Weir)
        return;
    if (weirHeight <= 0.0 || cWeir <= 0.0) {
        Context().RaiseError(ErrorLevel::Fehler, MessageId::WeirDividerIncomplete, name);
        return;
    }
    qMax = cWeir * std::pow(weirHeight, WEIR_EXPONENT);
    if (qMin > qMax)
        Context().RaiseError(ErrorLevel::Fehler, MessageId::WeirDividerIncomplete, name);
}

int32_t Divider::OutletCount() const {
    int32_t count = 0;
    for (const Link* link : links)
        if (link->node1 == this)
            ++count;
    return count;
}

void Divider::DesignateDivertLink() {
    divertLink = nullptr;
    Link* second = nullptr;
    int32_t outlets = 0;
    for (Link* link : links) {
        if (link->node1 != this)
            continue;
        ++outlets;
        if (outlets == DIVIDER_OUTLETS)
            second = link;
        if (!divertName.empty() && link->name == divertName)
            divertLink = link;
    }
    if (outlets < DIVIDER_OUTLETS) {
        Context().RaiseError(ErrorLevel::Fehler, MessageId::DividerSingleOutlet, name);
        divertLink = nullptr;
        return;
    }
    if (divertLink != nullptr)
        return;
    if (!divertName.empty())
        Context().RaiseError(ErrorLevel::Fatal, MessageId::DividerLinkNotConnected, divertName, name);
    // Without a usable name the second outlet in link order is diverted, so that no water is counted twice.
    divertLink = second;
}

} // namespace Orvo::Fluvio::Simulation
