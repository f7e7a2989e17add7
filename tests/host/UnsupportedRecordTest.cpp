/*
 * Adds each kind of record in a table to a fresh simulation and expects a
 * FluvioNotImplementedException whose message contains the interface name. Each row carries its
 * own callable for the adding, so one parameterized test body serves them all. After the refusal
 * the test looks into the engine through the probe and expects no object and no name left behind.
 */
#include "FacadeTestSupport.h"

#include <FluvioInterface/Exceptions.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace FacadeTest;

// The name field ends up in the test name, so it must be unique and hold only letters, digits or
// underscores. The named field may repeat: both Sonderprofil rows expect ISonderprofil.
struct UnsupportedKind {
    const char* name;
    std::wstring named; // the interface the refusal names
    std::function<void(ProbedSimulation&)> add;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const UnsupportedKind& c, std::ostream* os) {
    *os << c.name;
}

// Record kinds whose engine element this version does not have yet.
const UnsupportedKind kUnsupported[] = {
    {"Speicherschacht", L"ISpeicherschacht",
     [](auto& s) { (void)s.Add(FluvioInterface::SpeicherschachtRecord()); }},
    {"Pumpe", L"IPumpe", [](auto& s) { (void)s.Add(FluvioInterface::PumpeRecord()); }},
    {"Wehr", L"IWehr", [](auto& s) { (void)s.Add(FluvioInterface::WehrRecord()); }},
    {"GrundSeitenauslass", L"IGrundSeitenauslass",
     [](auto& s) { (void)s.Add(FluvioInterface::GrundSeitenauslassRecord()); }},
    {"Drossel", L"IDrossel", [](auto& s) { (void)s.Add(FluvioInterface::DrosselRecord()); }},
    {"Schieber", L"ISchieber", [](auto& s) { (void)s.Add(FluvioInterface::SchieberRecord()); }},
    {"QRegler", L"IQRegler", [](auto& s) { (void)s.Add(FluvioInterface::QReglerRecord()); }},
    {"HRegler", L"IHRegler", [](auto& s) { (void)s.Add(FluvioInterface::HReglerRecord()); }},
    {"Schmutzfracht", L"ISchmutzfracht",
     [](auto& s) { (void)s.Add(FluvioInterface::SchmutzfrachtRecord()); }},
    {"Sonderprofil", L"ISonderprofil", [](auto& s) { (void)s.Add(FluvioInterface::SonderprofilRecord()); }},
    {"OffenesSonderprofil", L"ISonderprofil",
     [](auto& s) { (void)s.Add(FluvioInterface::OffenesSonderprofilRecord()); }},
    {"Regel", L"IRegel", [](auto& s) { s.Add(FluvioInterface::RegelRecord()); }},
    {"Abwasserbehandlung", L"IAbwasserbehandlung",
     [](auto& s) { s.Add(FluvioInterface::AbwasserbehandlungRecord()); }},
};

class UnsupportedRecord : public testing::TestWithParam<UnsupportedKind> {};

TEST_P(UnsupportedRecord, IsRefusedWithItsKindNamedAndLeavesTheNetworkUntouched) {
    ProbedSimulation sim;
    try {
        GetParam().add(sim);
        // FAIL returns from the test body, so an accepted record skips the engine checks below. An
        // exception of another type passes this catch and GoogleTest reports it as a failure.
        FAIL() << "the record was accepted";
    } catch (const FluvioInterface::FluvioNotImplementedException& e) {
        EXPECT_NE(e.Message().find(GetParam().named), std::wstring::npos);
    }
    EXPECT_TRUE(sim.Engine().allObjects.empty());
    EXPECT_TRUE(sim.Engine().nameIndex.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnsupportedRecord, testing::ValuesIn(kUnsupported),
                         [](const testing::TestParamInfo<UnsupportedKind>& paramInfo) {
                             return paramInfo.param.name;
                         });

} // namespace
