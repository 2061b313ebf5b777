/*
 * Checks award references against the awards database, adds or corrects their entities, and asks
 * before a QSO that belongs to an award list is changed or deleted. A reference is split at its
 * first hyphen: the front part selects the award and the rest is what RefValidas holds. The sign
 * of numeroDiploma carries the outcome of the check from ValidaReferenciaDiploma to the later
 * steps, positive for a reference not yet listed and negative for one that is.
 */
#include "qso/Diplomas.h"

#include "qso/Avisador.h"
#include "qso/RegistroQso.h"
#include "qso/Validaciones.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace qso {

namespace {

// Only the first hyphen separates, so "ABC-12-3" gives "12-3"; text without a hyphen comes back
// whole. This must split as ValidaReferenciaDiploma does, or stored references would not be found
// again.
QString parteReferencia(const QString &texto)
{
    const qsizetype guion = texto.indexOf(QLatin1Char('-'));
    return guion < 0 ? texto : texto.mid(guion + 1);
}

// Cuts to the size the Entidad column declares. When the field is not found, is not text or
// declares no size, the entity passes unchanged.
QString entidadCortada(db::Database &diplomas, const QString &entidad)
{
    const auto f = diplomas.field(QStringLiteral("RefValidas"), QStringLiteral("Entidad"));
    if (f && f->type == db::FieldType::Text && f->size > 0)
        return entidad.left(f->size);
    return entidad;
}

} // namespace

// With numeroDiploma 0 the literal names no known award and is accepted as it is. Otherwise the
// result says whether there is an entity: the listed one, or for an unlisted reference whatever
// the caller already had in `entidad`.
bool ValidaReferenciaDiploma(db::Database &diplomas, const QString &literal, QString &entidad, int &numeroDiploma)
{
    numeroDiploma = 0;
    const qsizetype guion = literal.indexOf(QLatin1Char('-'));
    if (literal.isEmpty() || guion < 0)
        return true;
    // The type keeps its hyphen, so "ABC-12" looks for ReferenciaTipo "ABC-" and then for
    // Referencia "12".
    const QString tipo = literal.left(guion + 1);
    const QString referencia = literal.mid(guion + 1);
    const QVariant numero = diplomas.scalar(
        QStringLiteral("SELECT NumeroDiploma FROM Diploma WHERE ReferenciaTipo = ? LIMIT 1"), {tipo});
    if (db::isNull(numero))
        return true;
    numeroDiploma = numero.toInt();
    const auto filas = diplomas.rows(
        QStringLiteral("SELECT Entidad FROM RefValidas WHERE NumeroDiploma = ? AND Referencia = ? LIMIT 1"),
        {numeroDiploma, referencia});
    if (!filas.empty()) {
        entidad = Texto(filas.front().value(0));
        // The negative sign tells the caller that the reference is already in RefValidas;
        // ModificaReferenciaDiploma takes it off again.
        numeroDiploma = -numeroDiploma;
    }
    return !entidad.isEmpty();
}

// Returns 0 when no text length is known, so a caller must not take 0 as a real limit.
int LongitudReferenciaDiploma(db::Database &diplomas)
{
    const auto f = diplomas.field(QStringLiteral("RefValidas"), QStringLiteral("Referencia"));
    return f && f->type == db::FieldType::Text ? f->size : 0;
}

// No value means the QSO is in no list and nothing was asked. True means the user declined and the
// caller must stop; false means go ahead. Testing the optional itself only tells whether the
// question was put, so read the value inside.
std::optional<bool> CompruebaQsoEnDiploma(db::Database &diplomas, qint32 numeroQso, bool borrando, Avisador &avisos)
{
    if (db::isNull(diplomas.scalar(QStringLiteral("SELECT NumeroQso FROM ListaLog WHERE NumeroQso = ? LIMIT 1"),
                                   {numeroQso})))
        return std::nullopt;
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    QString texto = QStringLiteral(".- Este QSO está incluido en una Lista de Diploma o en un Endoso.") + QStringLiteral("\n\n");
    if (borrando) {
        texto += QStringLiteral(".- Su borrado implica que la lista o endoso quede imcompleta.") + crlf2
                 + QStringLiteral(".- Por lo tanto es aconsejable revisar las listas o endosos afectados ")
                 + QStringLiteral("y completarlas manualmente con un QSO válido") + crlf2
                 + QStringLiteral(".-  ¿De verdad quiere BORRAR este QSO?.");
    } else {
        texto += QStringLiteral(".- Su modificación implica que el QSO modificado pueda no cumplir con las Bases del Diploma.")
                 + crlf2 + QStringLiteral("  ¿De verdad quiere modificar este QSO?.");
    }
    const ui::Respuesta r = avisos.mensaje(ui::Aviso{texto, QStringLiteral("¡ Advertencia !"), ui::Icono::Error,
                                                     ui::Botones::SiNo, ui::Respuesta::Si});
    if (r != ui::Respuesta::Si)
        return true;
    // The list rows go as soon as the user agrees, before control returns to the caller. A
    // modification leaves them in place.
    if (borrando)
        diplomas.execute(QStringLiteral("DELETE FROM ListaLog WHERE NumeroQso = ?"), {numeroQso});
    return false;
}

// Adds a row without looking for an existing one, so it is meant for a reference that the check
// left with a positive number. The number is stored as given, sign included.
void AltaReferenciaDiploma(db::Database &diplomas, const QString &referencia, const QString &entidad,
                           int numeroDiploma)
{
    // The condition is never true, so the recordset opens empty and serves only to append.
    db::Recordset ref = diplomas.openDynaset(QStringLiteral("RefValidas"), QStringLiteral("0 = 1"));
    ref.addNew();
    ref.setValue(QStringLiteral("NumeroDiploma"), numeroDiploma);
    ref.setValue(QStringLiteral("Referencia"), parteReferencia(referencia));
    ref.setValue(QStringLiteral("Entidad"), entidadCortada(diplomas, entidad), db::Recordset::Overflow::Cut);
    ref.update();
}

// Corrects the entity in the awards database and then in the log book. An empty reference changes
// nothing; otherwise numeroDiploma comes back positive to the caller.
void ModificaReferenciaDiploma(db::Database &diplomas, db::Database &baseLibro, const QString &referencia,
                               const QString &entidad, int &numeroDiploma)
{
    QString copia = referencia;
    if (EstaVacio(copia))
        return;
    if (numeroDiploma < 0)
        numeroDiploma = -numeroDiploma;
    db::Recordset ref = diplomas.openDynaset(QStringLiteral("RefValidas"),
                                             QStringLiteral("NumeroDiploma = ? AND Referencia = ?"),
                                             {numeroDiploma, parteReferencia(referencia)});
    // An unlisted reference is not added here, yet the log book below is still updated.
    if (!ref.eof()) {
        ref.edit();
        ref.setValue(QStringLiteral("Entidad"), entidadCortada(diplomas, entidad), db::Recordset::Overflow::Cut);
        ref.update();
    }
    // LibroGuardia holds the whole literal, prefix included, so the full reference is compared
    // here. Notas is overwritten in every QSO that has it, with the uncut entity, or with NULL
    // when that is empty.
    baseLibro.execute(QStringLiteral("UPDATE LibroGuardia SET Notas = ? WHERE LiteralRecibido = ?"),
                      {entidad.isEmpty() ? QVariant() : QVariant(entidad), referencia});
}

} // namespace qso
