#include "cluster/ArranqueCluster.h"

#include "callsigns/Codificador.h"
#include "qso/Avisador.h"
#include "shell/Sesion.h"

#include "platform/dde/Lanzador.h"

namespace cluster {

QString ArgumentoCluster(const QString &indicativoPropio, const QTime &hora, const std::function<int(int)> &azar)
{
    const int primero = azar(9);
    const int segundo = azar(9);
    QString texto = QString::number(primero) + QString::number(segundo) + hora.toString(QStringLiteral("hh:mm:ss")) +
                    indicativoPropio;
    QString resultado;
    callsigns::CodificaTexto(texto, resultado);
    return resultado;
}

EstadoCliente ActivaOArrancaCluster(dde::Lanzador &lanzador, const std::function<QString()> &argumento,
                                    dde::FormaVentana forma)
{
    const QString titulo = QString::fromLatin1(kProgramaCluster);
    if (lanzador.activa(titulo) == dde::Resultado::Ok)
        return EstadoCliente::EnEjecucion;
    if (!lanzador.existe(QString::fromLatin1(kFicheroCluster)))
        return EstadoCliente::SinPrograma;
    if (!lanzador.arranca(QString::fromLatin1(kOrdenCluster), {argumento()}, forma))
        return EstadoCliente::NoArrancado;
    // A client just started may not serve its window yet: not an error.
    lanzador.activa(titulo);
    return EstadoCliente::Arrancado;
}

QString MensajeArranqueCluster()
{
    const QString salto = QStringLiteral("\r\n\r\n");
    return QStringLiteral("   Se ha ejecutado el KzClusvar para conexión al Cluster y conectado al CLUSTER usual, ") +
           QStringLiteral("Una vez realizada la conexión deberá MINIMIZARLO pues los 'spot' se recibirán ") +
           QStringLiteral("directamente en las pantallas de Kz40") + salto +
           QStringLiteral("   Si prefiere otro CLUSTER deberá MAXIMIZAR el KzClusvar, desconectar el CLUSTER ") +
           QStringLiteral("ACTUAL, seleccionar otro y CONECTARLO.") + salto +
           QStringLiteral("   Es conveniente que también configure el filtro del cluster con arreglo a ") +
           QStringLiteral("Las Bandas, Modos, Continentes o Países válidos con arreglo a las BASES de concurso ") +
           salto;
}

namespace {

// Without the client the panel still opens and lists what the link brings.
const QString kLineasSiguen =
    QStringLiteral("Las líneas que lleguen del Cluster por el enlace se seguirán listando.");

} // namespace

QString MensajeSinProgramaCluster()
{
    return QStringLiteral("No se encuentra el programa KzClusvar en la carpeta del programa y no se ha "
                          "puesto en marcha.\n\n") +
           kLineasSiguen;
}

QString MensajeFalloArranqueCluster()
{
    return QStringLiteral("No se ha podido ejecutar el KzClusvar.\n\n") + kLineasSiguen;
}

void AseguraClienteCluster(dde::Lanzador &lanzador, shell::Sesion &sesion, qso::Avisador *avisos,
                           bool avisoArranque, bool enlaceSiEnEjecucion, dde::FormaVentana forma, const std::function<int(int)> &azar,
                           const std::function<QTime()> &hora)
{
    const QString propio = sesion.estacion.IndicativoEstacionBase;
    const auto argumento = [&] { return ArgumentoCluster(propio, hora(), azar); };
    const auto avisa = [avisos](const QString &texto, const QString &titulo, ui::Icono icono) {
        if (avisos)
            avisos->mensaje(texto, titulo, icono);
    };
    const QString informacion = QStringLiteral("INFORMACIÓN");
    switch (ActivaOArrancaCluster(lanzador, argumento, forma)) {
    case EstadoCliente::EnEjecucion:
        if (enlaceSiEnEjecucion)
            sesion.EnlaceClusterActivo = true;
        break;
    case EstadoCliente::Arrancado:
        sesion.EnlaceClusterActivo = true;
        // Announced only once it has really been started.
        if (avisoArranque)
            avisa(MensajeArranqueCluster(), informacion, ui::Icono::Informacion);
        break;
    case EstadoCliente::NoArrancado:
        sesion.EnlaceClusterActivo = false;
        avisa(MensajeFalloArranqueCluster(), QStringLiteral("ERROR"), ui::Icono::Error);
        break;
    case EstadoCliente::SinPrograma:
        if (enlaceSiEnEjecucion)
            sesion.EnlaceClusterActivo = false;
        // Every opening of a cluster panel comes here: told once a session.
        if (!sesion.AvisadoSinProgramaCluster) {
            sesion.AvisadoSinProgramaCluster = true;
            avisa(MensajeSinProgramaCluster(), informacion, ui::Icono::Informacion);
        }
        break;
    }
}

} // namespace cluster
