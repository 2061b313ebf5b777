#pragma once
// The database half of the two record writers: everything a stored or
// modified QSO changes, once the checks have passed. The logging windows'
// AltaQso and ModificaQso (qso_ui) read the boxes, run the checks and call
// these.

#include "qso/RegistroQso.h"

#include "platform/db/Error.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace db { class Database; class Recordset; }

namespace qso {

class ContextoRegistro;

// A modified QSO was committed but the country marks could not be brought up
// to date afterwards.
class MarcasNoActualizadas : public db::Error {
public:
    using db::Error::Error;
};

// What the writers take from the window besides the buffer.
struct PanelQso {
    QString indicativoTecleado;     // box 4 as typed, designator included
    QString prefijo;                // country panel: Dxcc key of the call
    QString continente, waz, itu;
    QStringList cajasEstacion;      // station boxes Text2(0) .. Text2(12)
    bool concurso = false;          // the contest log: writes slots 38 to 43
    int indiceBanda = 0, indiceModo = 0;  // selected band and mode options
};

// The call, band and mode a stored QSO had before it was changed.
struct QsoOriginal {
    QString indicativo;             // joined with its designator
    QString banda, modo;
};

// "C" when the buffer has a card-received date, else "T".
QString MarcaDelQso(const CamposRegistro &campos);

// True when some row of the log has this QSO number.
bool ExisteNumeroQso(db::Database &baseLibro, const QVariant &numero);

// The writers below run without dialogs (the country of an unknown call is
// registered beforehand, RegistraPaisDelQso), so no dialog is ever shown
// while a transaction is open.

// Stores a new QSO: the row, the country mark, the award reference (when
// NumeroDiplomaActual > 0), the station card and Control, in one transaction.
// Throws db::Error; nothing of it is then stored.
void GrabaQsoNuevo(ContextoRegistro &contexto, const CamposRegistro &campos, const PanelQso &panel);

// Rewrites the current row of `fila` (a LibroGuardia recordset of the
// context's log), the award reference and the station card in one
// transaction; then brings the country marks up to date for the original and
// the new call, band and mode. `notasTecleadas` are the notes as typed, which
// the award steps use. Throws db::Error when nothing was changed, and
// MarcasNoActualizadas when only the marks failed.
void GrabaQsoModificado(ContextoRegistro &contexto, db::Recordset &fila, const CamposRegistro &campos,
                        const PanelQso &panel, const QString &notasTecleadas);

// The call (with designator), band and mode of the current row.
QsoOriginal LeeQsoOriginal(const db::Recordset &fila);

} // namespace qso
