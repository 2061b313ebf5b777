#include "platform/callbook/FicheroExportado.h"

#include <QDir>
#include <QFile>

namespace callbook {

namespace {

// Below this span the search reads lines one after another.
constexpr qint64 kTramoLineal = 4096;
// A line longer than this is not a callbook line; reading stops there.
constexpr qint64 kLineaMaxima = 64 * 1024;

QByteArray leeLinea(QFile &f)
{
    QByteArray l = f.readLine(kLineaMaxima);
    while (l.endsWith('\n') || l.endsWith('\r'))
        l.chop(1);
    return l;
}

// The format tag, read from the start of the file. Editors on other systems
// often save UTF-8 with a byte-order mark in front of it.
QByteArray leeEtiqueta(QFile &f)
{
    QByteArray l = leeLinea(f);
    if (l.startsWith("\xEF\xBB\xBF"))
        l.remove(0, 3);
    return l.trimmed();
}

QByteArray clave(const QByteArray &linea)
{
    const qsizetype tab = linea.indexOf('\t');
    return (tab < 0 ? linea : linea.left(tab)).trimmed().toUpper();
}

std::vector<CampoExportado> campos(const QByteArray &linea)
{
    std::vector<CampoExportado> r;
    const QList<QByteArray> partes = linea.split('\t');
    for (qsizetype i = 1; i < partes.size(); ++i) {
        const qsizetype igual = partes[i].indexOf('=');
        if (igual <= 0)
            continue;
        bool ok = false;
        const int codigo = partes[i].left(igual).trimmed().toInt(&ok);
        if (!ok)
            continue;
        r.push_back({codigo, QString::fromUtf8(partes[i].mid(igual + 1))});
    }
    return r;
}

} // namespace

bool tieneFormato(const QString &ruta, const QByteArray &etiqueta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return leeEtiqueta(f) == etiqueta;
}

Busqueda buscaIndicativo(const QString &ruta, const QByteArray &etiqueta, const QByteArray &indicativo,
                         std::vector<CampoExportado> &encontrados)
{
    encontrados.clear();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return Busqueda::Ilegible;
    if (leeEtiqueta(f) != etiqueta)
        return Busqueda::Ilegible;
    const QByteArray buscado = indicativo.trimmed().toUpper();
    if (buscado.isEmpty())
        return Busqueda::NoEncontrado;

    // `bajo` is always the start of a line whose key is below the one sought
    // (or the first data line); the sought line starts at or after it.
    qint64 bajo = f.pos();
    qint64 alto = f.size();
    while (alto - bajo > kTramoLineal) {
        const qint64 medio = bajo + (alto - bajo) / 2;
        if (!f.seek(medio))
            return Busqueda::Ilegible;
        f.readLine(kLineaMaxima); // the rest of the line cut by `medio`
        const qint64 inicio = f.pos();
        if (inicio >= alto || f.atEnd()) {
            alto = medio;
            continue;
        }
        if (clave(leeLinea(f)) < buscado)
            bajo = inicio;
        else
            alto = medio;
    }
    if (!f.seek(bajo))
        return Busqueda::Ilegible;
    while (!f.atEnd()) {
        const QByteArray linea = leeLinea(f);
        const QByteArray k = clave(linea);
        if (k == buscado) {
            encontrados = campos(linea);
            return Busqueda::Encontrado;
        }
        if (k > buscado && !k.startsWith('#'))
            break;
    }
    if (f.error() != QFileDevice::NoError)
        return Busqueda::Ilegible;
    return Busqueda::NoEncontrado;
}

QString buscaEntrada(const QString &carpeta, const QString &nombre)
{
    const QDir dir(carpeta);
    if (dir.exists(nombre))
        return dir.filePath(nombre);
    const QStringList entradas = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &e : entradas)
        if (e.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

} // namespace callbook
