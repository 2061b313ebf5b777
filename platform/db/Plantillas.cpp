/*
 * Finds the folder of shipped templates and fills a data folder from it. Each lookup resolves the
 * templates folder again, so a changed environment variable takes effect at the next call.
 * Installing lists that folder, then copies over one by one the files the data folder lacks.
 */
#include "platform/db/Plantillas.h"

#include "platform/db/Error.h"
#include "platform/db/FicheroPrivado.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef KZ40_PLANTILLAS_COMPILADAS
#define KZ40_PLANTILLAS_COMPILADAS ""
#endif

namespace db {

QString plantillasDir()
{
    // A non-empty variable wins outright: the folder it names is not checked here, so a wrong path
    // shows up only when a template is looked for.
    const QString env = qEnvironmentVariable("KZ40_PLANTILLAS");
    if (!env.isEmpty())
        return env;
    if (QCoreApplication::instance()) {
        const QString junto = QCoreApplication::applicationDirPath() + QStringLiteral("/plantillas");
        if (QFileInfo(junto).isDir())
            return junto;
    }
    return QStringLiteral(KZ40_PLANTILLAS_COMPILADAS);
}

QString plantilla(const QString &fileName)
{
    return QDir(plantillasDir()).filePath(fileName);
}

bool instalaSiFalta(const QString &dataDir, const QString &fileName)
{
    const QString destino = QDir(dataDir).filePath(fileName);
    // Whatever already stands under this name is kept, so the user's data is not overwritten.
    if (QFileInfo::exists(destino))
        return false;
    const QString origen = plantilla(fileName);
    if (!QFileInfo(origen).isFile())
        throw Error(0, QStringLiteral("Falta la plantilla %1 en %2").arg(fileName, plantillasDir()));
    creaCarpetaPrivada(dataDir);
    // Copied under a working name and renamed last: a half-written file under the final name would
    // pass the check above on the next call and stay.
    const QString tmp = copiaDeTrabajo(destino);
    QFile::remove(tmp);
    if (!copiaPrivada(origen, tmp) || !QFile::rename(tmp, destino)) {
        QFile::remove(tmp);
        throw Error(0, QStringLiteral("No se puede copiar la plantilla %1 a %2").arg(fileName, dataDir));
    }
    return true;
}

QStringList ficherosPorDefecto()
{
    // The templates of new books stay in the templates folder; these are the
    // files the program works on without a registered book, and the shared ones.
    // The awards update "ActDiplo.Mdb" is read where it is shipped.
    QStringList out;
    const QDir dir(plantillasDir());
    // The prefixes match by case, ActDiplo.Mdb in any case.
    for (const QString &f : dir.entryList(QDir::Files, QDir::Name))
        if (!f.startsWith(QLatin1String("KzLXX")) && !f.startsWith(QLatin1String("KzPXX")) &&
            !f.startsWith(QLatin1String("KzDXX")) && !f.startsWith(QLatin1String("KzCXX")) &&
            f.compare(QLatin1String("ActDiplo.Mdb"), Qt::CaseInsensitive) != 0 && !f.contains(QLatin1String(".tmp")))
            out << f;
    return out;
}

void instalaFaltantes(const QString &dataDir)
{
    for (const QString &f : ficherosPorDefecto())
        instalaSiFalta(dataDir, f);
}

} // namespace db
