#pragma once
// Ids of the engine's message table; the numbers are the ones the host reads from the last error.

#include <cstdint>

namespace Orvo::Fluvio::Simulation {

/// %1 and %2 in a message text are filled with names by the raising code.
enum class MessageId : int32_t {
    UpperNodeNotFound = 101,
    LowerNodeNotFound = 102,
    NetworkHasLoops = 103,
    PipeAlreadyExists = 104,
    AdverseSlope = 105,
    ZeroLength = 106,
    RoughnessNotPositive = 107,
    BarrelsNotPositive = 108,
    FullAreaNotPositive = 109,
    DummyNotSoleOutlet = 110,
    OutfallSingleLink = 111,
    NoOutfall = 112,
    TooManyDividerOutlets = 113,
    NoRoutingModel = 114,
    NodeMultipleOutlets = 115,
    RegulatorNotBelowStorage = 116,
    OutfallHasOutlet = 117,
    Loop = 118,
    StorageFunctionalIncomplete = 119,
    StorageTableMissing = 120,
    PumpCurveMissing = 121,
    FatalErrorsAbort = 122,
    DuplicateObject = 123,
    DividerLinkNotConnected = 124,
    WeirDividerIncomplete = 125,
    InitialDepthTooLarge = 126,
    KinematicWaveNotSolved = 127,
    CatalogueProfilesNotImplemented = 128,
    SpecialProfileInvalid = 129,
    RuleElementNotFound = 130,
    RuleOperatorUnknown = 131,
    RuleKeywordUnknown = 132,
    ValueNotFinite = 133,
    ValueNotPositive = 134,
    ValueNegative = 135,
    ValueUnknown = 136,
    GeometryMissing = 137,
    ValueTooLarge = 138,
    LidBelowInvert = 139,
    PipeToItself = 140,
    PeriodInvalid = 141,
    StateNotFinite = 142,
    ContinuityErrorLarge = 143,
    PeriodNotSimulated = 144,
    DividerSingleOutlet = 160,
    DividerTableNotIncreasing = 161,
    DividerTableMissing = 162,
};

} // namespace Orvo::Fluvio::Simulation
