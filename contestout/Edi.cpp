#include "contestout/Edi.h"

#include "contestout/Ficheros.h"

#include "logbook/BandaAdif.h"

#include "platform/db/Database.h"
#include "platform/db/FilasIlegibles.h"

#include <QDate>
#include <QStringList>

#include <cmath>

namespace contestout {

using namespace contestdefs;

PrimerosPaisBanda::PrimerosPaisBanda(db::Database &libro, const QString &concurso, const QString &edicion,
                                     db::FilasIlegibles &ilegibles)
{
    for (const QVariantList &v :
         ilegibles.filas(libro, QStringLiteral("LibroGuardia"), QStringLiteral("\"Dxcc\", \"Banda\", \"NumeroQso\""),
                         QStringLiteral("\"Concurso\" = ? AND \"Edicion\" = ? AND \"Dxcc\" IS NOT NULL AND "
                                        "\"Banda\" IS NOT NULL AND \"NumeroQso\" IS NOT NULL"),
                         {concurso, edicion})) {
        const auto [it, nuevo] = primeros_.try_emplace({v[0].toString(), v[1].toString()}, v[2].toLongLong());
        if (!nuevo && v[2].toLongLong() < it->second)
            it->second = v[2].toLongLong();
    }
}

bool PrimerosPaisBanda::paisNuevoEnBanda(const QString &dxcc, const QString &banda, qint64 numeroQso) const
{
    const auto it = primeros_.find({dxcc, banda});
    return it == primeros_.end() || it->second >= numeroQso;
}

QString EtiquetaBandaEdi(const QString &banda)
{
    // The bands of a REG1TEST file by the ADIF band that holds the caption,
    // as the Cabrillo designators are found; the HF bands have none.
    static const std::map<QString, QString> etiquetas{
        {QStringLiteral("6M"), QStringLiteral("50 MHz")},     {QStringLiteral("4M"), QStringLiteral("70 MHz")},
        {QStringLiteral("2M"), QStringLiteral("144 MHz")},    {QStringLiteral("70CM"), QStringLiteral("432 MHz")},
        {QStringLiteral("23CM"), QStringLiteral("1.3 GHz")},  {QStringLiteral("13CM"), QStringLiteral("2.3 GHz")},
        {QStringLiteral("9CM"), QStringLiteral("3.4 GHz")},   {QStringLiteral("6CM"), QStringLiteral("5.7 GHz")},
        {QStringLiteral("3CM"), QStringLiteral("10 GHz")},    {QStringLiteral("1.25CM"), QStringLiteral("24 GHz")},
        {QStringLiteral("6MM"), QStringLiteral("47 GHz")},    {QStringLiteral("4MM"), QStringLiteral("76 GHz")},
        {QStringLiteral("2.5MM"), QStringLiteral("120 GHz")}, {QStringLiteral("2MM"), QStringLiteral("144 GHz")},
        {QStringLiteral("1MM"), QStringLiteral("248 GHz")}};
    const auto it = etiquetas.find(logbook::etiquetaBandaAdif(banda));
    return it == etiquetas.end() ? QString() : it->second;
}

QString LlamadaEstacionEdi(const Concurso &c, const QString &propio)
{
    QString r;
    if (c.si(pSituacionFija))
        r = propio;
    if (c.si(pSituacionPortable)) {
        const QString p = c.prefijoPortable();
        if (p.isEmpty())
            r = propio + QStringLiteral("/P");
        else if (p.startsWith(QLatin1String("EA")))
            r = propio + QLatin1Char('/') + p;
        else
            r = p + QLatin1Char('/') + propio;
    }
    if (c.si(pSituacionMovil))
        r = propio + QStringLiteral("/M");
    return r;
}

QString NombreFicheroEdi(const Concurso &c, const QString &propio, const QString &banda)
{
    QString n = propio + QLatin1Char('-') + banda + QStringLiteral(".edi");
    if (c[pConcurso] == QLatin1String("ALPE-ADRIA VHF"))
        n = c[pSeccionConcurso] + QLatin1Char('_') + n;
    return NombreFicheroSeguro(n);
}

QString FechasEdi(const Concurso &c)
{
    const auto dia = [&c](int posicion) {
        return QDate::fromString(c[posicion].trimmed(), QStringLiteral("dd-MM-yyyy"));
    };
    const QDate desde = dia(pDesdeDia), hasta = dia(pHastaDia);
    if (!desde.isValid() || !hasta.isValid())
        return {};
    return desde.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char(';') + hasta.toString(QStringLiteral("yyyyMMdd"));
}

QString ModoEdi(const QString &modo)
{
    static const std::map<QString, QString> tabla{
        {QStringLiteral("SSB"), QStringLiteral("1")}, {QStringLiteral("CW"), QStringLiteral("2")},
        {QStringLiteral("AM"), QStringLiteral("5")},  {QStringLiteral("FM"), QStringLiteral("6")},
        {QStringLiteral("RTTY"), QStringLiteral("7")}, {QStringLiteral("SSTV"), QStringLiteral("8")},
        {QStringLiteral("ATV"), QStringLiteral("9")}};
    const auto it = tabla.find(modo);
    return it == tabla.end() ? QString() : it->second;
}

QByteArray TextoEdi(const Concurso &c, const EstacionSalida &e, const QString &banda, const TotalesResumen &resumen,
                    const std::vector<FilaListado> &filas, const PrimerosPaisBanda &primeros)
{
    // The farthest QSO: the first of the greatest distance.
    double maxima = 0;
    QString llamadaLejos, locatorLejos;
    for (const FilaListado &f : filas) {
        if (f.kmDistancia.isEmpty())
            continue;
        const double km = f.kmDistancia.toDouble();
        if (km > maxima) {
            maxima = km;
            llamadaLejos = f.indicativo;
            locatorLejos = f.qraLocatorRecibido;
        }
    }
    const qint64 q = resumen.qsos;
    const qint64 m = resumen.multi == 0 ? 1 : resumen.multi;
    const qint64 total = resumen.puntos * m;
    const QString nq = QString::number(q), nm = QString::number(m), nt = QString::number(total);
    // CQSOP claims the QSO points alone; CToSc the total with the squares.
    const QString np = QString::number(resumen.puntos);

    QStringList out{QStringLiteral("[REG1TEST;1]"),
                    QStringLiteral("TName=") + c[pConcurso],
                    QStringLiteral("TDate=") + FechasEdi(c),
                    QStringLiteral("PCall=") + LlamadaEstacionEdi(c, e.indicativo),
                    QStringLiteral("PWWLo=") + c[pLocatorConcurso],
                    QStringLiteral("PExch="),
                    QStringLiteral("PAdr1="),
                    QStringLiteral("PAdr2="),
                    QStringLiteral("PSect=") + c[pSeccionConcurso],
                    QStringLiteral("PBand=") + EtiquetaBandaEdi(banda),
                    QStringLiteral("PClub="),
                    QStringLiteral("RName=") + e.operador,
                    QStringLiteral("RCall=") + e.indicativo,
                    QStringLiteral("RAdr1=") + e.direccion,
                    QStringLiteral("RAdr2="),
                    QStringLiteral("RPoCo=") + e.codigoPostal,
                    QStringLiteral("RCity=") + e.poblacion,
                    QStringLiteral("RCoun=") + e.provincia + QStringLiteral("(SPAIN)")};
    for (const char *k : {"RPhon=", "RHBBS=", "MOpe1=", "MOpe2=", "STXEq=", "SPowe=", "SRXEq=", "SAnte=", "SAntH="})
        out << QLatin1String(k);
    out << QStringLiteral("CQSOs=") + nq + QStringLiteral(";1");
    out << QStringLiteral("CQSOP=") + np;
    out << QStringLiteral("CWWLs=") + nm + QStringLiteral(";0;") + nm;
    for (const char *k : {"CWWLB=", "CExcs=", "CExcB=", "CDXCs=", "CDXCB="})
        out << QLatin1String(k);
    out << QStringLiteral("CToSc=") + nt;
    out << QStringLiteral("CODXC=") + llamadaLejos + QLatin1Char(';') + locatorLejos + QLatin1Char(';') +
               QString::number(qRound64(maxima));
    out << QStringLiteral("[Remarks]") << resumen.msgHojaResumen << QString();
    out << QStringLiteral("[QSORecords;") + nq + QLatin1Char(']');
    for (const FilaListado &f : filas) {
        if (f.indicativo.isEmpty())
            continue;
        const QString fecha = f.fechaQso.isValid() ? f.fechaQso.toString(QStringLiteral("yyMMdd")) : QString();
        bool okMult = false;
        const qint64 mult = f.multiplicador.toLongLong(&okMult);
        const QStringList campos{fecha,
                                 f.horaQso.left(2) + f.horaQso.right(2),
                                 IndicativoFila(f),
                                 ModoEdi(f.modo),
                                 f.rsEnviado,
                                 f.numeralEnviado,
                                 f.rsRecibido,
                                 f.numeralRecibido,
                                 f.literalRecibido,
                                 f.qraLocatorRecibido,
                                 f.kmDistancia,
                                 QString(),
                                 okMult && mult > 0 ? QStringLiteral("N") : QString(),
                                 primeros.paisNuevoEnBanda(f.dxcc, f.banda, f.numeroQso) ? QStringLiteral("N")
                                                                                        : QString(),
                                 f.duplicado};
        out << campos.join(QLatin1Char(';'));
    }
    return LineasCp1252(out);
}

} // namespace contestout
