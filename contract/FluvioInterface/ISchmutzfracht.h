#pragma once
// Pollutant record.

#include <string>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// A dissolved substance that travels with the water; concentrations keep the host's unit.
class ISchmutzfracht {
public:
    virtual ~ISchmutzfracht() = default;
    /// Name of the pollutant.
    virtual std::wstring Name() const = 0;
    /// First-order decay coefficient [1/d].
    virtual double Abklingfaktor() const = 0;
};

/// Values of a pollutant record, filled by the host member by member.
struct Schmutzfracht {
    std::wstring Name;
    double Abklingfaktor = 0.0;
};

/// Pollutant record that returns the values the host filled in.
class SchmutzfrachtRecord final : public ISchmutzfracht {
public:
    SchmutzfrachtRecord() = default;
    explicit SchmutzfrachtRecord(Schmutzfracht values) : data(std::move(values)) {}

    std::wstring Name() const override { return data.Name; }
    double Abklingfaktor() const override { return data.Abklingfaktor; }

    Schmutzfracht data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
