/*
 * Turns QSOs into ADIF text and hands it to a device. The header and record builders append item
 * after item to one byte buffer, each value filtered, counted and converted on the way.
 * escribeCabecera writes at once, whereas escribeQso gathers records in pendiente_ until a piece
 * is full, so the calls must run header, records, termina. A refused write leaves the device's
 * message in error_.
 */
#include "logbook/EscritorAdif.h"

#include "logbook/BandaAdif.h"
#include "logbook/ModoAdif.h"

#include "platform/caracteres/TextoImprimible.h"

#include <QIODevice>

#include <cstdio>

namespace logbook {

namespace {

const QByteArray kFinLinea("\r\n");

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page has no character.
constexpr char16_t kAltos[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char byteCp1252(char32_t c)
{
    // Here the code page and Unicode agree, so the code point is the byte: U+00F1 becomes 0xF1.
    // Code points 0x80 to 0x9F are left out, as those bytes stand for other characters.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // The position in the table gives the byte: U+20AC is entry 0 and becomes 0x80, U+2122 is
    // entry 25 and becomes 0x99.
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] != 0 && kAltos[i] == c)
            return char(0x80 + i);
    return '?';
}

// One byte per character, written in place: a record is made of thousands of
// these appends, the largest part of an export's time.
void anadeCp1252(QByteArray &destino, const QString &texto)
{
    const qsizetype n = texto.size();
    const qsizetype base = destino.size();
    // One byte per UTF-16 unit is the most the loop can write. A surrogate pair takes two units
    // and gives one byte, so the last resize cuts the array to what was written.
    destino.resize(base + n);
    char *out = destino.data() + base;
    const char16_t *in = reinterpret_cast<const char16_t *>(texto.utf16());
    qsizetype k = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            out[k++] = char(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
            out[k++] = '?';   // one character outside the code page, one byte
            ++i;
        } else {
            out[k++] = byteCp1252(c);
        }
    }
    destino.resize(base + k);
}

} // namespace

QString EscritorAdif::fechaAdif(const QDate &d)
{
    if (!d.isValid())
        return QString();
    const int y = d.year();
    if (y < 1 || y > 9999)
        return d.toString(QStringLiteral("yyyyMMdd"));
    const int m = d.month(), dd = d.day();
    // Each division and remainder picks one digit: 2024 gives 2, 20 % 10 = 0, 202 % 10 = 2 and 4.
    // The array has no closing zero, so its length is passed below.
    const char16_t t[8] = {char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                           char16_t(u'0' + y % 10),   char16_t(u'0' + m / 10),       char16_t(u'0' + m % 10),
                           char16_t(u'0' + dd / 10),  char16_t(u'0' + dd % 10)};
    return QString(reinterpret_cast<const QChar *>(t), 8);
}

bool EscritorAdif::hayNumeral(const QString &numeral)
{
    for (const QChar c : numeral)
        if (c != QLatin1Char('0'))
            return true;
    return false;
}

void EscritorAdif::anadeNumeral(QByteArray &linea, const char *etiqueta, const QString &numeral)
{
    if (hayNumeral(numeral))
        anadeItem(linea, etiqueta, numeral);
}

void EscritorAdif::anadeModo(QByteArray &linea, const QString &modo)
{
    const ModoAdif m = modoAdif(modo);
    anadeItem(linea, "MODE", m.modo);
    if (!m.submodo.isEmpty())
        anadeItem(linea, "SUBMODE", m.submodo);
}

namespace {

// anadeItem writes an empty value as "<TAG:0>"; optional items go through here to be left out
// instead.
void anadeSiHay(QByteArray &linea, const char *etiqueta, const QString &valor)
{
    if (!valor.isEmpty())
        EscritorAdif::anadeItem(linea, etiqueta, valor);
}

// Ends the line begun at `inicio` of the record, when anything was written on it.
void cierraSiHay(QByteArray &registro, qsizetype inicio)
{
    if (registro.size() != inicio)
        registro.append(kFinLinea);
}

} // namespace

// Only a reference to the device is kept, so the device must outlive the writer.
EscritorAdif::EscritorAdif(QIODevice &salida, ServiciosIndicativo servicios)
    : salida_(salida), servicios_(std::move(servicios))
{
}

QByteArray EscritorAdif::cp1252(const QString &texto)
{
    QByteArray b;
    b.reserve(texto.size());
    anadeCp1252(b, texto);
    return b;
}

void EscritorAdif::anadeItem(QByteArray &linea, const char *etiqueta, const QString &dato)
{
    // ADIF data are printable characters; a row stored before the boxes held
    // only those may carry control bytes.
    const QString valor = caracteres::SoloImprimible(dato);
    // One byte per character; a pair of surrogates is one character.
    qsizetype bytes = valor.size();
    // The count has to match what anadeCp1252 writes, or a reader would lose its place in the
    // record. "A" and a surrogate pair have size 3 but are written as "A?", so bytes ends at 2.
    for (qsizetype i = 0; i + 1 < valor.size(); ++i)
        if (valor.at(i).isHighSurrogate() && valor.at(i + 1).isLowSurrogate()) {
            --bytes;
            ++i;
        }
    char cabecera[48];
    const int n = std::snprintf(cabecera, sizeof cabecera, "<%s:%lld>", etiqueta, static_cast<long long>(bytes));
    if (n > 0 && n < int(sizeof cabecera)) {
        linea.append(cabecera, n);
    } else { // a tag longer than any ADIF tag
        linea.append('<');
        linea.append(etiqueta);
        linea.append(':');
        linea.append(QByteArray::number(bytes));
        linea.append('>');
    }
    anadeCp1252(linea, valor);
}

QString EscritorAdif::indicativoAdif(const QString &completo)
{
    QString c = completo;
    // The longer mark is sought first: "ZZZ-/ABC" gives "ABC", while cutting at "ZZZ-" first would
    // leave the slash in front.
    qsizetype i = c.indexOf(QLatin1String("ZZZ-/"));
    if (i >= 0)
        c = c.mid(i + 5);
    i = c.indexOf(QLatin1String("ZZZ-"));
    if (i >= 0)
        c = c.mid(i + 4);
    return quitaGuion(c);
}

QByteArray EscritorAdif::cabecera(const EstacionAdif &e) const
{
    QByteArray b;
    anadeCp1252(b, QStringLiteral("Exportación a ADIF por Kz40 Versión 4.0 Zenda-KzClusvar"));
    b.append(kFinLinea);
    anadeItem(b, "CALL", e.indicativo);
    b.append(kFinLinea);
    anadeItem(b, "OPERATOR", e.operador);
    b.append(kFinLinea);
    anadeItem(b, "ADDRESS",
              e.direccion + QLatin1Char(',') + e.codigoPostal + QLatin1Char(' ') + e.poblacion
                  + QStringLiteral(" (") + e.provincia + QStringLiteral("), SPAIN"));
    b.append(kFinLinea);
    b.append("<EOH>");
    b.append(kFinLinea);
    b.append(kFinLinea);
    return b;
}

QByteArray EscritorAdif::registro(const QsoAdif &q) const
{
    QByteArray r;
    r.reserve(384);
    anadeRegistro(r, q);
    return r;
}

void EscritorAdif::anadeRegistro(QByteArray &r, const QsoAdif &q) const
{
    // Lines are written straight into the record; a line that may stay empty
    // is dropped by cierraSiHay() (which measures from where the line began).

    if (!q.concurso.isEmpty()) {
        anadeItem(r, "CONTEST_ID", q.concurso);
        r.append(kFinLinea);
    }

    const QString completo = indicativoCompleto(q.indicativo, q.barra);
    anadeItem(r, "CALL", indicativoAdif(completo));
    anadeItem(r, "QSO_DATE", fechaAdif(q.fechaQso));
    // "14:35" becomes "1435": the first two and the last two characters are taken, whatever
    // separates them.
    anadeItem(r, "TIME_ON", q.horaQso.left(2) + q.horaQso.right(2));
    anadeItem(r, "BAND", etiquetaBandaAdif(q.banda));
    anadeModo(r, q.modo);
    r.append(kFinLinea);

    qsizetype inicio = r.size();
    anadeSiHay(r, "RST_SENT", q.rsEnviado);
    anadeSiHay(r, "RST_RCVD", q.rsRecibido);
    anadeNumeral(r, "STX", q.numeralEnviado);
    anadeNumeral(r, "SRX", q.numeralRecibido);
    anadeSiHay(r, "QSLRDATE", fechaAdif(q.fechaReciboQsl));
    anadeSiHay(r, "QSLSDATE", fechaAdif(q.fechaEnvioQsl));
    anadeSiHay(r, "QSL_VIA", q.qslManager);
    cierraSiHay(r, inicio);

    // The same validity decides the date items above: a valid date gives both its item and Y, no
    // date gives N alone. This line always has content, so it is closed without cierraSiHay.
    r.append(q.fechaReciboQsl.isValid() ? "<QSL_RCVD:1>Y" : "<QSL_RCVD:1>N");
    r.append(q.fechaEnvioQsl.isValid() ? "<QSL_SENT:1>Y" : "<QSL_SENT:1>N");
    anadeSiHay(r, "GRIDSQUARE", q.locator);
    QString prefijo = servicios_.prefijoIndicativo(completo);
    if (!prefijo.isEmpty()) {
        // A prefix that is nothing but the mark still gets its PFX item, with no value; an empty
        // answer from the service leaves the item out.
        if (prefijo == QLatin1String("ZZZ-"))
            prefijo.clear();
        anadeItem(r, "PFX", quitaGuion(prefijo));
    }
    anadeSiHay(r, "CQZ", q.waz);
    anadeSiHay(r, "ITUZ", q.itu);
    anadeSiHay(r, "CONT", q.continente);
    if (q.dxcc == QLatin1String("K"))
        anadeSiHay(r, "STATE", q.provincia);
    if (q.dxcc == QLatin1String("VE"))
        anadeSiHay(r, "VE_PROV", q.provincia);
    r.append(kFinLinea);

    inicio = r.size();
    anadeSiHay(r, "NAME", q.operador);
    anadeSiHay(r, "COMMENT", q.notas);
    cierraSiHay(r, inicio);

    r.append("<EOR>");
    r.append(kFinLinea);
    r.append(kFinLinea);
}

bool EscritorAdif::escribe(const QByteArray &bytes)
{
    if (salida_.write(bytes) == bytes.size())
        return true;
    error_ = salida_.errorString();
    return false;
}

bool EscritorAdif::escribeCabecera(const EstacionAdif &estacion)
{
    return escribe(cabecera(estacion));
}

bool EscritorAdif::escribeQso(const QsoAdif &qso)
{
    constexpr qsizetype kPieza = 64 * 1024;
    // The extra 1024 bytes leave room for the record that takes the buffer past 64 KiB, so that it
    // seldom has to grow.
    if (pendiente_.capacity() < kPieza + 1024)
        pendiente_.reserve(kPieza + 1024);
    anadeRegistro(pendiente_, qso);
    // Below the piece size the device is not touched and the answer is true, so a full disk may
    // show only some QSOs later or in termina. With 65,400 bytes held, a record of 300 makes
    // 65,700 and all of them go out in one write.
    return pendiente_.size() < kPieza || termina();
}

bool EscritorAdif::termina()
{
    if (pendiente_.isEmpty())
        return true;
    const bool ok = escribe(pendiente_);
    // Emptied whether or not the write worked, so a refused piece is not sent again. resize(0)
    // keeps the reserved storage for the next piece, which clear() would give up.
    pendiente_.resize(0);
    return ok;
}

} // namespace logbook
