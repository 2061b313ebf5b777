/*
 * Reads the two work tables back into memory for the code that writes the files. LeeListados turns
 * each row of Listados into a record in insertion order, with Null texts made empty; LeeResumen
 * folds the rows of Resumen into one set of totals. The last two functions work on values already
 * read and touch no table.
 */
#include "contestout/FilasListado.h"

#include "callsigns/Indicativo.h"

#include "platform/db/Database.h"

#include <QDateTime>

#include <algorithm>

namespace contestout {

namespace {

QString t(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

QDate fecha(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    // A value that is not a plain date goes through a date and time, and its time part is dropped.
    return v.toDateTime().date();
}

// A stored distance as text, without a trailing ".0": the column is a
// single-precision number, so seven digits are all it holds.
QString km(const QVariant &v)
{
    if (v.isNull())
        return QString();
    // Seven digits also hide the noise of widening to double: a stored 123.4 arrives as about
    // 123.4000015 and prints "123.4"; 350 prints "350".
    return QString::number(v.toDouble(), 'g', 7);
}

} // namespace

std::vector<FilaListado> LeeListados(db::Database &libro)
{
    // The fields below are taken by position, v[0] to v[29], so a column added or moved here must
    // be moved there too. ORDER BY rowid keeps the page order, blank filling rows included.
    const auto filas = libro.rows(QStringLiteral(
        "SELECT \"NumeroQso\", \"Base\", \"FechaQso\", \"HoraQso\", \"Indicativo\", \"Operador\", \"Provincia\", "
        "\"Banda\", \"Modo\", \"RsEnviado\", \"RsRecibido\", \"Concurso\", \"LiteralRecibido\", "
        "\"QraLocatorRecibido\", \"NumeralRecibido\", \"LiteralEnviado\", \"QraLocatorEnviado\", "
        "\"NumeralEnviado\", \"Multiplicador\", \"Duplicado\", \"FechaEnvioQsl\", \"FechaReciboQsl\", "
        "\"QslManager\", \"Notas\", \"KmDistancia\", \"Dxcc\", \"Barra\", \"Continente\", \"Waz\", \"Itu\" "
        "FROM \"Listados\" ORDER BY rowid"));
    std::vector<FilaListado> r;
    r.reserve(filas.size());
    for (const QVariantList &v : filas) {
        FilaListado f;
        f.numeroQso = v[0].toLongLong();
        f.base = t(v[1]);
        f.fechaQso = fecha(v[2]);
        f.horaQso = t(v[3]);
        f.indicativo = t(v[4]);
        f.operador = t(v[5]);
        f.provincia = t(v[6]);
        f.banda = t(v[7]);
        f.modo = t(v[8]);
        f.rsEnviado = t(v[9]);
        f.rsRecibido = t(v[10]);
        f.concurso = t(v[11]);
        f.literalRecibido = t(v[12]);
        f.qraLocatorRecibido = t(v[13]);
        f.numeralRecibido = t(v[14]);
        f.literalEnviado = t(v[15]);
        f.qraLocatorEnviado = t(v[16]);
        f.numeralEnviado = t(v[17]);
        f.multiplicador = t(v[18]);
        f.duplicado = t(v[19]);
        f.fechaEnvioQsl = fecha(v[20]);
        f.fechaReciboQsl = fecha(v[21]);
        f.qslManager = t(v[22]);
        f.notas = t(v[23]);
        f.kmDistancia = km(v[24]);
        f.dxcc = t(v[25]);
        f.barra = t(v[26]);
        f.continente = t(v[27]);
        f.waz = t(v[28]);
        f.itu = t(v[29]);
        r.push_back(std::move(f));
    }
    return r;
}

TotalesResumen LeeResumen(db::Database &libro)
{
    TotalesResumen r;
    bool primera = true;
    // Null sums count as 0, and an empty table gives zero totals with an empty text.
    for (const QVariantList &v : libro.rows(QStringLiteral(
             "SELECT \"NumeroQsos\", \"Puntos\", \"Multi\", \"MsgHojaResumen\", \"Duplicados\", "
             "\"MaximaDistancia\" FROM \"Resumen\" ORDER BY rowid"))) {
        r.qsos += v[0].toLongLong();
        r.puntos += v[1].toLongLong();
        r.multi += v[2].toLongLong();
        // The text comes from the first row even when that one is empty; later rows never replace
        // it.
        if (primera)
            r.msgHojaResumen = t(v[3]);
        r.duplicados += v[4].toLongLong();
        r.maximaDistancia = std::max(r.maximaDistancia, v[5].toDouble());
        primera = false;
    }
    return r;
}

QString IndicativoFila(const FilaListado &f)
{
    QString c = f.indicativo;
    // The join works on the copy in c, so the record keeps its call and its Barra apart.
    if (!f.barra.isEmpty())
        callsigns::UneIndicativoBarra(c, f.barra);
    return c;
}

QString QuitaGuionYSiguiente(QString texto)
{
    const qsizetype i = texto.indexOf(QLatin1Char('-'));
    // "AB-1C" gives "ABC"; a "-" at the very end goes alone, and a text without one comes back
    // unchanged.
    if (i >= 0)
        texto.remove(i, 2);
    return texto;
}

} // namespace contestout
