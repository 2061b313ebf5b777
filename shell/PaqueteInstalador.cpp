#include "shell/PaqueteInstalador.h"

#include "platform/db/FicheroPrivado.h"

#include "shell/FirmaMinisign.h"

#include <QCoreApplication>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

InstaladorExtraido falla(const QString &texto) { return {false, texto, {}}; }

// The whole file, or a null array when it cannot be read.
QByteArray leeEntero(const QString &ruta)
{
    QFile f(ruta);
    if (ruta.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    QByteArray b = f.readAll();
    if (b.isNull())
        b = QByteArray("");
    return b;
}

} // namespace

QString RutaClavesInstalador()
{
    // Without the application object there is no program folder: no keys.
    if (!QCoreApplication::instance())
        return {};
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("claves/InstKzVer.pub"));
}

QVersionNumber VersionFirmada(const QByteArray &comentario)
{
    static const QRegularExpression re(QStringLiteral("(?:^|\\s)InstKzVer\\s+([0-9]+(?:\\.[0-9]+){0,3})(?:\\s|$)"));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(comentario));
    return m.hasMatch() ? QVersionNumber::fromString(m.captured(1)) : QVersionNumber();
}

InstaladorExtraido ExtraeInstalador(const QString &carpeta, const QString &rutaClaves, const QString &versionEnCurso)
{
    const QDir dir(carpeta);
    const QString paquete = buscaSinMayusculas(dir, QStringLiteral("InstKzVer.Kzt"));
    if (paquete.isEmpty())
        return falla(QStringLiteral("No se encuentra el paquete de actualización InstKzVer.Kzt"));

    // Read once: what is verified is what is written.
    const QByteArray contenido = leeEntero(paquete);
    if (contenido.isNull())
        return falla(QStringLiteral("No se puede leer el paquete de actualización InstKzVer.Kzt"));
    const QByteArray firma = leeEntero(buscaSinMayusculas(dir, QStringLiteral("InstKzVer.Kzt.minisig")));
    if (firma.isNull())
        return falla(QStringLiteral("El paquete de actualización InstKzVer.Kzt no está firmado "
                                    "(falta InstKzVer.Kzt.minisig): no se instala"));
    QString error;
    const QList<ClaveMinisign> claves = LeeClavesMinisign(rutaClaves, error);
    if (claves.isEmpty())
        return falla(error + QStringLiteral(": no se instala el paquete de actualización InstKzVer.Kzt"));
    QByteArray comentario;
    error = VerificaMinisign(contenido, firma, claves, &comentario);
    if (!error.isEmpty())
        return falla(QStringLiteral("El paquete de actualización InstKzVer.Kzt no se instala: %1").arg(error));
    const QVersionNumber version = VersionFirmada(comentario);
    if (version.isNull())
        return falla(QStringLiteral("El paquete de actualización InstKzVer.Kzt no se instala: su firma no indica "
                                    "la versión del paquete"));
    if (version.normalized() < QVersionNumber::fromString(versionEnCurso).normalized())
        return falla(QStringLiteral("El paquete de actualización InstKzVer.Kzt no se instala: es de la versión %1, "
                                    "anterior a la de Kz40 (%2)")
                         .arg(version.toString(), versionEnCurso));
    if (contenido.size() < kCabecera)
        return falla(QStringLiteral("El paquete de actualización InstKzVer.Kzt está incompleto"));
    const QByteArray carga = contenido.mid(kCabecera);

    const QString viejo = buscaSinMayusculas(dir, QStringLiteral("InstKzVer.exe"));
    if (!viejo.isEmpty() && leeEntero(viejo) == carga)
        return {true, {}, carga};

    QString anteriores = buscaSinMayusculas(dir, QStringLiteral("VersionesAnteriores"));
    if (anteriores.isEmpty()) {
        for (const QString &d : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (d.compare(QLatin1String("VersionesAnteriores"), Qt::CaseInsensitive) == 0)
                anteriores = dir.filePath(d);
    }
    if (anteriores.isEmpty()) {
        anteriores = dir.filePath(QStringLiteral("VersionesAnteriores"));
        if (!db::creaCarpetaPrivada(anteriores))
            return falla(QStringLiteral("No se puede crear la carpeta VersionesAnteriores"));
    }

    const QString destino = dir.filePath(QStringLiteral("InstKzVer.exe"));
    const QString temporal = destino + QStringLiteral(".nuevo");
    QFile::remove(temporal);
    QFile nuevo(temporal);
    if (!nuevo.open(QIODevice::WriteOnly))
        return falla(QStringLiteral("No se puede escribir %1: %2").arg(temporal, nuevo.errorString()));
    for (qint64 desde = 0; desde < carga.size(); desde += kBloque) {
        const QByteArray trozo = carga.mid(desde, kBloque);
        if (nuevo.write(trozo) != trozo.size()) {
            nuevo.close();
            QFile::remove(temporal);
            return falla(QStringLiteral("No se ha podido extraer el instalador de InstKzVer.Kzt"));
        }
    }
    if (!nuevo.flush()) {
        nuevo.close();
        QFile::remove(temporal);
        return falla(QStringLiteral("No se ha podido extraer el instalador de InstKzVer.Kzt"));
    }
    nuevo.close();
    nuevo.setPermissions(nuevo.permissions() | QFile::ExeOwner | QFile::ExeUser);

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
    return {true, {}, carga};
}

} // namespace shell
