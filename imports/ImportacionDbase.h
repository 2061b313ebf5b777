#pragma once
// The dBase import run: every source record first adds or updates a station
// card in "Estacion.Mdb", then, after the operator's yes, becomes a new QSO of
// the current log book. Values go through Conversiones.h and the shared
// look-ups (country, municipality). No QSO number is assigned, the Control
// row is not touched and nothing is compared with the QSOs already there.
//
// Each pass writes in batches of one transaction, with a savepoint per
// record: a record that fails is rolled back alone, counted and skipped.

#include "imports/Conversiones.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace db { class Database; }
namespace dbase { class TablaDbase; }
namespace shell { struct Sesion; }

namespace imports {

struct ServiciosImportacion {
    // The band and mode questions (PreguntaBanda, PreguntaModo).
    Pregunta preguntaBanda;
    Pregunta preguntaModo;
    // "¿ Se actualiza el LIBRO de GUARDIA con estos datos ?": true for yes.
    std::function<bool()> confirmaLibro;
    // The pass under way and its progress, 0 to 100.
    std::function<void(const QString &titulo, int porcentaje)> progreso;
    std::function<QDate()> hoy = [] { return QDate::currentDate(); };
};

struct ResultadoImportacion {
    bool libroActualizado = false;   // the operator said yes and the QSO pass ran
    int estacionesGrabadas = 0;
    int estacionesOmitidas = 0;      // cards whose storing failed
    int qsosGrabados = 0;
    int qsosOmitidos = 0;            // QSOs whose storing failed
    int qsosSinIndicativo = 0;       // records left out of the book: their call is empty
    int valoresIlegibles = 0;        // values of paired fields the reader could not read, taken as empty
    QString mensajeFinal;            // the closing message, empty after a no
};

// The target list of the pair window: the fields of LibroGuardia with the
// station address fields Direccion, P_O_Box, Poblacion and Codigo_Postal just
// before Provincia, and "Notas" once more at the end (the card's notes).
QStringList CamposDestino(db::Database &baseLibro);

// The pass titles.
QString tituloPasoEstaciones();
QString tituloPasoLibro();

// Runs both passes of `origen` with the pairs ("ORIGEN=Destino") on the
// session's current book and stations database; the band and mode answers
// go to the session. The databases are opened here and closed at the end.
// Throws db::Error when one of them cannot be opened.
ResultadoImportacion ImportaDbase(shell::Sesion &sesion, const dbase::TablaDbase &origen, const QStringList &pares,
                                  const ServiciosImportacion &servicios);

} // namespace imports
