#pragma once
// The card of a callsign in the stations guide, as the own-station boxes show it.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace callbook { class BibliotecaCallBook; class BibliotecaHamCall; }
namespace shell { struct Sesion; }
namespace ui { struct Aviso; }

namespace ownstation {

// BuscaOCreaEstacion as box 0 of the own-station window uses it: the
// designator is split off, then the guide card of the base call, else a new
// card made from the HamCall or the CallBook medium (the libraries may be
// null: no medium). Fields 0 to 9 of the card (call, operator, locator,
// municipality, "postal code-town", P.O. box, street, country, province,
// telephone); nullopt when no source knows the call. Nothing is stored.
// `aviso` tells a removed disc. Throws db::Error when the guide cannot be read.
std::optional<QStringList> FichaDeEstacion(shell::Sesion &sesion, callbook::BibliotecaCallBook *callBook,
                                           callbook::BibliotecaHamCall *hamCall, const QString &indicativo,
                                           const std::function<void(const ui::Aviso &)> &aviso);

} // namespace ownstation
