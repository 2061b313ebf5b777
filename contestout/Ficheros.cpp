/*
 * Turns text lines into the bytes of an export file and writes them to disk. LineasCp1252 passes
 * each line through EnUnaLinea before encoding it, so the CR LF it appends is the line end the
 * file relies on. GuardaFichero puts the name through NombreFicheroSeguro itself and reports
 * errors as text instead of throwing.
 */
#include "contestout/Ficheros.h"

#include "logbook/EscritorAdif.h"

#include "platform/caracteres/TextoImprimible.h"

#include <QDir>
#include <QSaveFile>

namespace contestout {

QString NombreFicheroSeguro(const QString &nombre)
{
    QString r = nombre;
    for (QChar &c : r) {
        const bool valido = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                            (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                            c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!valido)
            c = QLatin1Char('_');
    }
    // An empty name or one that stands for a directory gets a leading "_": "" becomes "_" and ".."
    // becomes "_..".
    if (r.isEmpty() || r == QLatin1String(".") || r == QLatin1String(".."))
        r = QStringLiteral("_") + r;
    return r;
}

QString EnUnaLinea(const QString &texto)
{
    return caracteres::SoloImprimible(texto);
}

QByteArray LineasCp1252(const QStringList &lineas)
{
    QByteArray bytes;
    for (const QString &l : lineas) {
        bytes += logbook::EscritorAdif::cp1252(EnUnaLinea(l));
        bytes += "\r\n";
    }
    return bytes;
}

QString GuardaFichero(const QString &carpeta, const QString &nombre, const QByteArray &bytes)
{
    QSaveFile f(QDir(carpeta).filePath(NombreFicheroSeguro(nombre)));
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    if (f.write(bytes) != bytes.size()) {
        // Taken before cancelWriting, so the reason given is that of the failed write.
        const QString e = f.errorString();
        f.cancelWriting();
        return e;
    }
    if (!f.commit())
        return f.errorString();
    return QString();
}

} // namespace contestout
