#pragma once
// The enumerator names of the contract's enumerations, as a network file may spell them.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Orvo::Fluvio::Host {

/// One enumerator: its name in the contract and its number.
struct EnumName {
    std::string_view name;
    int32_t value;
};

/// Name tables of the enumerations that network files use.
class EnumNames {
public:
    static std::span<const EnumName> Profiltyp();
    static std::span<const EnumName> Auslasstyp();
    /// Diversion rules of a divider.
    static std::span<const EnumName> Abzweigtyp();
    static std::span<const EnumName> Planungsstatus();
    static std::span<const EnumName> RoutingModell();
    static std::span<const EnumName> AbflussGrenzkriterium();
    static std::span<const EnumName> Schachtoberflaechenberechnung();
    static std::span<const EnumName> Schachtueberstauflaeche();
    static std::span<const EnumName> Einheitensystem();
    static std::span<const EnumName> Zeitmuster();
    static std::span<const EnumName> Speicherschacht();
    static std::span<const EnumName> Pumpentyp();
    static std::span<const EnumName> GrundSeitenauslass();
    static std::span<const EnumName> Drossel();
    static std::span<const EnumName> Abwasserbehandlung();
    static std::span<const EnumName> Wehrtyp();

    /// The number of the enumerator called name, if the table has one.
    static std::optional<int32_t> Find(std::span<const EnumName> table, std::string_view name);
    /// The name of value, or an empty view for a number without a name.
    static std::string_view NameOf(std::span<const EnumName> table, int32_t value);
};

} // namespace Orvo::Fluvio::Host
