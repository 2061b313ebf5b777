#pragma once
// The stations guide as the QSO writers see it: storing a QSO adds or updates
// the other station's card, inside the same transaction as the QSO. The
// stations subsystem gives the real guide; tests give a small one.

#include <QStringList>

namespace db { class Database; }

namespace qso {

class GuiaEstaciones {
public:
    virtual ~GuiaEstaciones() = default;
    // The open stations database; the writers begin and end their
    // transaction on it around grabaFicha().
    virtual db::Database &baseEstaciones() = 0;
    // Adds or updates the card of `cajas[0]` from the 13 station boxes
    // Text2(0) .. Text2(12): field k of Estaciones takes box k, then, when box
    // 12 (postal code) is not empty, Codigo_Postal takes box 12, "-" and box 4.
    // Throws db::Error when the card cannot be written.
    virtual void grabaFicha(const QStringList &cajas) = 0;
};

} // namespace qso
