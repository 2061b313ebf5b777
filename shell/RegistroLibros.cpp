/*
 * Works out which database files the current log book uses and keeps the register in the data
 * folder that names that book. The start-up lookup turns the register's current call into paths
 * or, with no register, copies the default files to files named after the base station's call. It
 * reports trouble in `aviso` and falls back on the default paths, whereas the functions that write
 * throw db::Error. Those record the call in the register and in the log, two separate files, so
 * the order of the writes matters. A call becomes part of file names, so it is checked before any
 * path is made from it.
 */
#include "shell/RegistroLibros.h"

#include "shell/FicherosDanados.h"
#include "shell/PasoEsquema.h"
#include "shell/PasosEsquema.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/FicheroPrivado.h"
#include "platform/db/Plantillas.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace shell {

namespace {

// Names both the table and the column in it that holds the call.
const QString kLibroActual = QStringLiteral("LibroActual");

db::Error indicativoNoValido(const QString &indicativo)
{
    return db::Error(db::Error::TypeConversion,
                     QStringLiteral("El indicativo «%1» no es válido como nombre de Libro de Guardia: "
                                    "solo puede llevar letras y cifras.")
                         .arg(indicativo));
}

// Null and empty text count alike; a numeric 0 does not, since its text is "0".
bool vacio(const QVariant &v) { return db::isNull(v) || v.toString().isEmpty(); }

// Path of the register in `datos`, whatever the letter case of its name.
QString registroEn(const QString &datos)
{
    return localizaRegistro(QDir(datos).filePath(QStringLiteral("LibrosGuardia.mdb")));
}

// Copies `origen`'s current row into `destino` (in addNew or edit) field by
// field of the same name.
void copiaPorNombre(const db::Recordset &origen, db::Recordset &destino, bool textoVacioPorNulo)
{
    // The destination's fields drive the copy: a column only the source has is ignored, and one
    // only the destination has keeps its value.
    const std::vector<db::FieldInfo> &campos = destino.fields();
    for (int i = 0; i < int(campos.size()); ++i) {
        const int o = origen.ordinal(campos[i].name);
        if (o < 0)
            continue;
        QVariant v = origen.value(o);
        // With the flag set, an empty source value becomes empty text in a text column and null in
        // any other, which cannot hold an empty string.
        if (textoVacioPorNulo && vacio(v))
            v = campos[i].isText() ? QVariant(QString()) : QVariant();
        destino.setValue(i, v, db::Recordset::Overflow::Cut);
    }
}

} // namespace

bool indicativoValidoParaLibro(const QString &indicativo)
{
    if (indicativo.isEmpty())
        return false;
    // The ranges are plain ASCII, so "EA1XYZ" passes, "EA1XYZ/P" fails at the slash and "Ñ" fails
    // although it is a letter. This also keeps dots and path separators out of the file names.
    for (const QChar c : indicativo)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            return false;
    return true;
}

// An empty call means the default files, and an invalid one throws before any path is built.
// "EA1XYZ" gives LibroDeEA1XYZ.Mdb, PaisesDeEA1XYZ.Mdb, DiplomasDeEA1XYZ.Mdb and
// ConcursosDeEA1XYZ.Mdb; the letter case of the call is kept.
Rutas rutasLibro(const QString &datos, const QString &indicativo)
{
    if (indicativo.isEmpty())
        return Rutas::porDefecto(datos);
    if (!indicativoValidoParaLibro(indicativo))
        throw indicativoNoValido(indicativo);
    Rutas r;
    r.datos = datos;
    r.RutaLibro = r.fichero(QStringLiteral("LibroDe") + indicativo + QStringLiteral(".Mdb"));
    r.RutaPaises = r.fichero(QStringLiteral("PaisesDe") + indicativo + QStringLiteral(".Mdb"));
    r.RutaDiplomas = r.fichero(QStringLiteral("DiplomasDe") + indicativo + QStringLiteral(".Mdb"));
    r.RutaConcursos = r.fichero(QStringLiteral("ConcursosDe") + indicativo + QStringLiteral(".Mdb"));
    return r;
}

// The result starts on the default paths, so each early return leaves them in force. They are
// replaced only by a valid call in the register or after a complete copy of the default files;
// `migrado` marks the second case. The register is only read here, not created or changed.
LibroLocalizado LocalizaLibroActual(const QString &datos)
{
    LibroLocalizado out;
    out.rutas = Rutas::porDefecto(datos);
    const QString registro = registroEn(datos);

    if (QFileInfo::exists(registro)) {
        const QString porDefecto = QStringLiteral("Se usan las bases de datos por defecto.");
        const QString sinCambios = QStringLiteral("No se ha cambiado nada en él; se usan las bases de datos por defecto.");
        // A damaged register is named, with the way out; it is left as it is.
        if (const QString dano = DanoDeFichero(out.rutas, registro); !dano.isEmpty()) {
            out.aviso = db::mensajeFicheroDanado(registro, dano, sinCambios);
            out.ficheroDanado = registro;
            return out;
        }
        QString actual;
        try {
            db::Database b = db::Database::open(registro, db::OpenMode::ReadOnly);
            // Without the table or a row in it, `actual` stays empty and the default files are
            // used with no notice.
            if (!b.tableNamed(kLibroActual).isEmpty()) {
                db::Recordset rs = b.openTable(kLibroActual);
                if (!rs.eof())
                    actual = rs.text(kLibroActual);
            }
        } catch (const db::Error &e) {
            // A damaged one's message names it and the way out.
            out.aviso = db::filaIlegible(e) ? QStringLiteral("No se puede leer el registro de Libros de Guardia:\n%1")
                                                  .arg(db::mensajeFicheroDanado(registro, db::danoDeCodigo(e.code()), porDefecto))
                                            : QStringLiteral("No se puede leer el registro de Libros de Guardia %1:\n%2\n\n%3")
                                                  .arg(QFileInfo(registro).fileName(), e.message(), porDefecto);
            // Only an error that means unreadable data marks the file as damaged; other failures
            // to open or read give just the notice.
            if (db::filaIlegible(e))
                out.ficheroDanado = registro;
            return out;
        }
        if (actual.isEmpty())
            return out;
        // Checked here because rutasLibro would throw on such a call, while this function answers
        // with a notice.
        if (!indicativoValidoParaLibro(actual)) {
            out.aviso = QStringLiteral("El Libro de Guardia actual «%1» no es un indicativo válido.\n\n"
                                       "Se usan las bases de datos por defecto.")
                            .arg(actual);
            return out;
        }
        out.rutas = rutasLibro(datos, actual);
        return out;
    }

    // No register: an installation that still works on the default files.
    const Rutas defecto = out.rutas;
    QString indicativo;
    try {
        db::Database b = db::Database::open(defecto.RutaLibro, db::OpenMode::ReadOnly);
        db::Recordset rs = b.openTable(QStringLiteral("EstacionBase"));
        if (rs.eof())
            return out;
        // The call is taken by position, from the first column of EstacionBase.
        indicativo = rs.value(0).toString();
    } catch (const db::Error &e) {
        out.aviso = QStringLiteral("No se puede leer la Estación Base de %1:\n%2")
                        .arg(QFileInfo(defecto.RutaLibro).fileName(), e.message());
        // The general message is replaced when a check of the file itself finds damage. If that
        // check finds none but the error still means an unreadable row, the general message stays
        // and the file is marked all the same.
        if (const QString dano = DanoDeFichero(defecto, defecto.RutaLibro); !dano.isEmpty()) {
            out.aviso = db::mensajeFicheroDanado(defecto.RutaLibro, dano);
            out.ficheroDanado = defecto.RutaLibro;
        } else if (db::filaIlegible(e)) {
            out.ficheroDanado = defecto.RutaLibro;
        }
        return out;
    }
    if (indicativo.isEmpty())
        return out;
    if (!indicativoValidoParaLibro(indicativo)) {
        out.aviso = QStringLiteral("El indicativo «%1» de la Estación Base no es válido como nombre de Libro de "
                                   "Guardia.\n\nSe usan las bases de datos por defecto.")
                        .arg(indicativo);
        return out;
    }
    const Rutas libro = rutasLibro(datos, indicativo);
    const std::pair<QString, QString> copias[] = {{defecto.RutaLibro, libro.RutaLibro},
                                                  {defecto.RutaPaises, libro.RutaPaises},
                                                  {defecto.RutaDiplomas, libro.RutaDiplomas},
                                                  {defecto.RutaConcursos, libro.RutaConcursos}};
    // Failures are gathered rather than stopping at the first, so the notice lists every file not
    // copied. Copies that succeeded stay, and a later call that still finds no register skips them
    // and tries the missing ones.
    QStringList fallos;
    for (const auto &[origen, destino] : copias) {
        // A book file already there holds that book's data: it is kept.
        if (QFileInfo::exists(destino))
            continue;
        // Copied beside its name first: a kill never leaves a part of it as the book's file.
        if (!db::reemplazaPorCopiaPrivada(origen, destino, db::copiaDeTrabajo(destino)))
            fallos << QStringLiteral("%1 → %2").arg(QFileInfo(origen).fileName(), QFileInfo(destino).fileName());
    }
    if (!fallos.isEmpty()) {
        out.aviso = QStringLiteral("No se han podido copiar las bases de datos del Libro de Guardia %1:\n%2\n\n"
                                   "Se usan las bases de datos por defecto.")
                        .arg(indicativo, fallos.join(QLatin1Char('\n')));
        return out;
    }
    // Reached only when no copy has failed, so a book does not mix its own files with default
    // ones.
    out.rutas = libro;
    out.migrado = true;
    return out;
}

// Edits the first row, or adds one if the table is empty, so repeated calls do not pile up rows.
// Throws on an invalid call before opening the register.
void GuardaLibroActual(const QString &rutaRegistro, const QString &indicativo)
{
    if (!indicativoValidoParaLibro(indicativo))
        throw indicativoNoValido(indicativo);
    db::Database b = db::Database::open(localizaRegistro(rutaRegistro));
    db::Recordset rs = b.openTable(kLibroActual);
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    rs.setValue(kLibroActual, indicativo);
    rs.update();
}

// Gives the book's main call from the log's Control table; if none is recorded yet, the session's
// call is adopted and written. `indicativoLibro` is left untouched when Control has no row or when
// anything throws.
void LeeLibroPrincipal(const Rutas &rutas, QString &indicativoLibro, const QString &indicativoSesion)
{
    db::Database b = db::Database::open(rutas.RutaLibro);
    db::Recordset rs = b.openDynaset(QStringLiteral("Control"));
    if (rs.eof())
        return;
    const QString principal = rs.text(QStringLiteral("LibroPrincipal"));
    if (!principal.isEmpty()) {
        indicativoLibro = principal;
        return;
    }
    // A call that cannot name the book's files ("EA1XYZ/P") is refused
    // before anything is written.
    if (!indicativoValidoParaLibro(indicativoSesion))
        throw db::Error(db::Error::TypeConversion,
                        QStringLiteral("El indicativo «%1» de la Estación Base no puede dar nombre al Libro de "
                                       "Guardia: solo puede llevar letras y cifras.\n\nNo se ha cambiado nada. Cree "
                                       "el Libro de Guardia con la opción 'Seleccionar o Crear Libro'.")
                            .arg(indicativoSesion));
    // The main call, the QSOs' own call and the current book are written
    // together: the register is written before the log commits, so a failure
    // of either leaves the book as it was and the next session tries again.
    b.beginTrans();
    try {
        rs.edit();
        rs.setValue(QStringLiteral("LibroPrincipal"), indicativoSesion);
        rs.update();
        // There is no WHERE: each QSO in the log takes this call as its own.
        b.execute(QStringLiteral("UPDATE LibroGuardia SET IndicativoPropio = ?"), {indicativoSesion});
        // The register is another file, outside this transaction, so the rollback below does not
        // undo its write. Placed before the commit, its failure still undoes the changes to the
        // log.
        GuardaLibroActual(rutas.registro(), indicativoSesion);
        b.commitTrans();
    } catch (...) {
        b.rollback();
        throw;
    }
    indicativoLibro = rs.text(QStringLiteral("LibroPrincipal"));
}

// Uses the current row of `estacion` and does nothing if there is none. The book's row in the
// register is added only when absent, while the station's row in the log is refreshed each time.
void RegistraLibroGuardia(const Rutas &rutas, const QString &indicativoLibro, const db::Recordset &estacion)
{
    if (estacion.eof() || estacion.bof())
        return;
    if (!indicativoValidoParaLibro(indicativoLibro))
        throw indicativoNoValido(indicativoLibro);
    {
        // The inner block closes the register before the log is opened.
        db::Database reg = db::Database::open(localizaRegistro(rutas.registro()));
        db::Recordset libros = reg.openDynaset(QStringLiteral("LibrosGuardia"), QStringLiteral("Indicativo = ?"),
                                               {indicativoLibro});
        if (libros.eof()) {
            libros.addNew();
            copiaPorNombre(estacion, libros, true);
            const int clave = libros.ordinal(QStringLiteral("Indicativo"));
            // The copied row brought the station's own call, which can differ from the book's.
            // With station "EA1XYZ/P" in book "EA1XYZ", the register gets "EA1XYZ" and the log's
            // IndicativosPropios gets "EA1XYZ/P".
            libros.setValue(clave >= 0 ? clave : 0, indicativoLibro);
            libros.update();
        }
    }
    const int o = estacion.ordinal(QStringLiteral("Indicativo"));
    const QVariant propio = estacion.value(o >= 0 ? o : 0);
    db::Database libro = db::Database::open(rutas.RutaLibro);
    db::Recordset propios = libro.openDynaset(QStringLiteral("IndicativosPropios"), QStringLiteral("Indicativo = ?"),
                                              {propio});
    if (propios.eof())
        propios.addNew();
    else
        propios.edit();
    // Nulls are copied as they are here, unlike in the register.
    copiaPorNombre(estacion, propios, false);
    propios.update();
}

void RegistraLibroGuardia(const Rutas &rutas, const QString &indicativoLibro)
{
    db::Database b = db::Database::open(rutas.RutaLibro, db::OpenMode::ReadOnly);
    const db::Recordset rs = b.openTable(QStringLiteral("EstacionBase"));
    RegistraLibroGuardia(rutas, indicativoLibro, rs);
}

// Runs a single step picked by name from the first-activation list, so the register has one
// definition of its layout. The name compared here must match the one in that list.
void CreaBaseLibrosGuardia(const Rutas &rutas)
{
    std::vector<PasoEsquema> pasos;
    for (PasoEsquema &p : pasosPrimeraActivacion())
        if (p.nombre == QLatin1String("VerificaLibrosGuardia"))
            pasos.push_back(std::move(p));
    const RutasEsquema r{rutas.RutaLibro, rutas.RutaConcursos, rutas.RutaPaises, rutas.estaciones(), rutas.registro(), rutas.cat()};
    const ResultadoPasos res = ejecutaPasos(pasos, r);
    // Failures come back in the result rather than as an exception, so they are turned into one
    // here.
    if (!res.fallos.empty())
        throw db::Error(0, res.resumenFallos());
}

// Builds a register from the log template once and returns the same file on later calls. It is
// rebuilt if the template's path changes or the file has gone. An empty path means failure, and
// the next call tries again because `hecha` is cleared first.
QString PlantillaRegistro()
{
    // Static, so the folder and the register in it last until the program ends, when QTemporaryDir
    // removes them.
    static QTemporaryDir carpeta;
    static QString hecha, deLibro;
    const QString libro = db::plantilla(QStringLiteral("KzLXX01"));
    if (hecha.isEmpty() || deLibro != libro || !QFileInfo(hecha).isFile()) {
        hecha.clear();
        if (!carpeta.isValid() || !QFileInfo(libro).isFile())
            return {};
        Rutas r;
        r.datos = carpeta.path();
        r.RutaLibro = libro;
        // Removes an earlier register so that the step starts from nothing instead of updating old
        // contents.
        QFile::remove(r.registro());
        try {
            CreaBaseLibrosGuardia(r);
        } catch (const db::Error &) {
            return {};
        }
        hecha = r.registro();
        deLibro = libro;
    }
    return hecha;
}

} // namespace shell
