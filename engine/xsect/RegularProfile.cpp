/*
 * Turns a host table of relative heights and widths into area, radius and width tables at equal
 * depth steps. Init checks the values, lets ComputeShapeTables walk the rows once from floor to
 * crown, normalises the result and builds the section. The walk keeps its running totals in
 * sumArea and sumPerimeter, which GetNextInterval also adds to, so the heights must not fall from
 * row to row.
 */
#include "xsect/RegularProfile.h"

#include "network/ElementContext.h"
#include "network/ValueCheck.h"

#include <FluvioInterface/EProfiltyp.h>
#include <FluvioInterface/ISonderprofil.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvo::Fluvio::Simulation {

namespace {
// A relative height this close to the crown is the crown.
constexpr double kCrownTolerance = 1.0e-6;
// Fewer rows give no depth steps to tabulate.
constexpr int32_t kMinRows = 2;
} // namespace

// Hands out the rows in table order and leaves y and w untouched at the end. It only refers to the
// table, which must outlive it.
class RegularProfile::RowCursor {
public:
    explicit RowCursor(const FluvioInterface::Table& table) : rows(table) {}
    bool Next(double& y, double& w) {
        if (next >= rows.size())
            return false;
        y = rows[next].Key;
        w = rows[next].Value;
        ++next;
        return true;
    }

private:
    const FluvioInterface::Table& rows;
    std::size_t next = 0;
};

RegularProfile::RegularProfile(ElementContext& net) : Profile(net) {}

void RegularProfile::Init(const FluvioInterface::ISonderprofil& record) {
    NetObject::Init(record.Name());
    const FluvioInterface::Table rows = record.Tabelle();
    pointCount =
        static_cast<int32_t>(std::min<std::size_t>(rows.size(), std::numeric_limits<int32_t>::max()));
    aTable.assign(pointCount, 0.0);
    rTable.assign(pointCount, 0.0);
    wTable.assign(pointCount, 0.0);
    isIrregular = false;
    isOpen = !record.Geschlossen();
    auto& context = Context();
    const bool valuesUsable = CheckValues(record);
    // The order matters: a single row would make the depth step 1 / 0, and Normalize needs the
    // full values from ComputeShapeTables.
    isValid = valuesUsable && pointCount >= kMinRows && ComputeShapeTables(rows) && Normalize();
    if (!isValid) {
        if (valuesUsable)
            (void)context.RaiseError(ErrorLevel::Fatal, MessageId::SpecialProfileInvalid, name);
        MarkUnusable();
        return;
    }
    xsect = Xsect::Create(FluvioInterface::EProfiltyp::Sonderprofil, record.Name(), record.Profilhoehe(),
                          record.Profilbreite(), 1.0, 1.0, context);
}

bool RegularProfile::CheckValues(const FluvioInterface::ISonderprofil& record) {
    ValueCheck check(Context(), L"Sonderprofil " + std::wstring(name));
    (void)check.Positive(L"Profilhoehe", record.Profilhoehe());
    (void)check.Finite(L"Profilbreite", record.Profilbreite());
    for (const auto& row : record.Tabelle())
        if (!check.Finite(L"Tabelle", row.Key) || !check.Finite(L"Tabelle", row.Value))
            break;
    return check.Passed();
}

// For a closed profile the rows (0, 1) and (1, 1) give one step with area 1, perimeter 1 + 2 + 1 =
// 4 and radius 0.25.
bool RegularProfile::ComputeShapeTables(const FluvioInterface::Table& table) {
    RowCursor rows(table);
    double y1 = 0.0, w1 = 0.0, y2 = 0.0, w2 = 0.0;
    if (!rows.Next(y1, w1) || y1 < 0.0 || y1 >= 1.0 || w1 < 0.0)
        return false;
    wMax = w1;
    if (y1 != 0.0) {
        // The shape starts from a point on the floor.
        y2 = y1;
        w2 = w1;
        y1 = 0.0;
        w1 = 0.0;
    } else {
        if (!rows.Next(y2, w2) || y2 < y1 || w2 < 0.0)
            return false;
        y2 = std::min(y2, 1.0);
        wMax = std::max(wMax, w2);
    }
    const int32_t m = pointCount - 1;
    // Five rows give four steps of 0.25, whatever heights the rows have.
    const double delta = 1.0 / m;
    aTable[0] = 0.0;
    rTable[0] = 0.0;
    wTable[0] = w1;
    sumPerimeter = w1; // the floor is wetted
    sumArea = 0.0;
    double y = 0.0;
    double w = w1;
    for (int32_t i = 1; i <= m; ++i) {
        double yPrev = y;
        double wPrev = w;
        y += delta;
        // Summed steps can miss 1 by rounding, and the crown test below compares exactly.
        if (std::fabs(y - 1.0) < kCrownTolerance)
            y = 1.0;
        if (y > y2) {
            if (!GetNextInterval(rows, y, yPrev, wPrev, y1, y2, w1, w2))
                return false;
            // The slice starts at the last row passed; GetNextInterval has already added what lies
            // below it.
            yPrev = y1;
            wPrev = w1;
        }
        w = GetWidth(y, y1, y2, w1, w2);
        sumArea += GetArea(y, w, yPrev, wPrev);
        sumPerimeter += GetPerim(y, w, yPrev, wPrev);
        if (y == 1.0 && !isOpen)
            sumPerimeter += w2; // the width at the crown closes the section
        wTable[i] = w;
        aTable[i] = sumArea;
        rTable[i] = sumPerimeter > 0.0 ? sumArea / sumPerimeter : 0.0;
    }
    aFull = aTable[m];
    rFull = rTable[m];
    SetMaxSectionFactor();
    return true;
}

// Moves the row pair up until it encloses y. With rows at 0, 0.2 and 1, a first step to 0.5 adds
// the piece from 0 to 0.2 and leaves 0.2 and 1 as the pair. False means a falling height or a
// negative width.
bool RegularProfile::GetNextInterval(RowCursor& rows, double y, double yPrev, double wPrev, double& y1,
                                     double& y2, double& w1, double& w2) {
    while (y > y2) {
        // The pieces of wall passed on the way up count in full.
        if (y2 > yPrev) {
            sumArea += GetArea(y2, w2, yPrev, wPrev);
            sumPerimeter += GetPerim(y2, w2, yPrev, wPrev);
            yPrev = y2;
            wPrev = w2;
        }
        y1 = y2;
        w1 = w2;
        if (!rows.Next(y2, w2)) {
            // The width stays constant from the last row to the crown.
            y2 = 1.0;
            w2 = w1;
            return true;
        }
        wMax = std::max(wMax, w2);
        if (y2 < y1 || w2 < 0.0)
            return false;
        // A row above the crown counts as lying at the crown, with its width unchanged.
        y2 = std::min(y2, 1.0);
    }
    return true;
}

double RegularProfile::GetWidth(double y, double y1, double y2, double w1, double w2) {
    // Rows of equal height would divide by 0.
    if (y2 == y1)
        return w2;
    return w1 + (y - y1) / (y2 - y1) * (w2 - w1);
}

double RegularProfile::GetArea(double y, double w, double yPrev, double wPrev) {
    return (w + wPrev) / 2.0 * (y - yPrev);
}

// Each of the two symmetrical walls takes half the width change: a rise of 0.4 with a change of
// 0.6 gives 2 * 0.5 = 1.
double RegularProfile::GetPerim(double y, double w, double yPrev, double wPrev) {
    const double dy = y - yPrev;
    const double dx = std::fabs(w - wPrev) / 2.0;
    return 2.0 * std::sqrt(dy * dy + dx * dx);
}

} // namespace Orvo::Fluvio::Simulation
