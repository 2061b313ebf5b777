#pragma once
// A QSO's card has arrived: its date and the confirmed zones.

#include <QDate>
#include <QString>

#include <array>
#include <functional>

namespace db { class Database; }

namespace qso {

// The four values of the confirmation dialog ConfirmaPais.
struct PaisConfirmado {
    QString waz, itu, continente, provincia;
    // The sizes of the QSO's fields Waz, Itu, Continente and Provincia (0:
    // not known): the boxes that confirm them take no more.
    std::array<int, 4> tamanos{};
};
// Shows ConfirmaPais filled with the row's values and gives what the
// operator accepted (the dialog accepts only with zones and continent).
using ConfirmaPais = std::function<PaisConfirmado(const PaisConfirmado &)>;

// Stamps `hoy` into FechaReciboQsl of the QSO with this base call and
// number, and writes the zones, continent and province the operator
// confirms. False, without asking, when the log has no such QSO.
bool MarcaQslRecibida(db::Database &baseLibro, const QString &indicativo, qint32 numeroQso, const QDate &hoy,
                      const ConfirmaPais &confirma);

} // namespace qso
