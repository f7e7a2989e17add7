#include "network/Curve.h"

#include "network/ElementContext.h"
#include "network/Table.h"
#include "network/TimeseriesTable.h"

#include <FluvioInterface/IKurve.h>

namespace Orvo::Fluvio::Simulation {

Curve::Curve(ElementContext& context) : NetObject(context) {}

Curve::~Curve() = default;

void Curve::Init(const FluvioInterface::IKurve& record) {
    NetObject::Init(record.Name());
    if (const auto rows = record.Tabelle()) {
        table = std::make_unique<Table>();
        for (const auto& row : *rows)
            table->AddEntry(row.Key, row.Value);
    }
    if (const auto rows = record.Zeitreihe()) {
        series = std::make_unique<TimeseriesTable>();
        for (const auto& row : *rows)
            series->AddEntry(row.Key, row.Value);
    }
}

} // namespace Orvo::Fluvio::Simulation
