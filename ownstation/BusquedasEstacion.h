#pragma once
// What leaving the own-station boxes of the town (3), the municipality (20)
// and the DME code (21) looks up, the display of a stations-guide card in the
// boxes and the two pickers' hand-over. They work on the texts of the 22
// boxes and on the window's own look-ups (the station side of its
// MunicipiosRecordados), which a card shown or emptied starts afresh.
// Municip.mdb is read for each look-up; db::Error reaches the caller.

#include "qso/MunicipiosRecordados.h"

#include <QStringList>

namespace ownstation {

class BusquedasEstacion {
public:
    explicit BusquedasEstacion(QString rutaMunicipios) : ruta_(std::move(rutaMunicipios)) {}

    // What the boxes' look-ups remember now.
    const qso::MunicipiosRecordados &recordados() const { return r_; }

    // The country panel's DXCC code: the look-ups of town and locator act
    // only for a Spanish station ("EA").
    QString prefijo;

    void saleCaja3(QStringList &c);
    void saleCaja20(QStringList &c);
    void saleCaja21(QStringList &c);

    // DisplayCamposEstacion: `ficha` holds fields 0 to 9 of a guide card.
    void muestraFicha(QStringList &c, const QStringList &ficha);
    // BorraCamposEstacion: boxes 0 to 9, 20 and 21 emptied.
    static void borraCampos(QStringList &c);

    // The pickers' result: `elegido` is the list entry ("NAME (code) ===>locator"),
    // empty when cancelled; `codigoDme` five digits, "00000" for none.
    void eligeMunicipio(QStringList &c, const QString &elegido, const QString &codigoDme);
    void eligePoblacion(QStringList &c, const QString &elegido, const QString &codigoDme);

    // BorraCamposEstacion and a new entry: what the boxes looked up is forgotten.
    void olvida() { r_.olvidaEstacion(); puestoPorRegla_.clear(); }
    // A stored station on show: its town and municipality count as looked up.
    void recuerda(const QStringList &c);

    // The locator rule: box 2 := the town locator, else the municipality
    // locator. A locator the operator typed stands: box 2 takes the rule's
    // result only while it is empty or holds what the rule put there, or when
    // a guide card is shown (`ficha`); a look-up that found none empties no box.
    void reglaLocator(QStringList &c, bool ficha = false);

    // Name and locator of a picker entry.
    static QString nombreEntrada(const QString &elegido);
    static QString locatorEntrada(const QString &elegido);

private:
    void locator(QString nombre, QString &locator, const QString &provincia, bool esMunicipio);
    qso::MunicipiosRecordados r_;
    QString ruta_;
    QString puestoPorRegla_;   // what the rule last put in box 2
};

} // namespace ownstation
