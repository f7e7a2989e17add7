#pragma once
// Time pattern record.

#include <FluvioInterface/EZeitmuster.h>

#include <string>
#include <utility>
#include <vector>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// A named set of multipliers by month, day of the week or hour.
class IZeitmuster {
public:
    virtual ~IZeitmuster() = default;
    /// Unique name of the pattern.
    virtual std::wstring Name() const = 0;
    /// What the multipliers are indexed by.
    virtual EZeitmuster Typ() const = 0;
    /// The multipliers in order; at most 24 are kept.
    virtual std::vector<double> Faktor() const = 0;
};

/// Values of a time pattern record, filled by the host member by member.
struct Zeitmuster {
    std::wstring Name;
    EZeitmuster Typ = EZeitmuster::Monatlich;
    std::vector<double> Faktor;
};

/// Time pattern record that returns the values the host filled in.
class ZeitmusterRecord final : public IZeitmuster {
public:
    ZeitmusterRecord() = default;
    explicit ZeitmusterRecord(Zeitmuster values) : data(std::move(values)) {}

    std::wstring Name() const override { return data.Name; }
    EZeitmuster Typ() const override { return data.Typ; }
    std::vector<double> Faktor() const override { return data.Faktor; }

    Zeitmuster data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
