#pragma once
// The engine's German message table and its numbered message ids.

#include <cstdint>
#include <string>

namespace Orvo::Fluvio::Simulation {

/// Ids of the message table; %1 and %2 in a text are filled with names by the raising code.
namespace MessageId {
inline constexpr int32_t UpperNodeNotFound = 101;
inline constexpr int32_t LowerNodeNotFound = 102;
inline constexpr int32_t NetworkHasLoops = 103;
inline constexpr int32_t PipeAlreadyExists = 104;
inline constexpr int32_t AdverseSlope = 105;
inline constexpr int32_t ZeroLength = 106;
inline constexpr int32_t RoughnessNotPositive = 107;
inline constexpr int32_t BarrelsNotPositive = 108;
inline constexpr int32_t FullAreaNotPositive = 109;
inline constexpr int32_t DummyNotSoleOutlet = 110;
inline constexpr int32_t OutfallSingleLink = 111;
inline constexpr int32_t NoOutfall = 112;
inline constexpr int32_t TooManyDividerOutlets = 113;
inline constexpr int32_t NoRoutingModel = 114;
inline constexpr int32_t NodeMultipleOutlets = 115;
inline constexpr int32_t RegulatorNotBelowStorage = 116;
inline constexpr int32_t OutfallHasOutlet = 117;
inline constexpr int32_t Loop = 118;
inline constexpr int32_t StorageFunctionalIncomplete = 119;
inline constexpr int32_t StorageTableMissing = 120;
inline constexpr int32_t PumpCurveMissing = 121;
inline constexpr int32_t FatalErrorsAbort = 122;
inline constexpr int32_t DuplicateObject = 123;
inline constexpr int32_t DividerLinkNotConnected = 124;
inline constexpr int32_t WeirDividerIncomplete = 125;
inline constexpr int32_t InitialDepthTooLarge = 126;
inline constexpr int32_t KinematicWaveNotSolved = 127;
inline constexpr int32_t CatalogueProfilesNotImplemented = 128;
inline constexpr int32_t SpecialProfileInvalid = 129;
inline constexpr int32_t RuleElementNotFound = 130;
inline constexpr int32_t RuleOperatorUnknown = 131;
inline constexpr int32_t RuleKeywordUnknown = 132;
} // namespace MessageId

class Util {
public:
    /// The text of the message table entry with this id; empty if there is none.
    static std::wstring FindStringResource(int32_t id);
};

} // namespace Orvo::Fluvio::Simulation
