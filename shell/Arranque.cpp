#include "shell/Arranque.h"

#include "shell/PasosEsquema.h"

#include "platform/db/Error.h"
#include "platform/db/Plantillas.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace shell {

namespace {

void ejecutaTareas(Sesion &sesion, const std::vector<TareaArranque> &tareas, ResultadoPasos &r)
{
    for (const TareaArranque &t : tareas) {
        try {
            t.accion(sesion);
            r.aplicados << t.nombre;
        } catch (const db::Error &e) {
            r.fallos.push_back({t.nombre, QString(), e.message()});
        } catch (const std::exception &e) {
            r.fallos.push_back({t.nombre, QString(), QString::fromLocal8Bit(e.what())});
        }
    }
}

void anade(ResultadoPasos &a, const ResultadoPasos &b)
{
    a.aplicados << b.aplicados;
    a.fallos.insert(a.fallos.end(), b.fallos.begin(), b.fallos.end());
}

} // namespace

QString carpetaDatos(const QStringList &argumentos)
{
    for (int i = 1; i < argumentos.size(); ++i) {
        const QString &a = argumentos[i];
        if (a == QLatin1String("--datos") && i + 1 < argumentos.size())
            return QDir(argumentos[i + 1]).absolutePath();
        if (a.startsWith(QLatin1String("--datos=")))
            return QDir(a.mid(8)).absolutePath();
    }
    const QString env = qEnvironmentVariable("KZ40_DATOS");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath();
}

void preparaCarpetaDatos(const QString &datos)
{
    if (!QDir().mkpath(datos))
        throw db::Error(0, QStringLiteral("No se puede crear la carpeta de datos %1").arg(datos));
    db::instalaFaltantes(datos);
}

std::unique_ptr<QLockFile> bloqueaCarpetaDatos(const QString &datos, QString &error)
{
    auto bloqueo = std::make_unique<QLockFile>(QDir(datos).filePath(QStringLiteral("Kz40.bloqueo")));
    // Stale only when its owner no longer runs: a copy open for days keeps it.
    bloqueo->setStaleLockTime(0);
    if (bloqueo->tryLock(0))
        return bloqueo;
    const QString carpeta = QDir::toNativeSeparators(datos);
    if (bloqueo->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host, programa;
        bloqueo->getLockInfo(&pid, &host, &programa);
        error = QStringLiteral("Kz40 ya está abierto con la carpeta de datos %1 (proceso %2).\n\n"
                               "Dos copias del programa sobre los mismos datos perderían cambios: "
                               "utilice la copia que ya está abierta.")
                    .arg(carpeta).arg(pid);
    } else {
        error = QStringLiteral("No se puede crear el fichero de bloqueo en la carpeta de datos %1.\n\n"
                               "Compruebe que la carpeta existe y que se puede escribir en ella.")
                    .arg(carpeta);
    }
    return nullptr;
}

RutasEsquema rutasEsquema(const Rutas &rutas)
{
    return {rutas.RutaLibro, rutas.RutaConcursos, rutas.RutaPaises, rutas.estaciones(), rutas.registro(), rutas.cat()};
}

ResultadoPasos ejecutaPrimeraActivacion(Sesion &sesion, const ListasArranque &listas)
{
    ResultadoPasos r;
    ejecutaTareas(sesion, listas.primeraExtra, r);
    anade(r, ejecutaPasos(pasosPrimeraActivacion(), rutasEsquema(sesion.rutas)));
    return r;
}

ResultadoPasos ejecutaCadaActivacion(Sesion &sesion, const ListasArranque &listas)
{
    ResultadoPasos r = ejecutaPasos(pasosCadaActivacion(), rutasEsquema(sesion.rutas));
    ejecutaTareas(sesion, listas.cadaExtra, r);
    return r;
}

} // namespace shell
