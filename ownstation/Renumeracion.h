#pragma once
// Renumbering of a book's QSOs by date, time and serial sent, with the award
// references carried along; repair and compaction of a database file.

#include "platform/ui/Avance.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qso { class Avisador; }

namespace ownstation {

// The number after which the renumbering starts, from the box "ÚLTIMO QSO":
// empty is 0; otherwise a whole number from 0 on. Anything else shows one
// message (the shared numeric check's, or the one for a negative start) and
// gives nullopt.
std::optional<qint32> InicioRenumeracion(const QString &texto, qso::Avisador &avisos);

struct ResultadoRenumeracion {
    int qsos = 0;
    qint32 ultimo = 0;        // UltimoQso written: the last number given, or the start
    int referencias = 0;      // ListaLog rows that followed their QSO
    int huerfanas = 0;        // ListaLog rows left negative: their QSO did not exist
};

// Gives the QSOs of LibroGuardia of `rutaLibro` the numbers inicio + 1,
// inicio + 2 … in the order FechaQso, HoraQso, NumeralEnviado (ties in the
// order the rows were stored); every ListaLog row of `rutaDiplomas` that named
// a QSO's old number gets its new one (the first QSO that had that number), a
// row whose number no QSO had is left negated, and a row already negative (an
// orphan of an earlier renumbering) stays as it is; Control.UltimoQso gets the last
// number. One transaction over both files: on failure (db::Error, thrown, also
// from `avance`) neither file changes. `numeroDado` hears each QSO's new
// number as it is given, in order.
ResultadoRenumeracion RenumeraLibro(const QString &rutaLibro, const QString &rutaDiplomas, qint32 inicio,
                                    const ui::Avance &avance = {},
                                    const std::function<void(qint32)> &numeroDado = {});

struct ResultadoReparacion {
    bool estabaDanada = false;
    // The file held no database (empty, or not one): the template's database
    // stands in its place and no row of the file was kept.
    bool vaciado = false;
    bool filasPerdidas = false;   // some table lost rows
    bool perdidasSinContar = false;   // none known lost, but some table's losses could not be counted
    // When the file was damaged, for every table of the repaired file: the
    // rows read from the file and those written ("Tabla: N filas leídas, N
    // escritas"), with the table they were read from when it was another,
    // those kept aside ("N guardadas aparte en la tabla TablaRechazadas")
    // and the rows lost where there were any (exactly, or at least, or not
    // counted).
    QStringList filasConservadas;
    // The tables and indexes whose definition came from the program's
    // template: the file's own could not be read, or were damaged.
    QStringList tablasDeLaPlantilla;
    // The one-row tables whose row was lost and has been made again, each
    // with the values it took from the kept rows ("Control: UltimoQso = 3050").
    QStringList filasRehechas;
    // Tables of the file's template that the file does not hold afterwards.
    QStringList tablasQueFaltan;
    // Tables of the template the file lacked, made from the template; those
    // it held under another name (a table of its own with their columns),
    // whose rows are theirs again ("LibroGuardia, de la tabla LibroViejo");
    // and the template's indexes it lacked or defined otherwise, made again
    // as the template's.
    QStringList tablasQueFaltaban;
    QStringList tablasRenombradas;
    QStringList indicesRehechos;
    // Tables whose definition was neither the template's nor an older
    // layout's: "LibroGuardia (le falta la columna Notas)"; their definition
    // is the template's now, with every row, and the values that did not
    // convert to their column's type (kept as they were) or that belonged to
    // columns the program does not know (left out), counted.
    QStringList definicionesDeLaPlantilla;
    qint64 valoresSinConvertir = 0;
    qint64 valoresFuera = 0;
    // What the file held that the program never makes, each one left out:
    // "el trigger Borra (de la tabla LibroGuardia)".
    QStringList quitados;
    // The tables beside a table that keep the rows its definition refused,
    // whole ("LibroGuardiaRechazadas: 2 filas de la tabla LibroGuardia"):
    // neither kept in it nor lost.
    QStringList filasApartadas;
    // Tables of the program's own data left without rows, filled again from
    // the template: "Equipos: 22 filas de la plantilla".
    QStringList filasDeLaPlantilla;
    // Rows of the book's own station made again from the other file that
    // holds them (FilasDeOtroFichero), and what of them could not be.
    QStringList filasDeOtroFichero;
    QString sinRehacer;
    // What the start's checks still find in the repaired file
    // (db::danoDeFichero); empty when it passes them.
    QString danoTrasReparar;
};

// Repairs `ruta` when it is damaged (copying every row whose bytes are whole
// in the file into a fresh file, also when the file is cut short or its
// header or table definitions are damaged: those then come from the template
// the file is made from, and a lost row of a one-row table is made again,
// FilasDeControl), else compacts it. A file that holds no database is
// replaced by its template's database, and refused when it has none. The
// file is replaced only by a sound copy: any failure (db::Error, thrown)
// leaves it as it was; a file whose schema would run code of its own (a
// stored definition followed by other statements, where the template
// cannot stand for it) is refused, and what the operator added that the
// program never reads (tables, views, virtual tables, indexes that are not
// unique) stays (db::repairDatabase). Rows a table's definition refuses
// are kept whole in a table beside it, named in the message. The result
// is checked as the start checks it; one that passes
// is no longer noted damaged (db::quitaDanado).
// `alCompactar` runs once the repair is done, before the file is compacted.
ResultadoReparacion ReparaBaseDatos(const QString &ruta, const std::function<void()> &alCompactar = {});

// What the operator is told once the repair of the file named `fichero`
// has ended: "El proceso de REPARACION ha finalizado", alone only when the
// file was sound, holds every table of its template with the template's
// columns and passes the start's checks, else with what was kept, lost,
// taken from the template or made again, and what still fails. `aviso`
// tells whether the message warns.
QString TextoReparacion(const ResultadoReparacion &r, const QString &fichero, bool *aviso = nullptr);

// Whether a file name is one of a database of the program: "*.mdb" in any case.
bool EsNombreDeBase(const QString &nombre);
// The database files of `carpeta`, sorted: those the repair and the backup offer.
QStringList BasesDeCarpeta(const QString &carpeta);

} // namespace ownstation
