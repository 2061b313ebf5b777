#pragma once
// Adding, modifying and deleting countries, prefixes and districts in the
// countries editor, with the checks of the boxes. No widgets: a refusal comes
// back as an AvisoPaises (message and box to focus) and writes nothing; a
// database failure throws db::Error and leaves the file as it was.
//
// The rules kept: a country's key is unique among the countries and is no
// prefix; a prefix is unique and belongs to an existing country; a district
// belongs to an existing country; every box is filled; latitudes lie within
// -90 and +90 degrees, longitudes within -180 and +180, both ends included.
// What is stored is CamposPais, not the boxes: the first "." of a latitude or
// longitude becomes ",". Every key and value is a bound parameter.

#include "geo/TablasPaises.h"

#include <optional>

namespace geo {

// "Este campo no se puede dejar en blanco" for box `caja`.
AvisoPaises AvisoCampoEnBlanco(int caja);
// Empty or numeric (a sign, digits, one "," or "." fraction) passes; anything
// else is refused with the number-format message (for box `caja`).
NegativaPaises CompruebaNumero(const QString &texto, int caja = -1);

// The checks of a panel's boxes (VerificaDatosPais, VerificaDatosPrefijo,
// VerificaDatosRegion): the box texts go into `campos`, blanks emptied, and
// the coordinates take their decimal comma.
NegativaPaises VerificaDatos(Panel p, const QStringList &cajas, CamposPais &campos);

// Aceptar in an add state: the checks, the existence tests, then one new row
// with the panel's fields (a new country's marks and Usuario stay empty).
NegativaPaises Alta(TablasPaises &t, Panel p, const QStringList &cajas);
// Aceptar in a modify state: the checks, the country test of a prefix or a
// district, then the panel's current row rewritten but for its key, which
// stays as stored whatever its box shows. A row gone since it was shown is a
// db::Error.
NegativaPaises Modifica(TablasPaises &t, Panel p, const QStringList &cajas);
// Deletes the panel's current row and only that one (a country's prefixes
// and districts stay). A row already gone is a db::Error.
void Borra(TablasPaises &t, Panel p);

} // namespace geo
