#include "cluster/EnvioSpot.h"

namespace cluster {

namespace {

const QString kNoEjecuta = QStringLiteral("No se está ejecutando el KzClusvar. Salga y active el CLUSTER");

ResultadoEnvio fallo(const QString &mensaje)
{
    return ResultadoEnvio{false, mensaje};
}

} // namespace

QString TextoSpot(const QString &estacion, const QString &frecuencia, const QString &comentario)
{
    return estacion + QLatin1Char(' ') + frecuencia + QLatin1Char(' ') + comentario;
}

EnviadorSpot::EnviadorSpot(int tiempoMaximo) : tiempoMaximo_(tiempoMaximo) {}

ResultadoEnvio EnviadorSpot::envia(const QString &texto)
{
    // The kind of cluster the client is connected to.
    enlace_.fijaTema(QString::fromLatin1(kTemaSpot));
    enlace_.fijaTiempoMaximo(tiempoMaximo_);
    QString tipo;
    if (enlace_.abre() != dde::Resultado::Ok ||
        enlace_.pide(QStringLiteral("ItemTipoCluster"), &tipo) != dde::Resultado::Ok)
        return fallo(kNoEjecuta);
    if (tipo.isEmpty())
        return fallo(QStringLiteral("No hay ningún CLUSTER conectado. MAXIMIZE el KzClusvar, seleccione un CLUSTER y "
                                    "proceda a conectarlo"));
    if (tipo == QLatin1String("WEB"))
        return fallo(QStringLiteral("El tipo de CLUSTER es de página WEB y no se pueden enviar SPOT. Desconecte el "
                                    "CLUSTER y conéctese a un CLUSTER Telnet o TNC"));

    // The spot link: a refused poke is no sent spot.
    enlace_.fijaTema(QString::fromLatin1(kTemaSpot));
    enlace_.fijaTiempoMaximo(tiempoMaximo_);
    if (enlace_.abre() != dde::Resultado::Ok || enlace_.poke(QStringLiteral("DxItem"), texto) != dde::Resultado::Ok)
        return fallo(kNoEjecuta);
    return ResultadoEnvio{true, QStringLiteral("El comunicado de DX ha sido enviado al Cluster")};
}

} // namespace cluster
