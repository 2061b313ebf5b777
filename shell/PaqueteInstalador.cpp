#include "shell/PaqueteInstalador.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace shell {

namespace {

constexpr qint64 kCabecera = 32;
constexpr qint64 kBloque = 32000;

// A file name of `dir` equal to `nombre` without regard to letter case.
QString buscaSinMayusculas(const QDir &dir, const QString &nombre)
{
    for (const QString &f : dir.entryList(QDir::Files))
        if (f.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return {};
}

InstaladorExtraido falla(const QString &texto) { return {false, texto}; }

} // namespace

InstaladorExtraido ExtraeInstalador(const QString &carpeta)
{
    const QDir dir(carpeta);
    const QString paquete = buscaSinMayusculas(dir, QStringLiteral("InstKzVer.Kzt"));
    if (paquete.isEmpty())
        return falla(QStringLiteral("No se encuentra el paquete de actualización InstKzVer.Kzt"));

    QString anteriores = buscaSinMayusculas(dir, QStringLiteral("VersionesAnteriores"));
    if (anteriores.isEmpty()) {
        for (const QString &d : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (d.compare(QLatin1String("VersionesAnteriores"), Qt::CaseInsensitive) == 0)
                anteriores = dir.filePath(d);
    }
    if (anteriores.isEmpty()) {
        anteriores = dir.filePath(QStringLiteral("VersionesAnteriores"));
        if (!dir.mkpath(QStringLiteral("VersionesAnteriores")))
            return falla(QStringLiteral("No se puede crear la carpeta VersionesAnteriores"));
    }

    QFile origen(paquete);
    if (!origen.open(QIODevice::ReadOnly))
        return falla(QStringLiteral("No se puede leer el paquete de actualización %1").arg(origen.errorString()));
    if (origen.size() < kCabecera)
        return falla(QStringLiteral("El paquete de actualización InstKzVer.Kzt está incompleto"));

    const QString destino = dir.filePath(QStringLiteral("InstKzVer.exe"));
    const QString temporal = destino + QStringLiteral(".nuevo");
    QFile::remove(temporal);
    QFile nuevo(temporal);
    if (!nuevo.open(QIODevice::WriteOnly))
        return falla(QStringLiteral("No se puede escribir %1: %2").arg(temporal, nuevo.errorString()));
    origen.seek(kCabecera);
    qint64 resto = origen.size() - kCabecera;
    while (resto > 0) {
        const QByteArray trozo = origen.read(qMin(resto, kBloque));
        if (trozo.isEmpty() || nuevo.write(trozo) != trozo.size()) {
            nuevo.close();
            QFile::remove(temporal);
            return falla(QStringLiteral("No se ha podido extraer el instalador de InstKzVer.Kzt"));
        }
        resto -= trozo.size();
    }
    if (!nuevo.flush()) {
        nuevo.close();
        QFile::remove(temporal);
        return falla(QStringLiteral("No se ha podido extraer el instalador de InstKzVer.Kzt"));
    }
    nuevo.close();
    nuevo.setPermissions(nuevo.permissions() | QFile::ExeOwner | QFile::ExeUser);

    const QString viejo = buscaSinMayusculas(dir, QStringLiteral("InstKzVer.exe"));
    if (!viejo.isEmpty()) {
        const QString version = QFileInfo(viejo).lastModified().toString(QStringLiteral("yyyy.M.d.hhmmss"));
        const QString copia = QDir(anteriores).filePath(QStringLiteral("InstKzVer.exe_Rev_") + version);
        QFile::remove(copia);
        if (!QFile::copy(viejo, copia) || !QFile::remove(viejo)) {
            QFile::remove(temporal);
            return falla(QStringLiteral("No se puede guardar el instalador anterior en VersionesAnteriores"));
        }
    }
    if (!QFile::rename(temporal, destino)) {
        QFile::remove(temporal);
        return falla(QStringLiteral("No se puede escribir %1").arg(destino));
    }
    return {true, {}};
}

} // namespace shell
