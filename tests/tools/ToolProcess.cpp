/*
 * Lets a test start the fluvio program through the shell and look at what it wrote. A test takes
 * an empty folder from ScratchDirectory, puts its input there with WriteFile and hands the folder
 * to Run, which reads the captured output back with ReadFile. The folders share one static root,
 * created on first use and cleared at program exit.
 */
#include "ToolProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace ToolProcess {

namespace fs = std::filesystem;

namespace {

/// The scratch folders of one test program share a parent, which goes when the program ends with every test
/// passed; after a failure it stays for a look.
class ScratchRoot {
public:
    ScratchRoot() : path_(fs::temp_directory_path() / ("fluvio_tool_" + std::to_string(::getpid()))) {}
    ~ScratchRoot() {
        // With an error code remove_all reports a failure instead of throwing, which in a
        // destructor would end the program.
        std::error_code ignored;
        if (testing::UnitTest::GetInstance()->Passed())
            fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

} // namespace

fs::path ScratchDirectory() {
    static const ScratchRoot root;
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Names of parameterised tests contain slashes, which would nest folders:
    // "Units/WeirSpillLoad" becomes "Units_WeirSpillLoad".
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    const auto dir = root.Path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

fs::path WriteFile(const fs::path& dir, const std::string& name, const std::string& text) {
    const auto path = dir / name;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Outcome Run(const std::string& arguments, const fs::path& dir) {
    // The arguments go in unquoted, so the shell splits them into words. Empty standard input
    // keeps the program from waiting for a terminal.
    const std::string command = "cd '" + dir.string() + "' && '" FLUVIO_TOOL_PATH "' " + arguments +
                                " >stdout.txt 2>stderr.txt </dev/null";
    const int status = std::system(command.c_str());
    Outcome outcome;
    if (status != -1 && WIFEXITED(status))
        outcome.exit = WEXITSTATUS(status);
    outcome.out = ReadFile(dir / "stdout.txt");
    outcome.err = ReadFile(dir / "stderr.txt");
    // A sanitized build ends with an ordinary exit status after its report, so the report itself counts.
    const bool sanitizerReport = outcome.err.find("Sanitizer") != std::string::npos ||
                                 outcome.err.find("runtime error:") != std::string::npos;
    // The shell reports a program killed by signal n as 128 + n, for example 139 for signal 11.
    outcome.crashed = status == -1 || WIFSIGNALED(status) || outcome.exit > 128 || sanitizerReport;
    return outcome;
}

bool WellFormedXml(const fs::path& path) {
    const std::string command = "xmllint --noout '" + path.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    // 127 is the shell's status for a command it cannot find.
    EXPECT_NE(WEXITSTATUS(status), 127) << "xmllint is missing (scripts/setup.sh installs libxml2-utils)";
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace ToolProcess
