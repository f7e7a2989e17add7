#pragma once
// Pollutant treatment record.

#include <FluvioInterface/EAbwasserbehandlung.h>

#include <string>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// A treatment of one pollutant at one node by an arithmetic expression evaluated every routing step.
class IAbwasserbehandlung {
public:
    virtual ~IAbwasserbehandlung() = default;
    /// Name of the treated node.
    virtual std::wstring Knoten() const = 0;
    /// Name of the treated pollutant.
    virtual std::wstring Stoff() const = 0;
    /// Whether the expression gives a removal fraction or the treated concentration.
    virtual EAbwasserbehandlung Typ() const = 0;
    /// The expression text.
    virtual std::wstring Ausdruck() const = 0;
};

/// Values of a treatment record, filled by the host member by member.
struct Abwasserbehandlung {
    std::wstring Knoten;
    std::wstring Stoff;
    EAbwasserbehandlung Typ = EAbwasserbehandlung::Konzentration;
    std::wstring Ausdruck;
};

/// Treatment record that returns the values the host filled in.
class AbwasserbehandlungRecord final : public IAbwasserbehandlung {
public:
    AbwasserbehandlungRecord() = default;
    explicit AbwasserbehandlungRecord(Abwasserbehandlung values) : data(std::move(values)) {}

    std::wstring Knoten() const override { return data.Knoten; }
    std::wstring Stoff() const override { return data.Stoff; }
    EAbwasserbehandlung Typ() const override { return data.Typ; }
    std::wstring Ausdruck() const override { return data.Ausdruck; }

    Abwasserbehandlung data;
};

} // namespace FluvioInterface

#pragma GCC visibility pop
