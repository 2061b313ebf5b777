#pragma once
// The cards of the stations guide as the stations window works on them,
// without widgets: query by example over Estaciones (a card a callbook disc
// knows is stored first), the result browsed one card at a time without
// wrapping, re-ordering by any field, and the add, modify and delete of a
// card from the thirteen station boxes.

#include "stations/TextosFicha.h"

#include "qso/ConsultaEjemplo.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Mensajes.h"

#include <QString>
#include <QStringList>

namespace qso { class Avisador; }

namespace stations {

class GuiaEstaciones;

// The thirteen station boxes of the current row of `r`: field n in box n,
// the DME code cut to 5 characters, Codigo_Postal split into postcode
// (box 12) and town (box 4).
QStringList CajasDeFicha(const db::Recordset &r);
// Codigo_Postal from the postcode and town boxes: "postcode-town", or the
// town alone when there is no postcode.
QString UneCodigoPostal(const QString &codigoPostal, const QString &poblacion);

enum class GrabacionFicha {
    Grabada,
    IndicativoVacio,      // "Este dato no se puede dejar en blanco", title "INDICATIVO"
    Duplicado,            // "El Indicativo ya esta registrado"
    CodigoPostalLargo,    // postcode and town do not fit in Codigo_Postal
    SinFicha,             // no card on show
};
// The message the window shows for a refused store (empty for Grabada).
ui::Aviso AvisoGrabacion(GrabacionFicha g);

// GrabaEstacionNueva's store: a new card from the boxes, refused when the
// callsign is blank, already has a card, or its postcode and town do not fit.
GrabacionFicha GrabaEstacionNueva(GuiaEstaciones &guia, const QStringList &cajas);

class ResultadoEstaciones {
public:
    explicit ResultadoEstaciones(GuiaEstaciones &guia) : guia_(guia) {}

    enum class Consulta { Encontradas, NingunaFicha, Rechazada };
    // EjecutaConsultaEstaciones: boxes 0 .. 11 are the conditions (box 12
    // takes no part). A card that the CallBook disc, else the HamCall disc,
    // gives for box 0 is stored first; a card the guide has already stays as
    // it is. Rechazada: the builder refused a value (its messages and
    // "Error en formato numérico o fecha" shown); `caja` names the box and
    // the previous result and condition are kept.
    Consulta ejecuta(const QStringList &cajas, qso::Avisador &avisos, int &caja);
    // The last query's cards ordered by `campo`, then by callsign. False,
    // with nothing changed, when `campo` is no field of Estaciones or no
    // query was built yet.
    bool ordena(const QString &campo);

    enum class Movimiento { Movida, Principio, Final };
    // One card back (-1) or forward (+1); past either end the position stays
    // on that end and the result says which end.
    Movimiento mueve(int paso);

    // The card on show as the station boxes show it.
    QStringList cajas() const;
    bool hayFicha() const;
    QString indicativo() const;

    // GrabaEstacionModificada's store: boxes 1 .. 12 into the card on show
    // (box 0, the key, is never written).
    GrabacionFicha grabaModificada(const QStringList &cajas);
    // BorraEstacion's delete of the card on show; QSOs are not touched.
    void borra();

    int NumeroEstaciones = 0;
    // The last query's statement without its order, as text, and the statement last run.
    QString CondicionConsulta;
    QString SqlActual;
    db::Recordset &consulta() { return consulta_; }
    // The field names of Estaciones in table order (ComboOrdenar).
    QStringList camposOrden() const;

private:
    void abre(const QString &orden);
    void almacenaDesdeDisco(const QString &indicativo);

    GuiaEstaciones &guia_;
    qso::ConsultaEjemplo condicion_;
    bool hayCondicion_ = false;
    db::Recordset consulta_;
};

// "Nº Estaciones " and the count with a blank where a minus would stand.
QString TextoNumEstaciones(int numero);

} // namespace stations
