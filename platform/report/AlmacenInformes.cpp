/*
 * Looks up, replaces and compares report templates held as bytes in a database table. For
 * printing, a file name becomes a key, the key fetches the bytes from a store opened read-only,
 * and the bytes are parsed into an Informe. For updating, informesDesfasados compares two stores
 * and its list goes to actualizaInformes, whose writes need a transaction opened by the caller.
 */
#include "platform/report/AlmacenInformes.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/report/ErrorInforme.h"

#include <QFileInfo>

#include <utility>
#include <vector>

namespace informes {

QString claveInforme(const QString &fichero)
{
    // Four characters are the length of ".rpt", so "Lista.RPT" gives "Lista", and a bare ".rpt"
    // gives an empty key, which extraeInforme refuses.
    if (fichero.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
        return fichero.left(fichero.size() - 4);
    return fichero;
}

std::optional<QByteArray> leeInformeGuardado(db::Database &almacen, const QString &clave)
{
    db::Recordset rs = almacen.openDynaset(QStringLiteral("Report"), QStringLiteral("Report = ?"),
                                           {clave});
    if (rs.eof())
        return std::nullopt;
    const QVariant v = rs.value(QStringLiteral("Fichero"));
    // A row whose Fichero is Null gives empty bytes, so nullopt keeps meaning that the key is
    // absent.
    return db::isNull(v) ? QByteArray() : v.toByteArray();
}

namespace {

void escribeInforme(db::Database &almacen, const QString &clave, const QByteArray &fichero)
{
    // Deleting first makes insert and replace the same operation; outside a transaction, a failed
    // INSERT would leave the old template lost.
    almacen.execute(QStringLiteral("DELETE FROM Report WHERE Report = ?"), {clave});
    almacen.execute(QStringLiteral("INSERT INTO Report (Report, Fichero) VALUES (?, ?)"), {clave, fichero});
}

std::vector<std::pair<QString, QByteArray>> informesDe(db::Database &almacen)
{
    std::vector<std::pair<QString, QByteArray>> out;
    for (const QVariantList &f : almacen.rows(QStringLiteral("SELECT Report, Fichero FROM Report ORDER BY Report")))
        out.emplace_back(f[0].toString(), db::isNull(f[1]) ? QByteArray() : f[1].toByteArray());
    return out;
}

} // namespace

void guardaInforme(db::Database &almacen, const QString &clave, const QByteArray &fichero)
{
    // Stays outside the try, so a failure to begin does not lead to a rollback.
    almacen.beginTrans();
    try {
        escribeInforme(almacen, clave, fichero);
        almacen.commitTrans();
    } catch (...) {
        almacen.rollback();
        throw;
    }
}

QStringList informesDesfasados(db::Database &almacen, db::Database &enviado)
{
    QStringList out;
    // nullopt differs from every byte array, even an empty one, so a template missing from almacen
    // is listed too.
    for (const auto &[clave, fichero] : informesDe(enviado))
        if (leeInformeGuardado(almacen, clave) != fichero)
            out << clave;
    return out;
}

void actualizaInformes(db::Database &almacen, db::Database &enviado, const QStringList &claves)
{
    // The match is case-sensitive, which suits the keys informesDesfasados lists, since both
    // spellings come from enviado.
    for (const auto &[clave, fichero] : informesDe(enviado))
        if (claves.contains(clave))
            escribeInforme(almacen, clave, fichero);
}

std::optional<Informe> extraeInforme(const QString &rutaAlmacen, const QString &fichero)
{
    if (fichero.isEmpty())
        return std::nullopt;
    const QString clave = claveInforme(fichero);
    if (clave.isEmpty())
        throw ErrorInforme(QStringLiteral("Nombre de informe no válido: «%1»").arg(fichero));
    if (!QFileInfo::exists(rutaAlmacen))
        throw ErrorInforme(
            QStringLiteral("No se encuentra el almacén de informes %1").arg(rutaAlmacen));
    // Outlives the try block, at whose end the store object is destroyed, before the template is
    // parsed.
    std::optional<QByteArray> bytes;
    try {
        db::Database almacen = db::Database::open(rutaAlmacen, db::OpenMode::ReadOnly);
        bytes = leeInformeGuardado(almacen, clave);
    } catch (const db::Error &e) {
        throw ErrorInforme(QStringLiteral("No se puede leer el almacén de informes %1: %2")
                               .arg(rutaAlmacen, e.message()));
    }
    if (!bytes)
        throw ErrorInforme(
            QStringLiteral("El informe «%1» no está en el almacén de informes %2")
                .arg(clave, rutaAlmacen));
    return Informe::desdeJson(*bytes, clave);
}

} // namespace informes
