// Writes engine/xsect/tables/ShapeTables.h and prints the largest correction applied to each shape.
// Usage: fluvio_shapegen [output header]

#include "TableDerivation.h"
#include "TableWriter.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    using namespace Orvo::Fluvio::ShapeGen;
    const std::vector<DerivedShape> shapes = DeriveAllShapes();
    std::cout << WriteReport(shapes);
    if (argc > 1) {
        std::ofstream file(argv[1], std::ios::binary);
        file << WriteTablesHeader(shapes);
        if (!file) {
            std::cerr << "cannot write " << argv[1] << "\n";
            return 1;
        }
        std::cout << "written: " << argv[1] << "\n";
    }
    return 0;
}
