#pragma once
// The start-up scan for the callbook discs and the detail maps.

#include <QString>
#include <QStringList>

namespace callbook { class BibliotecaCallBook; }
namespace shell { struct UnidadesExternas; }

namespace stations {

// Walks `raices` (mount points ending in "/", in order; the program passes
// callbook::puntosDeMontaje()) until the CallBook disc, the HamCall folder and
// the maps have all been found; the first root that holds each one wins.
// Sets the flags and paths of `unidades` and gives the one summary message
// ("" when nothing was found): the maps line, two line feeds, the HamCall
// line, two line feeds, the CallBook line; a line not found stays empty.
QString BuscaUnidadesExternas(shell::UnidadesExternas &unidades, const QStringList &raices,
                              callbook::BibliotecaCallBook *callBook);

} // namespace stations
