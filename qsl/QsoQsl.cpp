#include "qsl/QsoQsl.h"

#include "callsigns/Indicativo.h"
#include "platform/db/Recordset.h"

namespace qsl {

namespace {

// In the order LectorQsoQsl::lee reads them.
const char *const kCamposQsl[22] = {"NumeroQso", "Base", "Indicativo", "Barra", "Banda", "Modo", "HoraQso",
                                    "RsEnviado", "QsoVia", "Concurso", "NumeralEnviado", "NumeralRecibido",
                                    "LiteralEnviado", "PuntosEnviados", "QslManager", "Notas", "Satelite",
                                    "EntradaSat", "SalidaSat", "QraLocatorRecibido", "QraLocatorEnviado",
                                    "IndicativoPropio"};

} // namespace

LectorQsoQsl::LectorQsoQsl(const db::Recordset &consulta)
{
    for (int i = 0; i < 22; ++i) {
        o_[i] = consulta.ordinal(QLatin1String(kCamposQsl[i]));
        if (o_[i] < 0)
            throw db::Error(db::Error::ItemNotFound, QStringLiteral("No existe el campo %1 en %2")
                                                         .arg(QLatin1String(kCamposQsl[i]), consulta.table()));
    }
    fecha_ = consulta.ordinal(QStringLiteral("FechaQso"));
    if (fecha_ < 0)
        throw db::Error(db::Error::ItemNotFound,
                        QStringLiteral("No existe el campo FechaQso en %1").arg(consulta.table()));
}

QsoQsl LectorQsoQsl::lee(const db::Recordset &r) const
{
    // As Recordset::text: Null reads as empty text.
    auto t = [&](int i) {
        const QVariant v = r.value(o_[i]);
        if (db::isNull(v))
            return QString();
        return v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("dd-MM-yyyy")) : v.toString();
    };
    QsoQsl q;
    q.numeroQso = r.value(o_[0]).toLongLong();
    q.base = t(1);
    q.indicativo = t(2);
    q.barra = t(3);
    q.banda = t(4);
    q.modo = t(5);
    q.horaQso = t(6);
    q.rsEnviado = t(7);
    q.qsoVia = t(8);
    q.concurso = t(9);
    q.numeralEnviado = t(10);
    q.numeralRecibido = t(11);
    q.literalEnviado = t(12);
    q.puntosEnviados = t(13);
    q.qslManager = t(14);
    q.notas = t(15);
    q.satelite = t(16);
    q.entradaSat = t(17);
    q.salidaSat = t(18);
    q.locatorRecibido = t(19);
    q.locatorEnviado = t(20);
    q.indicativoPropio = t(21);
    const QVariant f = r.value(fecha_);
    if (f.typeId() == QMetaType::QDateTime)
        q.fechaQso = f.toDateTime().date();
    else if (f.typeId() == QMetaType::QDate)
        q.fechaQso = f.toDate();
    return q;
}

QString fechaCorta(const QDate &d)
{
    if (!d.isValid())
        return QString();
    const int y = d.year();
    if (y < 1 || y > 9999)
        return d.toString(QStringLiteral("dd-MM-yy"));
    const int m = d.month(), dd = d.day(), yy = y % 100;
    const char16_t t[8] = {char16_t(u'0' + dd / 10), char16_t(u'0' + dd % 10), u'-', char16_t(u'0' + m / 10),
                           char16_t(u'0' + m % 10),  u'-', char16_t(u'0' + yy / 10), char16_t(u'0' + yy % 10)};
    return QString(reinterpret_cast<const QChar *>(t), 8);
}

QString indicativoTrabajado(const QString &indicativo, const QString &barra)
{
    QString c = indicativo;
    if (!barra.isEmpty())
        callsigns::UneIndicativoBarra(c, barra);
    const int guion = c.indexOf(QLatin1Char('-'));
    if (guion >= 0)
        c = c.left(guion) + c.mid(guion + 2);
    return c;
}

QString indicativoOperativo(callsigns::ContextoPaises &paises, const QsoQsl &q, const QString &indicativoLibro)
{
    QString propio = q.indicativoPropio.isEmpty() ? indicativoLibro : q.indicativoPropio;
    callsigns::ComponeIndicativoPropio(paises, propio, q.base);
    return propio;
}

QString textoBanda(const QsoQsl &q, SoporteBanda soporte)
{
    const QString &v = q.qsoVia;
    if (v == QLatin1String("SAT"))
        return soporte == SoporteBanda::Tarjeta
                   ? q.entradaSat + QLatin1Char('/') + q.salidaSat + QLatin1Char('-') + q.satelite
                   : q.entradaSat + QLatin1Char('/') + q.salidaSat + QStringLiteral(" (SAT)");
    for (const char *marca : {"REP", "MS", "EME", "TR"})
        if (v == QLatin1String(marca))
            return q.banda + QStringLiteral(" (") + QLatin1String(marca) + QLatin1Char(')');
    return q.banda;
}

CifrasConcurso cifrasConcurso(const QsoQsl &q)
{
    const QString rayas = QStringLiteral("----");
    auto cuatro = [&rayas](const QString &t) {
        if (t.isEmpty())
            return rayas;
        bool numero = false;
        const qint64 n = t.toLongLong(&numero);
        const QString s = numero ? QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) : t;
        return s == QLatin1String("0000") ? rayas : s;
    };
    CifrasConcurso c;
    c.numeral = cuatro(q.numeralEnviado);
    c.literal = q.literalEnviado == QLatin1String("-") ? rayas : q.literalEnviado;
    c.puntos = cuatro(q.puntosEnviados);
    return c;
}

} // namespace qsl
