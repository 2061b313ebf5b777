#include "contestout/PlantillaCabrillo.h"

#include "contestout/EscritorCabrillo.h"

#include <QDate>

#include <vector>

namespace contestout {

namespace {

const QString kNoAplicable = QStringLiteral("No Aplicable");

} // namespace

const QStringList &TiposConcursoCabrillo()
{
    static const QStringList t{
        QStringLiteral("OTRO"),          QStringLiteral("CABRILLO 3.0"),   QStringLiteral("ARRL-10"),
        QStringLiteral("ARRL-160"),      QStringLiteral("ARRL-DX-CW"),     QStringLiteral("ARRL-DX-SSB"),
        QStringLiteral("ARRL-UHF-AUG"),  QStringLiteral("ARRL-VHF-JAN"),   QStringLiteral("ARRL-VHF-JUN"),
        QStringLiteral("ARRL-VHF-SEP"),  QStringLiteral("ARRL-RTTY"),      QStringLiteral("BARTG-RTTY"),
        QStringLiteral("BARTG-SPRINT"),  QStringLiteral("CQ-160-CW"),      QStringLiteral("CQ-160-SSB"),
        QStringLiteral("CQ-WPX-CW"),     QStringLiteral("CQ-WPX-RTTY"),    QStringLiteral("CQ-WPX-SSB"),
        QStringLiteral("CQ-VHF"),        QStringLiteral("CQ-WW-CW"),       QStringLiteral("CQ-WW-RTTY"),
        QStringLiteral("CQ-WW-SSB"),     QStringLiteral("IARU-HF"),        QStringLiteral("STEW-PERRY"),
        QStringLiteral("NAQP-CW"),       QStringLiteral("NAQP-RTTY"),      QStringLiteral("NAQP-SSB"),
        QStringLiteral("NA-SPRINT-CW"),  QStringLiteral("NA-SPRINT-SSB"),  QStringLiteral("NA-SPRINT-RTTY"),
        QStringLiteral("NEQP"),          QStringLiteral("TARA-RTTY")};
    return t;
}

const Listas20 &ListasCabrillo20()
{
    static const Listas20 l{
        {{kNoAplicable, QStringLiteral("SINGLE-OP"), QStringLiteral("SINGLE-OP EXPERT"),
          QStringLiteral("SINGLE-OP-ASSISTED"), QStringLiteral("MULTI-ONE"), QStringLiteral("MULTI-TWO"),
          QStringLiteral("MULTI-MULTI"), QStringLiteral("SCHOOL-CLUB"), QStringLiteral("CHECKLOG"),
          QStringLiteral("SINGLE-OP-PORTABLE"), QStringLiteral("HILLTOPPER"), QStringLiteral("ROVER"),
          QStringLiteral("MULTI-LIMITED"), QStringLiteral("MULTI-UNLIMITED")},
         1},
        {{kNoAplicable, QStringLiteral("ALL"), QStringLiteral("160M"), QStringLiteral("80M"), QStringLiteral("40M"),
          QStringLiteral("20M"), QStringLiteral("15M"), QStringLiteral("10M"), QStringLiteral("LIMITED")},
         1},
        {{kNoAplicable, QStringLiteral("HIGH"), QStringLiteral("LOW"), QStringLiteral("QRP")}, 2},
        {{kNoAplicable, QStringLiteral("CW"), QStringLiteral("SSB"), QStringLiteral("RTTY"), QStringLiteral("MIXED")}, 2},
        {{kNoAplicable, QStringLiteral("ROOKIE"), QStringLiteral("BAND-LIMITED"), QStringLiteral("TB-WIRES"),
          QStringLiteral("OVER-50"), QStringLiteral("HQ")},
         0},
    };
    return l;
}

const Listas30 &ListasCabrillo30()
{
    static const Listas30 l{
        {{QStringLiteral("SINGLE-OP"), QStringLiteral("MULTI-OP"), QStringLiteral("CHECKLOG")}, 0},
        {{kNoAplicable, QStringLiteral("ALL"), QStringLiteral("160M"), QStringLiteral("80M"), QStringLiteral("40M"),
          QStringLiteral("20M"), QStringLiteral("15M"), QStringLiteral("10M"), QStringLiteral("6M"),
          QStringLiteral("2M"), QStringLiteral("222"), QStringLiteral("432"), QStringLiteral("902"),
          QStringLiteral("1.2G")},
         1},
        {{kNoAplicable, QStringLiteral("HIGH"), QStringLiteral("LOW"), QStringLiteral("QRP")}, 2},
        {{kNoAplicable, QStringLiteral("SSB"), QStringLiteral("CW"), QStringLiteral("RTTY"), QStringLiteral("MIXED")}, 1},
        {{kNoAplicable, QStringLiteral("FIXED"), QStringLiteral("MOBILE"), QStringLiteral("PORTABLE"),
          QStringLiteral("HILLTOPPER"), QStringLiteral("ROVER"), QStringLiteral("EXPEDITION"), QStringLiteral("HQ"),
          QStringLiteral("SCHOOL")},
         1},
        {{kNoAplicable, QStringLiteral("ONE"), QStringLiteral("TWO"), QStringLiteral("LIMITED"), QStringLiteral("SWL")}, 0},
        {{kNoAplicable, QStringLiteral("ROOKIE"), QStringLiteral("TB-WIRES"), QStringLiteral("NOVICE-TECH"),
          QStringLiteral("OVER-50")},
         0},
        {{kNoAplicable, QStringLiteral("6-HOURS"), QStringLiteral("12-HOURS"), QStringLiteral("24-HOURS")}, 0},
        {{kNoAplicable, QStringLiteral("NON-ASSISTED"), QStringLiteral("ASSISTED")}, 0},
    };
    return l;
}

QStringList OverlayDeTipo(const QString &tipo, bool *modoNoAplicable)
{
    const QString na = QStringLiteral("No aplicable");
    if (modoNoAplicable)
        *modoNoAplicable = tipo == QLatin1String("CQ-WPX-CW");
    if (tipo == QLatin1String("CQ-WPX-CW") || tipo == QLatin1String("CQ-WPX-SSB"))
        return {QStringLiteral("ROOKIE"), QStringLiteral("BAND-LIMITED"), QStringLiteral("TB-WIRES"), na};
    if (tipo == QLatin1String("STEW-PERRY"))
        return {QStringLiteral("OVER-50"), na};
    if (tipo == QLatin1String("IARU-HF"))
        return {QStringLiteral("HQ"), na};
    if (tipo == QLatin1String("BARTG-SPRINT") || tipo == QLatin1String("OTRO"))
        return {na};
    return {kNoAplicable};
}

ColumnasLinea ColumnasAutomaticas(const std::array<bool, kElementos> &enviados,
                                  const std::array<bool, kElementos> &recibidos)
{
    ColumnasLinea c;
    c.enviadas[Llamada] = 31;
    // The next column after the nearest earlier element that has one.
    const auto siguiente = [](const std::array<std::optional<int>, kElementos> &cols, int antes) {
        for (int k = antes; k >= 0; --k)
            if (cols[size_t(k)])
                return *cols[size_t(k)] + kAnchosElemento[size_t(k)];
        return 0;
    };
    for (int e = Rst; e < kElementos; ++e)
        if (enviados[size_t(e)])
            c.enviadas[size_t(e)] = siguiente(c.enviadas, e - 1);
    c.recibidas[Llamada] = siguiente(c.enviadas, kElementos - 1);
    for (int e = Rst; e < kElementos; ++e)
        if (recibidos[size_t(e)])
            c.recibidas[size_t(e)] = siguiente(c.recibidas, e - 1);
    return c;
}

std::optional<FalloOffTime> VerificaFechasOffTime(const QString &inicio, const QString &final_)
{
    const QString blanco = QStringLiteral("Hay que dejar un espacio en blanco entre la fecha y la Hora");
    const QString fecha = QStringLiteral("Fecha incorrecta. El formato debe ser yyyy-mm-dd");
    const QString hora = QStringLiteral("Hora incorrecta. El formato debe ser hhmm");
    for (bool enFinal : {false, true}) {
        const QString &t = enFinal ? final_ : inicio;
        const qsizetype b = t.indexOf(QLatin1Char(' '));
        if (b < 0)
            return FalloOffTime{blanco, enFinal};
        const QString d = t.left(b), h = t.mid(b + 1);
        if (d.size() != 10)
            return FalloOffTime{fecha, enFinal};
        if (h.size() != 4)
            return FalloOffTime{hora, enFinal};
        if (!QDate::fromString(d, QStringLiteral("yyyy-MM-dd")).isValid())
            return FalloOffTime{fecha, enFinal};
    }
    return std::nullopt;
}

std::optional<FalloOffTime> VerificaOffTime(const std::array<QString, 3> &inicios, const std::array<QString, 3> &finales,
                                            int *periodo)
{
    for (size_t n = 0; n < 3; ++n) {
        if (periodo)
            *periodo = int(n) + 1;
        const QString &i = inicios[n], &f = finales[n];
        if (!i.isEmpty() && f.isEmpty())
            return FalloOffTime{QStringLiteral("Falta el OffTime final"), true};
        if (!f.isEmpty() && i.isEmpty())
            return FalloOffTime{QStringLiteral("Falta el OffTime inicial"), false};
        if (!i.isEmpty())
            if (auto e = VerificaFechasOffTime(i, f))
                return e;
    }
    return std::nullopt;
}

std::optional<int> ColumnaValida(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 200)
        return std::nullopt;
    return n;
}

std::optional<FalloColumnas> VerificaColumnasLinea(const std::array<std::optional<int>, kElementos> &enviadas,
                                                   const std::array<std::optional<int>, kElementos> &recibidas,
                                                   const std::array<bool, kElementos> &enviados,
                                                   const std::array<bool, kElementos> &recibidos)
{
    struct Puesto {
        bool recibido;
        Elemento elemento;
        int desde, hasta;
    };
    std::vector<Puesto> puestos;
    for (const bool recibido : {false, true}) {
        const auto &columnas = recibido ? recibidas : enviadas;
        const auto &marcados = recibido ? recibidos : enviados;
        for (int i = 0; i < kElementos; ++i) {
            const auto e = Elemento(i);
            const int columna = columnas[size_t(i)].value_or(0);
            if (e != Llamada && (!marcados[size_t(i)] || columna == 0))
                continue;
            const Puesto p{recibido, e, columna, columna + kAnchosElemento[size_t(i)] - 1};
            if (p.desde < kPrimeraColumnaOperador || p.hasta > kAnchoLineaCabrillo)
                return FalloColumnas{recibido, e, std::nullopt};
            for (const Puesto &antes : puestos)
                if (p.desde <= antes.hasta && antes.desde <= p.hasta)
                    return FalloColumnas{recibido, e, std::pair{antes.recibido, antes.elemento}};
            puestos.push_back(p);
        }
    }
    return std::nullopt;
}

} // namespace contestout
