#pragma once
// Physical and numerical constants shared by the whole engine (internal units: ft, ft2, ft3, s).

#include <cstdint>

namespace Orvo::Fluvio::Simulation::Const {

inline constexpr double GRAVITY = 32.2;             ///< acceleration of gravity [ft/s2]
inline constexpr double FUDGE = 0.0001;             ///< small depth or flow used to avoid division by zero
inline constexpr double MIN_RUNOFF_FLOW = 0.001;    ///< smallest runoff flow [ft3/s]
inline constexpr double MIN_EXCESS_DEPTH = 0.0001;  ///< smallest excess depth [ft]
inline constexpr double MIN_TOTAL_DEPTH = 0.004167; ///< smallest total depth [ft]
inline constexpr double MIN_RUNOFF = 2.31481e-08;   ///< smallest runoff rate [ft/s]
inline constexpr double FLOW_TOL = 0.00001;         ///< flow tolerance [ft3/s]
inline constexpr double DEPTH_TOL = 0.00001;        ///< depth tolerance [ft]
inline constexpr double VOLUME_TOL = 0.01;          ///< volume tolerance [ft3]
inline constexpr double KWperHP = 0.7457;           ///< kilowatts per horsepower
inline constexpr int32_t SECperDAY = 86400;         ///< seconds per day
inline constexpr double MSECperDAY = 86400000.0;    ///< milliseconds per day
inline constexpr double LperFT3 = 28.317;           ///< litres per cubic foot
inline constexpr int32_t MAXITER = 10;              ///< iteration limit of the node solver
inline constexpr double OMEGA = 0.55;               ///< under-relaxation factor
inline constexpr double STOPTOL = 0.005;            ///< convergence tolerance [ft]
inline constexpr double TINY = 0.000001;            ///< tiny number
inline constexpr double ZERO = 1e-10;               ///< effectively zero
inline constexpr double MISSING = -10000000000.0;   ///< marks a missing value
inline constexpr double WX = 0.6;                   ///< spatial weighting factor
inline constexpr double WT = 0.6;                   ///< temporal weighting factor
inline constexpr double EPSIL = 0.001;              ///< small number for root finding
inline constexpr double MIN_DELTA_Z = 0.001;        ///< smallest elevation drop of a conduit [ft]
inline constexpr double PHI = 1.486;                ///< Manning factor of the US customary units
inline constexpr double VISCOS = 0.000011;          ///< kinematic viscosity of water [ft2/s]
inline constexpr int32_t N_SHAPE_TBL = 51;          ///< number of tabulated shapes
inline constexpr double FT_M = 0.3048;              ///< metres per foot
inline constexpr double FT2_M2 = FT_M * FT_M;       ///< square metres per square foot
inline constexpr double PC_FAK1 = 0.000003288 / FT2_M2; ///< Prandtl-Colebrook viscosity term [ft2/s]
inline constexpr double PC_FAK2 = 3.71;                 ///< Prandtl-Colebrook roughness divisor
inline constexpr double MIN_WQ_DEPTH = 0.01;            ///< smallest depth for quality routing [ft]
inline constexpr double MIN_WQ_FLOW = 0.001;            ///< smallest flow for quality routing [ft3/s]

} // namespace Orvo::Fluvio::Simulation::Const
