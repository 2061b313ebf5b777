#pragma once
// The map inputs: what the window whose Mapas button was pressed tells the
// maps window about the worked station, collected from plain values so that
// every logging and stations window uses the same procedure.

#include <QString>

#include <functional>

class QWidget;

namespace geo {

// The maps window's inputs. Positions are seconds of arc; 700000 = none.
struct EntradasMapa {
    float MapaLatitudPais = 700000;
    float MapaLongitudPais = 700000;
    QString MapaLocatorEstacion;
    QString MapaLocatorFicha;
    QString MapaProvincia;
    QString MapaProvinciaFicha;
    QString MapaIndicativo;
    QString MapaMiIndicativo;
};

// What PreparaDatosMapa reads of the calling window: the country panel, the
// station card, the entry boxes and the current list row.
struct VentanaMapa {
    QString nombre;                 // "FLibroG", "FQsos", "FEstaciones", "FLogConcurso" …
    QString modoOperacion;          // "ALTA", "MODIFICAR" …
    QString latitud, longitud;      // country panel, decimal degrees ("" when none)
    QString fichaIndicativo;        // Text2(0)
    QString fichaLocator;           // Text2(2)
    QString fichaProvincia;         // Text2(8)
    QString entradaIndicativo;      // Text1(4)
    QString entradaProvincia;       // Text1(6)
    QString entradaLocator;         // Text1(19)
    // The current row of the window's list or grid.
    QString filaIndicativo, filaProvincia, filaLocator;
    // Log book: rows in the list and the received locator of the current
    // record of the book's query (the row highlighted). Nets: entries of
    // the session.
    int totalRegistros = 0;
    QString registroLocator;
    // Contest window: element 40 of the contest settings is "SI".
    bool concursoConLocator = false;
};

// Fills the map inputs from the window (Mapas button of the log book, nets,
// stations and contest windows); `miIndicativo` is IndicativoEstacionBase.
EntradasMapa PreparaDatosMapa(const VentanaMapa &v, const QString &miIndicativo);

// The maps opener every Mapas button calls (app/ hands it to the windows):
// the caller's form name ("FLibroG", "FQsos", "FEstaciones", "FLogConcurso" …),
// the caller, its map inputs and what shows the caller again when the maps
// close. The caller has already hidden nothing: the opener hides it.
using AbreMapas = std::function<void(const QString &formulario, QWidget *ventana, const EntradasMapa &entradas,
                                     std::function<void()> vuelve)>;

} // namespace geo
