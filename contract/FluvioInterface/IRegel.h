#pragma once
// Control rule record.

#include <string>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// An IF-THEN-ELSE rule that changes settings of pumps, weirs, gates and regulators during a run.
class IRegel {
public:
    virtual ~IRegel() = default;
    /// Name of the rule.
    virtual std::wstring Name() const = 0;
    /// The rule text.
    virtual std::wstring Inhalt() const = 0;
    /// Priority; of two rules acting on the same element the higher one wins.
    virtual double Prioritaet() const = 0;
};

/// Values of a control rule record, filled by the host member by member.
struct Regel {
    std::wstring Name;
    std::wstring Inhalt;
    double Prioritaet = 0.0;
};

/// Control rule record that returns the values the host filled in.
class RegelRecord final : public IRegel {
public:
    RegelRecord() = default;
    explicit RegelRecord(Regel values) : data(std::move(values)) {}

    std::wstring Name() const override { return data.Name; }
    std::wstring Inhalt() const override { return data.Inhalt; }
    double Prioritaet() const override { return data.Prioritaet; }

    Regel data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
