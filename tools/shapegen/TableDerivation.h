#pragma once
// Derivation of the constant shape tables: relative tables from the geometry, then every stated entry met
// exactly with a smooth correction in between.

#include "ShapeCatalog.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvo::Fluvio::ShapeGen {

struct DerivedTable {
    std::string name;              ///< e.g. "A_Maul"
    std::vector<double> geometric; ///< relative values of the geometry (with the table conventions)
    std::vector<double> values;    ///< committed values: geometry plus correction
    double largestCorrection = 0.0;
};

struct DerivedShape {
    std::string className;
    std::vector<DerivedTable> tables;
    double largestCorrection = 0.0;
    std::optional<double> smaxFactor; ///< German family: max A[i] R[i]^(2/3) of the committed tables
    std::optional<double> statedSmaxFactor;
};

/// Derives the tables of one shape.
DerivedShape DeriveShape(const ShapeDefinition& shape);

/// Derives the tables of every shape of the catalogue, in catalogue order.
std::vector<DerivedShape> DeriveAllShapes();

/// Adds the correction that meets the pinned entries (index, value) and spreads the differences between them
/// with a monotone cubic that is zero at an unpinned end. Returns the committed table.
std::vector<double> ApplyPinnedEntries(const std::vector<double>& derived,
                                       const std::vector<std::pair<int, double>>& pins);

} // namespace Orvo::Fluvio::ShapeGen
