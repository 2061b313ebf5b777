#include "logbook/tests/LibroPrueba.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>

namespace prueba {

using logbook::QsoAdif;

std::vector<QsoAdif> qsosFijos()
{
    std::vector<QsoAdif> v;
    QsoAdif q;
    q.concurso = QStringLiteral("CQ WW");
    q.indicativo = QStringLiteral("EA4ABC");
    q.fechaQso = QDate(2008, 3, 5);
    q.horaQso = QStringLiteral("14:05");
    q.banda = QStringLiteral("14");
    q.modo = QStringLiteral("SSB");
    q.rsEnviado = QStringLiteral("59");
    q.rsRecibido = QStringLiteral("59");
    q.numeralEnviado = QStringLiteral("12");
    q.numeralRecibido = QStringLiteral("345");
    q.locator = QStringLiteral("IN80DK");
    q.waz = QStringLiteral("14");
    q.itu = QStringLiteral("37");
    q.continente = QStringLiteral("EU");
    q.dxcc = QStringLiteral("EA");
    q.provincia = QStringLiteral("MADRID");
    q.operador = QStringLiteral("JUAN");
    q.notas = QStringLiteral("Buenas condiciones");
    v.push_back(q);

    q = {};   // no line 2, no line 4; a state for a "K" station
    q.indicativo = QStringLiteral("K1XYZ");
    q.fechaQso = QDate(2010, 7, 4);
    q.horaQso = QStringLiteral("23:59");
    q.banda = QStringLiteral("7");
    q.modo = QStringLiteral("CW");
    q.waz = QStringLiteral("5");
    q.itu = QStringLiteral("8");
    q.continente = QStringLiteral("NA");
    q.dxcc = QStringLiteral("K");
    q.provincia = QStringLiteral("CT");
    v.push_back(q);

    q = {};   // both QSL dates, a manager, a province for "VE", 4 m, accents and the euro
    q.indicativo = QStringLiteral("VE3AAA");
    q.fechaQso = QDate(2008, 11, 20);
    q.horaQso = QStringLiteral("08:30");
    q.banda = QStringLiteral("70");
    q.modo = QStringLiteral("FM");
    q.rsEnviado = QStringLiteral("59");
    q.rsRecibido = QStringLiteral("57");
    q.fechaEnvioQsl = QDate(2008, 12, 1);
    q.fechaReciboQsl = QDate(2009, 1, 2);
    q.qslManager = QStringLiteral("W3HNK");
    q.locator = QStringLiteral("FN03");
    q.waz = QStringLiteral("4");
    q.itu = QStringLiteral("4");
    q.continente = QStringLiteral("NA");
    q.dxcc = QStringLiteral("VE");
    q.provincia = QStringLiteral("ON");
    q.operador = QStringLiteral("Ñoño");
    q.notas = QStringLiteral("Señal débil € 5");
    v.push_back(q);

    q = {};   // designator stored as "P/", a user band
    q.indicativo = QStringLiteral("EA8BB");
    q.barra = QStringLiteral("P/");
    q.fechaQso = QDate(2011, 1, 15);
    q.horaQso = QStringLiteral("12:00");
    q.banda = QStringLiteral("0.136");
    q.modo = QStringLiteral("PSK31");
    q.waz = QStringLiteral("33");
    q.itu = QStringLiteral("36");
    q.continente = QStringLiteral("AF");
    q.dxcc = QStringLiteral("EA8");
    v.push_back(q);

    q = {};   // "ZZZ-/" before the call; its prefix "ZZZ-" gives an empty PFX
    q.indicativo = QStringLiteral("EA3XX");
    q.barra = QStringLiteral("ZZZ-/");
    q.fechaQso = QDate(2012, 2, 29);
    q.horaQso = QStringLiteral("00:01");
    q.banda = QStringLiteral("1296");
    q.modo = QStringLiteral("CW");
    q.rsEnviado = QStringLiteral("599");
    q.dxcc = QStringLiteral("EA");
    v.push_back(q);

    q = {};   // a "-" in the call and in the prefix, a band without ADIF name, serial 0
    q.indicativo = QStringLiteral("EA6-ZAB");
    q.fechaQso = QDate(2013, 5, 6);
    q.horaQso = QStringLiteral("18:45");
    q.banda = QStringLiteral("999");
    q.modo = QStringLiteral("SSB");
    q.numeralEnviado = QStringLiteral("0");
    q.dxcc = QStringLiteral("EA6");
    v.push_back(q);

    q = {};   // characters outside the code page; notes of blanks count as present
    q.indicativo = QStringLiteral("F5XX");
    q.fechaQso = QDate(2014, 8, 9);
    q.horaQso = QStringLiteral("10:10");
    q.banda = QStringLiteral("432");
    q.modo = QStringLiteral("FM");
    q.dxcc = QStringLiteral("F");
    q.operador = QString::fromUtf8("Zoë Ω\U0001D11E");
    q.notas = QStringLiteral("  ");
    v.push_back(q);
    return v;
}

logbook::EstacionAdif estacionFija()
{
    logbook::EstacionAdif e;
    e.indicativo = QStringLiteral("EA4ZZ");
    e.operador = QStringLiteral("José Pérez");
    e.direccion = QStringLiteral("Calle Mayor 1");
    e.codigoPostal = QStringLiteral("28001");
    e.poblacion = QStringLiteral("Madrid");
    e.provincia = QStringLiteral("Madrid");
    return e;
}

logbook::ServiciosIndicativo servicios(QStringList *llamadas)
{
    logbook::ServiciosIndicativo s;
    s.prefijoIndicativo = [llamadas](const QString &indicativo) {
        static const QHash<QString, QString> tabla{
            {QStringLiteral("EA4ABC"), QStringLiteral("EA4")},
            {QStringLiteral("K1XYZ"), QStringLiteral("K1")},
            {QStringLiteral("VE3AAA"), QStringLiteral("VE3")},
            {QStringLiteral("EA8BB/P"), QStringLiteral("EA8")},
            {QStringLiteral("ZZZ-/EA3XX"), QStringLiteral("ZZZ-")},
            {QStringLiteral("EA6-ZAB"), QStringLiteral("EA6-Z")},
            {QStringLiteral("F5XX"), QStringLiteral("F5")},
        };
        if (llamadas)
            *llamadas << indicativo;
        const auto it = tabla.find(indicativo);
        if (it != tabla.end())
            return *it;
        // Synthetic calls: up to the first digit.
        for (qsizetype i = 0; i < indicativo.size(); ++i)
            if (indicativo.at(i).isDigit())
                return indicativo.left(i + 1);
        return QString();
    };
    return s;
}

void anadeQso(db::Database &libro, int numeroQso, const QsoAdif &q)
{
    db::Recordset rs = libro.openDynaset(QStringLiteral("LibroGuardia"), QStringLiteral("0"));
    anadeQso(rs, numeroQso, q);
}

void anadeQso(db::Recordset &rs, int numeroQso, const QsoAdif &q)
{
    rs.addNew();
    auto pon = [&](const char *campo, const QString &v) {
        if (!v.isEmpty())
            rs.setValue(QString::fromLatin1(campo), v);
    };
    auto ponFecha = [&](const char *campo, const QDate &d) {
        if (d.isValid())
            rs.setValue(QString::fromLatin1(campo), d);
    };
    rs.setValue(QStringLiteral("NumeroQso"), numeroQso);
    pon("Concurso", q.concurso);
    pon("Indicativo", q.indicativo);
    pon("Barra", q.barra);
    ponFecha("FechaQso", q.fechaQso);
    pon("HoraQso", q.horaQso);
    pon("Banda", q.banda);
    pon("Modo", q.modo);
    pon("RsEnviado", q.rsEnviado);
    pon("RsRecibido", q.rsRecibido);
    if (!q.numeralEnviado.isEmpty())
        rs.setValue(QStringLiteral("NumeralEnviado"), q.numeralEnviado.toInt());
    if (!q.numeralRecibido.isEmpty())
        rs.setValue(QStringLiteral("NumeralRecibido"), q.numeralRecibido.toInt());
    ponFecha("FechaEnvioQsl", q.fechaEnvioQsl);
    ponFecha("FechaReciboQsl", q.fechaReciboQsl);
    pon("QslManager", q.qslManager);
    pon("QraLocatorRecibido", q.locator);
    pon("Waz", q.waz);
    pon("Itu", q.itu);
    pon("Continente", q.continente);
    pon("Provincia", q.provincia);
    pon("Dxcc", q.dxcc);
    pon("Operador", q.operador);
    pon("Notas", q.notas);
    rs.update();
}

QsoAdif qsoSintetico(int n)
{
    static const char *bandas[] = {"1.8", "3.5", "7", "14", "21", "28", "50", "144", "432", "70"};
    static const char *modos[] = {"SSB", "CW", "FM", "RTTY", "PSK31"};
    QsoAdif q;
    q.indicativo = QStringLiteral("EA%1X%2").arg(n % 10).arg(QChar(u'A' + n % 26));
    q.indicativo += QString::number(n);
    if (n % 7 == 0)
        q.barra = QStringLiteral("P/");
    q.fechaQso = QDate(2000, 1, 1).addDays(n / 50);
    q.horaQso = QStringLiteral("%1:%2").arg(n % 24, 2, 10, QLatin1Char('0')).arg(n % 60, 2, 10, QLatin1Char('0'));
    q.banda = QString::fromLatin1(bandas[n % 10]);
    q.modo = QString::fromLatin1(modos[n % 5]);
    q.rsEnviado = QStringLiteral("59");
    q.rsRecibido = QStringLiteral("5%1").arg(n % 10);
    q.numeralEnviado = QString::number(n % 1000);
    if (n % 3 == 0)
        q.fechaEnvioQsl = q.fechaQso.addDays(30);
    if (n % 5 == 0)
        q.fechaReciboQsl = q.fechaQso.addDays(60);
    q.locator = QStringLiteral("IN80");
    q.waz = QStringLiteral("14");
    q.itu = QStringLiteral("37");
    q.continente = QStringLiteral("EU");
    q.dxcc = QStringLiteral("EA");
    q.provincia = QStringLiteral("MADRID");
    q.operador = QStringLiteral("Operador %1").arg(n);
    if (n % 4 == 0)
        q.notas = QStringLiteral("Señal débil en la banda");
    return q;
}

} // namespace prueba
