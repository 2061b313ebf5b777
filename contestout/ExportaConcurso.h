#pragma once
// The contest exports as the contest window runs them, without widgets: the
// work tables built band by band (ProcesaLogBanda), then the Cabrillo, ADIF
// or EDI files written into the export folder, and the closing message. The
// printed log's lists and the choice of its report templates.

#include "contestout/EscritorCabrillo.h"
#include "contestout/Listado.h"

#include "logbook/ServiciosIndicativo.h"

#include "contestdefs/Concurso.h"

#include "scoring/TotalesConcurso.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace db { class Database; }

namespace contestout {

struct ContextoExportacion {
    db::Database &libro;
    const contestdefs::Concurso &concurso;   // TextoConcursoActivo
    QStringList bandas;          // captions of the band options 0 .. 13 (table Banda)
    QString estacionBase;        // the own operating call of the listing rows
    EstacionSalida estacion;     // the own station
    QString carpeta;             // the export folder
    OpcionesListado opciones;    // sort order and ModoDistancia
    ProgresoListado progreso;
    // The printed log's page count, told once its lists are built and
    // before it is written into the rows.
    std::function<void(int paginas)> paginas;
};

struct ResultadoExportacion {
    bool ocupada = false;        // another window was building the work tables
    QStringList ficheros;        // FicherosGenerados, in order
    QStringList fallos;          // "name: reason" of each file that could not be written
    QString mensaje;             // the closing message (title "INFORMACIÓN")
    int ilegibles = 0;           // QSOs of the book that could not be read, left out
};

// The progress caption while the page count is written into the rows.
QString RotuloLineasListado();

// Text of the message when the work tables are taken by another window.
QString MensajeListadoOcupado();

// The band captions the contest uses (settings 9 to 22 "SI"), in order.
QStringList BandasConcurso(const ContextoExportacion &x);

// The Cabrillo export after the dialog was accepted. `datos` carries the
// contest name, soapbox, station and score total; the band and the Resumen
// sums are set here per file.
ResultadoExportacion GeneraFicherosCabrillo(ContextoExportacion &x, bool porBanda, DatosCabrillo datos,
                                            const std::optional<RegistroCabrillo> &ajustes);
ResultadoExportacion GeneraFicherosAdif(ContextoExportacion &x, bool porBanda,
                                        const logbook::ServiciosIndicativo &servicios);
ResultadoExportacion GeneraFicherosEdi(ContextoExportacion &x);

// The printed log's lists: one per band with its Resumen row, then, for one
// list, the whole log again from page 1 (Resumen keeps the band rows);
// TotalPaginas written in every row, under the caption of
// RotuloLineasListado. 0 pages: nothing to print.
EstadoListado PreparaListadoImpreso(ContextoExportacion &x, bool porBanda);

// What the summary sheet prints besides its Resumen rows: the own operating
// call ("EstacionBase") and the operator ("OperadorBase"); the totals of the
// rows ("TotalQsos", "TotalDuplicados", "TotalPuntos" and the greatest
// "MaximaDistancia"); the contest's multipliers ("TotalMulti") and claimed
// score ("PuntuacionDeclarada") as the contest window totals them, the score
// the Cabrillo file of the whole log claims.
QVariantMap ParametrosHojaResumen(db::Database &libro, const QString &estacionBase, const QString &operador,
                                  const scoring::TotalesConcurso &totales);

// "LogMaf.rpt" ... by the family of the last list and the exchange.
QString PlantillaLog(const QString &familia, const contestdefs::Concurso &c);
QString PlantillaResumen(const QString &familia, bool puntuacionPorBanda);

} // namespace contestout
