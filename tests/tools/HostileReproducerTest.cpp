// Network files that once ran as "abgeschlossen" with broken results, hung, or made check and run disagree:
// check and run now agree on each, a refused one names element and field, and a completed one warns of its
// continuity error and carries only finite numbers.

#include "ToolProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Reproducer {
    const char* file;
    bool completes;      // the run completes (with a warning) instead of being refused
    const char* message; // what the engine's first message says
};

void PrintTo(const Reproducer& r, std::ostream* os) {
    *os << r.file;
}

// Whether every number of a JSON document is finite (the writer turns NaN into null).
bool AllFinite(const nlohmann::json& value) {
    if (value.is_null())
        return false;
    if (value.is_number())
        return std::isfinite(value.get<double>());
    if (!value.is_structured())
        return true;
    for (const auto& item : value)
        if (!AllFinite(item))
            return false;
    return true;
}

class HostileReproducer : public testing::TestWithParam<Reproducer> {};

TEST_P(HostileReproducer, CheckAndRunAgreeAndNeitherCompletesABrokenRun) {
    const auto& r = GetParam();
    const fs::path file = fs::path(FLUVIO_HOSTILE_FIXTURES) / r.file;
    const fs::path dir = ToolProcess::ScratchDirectory();
    const auto check = ToolProcess::Run("check '" + file.string() + "'", dir);
    const auto run = ToolProcess::Run("run '" + file.string() + "' --out out", dir);
    ASSERT_FALSE(check.crashed || run.crashed) << check.err << run.err;
    EXPECT_NE(run.out.find(r.message), std::string::npos) << run.out;
    EXPECT_EQ(check.exit, run.exit) << check.out << run.out;
    // Only a run knows its continuity error; a refusal comes from the same checks in both.
    if (r.completes) {
        EXPECT_NE(check.out.find("Ergebnis: simulierbar"), std::string::npos) << check.out;
        EXPECT_NE(run.out.find("Lauf: abgeschlossen"), std::string::npos) << run.out;
        EXPECT_TRUE(AllFinite(nlohmann::json::parse(ToolProcess::ReadFile(dir / "out" / "summary.json"))));
    } else {
        EXPECT_NE(check.out.find(r.message), std::string::npos) << check.out;
        EXPECT_NE(check.out.find("Ergebnis: nicht simulierbar"), std::string::npos) << check.out;
        EXPECT_NE(run.out.find("Lauf: abgelehnt"), std::string::npos) << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileReproducer,
    testing::Values(
        Reproducer{"F1_negative_diameter.json", false, "135: Rohr R2: Der Wert Geometrie1 (-0.3)"},
        Reproducer{"F4a_step_1e9_continuity.json", false,
                   "138: Parametersatz: Der Wert SimulationZeitschritt"},
        Reproducer{"F4b_initial_flow_1e9_continuity.json", true, "143: Der Kontinuitätsfehler"},
        Reproducer{"F4c_negative_min_step_continuity.json", false,
                   "134: Parametersatz: Der Wert MinimalerZeitschritt (-1)"},
        Reproducer{"F4d_length_1e-9_continuity.json", true, "143: Der Kontinuitätsfehler"},
        Reproducer{"F4e_negative_surface_inflow_continuity.json", true, "143: Der Kontinuitätsfehler"},
        Reproducer{"F4f_min_conduit_length_1e9_continuity.json", true, "143: Der Kontinuitätsfehler"},
        Reproducer{"F4g_zero_min_step_one_step_run.json", false,
                   "134: Parametersatz: Der Wert MinimalerZeitschritt (0)"},
        Reproducer{"F9a_unknown_profile_type.json", false, "136: Rohr R2: Der Wert Profiltyp (9999)"},
        Reproducer{"F9b_pipe_to_itself.json", false, "140: Rohr R2 beginnt und endet im selben Schacht S2."},
        Reproducer{"F9c_unknown_outfall_type.json", false, "136: Auslass A1: Der Wert Typ (77)"},
        Reproducer{"F9d_lid_below_invert.json", false,
                   "139: Schacht S2: Die Deckelhöhe 90 liegt unter der Sohlhöhe."},
        Reproducer{"F10_negative_length_message.json", false,
                   "134: Rohr R2: Der Wert Laenge (-50) muss größer als 0 sein."},
        // The kinematic wave the check accepted once had no engine; the run now completes as the check said.
        Reproducer{"F12a_check_simulierbar_run_refuses_kinematic.json", true, "Meldungen der Engine: keine"},
        Reproducer{"F12b_check_refuses_run_completes_self_loop.json", false,
                   "140: Rohr R2 beginnt und endet"}),
    [](const testing::TestParamInfo<Reproducer>& i) {
        std::string name = std::string(i.param.file).substr(0, std::string(i.param.file).find('_'));
        return name;
    });

} // namespace
