#pragma once
// Loads the Debian country file (cty.csv of package hamradio-files) into a
// countries database made from KzPXX02.sql.

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace db { class Database; }

namespace cty {

// A fault in the country file or a database that cannot take it; the message
// names file and line where there is one.
class ErrorCty : public std::runtime_error {
public:
    explicit ErrorCty(const QString &m) : std::runtime_error(m.toStdString()), mensaje(m) {}
    QString mensaje;
};

struct PrefijoCty {
    QString prefijo;
    QString cq;    // "" when the file gives no zone of its own for the prefix
    QString itu;
};

// One line of cty.csv: code, name, DXCC number, continent, CQ and ITU zones,
// latitude (north positive), longitude (west positive, as that file keeps
// it), UTC offset and the prefix list, whose "=" entries are whole callsigns
// (kept apart, without the "=").
struct EntidadCty {
    QString codigo;      // main prefix; "*" before it marks an entity that counts for WAE only
    QString nombre;
    int numero = 0;
    QString continente;
    QString cq;
    QString itu;
    double latitud = 0;
    double longitudOeste = 0;
    std::vector<PrefijoCty> prefijos;
    std::vector<PrefijoCty> indicativos;   // whole callsigns, with their designators ("SV2ASP/P")
    bool soloWae() const { return codigo.startsWith(QLatin1Char('*')); }
};

std::vector<EntidadCty> leeTexto(const QString &texto, const QString &nombreFichero);
std::vector<EntidadCty> leeFichero(const QString &fichero);

// Decimal degrees as table Dxcc keeps them: decimal comma, no trailing zeros
// ("41,9", "-12,43", "126").
QString grados(double valor);

// Patterns that match exactly the callsigns beginning with one of the given
// prefixes: prefixes of one length that differ in one place are merged into a
// bracket list ("AA0","AB0" -> "A[AB]0*"; all ten digits -> "#"). Longer
// patterns come first.
QStringList comprimePrefijos(const QStringList &prefijos);

struct Recuento {
    int paises = 0;
    int prefijos = 0;
    int compartidos = 0;
    int regiones = 0;
    int indicativos = 0;   // whole-callsign rows of Prefijos
};

// Writes the countries into the open database (table Dxcc empty) in one
// transaction:
// - Dxcc: one row per entity (WAE-only ones excluded), name in upper case;
// - Prefijos: every prefix of the entity's list, the prefixes of its WAE-only
//   parts (same DXCC number) included; a row "<base>-" marks each base of the
//   codes written "<base>/<letter>" ("JD/o" ...) that no prefix of the file
//   decides (neither the base nor a leading part of it is a prefix);
// - Regiones: prefixes whose zones or continent differ from their country's,
//   merged into patterns for calls as typed, after any district rows already
//   in the table; a further prefix of such a country whose districts differ
//   from those under the country code gets a row of its own zones, so that
//   its calls never fall through to the form rewritten with the code;
// - whole callsigns, only of the entities left without any prefix row: a
//   Prefijos row "=" + callsign each, which the resolver matches against the
//   whole callsign alone, and a Regiones row with the callsign as its pattern
//   where the file gives it zones of its own. The whole callsigns the file
//   lists under entities that have prefixes stay out: their prefixes decide;
// - the two entities of the start-up step for new DXCC countries ("4W",
//   "E7") with that step's texts and single prefix row.
// Throws ErrorCty (database not empty, bad data) or db::Error.
Recuento importa(db::Database &base, const std::vector<EntidadCty> &entidades);

} // namespace cty
