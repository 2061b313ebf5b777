#include "shell/ActualizacionDiplomas.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/FicheroPrivado.h"
#include "platform/db/Like.h"
#include "platform/db/Mantenimiento.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <filesystem>
#include <system_error>

namespace shell {

namespace {

QString rutaActualizacion(const QString &carpetaPlantillas)
{
    const QDir dir(carpetaPlantillas);
    for (const QString &f : dir.entryList(QDir::Files))
        if (f.compare(kActDiplo, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return {};
}

QString version(db::Database &b)
{
    db::Recordset rs = b.openTable(QStringLiteral("AdmDiplomas"));
    return rs.eof() ? QString() : rs.text(QStringLiteral("Version"));
}

// The rows of the table `tabla` of the awards file into the update's table
// of that name, field by position, with the indexes of the operator's own
// that are not unique; a table the update lacks is carried over whole, as
// the compaction makes it (its definition, its indexes).
void copiaTablaDiplomas(db::Database &origen, db::Database &destino, const QString &tabla)
{
    const QString t = db::quoteIdent(tabla);
    if (!destino.hasTable(tabla)) {
        db::copyTable(origen, destino, tabla);
        return;
    }
    // The operator's own indexes of it stay, over the columns it keeps.
    db::copyOwnIndexes(origen, destino, tabla);
    destino.execute(QStringLiteral("DELETE FROM %1").arg(t));
    db::Recordset de = origen.openTable(tabla);
    db::Recordset a = destino.openTable(tabla);
    const int n = qMin(de.fieldCount(), a.fieldCount());
    for (; !de.eof(); de.moveNext()) {
        a.addNew();
        for (int i = 0; i < n; ++i)
            a.setValue(i, de.value(i));
        a.update();
    }
}

void corrige(db::Database &b)
{
    b.execute(QStringLiteral("UPDATE ProvValidas SET Provincia = ? WHERE Provincia = ?"),
              {QStringLiteral("GUIPUZCOA"), QStringLiteral("GUIPUZCUA")});
    b.execute(QStringLiteral("UPDATE ProvValidas SET Alias = ? WHERE Provincia = ?"),
              {QStringLiteral("GRAN CANARIA"), QStringLiteral("LAS PALMAS")});
    // Award 26 was once shipped with its 52 provinces listed twice: drop the
    // repeats, never a province listed once.
    QSet<QString> vistas;
    QVariantList repetidas;
    for (const QVariantList &f : b.rows(QStringLiteral("SELECT rowid, Provincia FROM ProvValidas "
                                                      "WHERE NumeroDiploma = 26 ORDER BY rowid"))) {
        const QString p = f.value(1).toString().trimmed().toUpper();
        if (vistas.contains(p)) {
            if (repetidas.size() < 52)
                repetidas << f.value(0);
        } else {
            vistas.insert(p);
        }
    }
    for (const QVariant &id : repetidas)
        b.execute(QStringLiteral("DELETE FROM ProvValidas WHERE rowid = ?"), {id});
    db::Recordset d = b.openTable(QStringLiteral("Diploma"));
    for (; !d.eof(); d.moveNext()) {
        QString nombre = d.text(QStringLiteral("Diploma"));
        if (nombre.startsWith(QStringLiteral("EAPAÑA"))) {
            nombre[1] = QLatin1Char('S');
            d.edit();
            d.setValue(QStringLiteral("Diploma"), nombre);
            d.update();
        }
    }
}

// The update is data: a damaged file, or one whose schema would run code
// (a trigger, a definition followed by other statements), is not used. A
// view only names what it reads: it is no code, and stays.
void compruebaActualizacion(db::Database &b)
{
    const auto integridad = b.rows(QStringLiteral("PRAGMA integrity_check"));
    if (integridad.size() != 1 || integridad[0].value(0).toString() != QLatin1String("ok"))
        throw db::Error(0, QStringLiteral("%1 está dañada (no supera la comprobación de integridad)").arg(kActDiplo));
    if (const QString ajeno = db::foreignSchema(b); !ajeno.isEmpty())
        throw db::Error(0, kActDiplo + QLatin1Char(' ') + ajeno);
}

} // namespace

bool CompruebaVersionDiplomas(const QString &rutaDiplomas, const QString &carpetaPlantillas, QString &nuevaVersion)
{
    const QString actualizacion = rutaActualizacion(carpetaPlantillas);
    if (actualizacion.isEmpty() || !QFileInfo::exists(rutaDiplomas))
        return true;
    try {
        db::Database propia = db::Database::open(rutaDiplomas, db::OpenMode::ReadOnly);
        db::Database nueva = db::Database::open(actualizacion, db::OpenMode::ReadOnly);
        const QString v = version(nueva);
        if (version(propia) == v)
            return true;
        nuevaVersion = v;
        return false;
    } catch (const db::Error &) {
        return true;
    }
}

void ActualizaBaseDiplomas(const QString &rutaDiplomas, const QString &carpetaPlantillas, const QString &nuevaVersion)
{
    const QString actualizacion = rutaActualizacion(carpetaPlantillas);
    if (actualizacion.isEmpty())
        throw db::Error(db::Error::ItemNotFound, QStringLiteral("No se encuentra %1").arg(kActDiplo));
    const QFileInfo fi(rutaDiplomas);
    const QString nuevo = db::copiaDeTrabajo(fi.dir().filePath(fi.fileName()));
    QFile::remove(nuevo);
    if (!QFile::copy(actualizacion, nuevo))
        throw db::Error(0, QStringLiteral("No se puede copiar %1").arg(kActDiplo));
    // The shipped copy is read-only: the new awards file gets the mode of the
    // one it replaces (and is always writable by its owner).
    QFile(nuevo).setPermissions(QFile(rutaDiplomas).permissions() | QFile::ReadOwner | QFile::WriteOwner);
    try {
        db::Database propia = db::Database::open(rutaDiplomas, db::OpenMode::ReadOnly);
        db::Database destino = db::Database::open(nuevo);
        compruebaActualizacion(destino);
        destino.beginTrans();
        // A virtual table keeps its rows in tables of its own, carried
        // over as any table; it stays as it is stored, as the operator's
        // views do.
        QStringList virtuales;
        for (const QVariantList &v : propia.rows(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table'")))
            if (db::definesVirtualTable(v.value(1).toString()))
                virtuales << v.value(0).toString();
        for (const QString &t : propia.tableNames())
            if (!t.startsWith(QLatin1String("MSys")) && !virtuales.contains(t))
                copiaTablaDiplomas(propia, destino, t);
        db::copyViewsAndVirtualTables(propia, destino);
        // A file whose version row a repair lost still records the version
        // it is rebuilt to: the update is not offered again at the next start.
        if (destino.scalar(QStringLiteral("SELECT count(*) FROM AdmDiplomas")).toInt() == 0)
            destino.execute(QStringLiteral("INSERT INTO AdmDiplomas (Version) VALUES (?)"), {nuevaVersion});
        else
            destino.execute(QStringLiteral("UPDATE AdmDiplomas SET Version = ?"), {nuevaVersion});
        corrige(destino);
        destino.commitTrans();
    } catch (...) {
        QFile::remove(nuevo);
        throw;
    }
    // The awards file stays under its name until the new one takes it in one
    // rename: a kill at any moment leaves the old file or the new one there.
    // The old one is kept as "Diplomas.Bak" first, by a second name for the
    // same file where the disk allows it, else by a copy.
    const QString bak = fi.dir().filePath(QStringLiteral("Diplomas.Bak"));
    QFile::remove(bak);
    std::error_code enlace;
    std::filesystem::create_hard_link(QFile::encodeName(rutaDiplomas).constData(), QFile::encodeName(bak).constData(),
                                      enlace);
    if (enlace && !db::copiaPrivada(rutaDiplomas, bak)) {
        QFile::remove(nuevo);
        throw db::Error(0, QStringLiteral("No se puede guardar la copia Diplomas.Bak"));
    }
    if (!db::renombraADisco(nuevo, rutaDiplomas)) {
        QFile::remove(nuevo);
        throw db::Error(0, QStringLiteral("No se puede escribir %1").arg(rutaDiplomas));
    }
}

} // namespace shell
