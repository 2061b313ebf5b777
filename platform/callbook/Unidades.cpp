#include "platform/callbook/Unidades.h"

#include "platform/callbook/FicheroExportado.h"
#include "platform/db/Database.h"

#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>

namespace callbook {

namespace {

QString conBarra(QString ruta)
{
    if (!ruta.endsWith(QLatin1Char('/')))
        ruta.append(QLatin1Char('/'));
    return ruta;
}

} // namespace

QStringList puntosDeMontaje()
{
    static const QSet<QByteArray> pseudo = {
        "proc", "sysfs", "tmpfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "pstore",
        "debugfs", "tracefs", "mqueue", "hugetlbfs", "fusectl", "configfs", "bpf", "autofs",
        "binfmt_misc", "efivarfs", "ramfs", "rpc_pipefs", "nsfs", "squashfs"};
    QStringList r;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady() || pseudo.contains(v.fileSystemType()))
            continue;
        const QString raiz = conBarra(v.rootPath());
        if (!r.contains(raiz))
            r << raiz;
    }
    std::sort(r.begin(), r.end());
    return r;
}

QString carpetaHamCall(const QString &raiz)
{
    const QString c = buscaEntrada(raiz, QStringLiteral("HAM0"));
    return !c.isEmpty() && QFileInfo(c).isDir() ? conBarra(c) : QString();
}

QString carpetaMapas(const QString &raiz)
{
    const QString c = buscaEntrada(raiz, QStringLiteral("KzMapas"));
    if (c.isEmpty() || !QFileInfo(c).isDir())
        return {};
    const QString base = buscaEntrada(c, QStringLiteral("GeoMapas.mdb"));
    if (base.isEmpty() || !QFileInfo(base).isFile())
        return {};
    try {
        db::Database d = db::Database::open(base, db::OpenMode::ReadOnly);
        d.tableNames();   // a file that is not a database fails here
        d.close();
    } catch (const db::Error &) {
        return {};
    }
    return conBarra(c);
}

} // namespace callbook
