/*
 * Builds horizontal and vertical ellipses from catalogue tables, with full area and radius scaled
 * from a single defining length. Both constructors refuse a missing span before setting full
 * values, and need SetFullSectionFactor to run before sMax copies sFull.
 */
#include "xsect/ShapeEllipse.h"

#include "network/MessageTable.h"
#include "xsect/tables/ShapeTables.h"

#include <FluvioInterface/Exceptions.h>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kArea = 1.2692;   // aFull per square of the defining length
constexpr double kRadius = 0.3061; // rFull per defining length

// The catalogue's ellipses are given by their span; without one they cannot be built.
void RequireSpan(double width) {
    if (width == 0.0)
        throw FluvioInterface::FluvioNotImplementedException(
            MessageTable::Text(MessageId::CatalogueProfilesNotImplemented));
}

template <class Shape> void SetEllipseValues(Shape& shape, double depth, double length, double width) {
    shape.yFull = depth;
    shape.aFull = kArea * length * length;
    shape.rFull = kRadius * length;
    shape.wMax = width;
}
} // namespace

ShapeHorizEllipse::ShapeHorizEllipse(double depth, double width)
    : XsectLookupFluvio(ShapeTables::W_HorizEllipse, ShapeTables::A_HorizEllipse,
                        ShapeTables::R_HorizEllipse) {
    RequireSpan(width);
    // The rise is the defining length here: 4 ft gives aFull = 1.2692 * 16 = 20.31 ft2, and the
    // span sets only wMax.
    SetEllipseValues(*this, depth, depth, width);
    SetFullSectionFactor();
    sMax = sFull;
    aMax = kAmaxShare * aFull;
}

ShapeVertEllipse::ShapeVertEllipse(double depth, double width)
    : XsectLookupFluvio(ShapeTables::W_VertEllipse, ShapeTables::A_VertEllipse, ShapeTables::R_VertEllipse) {
    RequireSpan(width);
    // The span is the defining length here: 3 ft gives aFull = 1.2692 * 9 = 11.42 ft2, and depth
    // sets only yFull.
    SetEllipseValues(*this, depth, width, width);
    SetFullSectionFactor();
    sMax = sFull;
    aMax = kAmaxShare * aFull;
}

} // namespace Orvo::Fluvio::Simulation
