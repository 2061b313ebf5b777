#include "scoring/QsosConcurso.h"

#include "platform/db/Database.h"

#include <QDateTime>

#include "platform/db/ColacionJet.h"

#include <algorithm>
#include <cmath>

namespace scoring {

namespace {

QString texto(const QVariant &v)
{
    if (db::isNull(v))
        return {};
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
    }
    return v.toString();
}

QDate fecha(const QVariant &v)
{
    if (db::isNull(v))
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return v.toDateTime().date();
}

} // namespace

std::optional<double> ValorSumable(const QVariant &v)
{
    if (db::isNull(v))
        return std::nullopt;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.isEmpty())
            return std::nullopt;
        bool ok = false;
        const double d = s.trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? d : 0.0;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

namespace {

void sumaRedondeada(qint64 &total, const std::optional<double> &d)
{
    if (d)
        total = qint64(std::nearbyint(double(total) + *d));   // default rounding: half to even
}

void sumaEn(SumasConcurso::Sumas &s, const QsoConcurso &q)
{
    ++s.qsos;
    if (q.duplicado())
        return;
    sumaRedondeada(s.p, q.puntos);
    sumaRedondeada(s.m, q.multiplicadores);
    sumaRedondeada(s.k, q.km);
}

// The contest's rows, those past `desdeFila` (a rowid) when it is above 0.
std::vector<QsoConcurso> leeQsos(db::Database &libro, const QString &concurso, const QString &edicion,
                                 Columnas columnas, qint64 desdeFila)
{
    // The searched columns first; the re-score also reads the rest; what the
    // totals add comes last, as stored.
    static const QString busqueda = QStringLiteral(
        "SELECT rowid, NumeroQso, FechaQso, HoraQso, Indicativo, Barra, Banda, Modo, RsRecibido, LiteralRecibido, "
        "QraLocatorRecibido, Duplicado, Dxcc, Continente, Waz");
    static const QString resto = QStringLiteral(
        ", RsEnviado, LiteralEnviado, QraLocatorEnviado, PuntosRecibidos, PuntosEnviados, Multiplicador");
    static const QString sumables = QStringLiteral(", PuntosRecibidos, Multiplicador, KmDistancia");
    static const QString donde = QStringLiteral(" FROM LibroGuardia WHERE Concurso = ? AND Edicion = ?");
    static const QString orden = QStringLiteral(" ORDER BY NumeroQso, rowid");
    const bool todas = columnas == Columnas::Todas;
    QString sql = (todas ? busqueda + resto : busqueda) + sumables + donde;
    QVariantList params{concurso, edicion};
    if (desdeFila > 0) {
        sql += QStringLiteral(" AND rowid > ?");
        params << desdeFila;
    }
    // Sized once: a QSO is a large record, and growing the list moves every
    // one of them again and touches fresh memory each time.
    std::vector<QsoConcurso> qsos;
    qsos.reserve(size_t(libro.scalar(QStringLiteral("SELECT count(*)") + donde
                                         + (desdeFila > 0 ? QStringLiteral(" AND rowid > ?") : QString()),
                                     params)
                            .toLongLong()));
    const int n = todas ? 18 : 12;
    libro.forEachRow(sql + orden, params, [&](const QVariantList &f) {
        QsoConcurso &q = qsos.emplace_back();
        q.fila = f[0].toLongLong();
        q.NumeroQso = f[1].toLongLong();
        q.FechaQso = fecha(f[2]);
        QString *destino[] = {&q.HoraQso, &q.Indicativo, &q.Barra, &q.Banda, &q.Modo, &q.RsRecibido,
                              &q.LiteralRecibido, &q.QraLocatorRecibido, &q.Duplicado, &q.Dxcc, &q.Continente,
                              &q.Waz, &q.RsEnviado, &q.LiteralEnviado, &q.QraLocatorEnviado, &q.PuntosRecibidos,
                              &q.PuntosEnviados, &q.Multiplicador};
        for (int i = 0; i < n; ++i)
            *destino[i] = texto(f[i + 3]);
        const qsizetype s = f.size() - 3;
        q.puntos = ValorSumable(f[s]);
        q.multiplicadores = ValorSumable(f[s + 1]);
        q.km = ValorSumable(f[s + 2]);
    });
    return qsos;
}

} // namespace

void SumasConcurso::anade(const QsoConcurso &q)
{
    sumaEn(todo, q);
    static const QString bandasV[] = {QStringLiteral("50"), QStringLiteral("144"), QStringLiteral("432"),
                                      QStringLiteral("1296")};
    for (int b = 0; b < 4; ++b)
        if (db::compareJet(q.Banda, bandasV[b]) == 0) {
            sumaEn(bandas[b], q);
            break;
        }
}

std::vector<QsoConcurso> CargaQsosConcurso(db::Database &libro, const QString &concurso, const QString &edicion,
                                           Columnas columnas)
{
    return leeQsos(libro, concurso, edicion, columnas, 0);
}

void QsosRecordados::recuenta()
{
    sumas_ = {};
    filaMaxima_ = 0;
    for (const QsoConcurso &q : qsos_) {
        sumas_.anade(q);
        filaMaxima_ = std::max(filaMaxima_, q.fila);
    }
}

const std::vector<QsoConcurso> &QsosRecordados::de(db::Database &libro, const QString &concurso,
                                                     const QString &edicion)
{
    const quint64 sello = libro.changeStamp();
    if (!leidos_ || sello != sello_ || libro.path() != base_ || concurso != concurso_ || edicion != edicion_) {
        leidos_ = false;
        qsos_ = CargaQsosConcurso(libro, concurso, edicion);
        recuenta();
        sello_ = sello;
        base_ = libro.path();
        concurso_ = concurso;
        edicion_ = edicion;
        leidos_ = true;
    }
    return qsos_;
}

const SumasConcurso &QsosRecordados::sumas(db::Database &libro, const QString &concurso, const QString &edicion)
{
    de(libro, concurso, edicion);
    return sumas_;
}

void QsosRecordados::anotaAltas(db::Database &libro, const QString &concurso, const QString &edicion,
                                quint64 selloAntes)
{
    if (!leidos_ || selloAntes != sello_ || libro.path() != base_ || concurso != concurso_ || edicion != edicion_) {
        leidos_ = false;
        return;
    }
    leidos_ = false;    // until the new rows are in
    std::vector<QsoConcurso> nuevos = leeQsos(libro, concurso, edicion, Columnas::Busqueda, filaMaxima_);
    const auto antes = [](const QsoConcurso &a, const QsoConcurso &b) {
        return a.NumeroQso != b.NumeroQso ? a.NumeroQso < b.NumeroQso : a.fila < b.fila;
    };
    bool alFinal = true;
    for (QsoConcurso &q : nuevos) {
        const auto donde = std::upper_bound(qsos_.begin(), qsos_.end(), q, antes);
        alFinal = alFinal && donde == qsos_.end();
        filaMaxima_ = std::max(filaMaxima_, q.fila);
        if (alFinal)
            sumas_.anade(q);
        qsos_.insert(donde, std::move(q));
    }
    // A QSO numbered before kept ones changes the order of the sums.
    if (!alFinal)
        recuenta();
    sello_ = libro.changeStamp();
    leidos_ = true;
}

} // namespace scoring
