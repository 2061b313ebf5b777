/*
 * Reads, counts and empties the label queue, with the mode choosing between the QSL and the
 * address tables. Reading turns each row into a hash keyed by column name, with the same column
 * list building the query and naming the values. Emptying touches two tables and runs as one
 * transaction.
 */
#include "labelprint/ColaEtiquetas.h"

#include "platform/db/Database.h"

#include <QStringList>

namespace etiquetas {

namespace {
// The order matters only in that leeCola selects and reads back by position from this one list; a
// column added here reaches both.
const QStringList &camposQsl()
{
    static const QStringList c{"DatoQso",           "DatoFecha",          "DatoHora",           "DatoRst",
                               "DatoBanda",         "DatoModo",           "DatoConcurso",       "DatoNumeralEnviado",
                               "DatoLiteralEnviado", "DatoLiteralRecibido", "DatoManager",        "EstacionBase"};
    return c;
}
const QStringList &camposDirecciones()
{
    static const QStringList c{"Nombre", "Direccion", "Poblacion", "Provincia", "Pais"};
    return c;
}
} // namespace

std::vector<RegistroCola> leeCola(db::Database &libro, ModoEtiquetas modo, const QString &ordenQsos)
{
    const bool qsl = modo == ModoEtiquetas::Qsl;
    const QStringList &campos = qsl ? camposQsl() : camposDirecciones();
    // The sort column is one of the queue's own, never the caller's text.
    const QString orden = qsl ? QStringLiteral("DatoQso, %1").arg(esOrdenQsos(ordenQsos) ? ordenQsos : QStringLiteral("DatoFecha"))
                              : QStringLiteral("Nombre");
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                            .arg(campos.join(QStringLiteral(", ")),
                                 qsl ? QStringLiteral("DatosEtiquetasQsl") : QStringLiteral("DatosDirecciones"), orden);
    std::vector<RegistroCola> cola;
    for (const QVariantList &fila : libro.rows(sql)) {
        RegistroCola r;
        // Value i belongs to campos[i], as the SELECT was joined from the same list. A value
        // missing from the row also reads as empty text, so each record has all its keys.
        for (int i = 0; i < campos.size(); ++i)
            r.insert(campos[i], fila.value(i).isNull() ? QString() : fila.value(i).toString());
        cola.push_back(std::move(r));
    }
    return cola;
}

int cuentaCola(db::Database &libro, ModoEtiquetas modo)
{
    return libro
        .scalar(modo == ModoEtiquetas::Qsl ? QStringLiteral("SELECT count(*) FROM DatosEtiquetasQsl")
                                           : QStringLiteral("SELECT count(*) FROM DatosDirecciones"))
        .toInt();
}

void vaciaCola(db::Database &libro, ModoEtiquetas modo)
{
    // Both deletes take effect or neither does, so a failure on the second can't leave the listing
    // emptied and the queue full.
    libro.beginTrans();
    try {
        if (modo == ModoEtiquetas::Qsl) {
            libro.execute(QStringLiteral("DELETE FROM ListadoEtiquetasQsl"));
            libro.execute(QStringLiteral("DELETE FROM DatosEtiquetasQsl"));
        } else {
            libro.execute(QStringLiteral("DELETE FROM ListadoDirecciones"));
            libro.execute(QStringLiteral("DELETE FROM DatosDirecciones"));
        }
        libro.commitTrans();
    } catch (...) {
        libro.rollback();
        // Passed on after the rollback, so the caller learns that the queue was not emptied.
        throw;
    }
}

TeclaCola TeclaDeCola(int pendientes)
{
    // One waiting label is enough for the print key; 0 gives the delete key.
    return pendientes > 0 ? TeclaCola::Imprimir : TeclaCola::Eliminar;
}

} // namespace etiquetas
