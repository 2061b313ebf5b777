#include "contestlog/Repeticion.h"

#include "callsigns/Indicativo.h"
#include "platform/db/Database.h"

#include <cmath>

namespace contestlog {

using namespace contestdefs;

std::vector<CandidatoRepeticion> CandidatosRepeticion(db::Database &libro, const AjustesConcurso &a,
                                                      const QString &indicativoBase, const LineaRepeticion &l,
                                                      qint64 salvo)
{
    QString sql = QStringLiteral("SELECT NumeroQso, FechaQso, HoraQso, Banda, Modo FROM LibroGuardia "
                                 "WHERE Concurso = ? AND Edicion = ? AND NumeroQso <> ? AND ");
    QVariantList p{a.nombre(), a.edicion(), salvo};
    if (a.nombre() == QLatin1String("WLOTA")) {
        sql += QStringLiteral("Modo = ? AND coalesce(LiteralRecibido, '') = ?");
        p << l.modo << l.literalRecibido;
    } else {
        sql += QStringLiteral("Indicativo = ?");
        p << indicativoBase;
    }
    sql += QStringLiteral(" ORDER BY NumeroQso");
    std::vector<CandidatoRepeticion> r;
    for (const QVariantList &f : libro.rows(sql, p))
        r.push_back({f.at(0).toLongLong(), f.at(1).toDate(), f.at(2).toString(), f.at(3).toString(),
                     f.at(4).toString()});
    return r;
}

namespace {

// The repeat window in minutes, from setting 44.
double minutosVentana(const QString &horas)
{
    const int dos = horas.indexOf(QLatin1Char(':'));
    if (dos < 0)
        return std::round(horas.toDouble() * 24);
    return horas.left(dos).toInt() * 60 + horas.mid(dos + 1).toInt();
}

} // namespace

qint64 EligeRepeticion(const AjustesConcurso &a, const LineaRepeticion &l,
                       const std::vector<CandidatoRepeticion> &candidatos)
{
    const bool siempre = a.texto(pRepetirEstacion) == QLatin1String("NO");
    const QString horas = a.texto(pHorasRepeticion);
    const double ventana = minutosVentana(horas);
    qint64 elegido = 0;
    for (const CandidatoRepeticion &c : candidatos) {
        bool dentro = siempre;
        if (!siempre) {
            QDateTime referencia;
            if (horas == QLatin1String("23:59"))
                referencia = QDateTime(c.fecha, QTime(0, 0));
            else if (horas == QLatin1String("12:00"))
                referencia = QDateTime(c.fecha, QTime(12, 0));
            else
                referencia = QDateTime(c.fecha, QTime::fromString(c.hora, QStringLiteral("hh:mm")));
            const double transcurrido = double(referencia.secsTo(l.momento)) / 60.0;
            dentro = transcurrido < ventana;
        }
        if (!dentro)
            continue;
        if (elegido == 0)
            elegido = c.numeroQso;
        if (c.banda == l.banda)
            return c.numeroQso;
    }
    return elegido;
}

QString ItemRepeticion(const CandidatoRepeticion &c, const QString &modoLinea)
{
    return c.fecha.toString(QStringLiteral("dd-MM-yyyy")) + QLatin1Char(' ') + c.hora + QLatin1Char(' ') + c.banda +
           QLatin1Char(' ') + modoLinea;
}

std::optional<QsoRepetido> LeeQsoRepetido(db::Database &libro, qint64 numeroQso)
{
    const auto filas = libro.rows(
        QStringLiteral("SELECT FechaQso, HoraQso, Banda, Modo, Indicativo, Barra, RsRecibido, NumeralRecibido, "
                       "QraLocatorRecibido, LiteralRecibido, RsEnviado, NumeralEnviado, QraLocatorEnviado, "
                       "LiteralEnviado FROM LibroGuardia WHERE NumeroQso = ?"),
        {numeroQso});
    if (filas.empty())
        return std::nullopt;
    const QVariantList &f = filas.front();
    const auto texto = [&](int i) { return f.at(i).isNull() ? QString() : f.at(i).toString(); };
    QsoRepetido q;
    q.fecha = f.at(0).isNull() ? QString() : f.at(0).toDate().toString(QStringLiteral("dd-MM-yyyy"));
    q.hora = texto(1);
    q.banda = texto(2);
    q.modo = texto(3);
    q.indicativo = texto(4);
    callsigns::UneIndicativoBarra(q.indicativo, texto(5));
    for (size_t i = 0; i < q.intercambio.size(); ++i)
        q.intercambio[i] = texto(6 + int(i));
    return q;
}

} // namespace contestlog
