#include "platform/db/Mantenimiento.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace db {

namespace {

QString tempNameFor(const QString &target)
{
    return target + QStringLiteral(".tmp-kz40");
}

// Moves `from` over `to` in one rename, so readers see either file whole.
void replaceAtomically(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(from);
        throw Error(SQLITE_IOERR, QStringLiteral("No se puede reemplazar %1").arg(to));
    }
}

} // namespace

void compactDatabase(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        throw Error(SQLITE_CANTOPEN, QStringLiteral("La base de datos %1 ya existe").arg(target));
    // A damaged file is for repairDatabase(): compacting it could carry the damage over.
    if (!isSound(source))
        throw Error(SQLITE_CORRUPT, QStringLiteral("La base de datos %1 está dañada; repárela antes de compactarla").arg(source));
    const QString tmp = tempNameFor(target);
    QFile::remove(tmp);
    try {
        Database db = Database::open(source, OpenMode::ReadOnly);
        db.execute(QStringLiteral("VACUUM INTO ?"), {QFileInfo(tmp).absoluteFilePath()});
        db.close();
        if (!isSound(tmp))
            throw Error(SQLITE_CORRUPT, QStringLiteral("La copia compactada de %1 no es válida").arg(source));
    } catch (...) {
        QFile::remove(tmp);
        throw;
    }
    replaceAtomically(tmp, target);
}

void compactInPlace(const QString &path)
{
    const QString tmp = tempNameFor(path) + QStringLiteral("c");
    QFile::remove(tmp);
    compactDatabase(path, tmp);
    replaceAtomically(tmp, path);
}

bool isSound(const QString &path)
{
    try {
        Database db = Database::open(path, OpenMode::ReadOnly);
        return db.scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok");
    } catch (const Error &) {
        return false;
    }
}

bool repairDatabase(const QString &path)
{
    if (isSound(path))
        return false;
    const QString tmp = tempNameFor(path) + QStringLiteral("r");
    QFile::remove(tmp);
    try {
        Database src = Database::open(path, OpenMode::ReadOnly);
        Database dst = Database::create(tmp);
        // Schema first (tables, then indexes), then every row that still reads.
        const auto objects = src.rows(QStringLiteral(
            "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "ORDER BY CASE type WHEN 'table' THEN 0 ELSE 1 END, rowid"));
        dst.beginTrans();
        for (const QVariantList &o : objects)
            if (o[0].toString() == QLatin1String("table"))
                dst.executeScript(o[2].toString());
        for (const QVariantList &o : objects) {
            if (o[0].toString() != QLatin1String("table"))
                continue;
            const QString table = o[1].toString();
            const auto fields = src.fields(table);
            QStringList cols;
            for (const FieldInfo &f : fields)
                cols << quoteIdent(f.name);
            const QString insert = QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (?%3)")
                                       .arg(quoteIdent(table), cols.join(QStringLiteral(", ")),
                                            QString(QStringLiteral(", ?")).repeated(int(fields.size())));
            try {
                for (const QVariantList &row : src.rows(QStringLiteral("SELECT rowid, * FROM %1").arg(quoteIdent(table)))) {
                    try {
                        dst.execute(insert, row);
                    } catch (const Error &) { // a row that breaks a unique index stays out
                    }
                }
            } catch (const Error &) { // the rest of a damaged table is lost
            }
        }
        for (const QVariantList &o : objects)
            if (o[0].toString() != QLatin1String("table")) {
                try {
                    dst.executeScript(o[2].toString());
                } catch (const Error &) {
                }
            }
        dst.commitTrans();
        dst.close();
        src.close();
    } catch (...) {
        QFile::remove(tmp);
        throw;
    }
    replaceAtomically(tmp, path);
    return true;
}

} // namespace db
