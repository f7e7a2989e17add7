#pragma once
// Writes the derived tables as the engine's generated header of constexpr arrays.

#include "TableDerivation.h"

#include <string>
#include <vector>

namespace Orvo::Fluvio::ShapeGen {

/// Text of engine/xsect/tables/ShapeTables.h for the given derivation.
std::string WriteTablesHeader(const std::vector<DerivedShape>& shapes);

/// The report the generator prints: largest correction per shape and the sMax factors of the German family.
std::string WriteReport(const std::vector<DerivedShape>& shapes);

} // namespace Orvo::Fluvio::ShapeGen
