#pragma once
// Runs the built fluvio program in a scratch directory of its own and collects what it printed.

#include <filesystem>
#include <string>

namespace ToolProcess {

/// What one run of the program left behind.
struct Outcome {
    int exit = -1;        ///< exit status, when the program ended normally
    bool crashed = false; ///< ended by a signal or with a sanitizer report
    std::string out;      ///< standard output
    std::string err;      ///< standard error
};

/// A fresh scratch directory for the current test.
std::filesystem::path ScratchDirectory();
/// Writes text to dir/name and returns the path.
std::filesystem::path WriteFile(const std::filesystem::path& dir, const std::string& name,
                                const std::string& text);
/// Reads a whole file.
std::string ReadFile(const std::filesystem::path& path);
/// Runs "fluvio <arguments>" with dir as working directory.
Outcome Run(const std::string& arguments, const std::filesystem::path& dir);
/// Whether xmllint finds the file well-formed; fails the test when xmllint is missing.
bool WellFormedXml(const std::filesystem::path& path);

} // namespace ToolProcess
