#include "logbook/EscritorAdif.h"

#include "logbook/BandaAdif.h"

#include <QIODevice>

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
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] != 0 && kAltos[i] == c)
            return char(0x80 + i);
    return '?';
}

void anadeCp1252(QByteArray &destino, const QString &texto)
{
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c.unicode() < 0x80) {
            destino.append(char(c.unicode()));
        } else if (c.isHighSurrogate() && i + 1 < n && texto.at(i + 1).isLowSurrogate()) {
            destino.append('?');   // one character outside the code page, one byte
            ++i;
        } else {
            destino.append(byteCp1252(c.unicode()));
        }
    }
}

QString fecha(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

void anadeSiHay(QByteArray &linea, const char *etiqueta, const QString &valor)
{
    if (!valor.isEmpty())
        EscritorAdif::anadeItem(linea, etiqueta, valor);
}

void cierraLinea(QByteArray &registro, const QByteArray &linea)
{
    registro.append(linea);
    registro.append(kFinLinea);
}

} // namespace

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

void EscritorAdif::anadeItem(QByteArray &linea, const char *etiqueta, const QString &valor)
{
    // One byte per character; a pair of surrogates is one character.
    qsizetype bytes = valor.size();
    for (qsizetype i = 0; i + 1 < valor.size(); ++i)
        if (valor.at(i).isHighSurrogate() && valor.at(i + 1).isLowSurrogate()) {
            --bytes;
            ++i;
        }
    linea.append('<');
    linea.append(etiqueta);
    linea.append(':');
    linea.append(QByteArray::number(bytes));
    linea.append('>');
    anadeCp1252(linea, valor);
}

QString EscritorAdif::indicativoAdif(const QString &completo)
{
    QString c = completo;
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
    anadeCp1252(b, QStringLiteral("Exportación a ADIF por Vextrel Versión 4.0 Zenda-KzClusvar"));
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
    r.reserve(320);
    QByteArray linea;
    linea.reserve(160);

    if (!q.concurso.isEmpty()) {
        anadeItem(linea, "CONTEST_ID", q.concurso);
        cierraLinea(r, linea);
        linea.clear();
    }

    const QString completo = indicativoCompleto(q.indicativo, q.barra);
    anadeItem(linea, "CALL", indicativoAdif(completo));
    anadeItem(linea, "QSO_DATE", fecha(q.fechaQso));
    anadeItem(linea, "TIME_ON", q.horaQso.left(2) + q.horaQso.right(2));
    anadeItem(linea, "BAND", etiquetaBandaAdif(q.banda));
    anadeItem(linea, "MODE", q.modo);
    cierraLinea(r, linea);
    linea.clear();

    anadeSiHay(linea, "RST_SENT", q.rsEnviado);
    anadeSiHay(linea, "RST_RCVD", q.rsRecibido);
    anadeSiHay(linea, "STX", q.numeralEnviado);
    anadeSiHay(linea, "SRX", q.numeralRecibido);
    anadeSiHay(linea, "QSLRDATE", fecha(q.fechaReciboQsl));
    anadeSiHay(linea, "QSLSDATE", fecha(q.fechaEnvioQsl));
    anadeSiHay(linea, "QSL_VIA", q.qslManager);
    if (!linea.isEmpty()) {
        cierraLinea(r, linea);
        linea.clear();
    }

    anadeItem(linea, "QSL_RCVD",
              q.fechaReciboQsl.isValid() ? QStringLiteral("Y") : QStringLiteral("N"));
    anadeItem(linea, "QSL_SENT",
              q.fechaEnvioQsl.isValid() ? QStringLiteral("Y") : QStringLiteral("N"));
    anadeSiHay(linea, "GRIDSQUARE", q.locator);
    QString prefijo = servicios_.prefijoIndicativo(completo);
    if (!prefijo.isEmpty()) {
        if (prefijo == QLatin1String("ZZZ-"))
            prefijo.clear();
        anadeItem(linea, "PFX", quitaGuion(prefijo));
    }
    anadeSiHay(linea, "CQZ", q.waz);
    anadeSiHay(linea, "ITUZ", q.itu);
    anadeSiHay(linea, "CONT", q.continente);
    if (q.dxcc == QLatin1String("K"))
        anadeSiHay(linea, "STATE", q.provincia);
    if (q.dxcc == QLatin1String("VE"))
        anadeSiHay(linea, "VE_PROV", q.provincia);
    cierraLinea(r, linea);
    linea.clear();

    anadeSiHay(linea, "NAME", q.operador);
    anadeSiHay(linea, "COMMENT", q.notas);
    if (!linea.isEmpty())
        cierraLinea(r, linea);

    r.append("<EOR>");
    r.append(kFinLinea);
    r.append(kFinLinea);
    return r;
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
    return escribe(registro(qso));
}

} // namespace logbook
