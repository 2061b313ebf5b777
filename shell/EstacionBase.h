#pragma once
// The own station: the one row of EstacionBase in the current log, copied
// into the session, with its position, country and continent.

#include "shell/Sesion.h"

#include "platform/db/Error.h"

#include <QString>

namespace shell {

// A message for the operator, shown by the window layer.
struct AvisoShell {
    enum class Icono { Ninguno, Informacion, Error };
    QString texto;
    QString titulo;   // empty: the program's title
    Icono icono = Icono::Ninguno;
    QString fichero{};  // the damaged file it tells of, if any: the window tells it once
};

struct EstacionCargada {
    bool valida = false;   // a row, a locator that converts and a call with a country
    bool sinPais = false;  // refused only because the own call resolves to no country
    bool hayAviso = false;
    AvisoShell aviso;
};

inline const QString kSinLibroGuardia =
    QStringLiteral("No hay Libro de Guardia seleccionado. Utilice la opción 'Seleccionar o Crear Libro' ");

// A failure reading the countries file while the own station is loaded: its
// message (MensajeFicheroPaises) names that file, and the repair utility when
// the file is damaged.
class ErrorFicheroPaises : public db::Error {
public:
    using db::Error::Error;
};
QString MensajeFicheroPaises(const QString &ruta, const db::Error &error);

// CargaEstacionBase: reads EstacionBase of `sesion.rutas.RutaLibro` into
// `sesion.estacion`, converts the own locator into the distance origin and the
// own position, and finds the own country (`sesion.rutas.RutaPaises`).
// - No row: the message kSinLibroGuardia, not valid, the station's values stay.
// - A locator that does not convert: "ERROR en QRA LOCATOR de la Estación
//   Base", not valid; the country and continent are still loaded.
// - A call without a country (or no call): not valid; when nothing before
//   refused the station, sinPais and a message naming the call and the two
//   options that mend it.
// A blank field empties its value (0 for the time offset); the zone keeps the
// part before a "-" as two digits ("14-15" gives "14", "5" gives "05"); a
// blank continent leaves the previous one. Database failures throw db::Error.
EstacionCargada CargaEstacionBase(Sesion &sesion);

// The message of an own call that resolves to no country (or of no call).
QString AvisoSinPais(const QString &indicativo);

// The zone as the program keeps it: the part before the first "-", as a number
// of at least two digits; blank stays blank, a text that is no number stays as it is.
QString formateaZona(const QString &waz);

// Control.UltimaQsl (band index × 100 + mode index) into the band (0 to 11)
// and mode (0 to 17) a new entry starts with: the band is the value divided by
// 100 to the nearest whole number, the mode the rest; an index out of its
// range (including a negative value) becomes 4.
void decodificaUltimaQsl(int ultimaQsl, int &banda, int &modo);

// AbreTablaControl's part that concerns the session: reads UltimaQsl of the
// last row of Control of the current log into IndiceBandaActual and
// IndiceModoActual. A Control without rows changes nothing. Throws db::Error.
void LeeUltimaQsl(Sesion &sesion);

} // namespace shell
