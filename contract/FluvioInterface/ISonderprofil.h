#pragma once
// Special profile record.

#include <FluvioInterface/Types.h>

#include <string>
#include <utility>

#pragma GCC visibility push(default)

namespace FluvioInterface {

/// A cross section given as a table. A regular (closed or open) profile gives its full width at relative
/// heights; a record that also implements IOffenesSonderprofilZusatz is an irregular open channel
/// given as a surveyed transect. Add profiles before the pipes that name them.
class ISonderprofil {
public:
    virtual ~ISonderprofil() = default;
    /// Name the pipes' Sonderprofilbezeichnung refers to.
    virtual std::wstring Name() const = 0;
    /// Regular: rows (height / profile height from 0 to 1, full width / profile height), ascending.
    /// Irregular: rows (station, elevation) [m or ft].
    virtual Table Tabelle() const = 0;
    /// Profile height [m or ft] (regular profiles).
    virtual double Profilhoehe() const = 0;
    /// Profile width [m or ft], handed on as second geometry value (regular profiles).
    virtual double Profilbreite() const = 0;
    /// Whether the regular profile is closed at the crown.
    virtual bool Geschlossen() const = 0;
};

/// Values of a special profile record, filled by the host member by member.
struct Sonderprofil {
    std::wstring Name;
    Table Tabelle;
    double Profilhoehe = 0.0;
    double Profilbreite = 0.0;
    bool Geschlossen = false;
};

/// Getters of a special profile record over its values; shared by the regular and the open record.
template <class Interface, class Values> class SonderprofilGetters : public Interface {
public:
    std::wstring Name() const override { return data.Name; }
    Table Tabelle() const override { return data.Tabelle; }
    double Profilhoehe() const override { return data.Profilhoehe; }
    double Profilbreite() const override { return data.Profilbreite; }
    bool Geschlossen() const override { return data.Geschlossen; }

    Values data;

protected:
    SonderprofilGetters() = default;
    explicit SonderprofilGetters(Values values) : data(std::move(values)) {}
};

/// Regular special profile record that returns the values the host filled in.
class SonderprofilRecord final : public SonderprofilGetters<ISonderprofil, Sonderprofil> {
public:
    SonderprofilRecord() = default;
    explicit SonderprofilRecord(Sonderprofil values) : SonderprofilGetters(std::move(values)) {}
};

} // namespace FluvioInterface

#pragma GCC visibility pop
