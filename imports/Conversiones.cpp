#include "imports/Conversiones.h"

#include "callsigns/ConversionTextos.h"

#include "platform/caracteres/TextoImprimible.h"

#include <QDateTime>

namespace imports {

void AdaptaIndicativo(QString &indicativo, QString &barra, const std::function<bool(const QString &)> &nombraPais)
{
    barra.clear();
    const qsizetype barraPos = indicativo.indexOf(QLatin1Char('/'));
    if (indicativo.isEmpty() || barraPos < 0)
        return;
    const QString antes = indicativo.left(barraPos);
    QString despues = indicativo.mid(barraPos + 1);
    const qsizetype segunda = despues.indexOf(QLatin1Char('/'));
    if (segunda >= 0)
        despues.truncate(segunda);
    if (despues.isEmpty())
        despues = QStringLiteral("P");
    static const QStringList situaciones{QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("MM"),
                                         QStringLiteral("MA"), QStringLiteral("QRP")};
    if (situaciones.contains(despues)) {
        indicativo = antes;
        barra = QLatin1Char('/') + despues;
        return;
    }
    bool numero = false;
    despues.toDouble(&numero);
    if (numero) {
        indicativo = antes;
        barra = QStringLiteral("/P");
        return;
    }
    if (antes.size() > despues.size()) {
        indicativo = antes;
        barra = despues + QLatin1Char('/');
        // A short part after the call that names no country as a prefix
        // ("G4BRA/A") stays after it, as the entry line keeps it, so that the
        // call keeps its own country, zones and statistics.
        if (!nombraPais(barra + indicativo))
            barra = QLatin1Char('/') + despues;
    } else {
        indicativo = despues;
        barra = antes + QLatin1Char('/');
    }
}

const std::array<QString, 53> &TablaMatriculas()
{
    static const std::array<QString, 53> tabla = [] {
        const char *const entradas[52] = {
            "AV-AVILA", "BU-BURGOS", "C-LA CORUÑA", "LE-LEON", "LO-LOGROÑO", "LU-LUGO", "O-OVIEDO",
            "OU-OR-ORENSE", "P-PALENCIA", "PO-PONTEVEDRA", "S-SANTANDER", "SA-SALAMANCA", "SG-SEGOVIA",
            "SO-SORIA", "VA-VALLADOLID", "ZA-ZAMORA", "BI-VIZCAYA", "HU-HUESCA", "NA-NAVARRA", "SS-GUIPUZCOA",
            "TE-TERUEL", "VI-ALAVA", "Z-ZARAGOZA", "B-BARCELONA", "GI-GE-GERONA", "L-LERIDA", "T-TARRAGONA",
            "BA-BADAJOZ", "CC-CACERES", "CR-CIUDAD REAL", "CU-CUENCA", "GU-GUADALAJARA", "M-MADRID", "TO-TOLEDO",
            "A-ALICANTE", "AB-ALBACETE", "CS-CASTELLON", "MU-MURCIA", "V-VALENCIA", "IB-PM-BALEARES",
            "AL-ALMERIA", "CA-CADIZ", "CO-CORDOBA", "GR-GRANADA", "H-HUELVA", "J-JAEN", "MA-MALAGA",
            "SE-SEVILLA", "GC-LAS PALMAS", "TF-TENERIFE", "CE-CEUTA", "ML-MELILLA"};
        std::array<QString, 53> t;
        for (int i = 0; i < 52; ++i)
            t[size_t(i + 1)] = QString::fromUtf8(entradas[i]);
        return t;
    }();
    return tabla;
}

bool AjustaMatriculaConProvincia(QString &provincia)
{
    const auto &tabla = TablaMatriculas();
    for (size_t i = 1; i < tabla.size(); ++i) {
        if (!tabla[i].startsWith(provincia + QLatin1Char('-')))
            continue;
        const qsizetype primera = tabla[i].indexOf(QLatin1Char('-'));
        const qsizetype segunda = tabla[i].indexOf(QLatin1Char('-'), primera + 1);
        provincia = tabla[i].mid((segunda >= 0 ? segunda : primera) + 1);
        return true;
    }
    return false;
}

void SeparaEquivalencia(const QString &par, QString &origen, QString &destino)
{
    const qsizetype igual = par.indexOf(QLatin1Char('='));
    origen = igual < 0 ? par : par.left(igual);
    destino = igual < 0 ? QString() : par.mid(igual + 1);
}

std::optional<QString> BandaPorRegla(const QString &banda)
{
    if (banda == QLatin1String("29"))
        return QStringLiteral("28");
    if (banda.startsWith(QLatin1String("1.8")))
        return banda;
    if (banda.startsWith(QLatin1String("3.")))
        return QStringLiteral("3.5");
    QString u = banda.toUpper();
    if (u.size() > 3) {
        // The whole part of a frequency in MHz tells 20 m from 2 m and 17 m from 160 m.
        qsizetype signo = -1;
        for (qsizetype i = 0; i < u.size(); ++i)
            if (u[i] == QLatin1Char('.') || u[i] == QLatin1Char(',')) {
                signo = i;
                break;
            }
        const QString entera = signo >= 0 ? u.left(signo) : QString();
        for (const QChar c : {QLatin1Char('.'), QLatin1Char(','), QLatin1Char('\'')}) {
            const qsizetype p = u.indexOf(c);
            if (p >= 0)
                u.remove(p, 1);
        }
        const QString inicio = u.left(2);
        if (inicio == QLatin1String("18"))
            return entera == QLatin1String("18") ? QStringLiteral("18") : QStringLiteral("1.8");
        if (inicio == QLatin1String("35"))
            return QStringLiteral("3.5");
        if (inicio == QLatin1String("14"))
            return entera == QLatin1String("14") ? QStringLiteral("14") : QStringLiteral("144");
        if (inicio == QLatin1String("28") || inicio == QLatin1String("29"))
            return QStringLiteral("28");
        if (inicio == QLatin1String("43"))
            return QStringLiteral("432");
        if (inicio == QLatin1String("12"))
            return QStringLiteral("1296");
    }
    static const std::pair<const char *, const char *> metros[] = {
        {"160M", "1.8"}, {"80M", "3.5"}, {"40M", "7"}, {"20M", "14"}, {"15M", "21"}, {"10M", "28"},
        {"6M", "50"},    {"2M", "144"},  {"70CM", "432"}, {"23CM", "1296"}};
    for (const auto &[texto, caption] : metros)
        if (u == QLatin1String(texto))
            return QString::fromLatin1(caption);
    return std::nullopt;
}

namespace {

template <size_t N>
int recordada(const std::array<QString, N> &equivalencias, int usadas, const QString &texto)
{
    for (int i = 0; i < usadas; ++i)
        if (equivalencias[size_t(i)] == texto)
            return i;
    return -1;
}

} // namespace

void ConvierteBandaImportada(QString &banda, const QStringList &bandas, std::array<QString, 15> &equivalencias,
                             const Pregunta &pregunta)
{
    // An empty text would match the first unanswered slot: it stays empty, unasked.
    if (banda.isEmpty())
        return;
    if (const auto r = BandaPorRegla(banda)) {
        banda = *r;
        return;
    }
    const int usadas = int(qMin<qsizetype>(14, bandas.size()));
    int i = recordada(equivalencias, usadas, banda);
    if (i < 0 && pregunta) {
        const int elegida = pregunta(banda, bandas.mid(0, usadas));
        if (elegida >= 0 && elegida < usadas)
            equivalencias[size_t(elegida)] = banda;
        i = recordada(equivalencias, usadas, banda);
    }
    if (i >= 0)
        banda = bandas[i];
}

void ConvierteModoImportado(QString &modo, const QStringList &modos, std::array<QString, 12> &equivalencias,
                            const Pregunta &pregunta)
{
    if (modo.isEmpty())
        return;
    const QString u = modo.toUpper();
    const int usadas = int(qMin<qsizetype>(12, modos.size()));
    if (modos.mid(0, usadas).contains(u)) {
        modo = u;
        return;
    }
    int j = recordada(equivalencias, usadas, u);
    if (j < 0 && pregunta) {
        const int elegida = pregunta(u, modos.mid(0, usadas));
        if (elegida >= 0 && elegida < usadas)
            equivalencias[size_t(elegida)] = u;
        j = recordada(equivalencias, usadas, u);
    }
    if (j >= 0)
        modo = modos[j];
}

QString NormalizaHoraImportada(const QVariant &valor)
{
    const QString v = TextoImportado(valor);
    if (v.isEmpty())
        return QStringLiteral("00:00");
    // "930" is 9:30: three digits alone are H:MM.
    if (v.size() == 3 && v[0].isDigit() && v[1].isDigit() && v[2].isDigit())
        return QLatin1Char('0') + v.left(1) + QLatin1Char(':') + v.mid(1);
    qsizetype i = 0;
    while (i < v.size() && i < 2 && v[i].isDigit())
        ++i;
    QString horas = v.left(i);
    while (i < v.size() && !v[i].isDigit())
        ++i;
    const qsizetype inicio = i;
    while (i < v.size() && v[i].isDigit())
        ++i;
    QString minutos = v.mid(inicio, i - inicio);
    auto ajusta = [](QString p) {
        p = p.left(2);
        return p.isEmpty() ? QStringLiteral("00") : p.size() == 1 ? QLatin1Char('0') + p : p;
    };
    return ajusta(horas) + QLatin1Char(':') + ajusta(minutos);
}

std::optional<QDate> FechaImportada(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().isValid() ? std::optional(valor.toDate()) : std::nullopt;
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date();
    QVariant v = TextoImportado(valor).trimmed();
    if (v.toString().isEmpty() || !callsigns::NormalizaFecha(v))
        return std::nullopt;
    return callsigns::LeeFecha(v.toString());
}

QVariant FechaQslImportada(const QVariant &valor, const QDate &hoy)
{
    const QString t = TextoImportado(valor).trimmed().toUpper();
    if (t.startsWith(QLatin1Char('S')))
        return hoy;
    if (t.startsWith(QLatin1Char('N')))
        return {};
    const auto f = FechaImportada(valor);
    return f ? QVariant(*f) : QVariant();
}

QString TextoImportado(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDate: return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return valor.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Bool: return valor.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    case QMetaType::Double: return QString::number(valor.toDouble(), 'g', 15);
    default: return caracteres::SoloImprimible(valor.toString());
    }
}

QString TextoImportadoEnLineas(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QString || valor.typeId() == QMetaType::QByteArray)
        return caracteres::SoloImprimibleEnLineas(valor.toString());
    return TextoImportado(valor);
}

QVariant ValorImportado(const QVariant &valor, bool memo)
{
    if (valor.typeId() != QMetaType::QString || valor.isNull())
        return valor;
    return memo ? TextoImportadoEnLineas(valor) : TextoImportado(valor);
}

int PorcentajeProgreso(qint64 hechos, qint64 total)
{
    return total > 0 ? int((hechos * 200 + total) / (2 * total)) : 0;
}

} // namespace imports
