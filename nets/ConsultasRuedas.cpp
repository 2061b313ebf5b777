#include "nets/ConsultasRuedas.h"

#include "nets/ReglasRuedas.h"

#include "callsigns/Indicativo.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace nets {

namespace {

QString fecha(const QVariant &v)
{
    if (db::isNull(v))
        return {};
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : v.toString();
}

} // namespace

db::Recordset AbreQsoLinea(db::Database &libro, const QString &numeroQso, const QString &indicativo)
{
    bool esNumero = false;
    const qint64 numero = numeroQso.trimmed().toLongLong(&esNumero);
    QString base = indicativo.trimmed(), barra;
    callsigns::SeparaIndicativo(base, barra);
    // A number box that holds no number matches no row.
    return libro.openDynaset(QStringLiteral("LibroGuardia"), QStringLiteral("NumeroQso = ? AND Indicativo = ?"),
                             {esNumero ? QVariant(numero) : QVariant(-1), base});
}

QStringList LineasVerQsos(db::Database &libro, const QString &indicativoBase, int anchoTwips)
{
    const std::array<int, 8> anchos = AnchosVerQsos(anchoTwips);
    db::Recordset r = libro.openSnapshot(
        QStringLiteral("SELECT NumeroQso, FechaQso, HoraQso, Banda, Modo, FechaReciboQsl, FechaEnvioQsl, Concurso "
                       "FROM LibroGuardia WHERE Indicativo = ?"),
        {indicativoBase});
    QStringList lineas;
    for (; !r.eof(); r.moveNext()) {
        const auto texto = [&r](const char *campo) {
            const QVariant v = r.value(QLatin1String(campo));
            return db::isNull(v) ? QString() : v.toString();
        };
        lineas << LineaVerQsos({texto("NumeroQso"), fecha(r.value(QStringLiteral("FechaQso"))) + QStringLiteral("  "),
                                texto("HoraQso"), texto("Banda"), texto("Modo"),
                                fecha(r.value(QStringLiteral("FechaReciboQsl"))),
                                fecha(r.value(QStringLiteral("FechaEnvioQsl"))), texto("Concurso")},
                               anchos);
    }
    return lineas;
}

} // namespace nets
