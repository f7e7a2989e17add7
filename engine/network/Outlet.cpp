#include "network/Outlet.h"

#include "network/ElementContext.h"
#include "network/Node.h"
#include "network/OpeningLaw.h"
#include "network/UnitConverter.h"
#include "network/ValueCheck.h"
#include "xsect/Xsect.h"

#include <FluvioInterface/IDrossel.h>

#include <cmath>

namespace Orvo::Fluvio::Simulation {

namespace {
// Heads and depths at or below this pass no flow [ft].
constexpr double kMinHead = 0.0001;
} // namespace

Outlet::Outlet(ElementContext& context) : Link(context) {
    context.outlets.push_back(this);
    xsect = Xsect::Create(FluvioInterface::EProfiltyp::Dummy, std::wstring(), 0.0, std::nullopt, std::nullopt,
                          std::nullopt, context);
}

void Outlet::Init(const FluvioInterface::IDrossel& record) {
    auto& context = Context();
    if (context.Options().checkUniqueNames)
        Unique<Link>(record.Name());
    NetObject::Init(record.Name());
    Link::Init(record.SchachtOben(), record.SchachtUnten());
    ValueCheck check(context, L"Drossel " + std::wstring(name));
    const double elevation =
        check.Finite(L"Offset", record.Offset()) ? context.inputUnits->Length(record.Offset()) : 0.0;
    offset1 = node1 ? elevation - node1->invertElev : elevation;
    offset2 = node2 ? elevation - node2->invertElev : elevation;
    hasFlapGate = record.Rueckschlagklappe();
    outletCurveType = record.TypWasserstand() ? kUpstreamHead : kLevelDifference;
    ReadLaw(record);
    // An outlet above the manhole can only pass water that has already flooded it.
    if (node1 && !node1->isOutfall && node1->fullDepth > 0.0 && offset1 >= node1->fullDepth)
        context.RaiseError(ErrorLevel::Fehler, MessageId::OpeningAboveNode, name, node1->name);
}

void Outlet::ReadLaw(const FluvioInterface::IDrossel& record) {
    auto& context = Context();
    const auto& units = *context.inputUnits;
    ValueCheck check(context, L"Drossel " + std::wstring(name));
    if (record.Typ() == FluvioInterface::EDrossel::Tabellarisch) {
        const auto rows = record.Tabelle();
        if (!rows || rows->empty()) {
            context.RaiseError(ErrorLevel::Fatal, MessageId::OutletLawMissing, name, L"die Tabelle");
            return;
        }
        auto table = std::make_unique<Table>();
        double lastHead = 0.0;
        for (const auto& row : *rows) {
            if (!check.Finite(L"Tabelle (Höhe)", row.Key) ||
                !check.NonNegative(L"Tabelle (Abfluss)", row.Value))
                return;
            const double head = units.Length(row.Key);
            // The lookup walks the rows in order, so the heads must rise.
            if (table->Size() > 0 && head <= lastHead) {
                context.RaiseError(ErrorLevel::Fatal, MessageId::OutletLawMissing, name,
                                   L"eine Tabelle mit steigenden Höhen");
                return;
            }
            table->AddEntry(head, units.Flow(row.Value));
            lastHead = head;
        }
        qCurve = std::move(table);
        return;
    }
    const auto coefficient = record.Koeffizient();
    const auto exponent = record.Exponent();
    if (!coefficient || !exponent) {
        context.RaiseError(ErrorLevel::Fatal, MessageId::OutletLawMissing, name,
                           !coefficient ? L"der Koeffizient" : L"der Exponent");
        return;
    }
    // The host's coefficient gives its flow unit for a head in its length unit; converting the flow alone
    // and reading the head in feet would change the law by the length factor to the power of the exponent.
    if (check.NonNegative(L"Koeffizient", *coefficient))
        qCoeff = units.Flow(*coefficient);
    headScale = 1.0 / units.lengthFactor;
    if (check.NonNegative(L"Exponent", *exponent))
        qExpon = *exponent;
}

double Outlet::NoFlow() {
    newDepth = 0.0;
    flowClass = FlowClass::Dry;
    dqdh = 0.0;
    return 0.0;
}

double Outlet::GetLinkInflow(double tStep) {
    if (!node1)
        return 0.0;
    // A storage node's level drives the opening law; a junction holds no water under the tree-shaped
    // models, so the structure passes on what reaches it, as a conduit does.
    const double q = node1->isStorage ? GetInflow() : Link::GetInflow();
    return node1->GetMaxOutflow(q, tStep);
}

double Outlet::GetInflow() {
    if (setting == 0.0 || !node1 || !node2)
        return NoFlow();
    const bool tailwater = Context().Policy().structuresSeeTailwater;
    double h1 = node1->newDepth + node1->invertElev;
    const double h2 = tailwater ? node2->newDepth + node2->invertElev : node1->invertElev;
    double dir = 1.0;
    double yUp = node1->newDepth;
    if (h1 < h2) {
        // Reverse flow is driven by the downstream level over the same outlet.
        dir = -1.0;
        h1 = h2;
        yUp = node2->newDepth;
    }
    const double hcrest = node1->invertElev + offset1;
    const double head =
        outletCurveType == kLevelDifference && tailwater ? h1 - std::max(h2, hcrest) : h1 - hcrest;
    if (head <= kMinHead || yUp <= kMinHead || SetFlapGate(dir))
        return NoFlow();
    newDepth = head;
    flowClass = FlowClass::Subcritical;
    const double q = GetFlow(head);
    dqdh = setting * FlowSlope(head, q);
    return dir * setting * q;
}

double Outlet::GetFlow(double head) {
    if (qCurve)
        return qCurve->Lookup(head);
    return qCoeff * std::pow(head * headScale, qExpon);
}

double Outlet::FlowSlope(double head, double q) const {
    if (!qCurve)
        return qExpon * q / head;
    // The slope of the row segment that holds the head; the clamped ends are flat.
    const Table& rows = *qCurve;
    for (int32_t i = 1; i < rows.Size(); ++i) {
        if (head <= rows[i].x) {
            if (head < rows[i - 1].x)
                return 0.0;
            return (rows[i].y - rows[i - 1].y) / (rows[i].x - rows[i - 1].x);
        }
    }
    return 0.0;
}

} // namespace Orvo::Fluvio::Simulation
