#pragma once
// Every tabulated profile: its geometry (height 1) and the entries that the profile catalogue states.

#include "ShapeBoundary.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvo::Fluvio::ShapeGen {

/// Which tables a shape has and how long they are.
enum class TableSet {
    Circle,        ///< A, R, W, Y, S with 51 entries
    ClassicFull,   ///< A, R, W with 26 entries; Y, S with 51
    ClassicInvers, ///< Y, S with 51 entries; W with 21
    German         ///< A, R, W with 26 entries
};

/// Stated values of one table: the rows at relative arguments 0.2, 0.4, 0.6, 0.8, and the peak.
struct StatedTable {
    std::vector<double> rows;    ///< empty, or four values
    std::optional<double> peak;  ///< pinned at the entry where the derived table is largest
    std::optional<double> first; ///< pinned at entry 0
    std::optional<double> last;  ///< pinned at the last entry
};

struct ShapeDefinition {
    std::string className;   ///< engine class, e.g. "ShapeMaul"
    std::string tableSuffix; ///< table name after the quantity, e.g. "Maul" for A_Maul
    TableSet set;
    std::function<ShapeBoundary()> geometry;
    bool radiusStartsAtHundredth; ///< R[0] = 0.01 by convention
    bool widthEndsAtOne;          ///< open shapes and flat-lidded rectangles
    bool widthByTableMaximum;     ///< W divided by the largest tabulated width, not the true one
    StatedTable a, r, w, y, s;
    std::optional<double> statedSmaxFactor; ///< German family: sMax / sFull
};

/// The catalogue, in the order in which the tables are written.
std::vector<ShapeDefinition> ShapeCatalog();

} // namespace Orvo::Fluvio::ShapeGen
