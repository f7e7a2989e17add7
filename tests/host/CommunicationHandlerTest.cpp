/*
 * Tests the handler that turns a message number and up to two names into a finished German text,
 * remembers the last message, counts messages per level and passes them on to a host. Most cases
 * use a bare handler without a host and read its public fields after RaiseError. The last test
 * borrows the host of a facade, so that a message raised on the handler arrives at the facade's
 * ErrorEvent. There the order matters: the text is stored first and the event raised second, and
 * the subscriber's Stop answer becomes the return value.
 */
#include "FacadeTestSupport.h"

#include "host/CommunicationHandler.h"
#include "network/DateTime.h"
#include "network/MessageTable.h"

#include <FluvioInterface/ITimeStepEventArgs.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Orvo::Fluvio::Simulation::CommunicationHandler;
using Orvo::Fluvio::Simulation::DateTime;
using Orvo::Fluvio::Simulation::ErrorLevel;
using Orvo::Fluvio::Simulation::MessageId;
using Orvo::Fluvio::Simulation::MessageTable;

// For message 101 the names go in as a1 = R1 for the pipe and a2 = S9 for the manhole. Texts with
// fewer placeholders leave the rest empty.
struct FillCase {
    int32_t id;
    std::wstring a1, a2, expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FillCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << "message " << c.id;
}

class CommunicationHandlerFill : public testing::TestWithParam<FillCase> {};

TEST_P(CommunicationHandlerFill, FillsThePlaceholdersWithTheNames) {
    const auto& c = GetParam();
    CommunicationHandler handler;
    EXPECT_FALSE(
        handler.RaiseError(ErrorLevel::Fehler, static_cast<MessageId>(c.id), c.a1, c.a2)); // no host: no Stop
    EXPECT_EQ(handler.lastMessage, c.expected);
    EXPECT_EQ(handler.lastNumber, c.id);
}

// Umlauts are written as escapes so that the test does not depend on the source encoding.
INSTANTIATE_TEST_SUITE_P(
    Messages, CommunicationHandlerFill,
    testing::Values(
        FillCase{101, L"R1", L"S9", L"Rohr R1: Schachtname oben (S9) nicht gefunden."},
        FillCase{102, L"R1", L"S9", L"Rohr R1: Schachtname unten (S9) nicht gefunden."},
        FillCase{105, L"R7", L"", L"Rohr R7 hat ein Gegengef\u00e4lle."},
        FillCase{110, L"K3", L"",
                 L"Die Kante K3 ist ein  Dummy oder eine ideale Pumpe und ist nicht die einzige "
                 L"Downstream-Verbindung des oberen Knotens"},
        FillCase{114, L"", L"", L"Kein Routing Modell gew\u00e4hlt."},
        FillCase{
            119, L"SP", L"",
            L"Der Speicherschacht SP ist vom Typ FUNKTIONAL und hat nicht alle ben\u00f6tigten Parameter."},
        FillCase{124, L"K1", L"A1", L"Die zus\u00e4tzliche Kante K1 ist nicht mit dem Abzweig A1 verbunden."},
        FillCase{126, L"S1", L"", L"Beim Knoten S1 ist die Anfangstiefe zu gro\u00df."},
        FillCase{127, L"R2", L"",
                 L"Die Kontinuit\u00e4tsgleichung f\u00fcr Rohr R2 konnte nicht gel\u00f6st werden."},
        FillCase{128, L"", L"",
                 L"Die amerikanischen Profiltypen gem\u00e4\u00df Katalog sind nicht implementiert."},
        FillCase{130, L"Regel1", L"P5",
                 L"Regel Regel1: Das Element 'P5' wurde nicht in den Netzdaten gefunden."},
        // a name that itself looks like a placeholder is inserted as it is
        FillCase{101, L"A%2", L"B", L"Rohr A%2: Schachtname oben (B) nicht gefunden."}));

TEST(CommunicationHandler, TableCoversEveryIdInUse) {
    // 100 and 149 lie just outside the table on either side; a lookup there must yield an empty
    // text instead of reading a neighbouring entry.
    EXPECT_TRUE(MessageTable::Text(static_cast<MessageId>(100)).empty());
    EXPECT_TRUE(MessageTable::Text(static_cast<MessageId>(149)).empty());
    // A new message number needs this upper bound and the 149 above raised together.
    for (int32_t id = 101; id <= 148; ++id)
        EXPECT_FALSE(MessageTable::Text(static_cast<MessageId>(id)).empty()) << id;
    EXPECT_EQ(MessageTable::Text(static_cast<MessageId>(122)),
              L"Die Simulation wurde wegen fataler Fehler abgebrochen.");
    EXPECT_EQ(MessageTable::Text(static_cast<MessageId>(123)),
              L"Das Objekt ist bereits in den Netzdaten vorhanden: ");
}

TEST(CommunicationHandler, KeepsTheLastMessageAndCountsPerLevel) {
    CommunicationHandler handler;
    EXPECT_EQ(handler.lastLevel, ErrorLevel::Keiner);
    EXPECT_EQ(handler.lastNumber, 0);
    EXPECT_TRUE(handler.lastMessage.empty());

    handler.RaiseError(ErrorLevel::Fatal, static_cast<MessageId>(101), L"R1", L"S1");
    handler.RaiseError(ErrorLevel::Fehler, static_cast<MessageId>(126), L"S2");
    // The last call decides level, number and text, although the first one was Fatal: a lower
    // severity still replaces a higher one.
    handler.RaiseError(ErrorLevel::Fehler, static_cast<MessageId>(115), L"S3");
    EXPECT_EQ(handler.lastLevel, ErrorLevel::Fehler);
    EXPECT_EQ(handler.lastNumber, 115);
    EXPECT_EQ(handler.lastMessage, L"Knoten S3 mit mehr als einem Ausgang.");
    EXPECT_EQ(handler.LevelCount(ErrorLevel::Fatal), 1);
    EXPECT_EQ(handler.LevelCount(ErrorLevel::Fehler), 2);
    // Starting at level Keiner is a default, not a message, so it must not show up in the counts.
    EXPECT_EQ(handler.LevelCount(ErrorLevel::Keiner), 0);
}

TEST(CommunicationHandler, AnUnknownLevelOrIdIsStoredButNotCounted) {
    CommunicationHandler handler;
    // Neither value has an entry: level 9 has no counter and number 999 has no text. The call must
    // still record the number and must not write past the counters.
    handler.RaiseError(static_cast<ErrorLevel>(9), static_cast<MessageId>(999));
    EXPECT_EQ(handler.lastNumber, 999);
    EXPECT_TRUE(handler.lastMessage.empty());
    for (auto count : handler.levelCounts)
        EXPECT_EQ(count, 0);
    // A negative level is out of range as well and reads as zero.
    EXPECT_EQ(handler.LevelCount(static_cast<ErrorLevel>(-1)), 0);
}

TEST(CommunicationHandler, AnnouncesEachMessageAfterStoringIt) {
    FacadeTest::ProbedSimulation facade;
    CommunicationHandler handler;
    // This handler is separate from the one inside the facade; sharing the host is what connects
    // it to the facade's ErrorEvent.
    handler.host = facade.Engine().host;
    // The event takes its step and time from these two fields, so values unlike the defaults show
    // that they really get through.
    handler.stepCount = 17;
    handler.startTime = DateTime::EncodeDate(2021, 3, 4);
    std::vector<std::wstring> seen;
    facade.ErrorEvent() += [&](FluvioInterface::ITimeStepEventArgs& e) {
        seen.push_back(handler.lastMessage); // the message is stored before the event
        EXPECT_EQ(e.Step(), 17);
        EXPECT_EQ(e.Zeit(), handler.startTime.ToCalendarTime());
        e.Stop(true);
    };
    EXPECT_TRUE(handler.RaiseError(ErrorLevel::Fehler, static_cast<MessageId>(126),
                                   L"S1")); // the host's Stop comes back
    EXPECT_TRUE(handler.RaiseError(ErrorLevel::Fatal, static_cast<MessageId>(114)));
    // Stops the test if an event is missing, so that the indexing below stays in range.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], L"Beim Knoten S1 ist die Anfangstiefe zu gro\u00df.");
    EXPECT_EQ(seen[1], L"Kein Routing Modell gew\u00e4hlt.");
}

} // namespace
