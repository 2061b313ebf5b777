#pragma once
// The municipality and town look-ups of the card and the QSO on show in one
// window: the names looked up last, so that a name left as it was costs no
// database access and changes nothing, and the locators those look-ups
// found. Each window keeps its own set, and a new card or line starts with
// none: what one window, one line or one card looked up never reaches
// another. One side serves the station boxes, one the QSO boxes.

#include <QString>

namespace qso {

struct MunicipiosRecordados {
    QString CabeceraMunicipio;          // station side: municipality
    QString CodigoMunicipioAnterior;    //   its locator
    QString NombreMunicipioBuscado;     // station side: town
    QString CodigoMunicipioBuscado;     //   its locator
    QString CabeceraPoblacion;          // QSO side: municipality
    QString CodigoPoblacionAnterior;    //   its locator
    QString NombrePoblacionBuscado;     // QSO side: town
    QString CodigoPoblacionBuscado;     //   its locator

    // A new card (station side) or a new line (QSO side): nothing looked up.
    void olvidaEstacion();
    void olvidaQso();
    void olvida();
    // A stored card or QSO on show: its names count as looked up, with no
    // locator found yet, so that passing through them unchanged looks up
    // nothing and leaves every box as stored.
    void recuerdaEstacion(const QString &municipio, const QString &poblacion);
    void recuerdaQso(const QString &municipio, const QString &poblacion);

    // The locator rule of a side: the town's locator, else the municipality's;
    // empty when this card's (or line's) look-ups found none.
    QString locatorEstacion() const;
    QString locatorQso() const;
    // What a locator box of the side that shows `actual` is to show after a
    // look-up: the locator found; with none found, what it shows (a typed
    // locator stays), or what it showed before an earlier look-up of this
    // card put its own there.
    QString reglaEstacion(const QString &actual) { return regla(estacion_, locatorEstacion(), actual); }
    QString reglaQso(const QString &actual) { return regla(qso_, locatorQso(), actual); }

private:
    struct Puesto {
        bool activo = false;   // the box shows `puesto`, put there by a look-up
        QString puesto;
        QString previo;        // what it showed before
    };
    static QString regla(Puesto &p, const QString &hallado, const QString &actual);
    Puesto estacion_, qso_;
};

} // namespace qso
