#pragma once
// A QSO's card has arrived: its date and the confirmed zones.

#include <QDate>
#include <QString>
#include <QVariant>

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

enum class QslRecibida {
    Anotada,        // the date and the confirmed values are stored
    SinNumero,      // the QSO has no number yet (an import leaves it so): nothing asked, nothing stored
    NoEsta,         // no QSO of the log has this call and number
};

// Stamps `hoy` into FechaReciboQsl of the QSO with this base call and
// number, and writes the zones, continent and province the operator
// confirms. Without a number (Null or empty) or without such a QSO nothing
// is asked or stored.
QslRecibida MarcaQslRecibida(db::Database &baseLibro, const QString &indicativo, const QVariant &numeroQso,
                             const QDate &hoy, const ConfirmaPais &confirma);

// The one message a receipt not stored gives (empty for Anotada).
QString MotivoQslNoAnotada(QslRecibida r);

} // namespace qso
