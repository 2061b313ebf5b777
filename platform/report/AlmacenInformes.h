#pragma once
// The report store AdmRpt.Mdb: table `Report`, one row per template, the key
// `Report` (the template's name without ".rpt") and the template text in the
// long binary `Fichero`. The build fills the shipped store from
// data/informes/; a data folder holds a copy of it, which the printing only
// reads and the start brings up to the shipped templates.

#include "platform/report/Informe.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Database;
}

namespace informes {

// File name of the store in the data folder.
inline constexpr const char *kAlmacenInformes = "AdmRpt.Mdb";

// The key of a template file name as the printing features pass it:
// "Lguardia.rpt" gives "Lguardia"; a name without ".rpt" is its own key.
QString claveInforme(const QString &fichero);

// Loads the template named by `fichero` ("Lguardia.rpt") from the store at
// `rutaAlmacen`. The key is looked up without case, as a bound value. An
// empty name gives nothing (no store is opened). Throws ErrorInforme when the
// store cannot be read, has no such template, or the template does not load.
// Nothing is written to disk: the template goes straight to the engine.
std::optional<Informe> extraeInforme(const QString &rutaAlmacen, const QString &fichero);

// The stored bytes of a template; nullopt when the store has no such key.
std::optional<QByteArray> leeInformeGuardado(db::Database &almacen, const QString &clave);
// Stores (or replaces) a template's bytes under `clave`. For the build tool.
void guardaInforme(db::Database &almacen, const QString &clave, const QByteArray &fichero);

// The keys of the templates of `enviado` (the store the program ships) that
// `almacen` (a data folder's copy) lacks or holds with other bytes. A
// template only `almacen` holds is none of them.
QStringList informesDesfasados(db::Database &almacen, db::Database &enviado);
// Writes those templates of `enviado` into `almacen` in place of its own,
// inside the caller's transaction.
void actualizaInformes(db::Database &almacen, db::Database &enviado, const QStringList &claves);

} // namespace informes
