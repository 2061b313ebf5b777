#pragma once
// Look-ups of Spanish municipalities and towns in Municip.mdb, whose names
// and codes are kept scrambled (Codificador.h): names as codifica() of the
// name in stored form (NombreMunicipio.h), codes as codificaInverso() of the
// code. A typed name is brought to the stored form first and comes back so. Each look-up opens
// the file `rutaMunicipios`, reads and closes it; nothing is written. A file
// that cannot be opened throws db::Error.

#include <QString>

namespace db { class Database; }

namespace callsigns {

// Municipality code from its name. `nombre` comes back in stored form. Found: the
// code of the first row (of the province, when `provincia` names one).
// Not found: a typed code that belongs to some municipality is cleared, any
// other stays.
void ObtieneCodigoMunicipio(const QString &rutaMunicipios, QString &nombre, QString &codigo,
                            const QString &provincia);
// The same on Municip.mdb already open, for a run of many look-ups.
void ObtieneCodigoMunicipio(db::Database &municipios, QString &nombre, QString &codigo, const QString &provincia);

// The same for a town (table Poblaciones); acts only when the window's
// country box `prefijoPais` is exactly "EA". Found: the code of the
// municipality the town belongs to (CodigoMunicipio; a municipality's own
// row gives its code), cleared when that is not known. Not found: a typed
// code that some town belongs to is cleared, any other stays.
void ObtieneCodigoPoblacion(const QString &rutaMunicipios, const QString &prefijoPais, QString &poblacion,
                            QString &codigo, const QString &provincia);

// Name against code: with a code, a name that is not that code's municipality
// is replaced by it; a code in no row clears a name that is a municipality.
// `nombre` comes back in stored form; the code is never changed.
void CompruebaMunicipio(const QString &rutaMunicipios, QString &nombre, const QString &codigo);

} // namespace callsigns
