#include "qso/QslRecibida.h"

#include "qso/RegistroQso.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace qso {

bool MarcaQslRecibida(db::Database &baseLibro, const QString &indicativo, qint32 numeroQso, const QDate &hoy,
                      const ConfirmaPais &confirma)
{
    db::Recordset fila = baseLibro.openDynaset(QStringLiteral("LibroGuardia"),
                                               QStringLiteral("Indicativo = ? AND NumeroQso = ?"),
                                               {indicativo, numeroQso});
    if (fila.eof())
        return false;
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
    return true;
}

} // namespace qso
