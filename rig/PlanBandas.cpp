#include "rig/PlanBandas.h"

#include "rig/OpcionesRegistro.h"
#include "rig/PanelCat.h"

#include <QStringList>

#include <vector>

namespace rig {

bool BandaPuestaPorCat = false;
bool ModoPuestoPorCat = false;

namespace {

// A segment [desde, hasta] (cerrado) or (desde, hasta] of a band, in kHz.
struct Segmento {
    double desde, hasta;
    bool cerrado;
    const char *modo;
    const char *rst;
    bool contiene(double x) const { return (cerrado ? x >= desde : x > desde) && x <= hasta; }
};

struct PlanBanda {
    const char *banda;
    const char *defecto;
    std::vector<Segmento> segmentos;
};

const std::vector<PlanBanda> &planes()
{
    static const std::vector<PlanBanda> p = {
        {"1.8", "LSB", {{1800, 1838, true, "CW", "599"}, {1838, 1842, false, "RTTY", "599"}, {1842, 1850, false, "LSB", "59"}}},
        {"3.5", "LSB", {{3500, 3580, true, "CW", "599"}, {3580, 3600, false, "RTTY", "599"}, {3600, 3730, false, "LSB", "59"},
                        {3730, 3740, false, "RTTY", "599"}, {3740, 3800, false, "LSB", "59"}}},
        {"7", "LSB", {{7000, 7035, true, "CW", "599"}, {7035, 7045, false, "RTTY", "599"}, {7045, 7100, false, "LSB", "59"}}},
        {"10", "CW", {{10100, 10140, true, "CW", "599"}, {10140, 10150, false, "RTTY", "599"}}},
        {"14", "USB", {{14000, 14070, true, "CW", "599"}, {14070, 14099, false, "RTTY", "599"}, {14101, 14112, false, "RTTY", "599"},
                       {14112, 14350, false, "USB", "59"}}},
        {"18", "USB", {{18068, 18100, true, "CW", "599"}, {18100, 18109, false, "RTTY", "599"}, {18111, 18168, false, "USB", "59"}}},
        {"21", "USB", {{21000, 21080, true, "CW", "599"}, {21080, 21120, false, "RTTY", "599"}, {21120, 21149, false, "CW", "599"},
                       {21151, 21450, false, "USB", "59"}}},
        {"24", "USB", {{24890, 24920, true, "CW", "599"}, {24920, 24929, false, "RTTY", "599"}, {24931, 24990, false, "USB", "59"}}},
        {"28", "USB", {{28000, 28050, true, "CW", "599"}, {28050, 28150, false, "RTTY", "599"}, {28150, 28190, false, "CW", "599"},
                       {28225, 29200, false, "USB", "59"}, {29200, 29300, false, "RTTY", "599"}, {29300, 29700, false, "USB", "59"}}},
        {"50", "USB", {{50000, 50100, true, "CW", "599"}, {50100, 50500, false, "USB", "59"}, {50620, 50750, false, "RTTY", "599"}}},
        {"144", "FM", {{144035, 144150, true, "CW", "599"}, {144150, 144400, false, "USB", "59"}, {144800, 144990, false, "RTTY", "599"}}},
        {"432", "FM", {{432000, 432150, true, "CW", "599"}, {432150, 432500, false, "USB", "59"}}},
    };
    return p;
}

// The whole-kHz segments of the panel's frequency, in the order they are tried.
const std::vector<Segmento> &segmentosPanel()
{
    static const std::vector<Segmento> s = {
        {1800, 1838, true, "CW", ""}, {1838, 1842, false, "RTTY", ""}, {1842, 1850, false, "LSB", ""},
        {3500, 3580, true, "CW", ""}, {3580, 3600, false, "RTTY", ""}, {3600, 3730, false, "LSB", ""},
        {3730, 3740, false, "RTTY", ""}, {3740, 3800, false, "LSB", ""},
        {7000, 7035, true, "CW", ""}, {7035, 7045, false, "RTTY", ""}, {7045, 7100, false, "LSB", ""},
        {10100, 10140, true, "CW", ""}, {10140, 10150, false, "RTTY", ""},
        {14000, 14070, true, "CW", ""}, {14070, 14099, false, "RTTY", ""}, {14101, 14112, false, "RTTY", ""},
        {14112, 14350, false, "USB", ""},
        {18068, 18100, true, "CW", ""}, {18100, 18109, false, "RTTY", ""}, {18111, 18168, false, "USB", ""},
        {21000, 21080, true, "CW", ""}, {21080, 21120, false, "RTTY", ""}, {21120, 21149, false, "CW", ""},
        {21151, 21450, false, "USB", ""},
        {24890, 24920, true, "CW", ""}, {24920, 24929, false, "RTTY", ""}, {24931, 24990, false, "USB", ""},
        {28000, 28050, true, "CW", ""}, {28050, 28150, false, "RTTY", ""}, {28150, 28190, false, "CW", ""},
        {28225, 29200, false, "USB", ""}, {29200, 29300, false, "RTTY", ""}, {29510, 29700, false, "USB", ""},
        {50000, 50100, true, "CW", ""}, {50620, 50750, false, "RTTY", ""}, {50100, 50500, false, "USB", ""},
    };
    return s;
}

} // namespace

void NormalizaFrecuencia(QString &f)
{
    if (f.isEmpty())
        return;
    f.remove(QLatin1Char('.'));
    f.insert(qMax(0, f.size() - 3), QLatin1Char('.'));
    f.chop(2);
}

void ObtieneBandaPorFrecuencia(QString &f)
{
    bool ok = false;
    f.toDouble(&ok);
    long long khz = 0;
    if (ok) {
        const int punto = f.indexOf(QLatin1Char('.'));
        khz = (punto >= 0 ? f.left(punto) : f).toLongLong();
    }
    const long long m = khz / 1000;
    if (m == 1)
        f = QStringLiteral("1.8");
    else if (m == 3)
        f = QStringLiteral("3.5");
    else if (m == 28 || m == 29)
        f = QStringLiteral("28");
    else if (m == 145)
        f = QStringLiteral("144");
    else if (m >= 433 && m <= 1199)
        f = QStringLiteral("432");
    else if (m >= 1200)
        f = QStringLiteral("1296");
    else
        f = QString::number(m);
}

void ObtieneModoRstPorFrecuencia(const QString &banda, const QString &frecuenciaKhz, QString &modo, QString &rst)
{
    modo.clear();
    if (frecuenciaKhz.isEmpty())
        return;
    bool ok = false;
    const float x = frecuenciaKhz.trimmed().toFloat(&ok);
    if (!ok)
        return;   // not a spot's frequency: no mode, the RST as it was
    for (const PlanBanda &p : planes()) {
        if (banda != QLatin1String(p.banda))
            continue;
        for (const Segmento &s : p.segmentos)
            if (s.contiene(double(x))) {
                modo = QLatin1String(s.modo);
                rst = QLatin1String(s.rst);
                return;
            }
        modo = QLatin1String(p.defecto);
        return;
    }
}

void ObtieneModoPorFrecuencia(const PanelCat &panel, QString &modo)
{
    modo.clear();
    QString f = panel.display(0);
    NormalizaFrecuencia(f);
    const int punto = f.indexOf(QLatin1Char('.'));
    if (punto >= 0)
        f.truncate(punto);
    bool ok = false;
    const double x = f.toDouble(&ok);
    if (!ok)
        return;
    for (const Segmento &s : segmentosPanel())
        if (s.contiene(x)) {
            modo = QLatin1String(s.modo);
            return;
        }
    if (x >= 144000 && x <= 146000) {
        if (Segmento{144035, 144150, true, "CW", ""}.contiene(x))
            modo = QStringLiteral("CW");
        else if (Segmento{144800, 144990, false, "RTTY", ""}.contiene(x))
            modo = QStringLiteral("RTTY");
        else if (Segmento{144150, 144400, false, "USB", ""}.contiene(x))
            modo = QStringLiteral("USB");
        else
            modo = QStringLiteral("FM");
        return;
    }
    if (Segmento{432000, 432150, true, "CW", ""}.contiene(x))
        modo = QStringLiteral("CW");
    else if (Segmento{432150, 432500, false, "USB", ""}.contiene(x))
        modo = QStringLiteral("USB");
    else
        modo = panel.display(2);
}

void SeleccionaBandaCat(const PanelCat &panel, OpcionesRegistro &opciones)
{
    BandaPuestaPorCat = true;
    QString banda = panel.display(0);
    NormalizaFrecuencia(banda);
    ObtieneBandaPorFrecuencia(banda);
    for (int i = 0; i < OpcionesRegistro::kBandas; ++i)
        if (opciones.rotuloBanda(i) == banda) {
            opciones.activaBanda(i);
            break;
        }
    BandaPuestaPorCat = false;
}

void SeleccionaModoCat(const PanelCat &panel, OpcionesRegistro &opciones)
{
    ModoPuestoPorCat = true;
    QString modo = panel.display(2).trimmed();
    if (modo.startsWith(QLatin1String("CW")))
        modo = QStringLiteral("CW");
    else if (modo.startsWith(QLatin1String("RTTY")))
        modo = QStringLiteral("RTTY");
    for (int i = 0; i < OpcionesRegistro::kModos; ++i)
        if (opciones.rotuloModo(i) == modo) {
            const bool banda = modo == QLatin1String("LSB") || modo == QLatin1String("USB");
            opciones.activaModo(banda ? 4 : i);
            break;
        }
    ModoPuestoPorCat = false;
}

} // namespace rig
