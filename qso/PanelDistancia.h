#pragma once
// What the country panel and the distance panel of a window show, without
// widgets: the resolved country with its distance and bearing from the
// distance origin, the choice between the country and the worked station,
// the compass position, and the origin and far end of a QSO.
//
// A locator that fails its check never moves the distance origin: every
// conversion goes into temporaries first.

#include <QString>

namespace callsigns { class ContextoPaises; }

namespace qso {

struct DatosPanelPais {
    bool encontrado = false;
    QString prefijo, pais, area, continente, waz, itu, latitud, longitud;
    QString distancia;   // whole km, truncated; "" without a position
    QString rumbo;       // whole degrees, to the nearest (halves to even); "" without a position
};

// The country (or its district) where the last resolution left the tables
// of `paises`, measured from the origin. A source row without coordinates
// (PosicionDeCoordenadas) has no distance or bearing; the distance panel
// then shows none either.
DatosPanelPais LeePanelPais(callsigns::ContextoPaises &paises, float longitudOrigen, float latitudOrigen);

struct DistanciaMostrada {
    QString titulo;      // "PAIS A" or "ESTACIÓN A"
    QString km, rumbo;
    int brujula = 90;    // needle position of the compass
};

// The distance panel: the worked station when `locator` converts and the
// call has no designator, else the country's figures from the country panel.
DistanciaMostrada EligeDistancia(float longitudOrigen, float latitudOrigen, const QString &locator,
                                 const QString &designador, const QString &distanciaPais,
                                 const QString &rumboPais);

// Needle position for a bearing: bearing + 90, wrapped into 1 .. 360.
int ValorBrujula(int rumbo);

// The boxes a QSO's distance is chosen from.
struct EntradaDistanciaQso {
    QString provinciaFicha;   // Text2(8)
    QString locatorFicha;     // Text2(2)
    QString provinciaQso;     // Text1(6)
    QString locatorRecibido;  // Text1(19)
    QString locatorEnviado;   // Text1(22)
    QString designador;
};
struct DestinoQso {
    QString locator;          // far end, "" for the country
    QString designador;       // emptied when the QSO itself says where the station was
};
// The far end: the received locator, else a province of the QSO that differs
// from the card's, else the card's locator, else the capital of its province.
DestinoQso EligeDestinoQso(const EntradaDistanciaQso &entrada);

// The origin of a QSO: the own position, or the sent locator when it has one
// that converts. True when the locator gave it.
bool OrigenQso(const QString &locatorEnviado, float longitudPropia, float latitudPropia, float &longitudOrigen,
               float &latitudOrigen);

// The origin for a QSO of a list, by its number: its sent locator read from
// the log `rutaLibro` (opened for the occasion), else the own position.
// Throws db::Error when the log cannot be read.
void OrigenQsoLista(const QString &rutaLibro, const QString &numeroQso, float longitudPropia,
                    float latitudPropia, float &longitudOrigen, float &latitudOrigen);

} // namespace qso
