#pragma once
// What the map inputs take from a logging or stations window: its name and
// state, the country panel, the station card, the entry boxes and the
// current row of its grid. The window adds what only it knows (the rows it
// holds, a contest's locator option) before PreparaDatosMapa.

#include "geo/DatosMapa.h"

namespace db { class Recordset; }
namespace qso { class VentanaEstacion; }

namespace geo {

VentanaMapa VentanaMapaDe(const qso::VentanaEstacion &v);

// The log book's: with the received locator of the record of its query
// (`consultaLibro`) that the highlighted row shows.
VentanaMapa VentanaMapaLibro(const qso::VentanaEstacion &v, const db::Recordset &consultaLibro);

} // namespace geo
