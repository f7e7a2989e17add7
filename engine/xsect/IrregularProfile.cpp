#include "xsect/IrregularProfile.h"

#include "network/Const.h"
#include "network/ElementContext.h"
#include "network/UnitConverter.h"
#include "network/ValueCheck.h"

#include <FluvioInterface/EProfiltyp.h>
#include <FluvioInterface/IOffenesSonderprofilZusatz.h>
#include <FluvioInterface/ISonderprofil.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvo::Fluvio::Simulation {

namespace {
constexpr double kTwoThirds = 2.0 / 3.0;
// The table's hydraulic radius is taken back from the conveyance with this factor, not with PHI.
constexpr double kRadiusFactor = 1.49;
constexpr double kRadiusExponent = 1.5;
} // namespace

IrregularProfile::IrregularProfile(ElementContext& net) : Profile(net) {}

void IrregularProfile::Init(const FluvioInterface::ISonderprofil& record) {
    NetObject::Init(record.Name());
    auto& context = Context();
    const auto* open = dynamic_cast<const FluvioInterface::IOffenesSonderprofilZusatz*>(&record);
    isIrregular = true;
    isOpen = true;
    doubleTrapezoid = context.Options().doubleTrapezoid;
    if (!CheckValues(record, open)) {
        MarkUnusable();
        return;
    }
    ReadRoughness(open);
    isValid = ComputeTables(record);
    if (!isValid) {
        (void)context.RaiseError(ErrorLevel::Fatal, MessageId::SpecialProfileInvalid, name);
        MarkUnusable();
        return;
    }
    BuildSection();
}

void IrregularProfile::BuildSection() {
    // Built like a conduit's section, so that the result record answers for irregular profiles too; the
    // height is the transect's own.
    auto& context = Context();
    xsect =
        Xsect::Create(FluvioInterface::EProfiltyp::Sonderprofil, std::wstring(name),
                      context.outputUnits->Length(yFull), std::nullopt, std::nullopt, std::nullopt, context);
}

void IrregularProfile::Refresh(const ProjectOptions& options) {
    // The option may have been handed over after the profile was added; the tables follow it.
    if (!isValid || options.doubleTrapezoid == doubleTrapezoid)
        return;
    doubleTrapezoid = options.doubleTrapezoid;
    if (!Tabulate()) {
        // The option changes only the perimeter; should the tables still fail, the old ones stay.
        doubleTrapezoid = !doubleTrapezoid;
        (void)Tabulate();
        return;
    }
    BuildSection();
}

bool IrregularProfile::CheckValues(const FluvioInterface::ISonderprofil& record,
                                   const FluvioInterface::IOffenesSonderprofilZusatz* open) {
    ValueCheck check(Context(), L"Sonderprofil " + std::wstring(name));
    for (const auto& row : record.Tabelle())
        if (!check.Finite(L"Tabelle", row.Key) || !check.Finite(L"Tabelle", row.Value))
            break;
    if (open) {
        for (const auto& [field, value] : {std::pair{L"NKanal", open->NKanal()},
                                           {L"NLinks", open->NLinks()},
                                           {L"NRechts", open->NRechts()}})
            if (value)
                (void)check.Positive(field, *value);
        (void)check.Finite(L"UebergangLinks", open->UebergangLinks());
        (void)check.Finite(L"UebergangRechts", open->UebergangRechts());
    }
    return check.Passed();
}

void IrregularProfile::ReadRoughness(const FluvioInterface::IOffenesSonderprofilZusatz* open) {
    const UnitConverter& units = *Context().inputUnits;
    const auto given = [&](std::optional<double> value, double fallback) { return value.value_or(fallback); };
    // Absent roughness values mean the channel's roughness, so that no sub-section divides by 0.
    channelRoughness = open ? given(open->NKanal(), kDefaultRoughness) : kDefaultRoughness;
    nChannel = channelRoughness;
    nLeft = open ? given(open->NLinks(), nChannel) : nChannel;
    nRight = open ? given(open->NRechts(), nChannel) : nChannel;
    // Absent bank stations put the banks at the ends of the transect: all of it is main channel.
    leftBank = std::numeric_limits<double>::quiet_NaN();
    rightBank = leftBank;
    if (open && open->UebergangLinks())
        leftBank = units.Length(*open->UebergangLinks());
    if (open && open->UebergangRechts())
        rightBank = units.Length(*open->UebergangRechts());
}

bool IrregularProfile::ComputeTables(const FluvioInterface::ISonderprofil& record) {
    const UnitConverter& units = *Context().inputUnits;
    const FluvioInterface::Table rows = record.Tabelle();
    if (rows.size() < 2 || rows.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() - 2))
        return false;
    pointCount = static_cast<int32_t>(rows.size());
    stations.assign(1, 0.0);
    elevations.assign(1, 0.0);
    for (const auto& row : rows) {
        const double station = units.Length(row.Key);
        // A transect is surveyed from left to right; equal stations make a vertical wall.
        if (station < stations.back() && stations.size() > 1)
            return false;
        stations.push_back(station);
        elevations.push_back(units.Length(row.Value));
    }
    if (std::isnan(leftBank))
        leftBank = stations[1];
    if (std::isnan(rightBank))
        rightBank = stations.back();
    const auto [lowest, highest] = std::minmax_element(elevations.begin() + 1, elevations.end());
    const double eMin = *lowest;
    const double eMax = *highest;
    if (!(eMin < eMax))
        return false;
    yFull = eMax - eMin;
    // Vertical walls up to the highest point close the transect on both sides.
    stations[0] = stations[1];
    elevations[0] = eMax;
    stations.push_back(stations.back());
    elevations.push_back(eMax);
    lastPoint = pointCount + 1;

    return Tabulate();
}

bool IrregularProfile::Tabulate() {
    const double eMax = elevations[0];
    const double eMin = eMax - yFull;
    const int32_t m = pointCount - 1;
    const double delta = (eMax - eMin) / m;
    aTable.assign(pointCount, 0.0);
    rTable.assign(pointCount, 0.0);
    wTable.assign(pointCount, 0.0);
    for (int32_t i = 1; i <= m; ++i)
        GetGeometry(i, i == m ? eMax : eMin + i * delta);
    SetMaxSectionFactor();
    aFull = aTable[m];
    rFull = rTable[m];
    wMax = wTable[m];
    if (!Normalize())
        return false;
    // Normalize divided entry 0 too; the width at the floor is taken from the first step.
    wTable[0] = wTable[1];
    return true;
}

void IrregularProfile::GetGeometry(int32_t i, double e) {
    double conveyance = 0.0;
    double subArea = 0.0;
    double subPerimeter = 0.0;
    for (int32_t k = 1; k <= lastPoint; ++k) {
        const double eLow = std::min(elevations[k - 1], elevations[k]);
        const double eHigh = std::max(elevations[k - 1], elevations[k]);
        if (eLow >= e)
            continue; // a dry segment
        double w = 0.0, a = 0.0, p = 0.0;
        GetSliceGeom(k, e, eLow, eHigh, w, a, p);
        subArea += a;
        subPerimeter += p;
        aTable[i] += a;
        wTable[i] += w;
        const bool atBreak = elevations[k] >= e; // the segment ends at a point that reaches the surface
        const double q = GetFlow(k, subArea, subPerimeter, atBreak);
        if (q > 0.0) {
            conveyance += q;
            subArea = 0.0;
            subPerimeter = 0.0;
        }
    }
    if (aTable[i] == 0.0)
        rTable[i] = rTable[i - 1];
    else
        rTable[i] = std::pow(conveyance * nChannel / kRadiusFactor / aTable[i], kRadiusExponent);
}

void IrregularProfile::GetSliceGeom(int32_t k, double e, double eLow, double eHigh, double& w, double& a,
                                    double& p) const {
    const double dx = std::fabs(stations[k] - stations[k - 1]);
    w = dx;
    p = std::sqrt(dx * dx + (eHigh - eLow) * (eHigh - eLow));
    a = 0.0;
    if (e > eHigh) {
        a = dx * ((e - eHigh) + (e - eLow)) / 2.0;
        // Without the double trapezoid the water column above a bank point separates channel and overbank.
        const bool leftWall = stations[k - 1] == leftBank && nLeft != nChannel;
        const bool rightWall = stations[k] == rightBank && nRight != nChannel;
        if (!doubleTrapezoid && (leftWall || rightWall))
            p += e - eHigh;
    } else if (eHigh > eLow) {
        const double f = (e - eLow) / (eHigh - eLow);
        a = dx * (eHigh - eLow) / 2.0 * f * f;
        w = dx * f;
        p = p * f;
    }
}

double IrregularProfile::GetFlow(int32_t k, double a, double p, bool atBreak) const {
    if (!atBreak) {
        if (k == lastPoint - 1)
            atBreak = true; // the last surveyed segment
        else if (stations[k] == leftBank)
            atBreak = nLeft != nChannel && stations[k - 1] != stations[k];
        else if (stations[k] == rightBank)
            atBreak = nRight != nChannel && k + 1 <= lastPoint && stations[k + 1] != stations[k];
    }
    if (!atBreak || !(p > 0.0))
        return 0.0;
    double n = nChannel;
    if (stations[k - 1] < leftBank)
        n = nLeft;
    if (stations[k] > rightBank)
        n = nRight;
    return (Const::PHI / n) * a * std::pow(a / p, kTwoThirds);
}

} // namespace Orvo::Fluvio::Simulation
