#include "qso/Estadisticas.h"

#include "qso/Avisador.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadroBandas.h"
#include "qso/Sonidos.h"
#include "qso/VentanaEstacion.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Indicativo.h"
#include "callsigns/Marcas.h"
#include "platform/sound/Reproductor.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QLabel>

namespace qso {

void LimpiaCuadroBandas(VentanaEstacion &v)
{
    CuadroBandas *p = v.controles().panelEstadistica;
    for (int b = 1; b <= CuadroBandas::kBandas; ++b)
        for (auto g : {callsigns::GrupoModo::Fonia, callsigns::GrupoModo::Cw, callsigns::GrupoModo::Datos})
            CuadroBandas::pintaCelda(p->celda(b, g), QString());
}

void PintaBandaModo(VentanaEstacion &v, ContextoRegistro &c, const QString &banda, const QString &modo,
                    bool confirmado)
{
    const int n = callsigns::PosicionBanda(c.bandasLibro, banda);
    if (n == 0)
        return;
    QLabel *celda = v.controles().panelEstadistica->celda(n, callsigns::GrupoDeModo(modo));
    if (confirmado) {
        CuadroBandas::pintaCelda(celda, QStringLiteral("C"));
        return;
    }
    if (celda->text() == QLatin1String("C"))
        return;
    CuadroBandas::pintaCelda(celda, QStringLiteral("T"));
    c.sesion.BandasTrabajadas[n - 1] = banda;
}

void MuestraBandasEstacion(VentanaEstacion &v, ContextoRegistro &c, Avisador &avisos, const QString &indicativo)
{
    LimpiaCuadroBandas(v);
    QString base = indicativo;
    QString barra;
    callsigns::SeparaIndicativo(base, barra);
    if (base.isEmpty()) {
        avisos.pitido();
        return;
    }
    const auto filas = c.baseLibro->rows(
        QStringLiteral("SELECT Indicativo, Banda, Modo, FechaReciboQsl FROM LibroGuardia WHERE Indicativo = ?"), {base});
    for (const QVariantList &f : filas) {
        const QVariant recibo = f.value(3);
        const bool confirmado = !db::isNull(recibo) && !recibo.toString().isEmpty();
        PintaBandaModo(v, c, f.value(1).toString(), f.value(2).toString(), confirmado);
    }
}

void MuestraBandasPais(VentanaEstacion &v, ContextoRegistro &c)
{
    LimpiaCuadroBandas(v);
    c.sesion.BandasConfirmadas = QStringList(15, QString());
    c.sesion.BandasTrabajadas = QStringList(15, QString());
    db::Recordset &dx = c.paises.tablaDxcc;
    if (!c.paises.abierto() || !dx.isOpen() || dx.noMatch() || dx.eof() || dx.bof())
        return;
    for (int n = 1; n <= 14; ++n) {
        const QString rotulo = c.bandasLibro.value(n - 1);
        const std::pair<int, const char *> celdas[] = {
            {7 + 3 * (n - 1), "CW"}, {8 + 3 * (n - 1), "SSB"}, {9 + 3 * (n - 1), "Datos"}};
        for (const auto &[ordinal, modo] : celdas) {
            const QString marca = dx.value(ordinal).toString();
            if (marca.isEmpty())
                continue;
            const bool confirmado = marca == QLatin1String("C");
            if (confirmado)
                c.sesion.BandasConfirmadas[n - 1] = rotulo;
            PintaBandaModo(v, c, rotulo, QString::fromLatin1(modo), confirmado);
        }
    }
}

void MuestraEstadistica(VentanaEstacion &v, ContextoRegistro &c, Avisador &avisos, const QString &indicativo)
{
    if (v.TipoEstadistica == 2) {
        v.tituloEstadistica()->setText(QStringLiteral("ESTADÍSTICAS DE LA ESTACIÓN"));
        MuestraBandasEstacion(v, c, avisos, indicativo);
        return;
    }
    v.TipoEstadistica = 1;
    v.tituloEstadistica()->setText(QStringLiteral("ESTADÍSTICAS DEL PAIS"));
    MuestraBandasPais(v, c);
}

void AvisoBandaNueva(ContextoRegistro &c, sonido::Reproductor &reproductor, const QString &banda)
{
    const shell::Sesion &s = c.sesion;
    const QString sonido = SonidoDeEstado(EstadoBandaSpot(s.BandasTrabajadas, s.BandasConfirmadas, banda));
    const QString wav = s.rutas.fichero(QStringLiteral("Sonido.wav"));
    if (!sonido.isEmpty()) {
        try {
            ExtraeSonido(s.rutas.fichero(QStringLiteral("AdmClusvar.Mdb")), sonido, wav);
        } catch (const db::Error &) {
            // No sounds database: the player stands in with its default sound.
        }
        reproductor.reproduce(wav);
    }
    QFile::remove(wav);
}

} // namespace qso
