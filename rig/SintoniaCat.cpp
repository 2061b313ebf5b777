#include "rig/SintoniaCat.h"

#include "rig/BaseCat.h"
#include "rig/Conversiones.h"
#include "rig/PlanBandas.h"

#include "platform/db/Error.h"
#include "platform/ui/Avisador.h"

namespace rig {

namespace {

bool soloDigitos(const QString &t, int minimo, int maximo)
{
    return t.size() >= minimo && t.size() <= maximo && sonDigitos(t);
}

void tras(MotorCat &m, VentanaCat &v, bool modoPrimero)
{
    m.RetienePanelPrevio();
    m.EnviaComandoCat(v);
    if (!v.opciones)
        return;
    if (modoPrimero) {
        SeleccionaModoCat(*v.panel, *v.opciones);
        SeleccionaBandaCat(*v.panel, *v.opciones);
    } else {
        SeleccionaBandaCat(*v.panel, *v.opciones);
        SeleccionaModoCat(*v.panel, *v.opciones);
    }
}

void unPaso(MotorCat &m, VentanaCat &v, int paso, bool sube)
{
    PanelCat &p = *v.panel;
    const std::optional<QString> nueva = PasoFrecuencia(p.display(0).trimmed(), paso, sube);
    if (!nueva)
        return;
    // A step past the rig's range, or on a VFO the rig has no command to
    // tune, is not taken; held down, the key stops there.
    if (!FrecuenciaEnMargenCat(m, *nueva) || m.ComandoFrecuenciaCat(p).isEmpty()) {
        if (v.avisos)
            v.avisos->pitido();
        return;
    }
    // Held down, the steps pile up behind one another: a refusal puts back
    // the panel from before the first.
    if (!m.PanelPrevioRetenido())
        m.GuardaPanelPrevio(p);
    p.ponDisplay(0, *nueva);
    QString modo;
    ObtieneModoPorFrecuencia(p, modo);
    if (!modo.isEmpty())
        p.ponDisplay(2, modo);
    EncolaFrecuenciaModo(m, p, modo, !modo.isEmpty());
    tras(m, v, true);
    emit m.panelCambiado(v.etiqueta);
}

// Hz digits of a kHz text: "14195.0" -> "14195000" with `decimales` places.
QString hzDeKhz(const QString &khz)
{
    const int punto = khz.indexOf(QLatin1Char('.'));
    if (punto < 0)
        return khz + QStringLiteral("000");
    return khz.left(punto) + khz.mid(punto + 1).leftJustified(3, QLatin1Char('0'));
}

// 74800000 -> "74.800.000".
QString agrupaMiles(qlonglong n)
{
    QString t = QString::number(n);
    for (int i = int(t.size()) - 3; i > 0; i -= 3)
        t.insert(i, QLatin1Char('.'));
    return t;
}

// A bound of the rig's row in hertz; nullopt when the row gives none.
std::optional<qlonglong> limite(const QString &texto)
{
    bool ok = false;
    const qlonglong hz = texto.trimmed().toLongLong(&ok);
    return ok && hz > 0 ? std::optional<qlonglong>(hz) : std::nullopt;
}

} // namespace

bool FrecuenciaEnMargenCat(const MotorCat &m, const QString &mostrada)
{
    const QString d = digitosFrecuencia(mostrada.trimmed(), 10);
    if (d.isEmpty())
        return false;
    const qlonglong hz = d.toLongLong();
    const auto minimo = limite(m.MinFrecuenciaCat), maximo = limite(m.MaxFrecuenciaCat);
    return !(minimo && hz < *minimo) && !(maximo && hz > *maximo);
}

ui::Aviso AvisoFueraDeMargenCat(const MotorCat &m, const QString &mostrada, bool tecleada)
{
    const qlonglong hz = digitosFrecuencia(mostrada.trimmed(), 10).toLongLong();
    const auto minimo = limite(m.MinFrecuenciaCat), maximo = limite(m.MaxFrecuenciaCat);
    QString margen;
    if (minimo && maximo)
        margen = QStringLiteral(", que va de %1 Hz a %2 Hz").arg(agrupaMiles(*minimo), agrupaMiles(*maximo));
    else if (minimo)
        margen = QStringLiteral(", que empieza en %1 Hz").arg(agrupaMiles(*minimo));
    else if (maximo)
        margen = QStringLiteral(", que llega a %1 Hz").arg(agrupaMiles(*maximo));
    QString texto = QStringLiteral("La frecuencia de %1 Hz está fuera de la cobertura del equipo %2%3, y no se envía.")
                        .arg(agrupaMiles(hz), m.ModeloCat.trimmed(), margen);
    if (tecleada)
        texto += QStringLiteral("\nLa frecuencia se escribe en kHz: por ejemplo 7050 ó 7050.0");
    return {texto, QStringLiteral("ERRROR EN FRECUENCIA"), ui::Icono::Error};
}

ui::Aviso AvisoSinOrdenFrecuenciaCat(const MotorCat &m, const PanelCat &p, const QString &mostrada)
{
    const qlonglong hz = digitosFrecuencia(mostrada.trimmed(), 10).toLongLong();
    const QString vfo = p.display(7).trimmed();
    const QString cual = vfo == QLatin1String("VFO A") || vfo == QLatin1String("VFO B")
        ? QStringLiteral("la frecuencia del ") + vfo
        : QStringLiteral("la frecuencia, porque el panel no dice qué VFO está en uso");
    return {QStringLiteral("La frecuencia de %1 Hz no se envía: la base de datos de equipos no tiene para el %2 "
                           "ninguna orden que fije %3.")
                .arg(agrupaMiles(hz), m.ModeloCat.trimmed(), cual),
            QStringLiteral("ERRROR EN FRECUENCIA"), ui::Icono::Error};
}

std::optional<QString> PasoFrecuencia(const QString &display, int paso, bool sube)
{
    const QStringList g = display.split(QLatin1Char('.'));
    QString mTexto, kTexto, hTexto;
    switch (g.size()) {
    case 4:
        mTexto = g[0] + g[1];
        kTexto = g[2];
        hTexto = g[3];
        if (!soloDigitos(g[1], 3, 3))
            return std::nullopt;
        break;
    case 3:
        mTexto = g[0];
        kTexto = g[1];
        hTexto = g[2];
        break;
    case 2:
        mTexto = QStringLiteral("0");
        kTexto = g[0];
        hTexto = g[1];
        break;
    default:
        return std::nullopt;
    }
    if (!soloDigitos(mTexto, 1, 7) || !soloDigitos(kTexto, 1, 3) || !soloDigitos(hTexto, 3, 3))
        return std::nullopt;
    qint64 mhz = mTexto.toLongLong();
    int khz = kTexto.toInt();
    int hz = hTexto.toInt();
    const qint64 mhzAntes = mhz;
    if (sube) {
        if (paso == 2) {
            hz += 100;
            if (hz >= 1000) {
                hz -= 1000;
                ++khz;
            }
        } else if (paso == 1) {
            ++khz;
        } else if (paso == 0) {
            ++mhz;
        }
        if (khz >= 1000) {
            khz -= 1000;
            ++mhz;
        }
    } else if (paso == 0) {
        if (mhz > 0)
            --mhz;
    } else if (paso == 1) {
        if (khz > 0) {
            --khz;
        } else if (mhz > 0) {
            khz = 999;
            --mhz;
        }
    } else if (paso == 2) {
        hz -= 100;
        if (hz < 0) {
            if (khz > 0) {
                hz += 1000;
                --khz;
            } else if (mhz > 0) {
                hz += 1000;
                khz = 999;
                --mhz;
            } else {
                hz = 0;
            }
        }
    }
    QString m = mhz == mhzAntes ? mTexto : QString::number(mhz);
    if (m.size() > 3)
        m = m.left(m.size() - 3) + QLatin1Char('.') + m.right(3);
    return m + QLatin1Char('.') + QStringLiteral("%1").arg(khz, 3, 10, QLatin1Char('0')) + QLatin1Char('.')
           + QStringLiteral("%1").arg(hz, 3, 10, QLatin1Char('0'));
}

void EligePasoSintonia(PanelCat &p, int etiqueta)
{
    if (etiqueta < 11 || etiqueta > 13)
        return;
    bool marcado = false;
    for (int i = 11; i <= 13; ++i)
        marcado = marcado || !p.Label48[size_t(i)].isEmpty();
    if (!marcado)
        return;
    for (int i = 11; i <= 13; ++i)
        p.Label48[size_t(i)] = i == etiqueta ? QStringLiteral("-----") : QString();
    p.PasoSintonia = etiqueta - 11;
}

void EncolaFrecuenciaModo(MotorCat &m, const PanelCat &p, const QString &modo, bool conModo)
{
    const QString vfo = m.ComandoFrecuenciaCat(p);
    const QString cmdModo = QStringLiteral("SET_") + modo;
    QStringList &q = m.ListaComandosCat;
    auto pon = [&q](const QString &c) {
        if (!c.isEmpty())
            q << c;
    };
    if (m.MarcaCat != QLatin1String("YAESU")) {
        pon(vfo);
        if (conModo)
            q << cmdModo;
    } else if (m.ModeloCat != QLatin1String("FT-767GX")) {
        if (conModo)
            q << cmdModo;
        pon(vfo);
    } else {
        if (conModo)
            q << QStringLiteral("CAT_ON") << QStringLiteral("ACK") << cmdModo << QStringLiteral("ACK");
        pon(vfo);
        q << QStringLiteral("ACK") << QStringLiteral("CAT_OFF") << QStringLiteral("ACK");
    }
}

void SubeFrecuenciaCat(MotorCat &m, VentanaCat &v, int paso) { unPaso(m, v, paso, true); }
void BajaFrecuenciaCat(MotorCat &m, VentanaCat &v, int paso) { unPaso(m, v, paso, false); }

void PulsaRepeticion(MotorCat &m, int indice, Temporizador &timer3)
{
    if (indice != 15 && indice != 16)
        return;
    m.BotonRepeticionCat = indice == 15 ? 1 : 2;
    timer3.arranca(500);
}

void SueltaRepeticion(int indice, Temporizador &timer3)
{
    if (indice == 15 || indice == 16)
        timer3.para();
}

void RepiteSintonia(MotorCat &m, VentanaCat &v, Temporizador &timer3)
{
    if (m.BotonRepeticionCat == 1)
        SubeFrecuenciaCat(m, v, v.panel->PasoSintonia);
    else if (m.BotonRepeticionCat == 2)
        BajaFrecuenciaCat(m, v, v.panel->PasoSintonia);
    else
        return;
    timer3.ponIntervalo(50);
}

int MemoriaActualCat(const PanelCat &p)
{
    const QString &r = p.boton(PanelCat::kMemoria).rotulo;
    for (int n = 1; n <= 12; ++n)
        if (r == QStringLiteral("Mem %1").arg(n))
            return n;
    return 0;
}

void RecuperaMemoriaCat(MotorCat &m, VentanaCat &v, bool primera)
{
    PanelCat &p = *v.panel;
    int n = MemoriaActualCat(p);
    if (n == 0)
        return;
    if (!primera)
        n = n == 12 ? 1 : n + 1;
    p.boton(PanelCat::kMemoria).rotulo = QStringLiteral("Mem %1").arg(n);
    QString texto = m.MemoriasCat[size_t(n)].trimmed();
    QString hz = texto.isEmpty() ? QString() : hzDeKhz(texto).rightJustified(10, QLatin1Char('0'));
    if (hz.isEmpty() || !sonDigitos(hz) || !FormateaFrecuencia(hz))
        hz = QStringLiteral("---.---.---");
    p.display(8) = hz;
}

QString MemoriaDeFrecuencia(const QString &frecuencia)
{
    QString t = frecuencia.trimmed();
    t.remove(QLatin1Char('.'));
    while (t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    if (t.size() < 4 || !sonDigitos(t))
        return {};
    QString kHz = t.left(t.size() - 3) + QLatin1Char('.') + t.right(3);
    if (kHz.size() > 10)
        kHz.chop(kHz.size() - 10);
    return kHz;
}

void GuardaMemoriaCat(MotorCat &m, VentanaCat &v, const QString &frecuencia)
{
    const int n = MemoriaActualCat(*v.panel);
    const QString texto = MemoriaDeFrecuencia(frecuencia);
    if (n == 0 || texto.isEmpty())
        return;
    m.MemoriasCat[size_t(n)] = texto;
    try {
        guardaMemoriaCat(m.ficheroCat(), n, texto);
    } catch (const db::Error &e) {
        if (v.avisos)
            v.avisos->mensaje(QStringLiteral("No se ha podido guardar la memoria en KzCat.Mdb: ") + e.message(),
                              QStringLiteral("ERROR"), ui::Icono::Error);
    }
}

QString DigitosSpot(const QString &linea)
{
    const QString f = linea.mid(15, 9).trimmed();
    const int punto = f.indexOf(QLatin1Char('.'));
    QString digitos;
    if (punto < 0) {
        if (!soloDigitos(f, 1, 7))
            return {};
        digitos = f + QStringLiteral("000");
    } else {
        const QString entera = f.left(punto), decimal = f.mid(punto + 1);
        if (!soloDigitos(entera, 1, 7) || !soloDigitos(decimal, 1, 1))
            return {};
        digitos = entera + decimal + QStringLiteral("00");
    }
    return digitos;
}

QString MapeaTransverter(const QString &digitos, const TransverterCat &t)
{
    if (!t.activo || digitos.size() <= 6 || t.de.isEmpty() || t.a.isEmpty())
        return digitos;
    const QString mhz = digitos.left(digitos.size() - 6);
    if (mhz != t.de.trimmed())
        return digitos;
    return t.a.trimmed() + digitos.right(6);
}

void SintonizaSpotCluster(MotorCat &m, VentanaCat &v, const QString &linea, const QString &modo,
                          const TransverterCat &transverter)
{
    if (!m.CatRespondiendo || linea.isEmpty())
        return;
    QString digitos = DigitosSpot(linea);
    if (digitos.isEmpty())
        return;
    digitos = MapeaTransverter(digitos, transverter);
    if (!FormateaFrecuencia(digitos))
        return;
    if (!FrecuenciaEnMargenCat(m, digitos)) {
        if (v.avisos)
            v.avisos->mensaje(AvisoFueraDeMargenCat(m, digitos, false));
        return;
    }
    if (m.ComandoFrecuenciaCat(*v.panel).isEmpty()) {
        if (v.avisos)
            v.avisos->mensaje(AvisoSinOrdenFrecuenciaCat(m, *v.panel, digitos));
        return;
    }
    m.TimerPolling().stop();
    m.VaciaColaCat();
    PanelCat &p = *v.panel;
    m.GuardaPanelPrevio(p);
    p.ponDisplay(0, digitos);
    p.ponDisplay(2, modo);
    EncolaFrecuenciaModo(m, p, modo, true);
    tras(m, v, false);
    emit m.panelCambiado(v.etiqueta);
}

} // namespace rig
