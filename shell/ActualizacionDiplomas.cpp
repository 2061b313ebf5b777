#include "shell/ActualizacionDiplomas.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace shell {

namespace {

QString rutaActualizacion(const QString &carpetaPrograma)
{
    const QDir dir(carpetaPrograma);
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

void copiaTablaDiplomas(db::Database &origen, db::Database &destino, const QString &tabla)
{
    const QString t = db::quoteIdent(tabla);
    if (!destino.hasTable(tabla))
        destino.createTable(tabla, origen.fields(tabla));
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
    db::Recordset rs = b.openDynaset(QStringLiteral("ProvValidas"), QStringLiteral("NumeroDiploma = ?"), {26});
    for (int i = 0; i < 52 && rs.recordCount() > 0; ++i) {
        rs.moveLast();
        rs.deleteRecord();
        rs.requery();
    }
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

} // namespace

bool CompruebaVersionDiplomas(const QString &rutaDiplomas, const QString &carpetaPrograma, QString &nuevaVersion)
{
    const QString actualizacion = rutaActualizacion(carpetaPrograma);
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

void ActualizaBaseDiplomas(const QString &rutaDiplomas, const QString &carpetaPrograma, const QString &nuevaVersion)
{
    const QString actualizacion = rutaActualizacion(carpetaPrograma);
    if (actualizacion.isEmpty())
        throw db::Error(db::Error::ItemNotFound, QStringLiteral("No se encuentra %1").arg(kActDiplo));
    const QFileInfo fi(rutaDiplomas);
    const QString nuevo = fi.dir().filePath(fi.fileName() + QStringLiteral(".nuevo"));
    QFile::remove(nuevo);
    if (!QFile::copy(actualizacion, nuevo))
        throw db::Error(0, QStringLiteral("No se puede copiar %1").arg(kActDiplo));
    QFile(nuevo).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    try {
        db::Database propia = db::Database::open(rutaDiplomas, db::OpenMode::ReadOnly);
        db::Database destino = db::Database::open(nuevo);
        destino.beginTrans();
        for (const QString &t : propia.tableNames())
            if (!t.startsWith(QLatin1String("MSys")))
                copiaTablaDiplomas(propia, destino, t);
        destino.execute(QStringLiteral("UPDATE AdmDiplomas SET Version = ?"), {nuevaVersion});
        corrige(destino);
        destino.commitTrans();
    } catch (...) {
        QFile::remove(nuevo);
        throw;
    }
    const QString bak = fi.dir().filePath(QStringLiteral("Diplomas.Bak"));
    QFile::remove(bak);
    if (!QFile::rename(rutaDiplomas, bak)) {
        QFile::remove(nuevo);
        throw db::Error(0, QStringLiteral("No se puede guardar la copia Diplomas.Bak"));
    }
    if (!QFile::rename(nuevo, rutaDiplomas)) {
        QFile::rename(bak, rutaDiplomas);
        throw db::Error(0, QStringLiteral("No se puede escribir %1").arg(rutaDiplomas));
    }
}

} // namespace shell
