#include "network/Curve.h"

#include "network/ElementContext.h"
#include "network/Table.h"
#include "network/TimeseriesTable.h"
#include "network/ValueCheck.h"

#include <FluvioInterface/IKurve.h>

namespace Orvo::Fluvio::Simulation {

Curve::Curve(ElementContext& context) : NetObject(context) {}

Curve::~Curve() = default;

void Curve::Init(const FluvioInterface::IKurve& record) {
    NetObject::Init(record.Name());
    // A rule hands a curve's value to a setting as it stands, so a value that is no number would only show
    // as a broken state in the middle of the run. A curve is constructed on an element context.
    ValueCheck check(static_cast<ElementContext&>(*owner), L"Kurve " + std::wstring(name));
    if (const auto rows = record.Tabelle()) {
        table = std::make_unique<Table>();
        for (const auto& row : *rows) {
            (void)(check.Finite(L"Tabelle", row.Key) && check.Finite(L"Tabelle", row.Value));
            table->AddEntry(row.Key, row.Value);
        }
    }
    if (const auto rows = record.Zeitreihe()) {
        series = std::make_unique<TimeseriesTable>();
        for (const auto& row : *rows) {
            (void)(check.Finite(L"Zeitreihe", row.Key.count()) && check.Finite(L"Zeitreihe", row.Value));
            series->AddEntry(row.Key, row.Value);
        }
    }
}

} // namespace Orvo::Fluvio::Simulation
