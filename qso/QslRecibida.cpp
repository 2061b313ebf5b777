#include "qso/QslRecibida.h"

#include "qso/RegistroQso.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace qso {

QslRecibida MarcaQslRecibida(db::Database &baseLibro, const QString &indicativo, const QVariant &numeroQso,
                             const QDate &hoy, const ConfirmaPais &confirma)
{
    bool esNumero = false;
    const qint64 numero = db::isNull(numeroQso) ? 0 : numeroQso.toString().trimmed().toLongLong(&esNumero);
    if (!esNumero)
        return QslRecibida::SinNumero;
    db::Recordset fila = baseLibro.openDynaset(QStringLiteral("LibroGuardia"),
                                               QStringLiteral("Indicativo = ? AND NumeroQso = ?"),
                                               {indicativo, numero});
    if (fila.eof())
        return QslRecibida::NoEsta;
    PaisConfirmado actual{Texto(fila.value(QStringLiteral("Waz"))), Texto(fila.value(QStringLiteral("Itu"))),
                          Texto(fila.value(QStringLiteral("Continente"))),
                          Texto(fila.value(QStringLiteral("Provincia")))};
    const char *const campos[] = {"Waz", "Itu", "Continente", "Provincia"};
    for (const db::FieldInfo &f : fila.fields())
        for (size_t i = 0; i < std::size(campos); ++i)
            if (f.name.compare(QLatin1String(campos[i]), Qt::CaseInsensitive) == 0 && f.isText())
                actual.tamanos[i] = f.size;
    const PaisConfirmado c = confirma(actual);
    fila.edit();
    fila.setValue(QStringLiteral("FechaReciboQsl"), QDateTime(hoy, QTime(0, 0)));
    fila.setValue(QStringLiteral("Waz"), c.waz, db::Recordset::Overflow::Cut);
    fila.setValue(QStringLiteral("Itu"), c.itu, db::Recordset::Overflow::Cut);
    fila.setValue(QStringLiteral("Continente"), c.continente, db::Recordset::Overflow::Cut);
    fila.setValue(QStringLiteral("Provincia"), c.provincia, db::Recordset::Overflow::Cut);
    fila.update();
    return QslRecibida::Anotada;
}

QString MotivoQslNoAnotada(QslRecibida r)
{
    switch (r) {
    case QslRecibida::Anotada:
        return {};
    case QslRecibida::SinNumero:
        return QStringLiteral("El QSO todavía no tiene número de QSO, y su QSL no se puede anotar.\n\n"
                              "Numere el Libro de Guardia con la utilidad RENUMERAR LIBRO DE GUARDIA y anote "
                              "la QSL después.");
    case QslRecibida::NoEsta:
        return QStringLiteral("El QSO ya no está en el Libro de Guardia.");
    }
    return {};
}

} // namespace qso
