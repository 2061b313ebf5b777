#include "ownstation/FilasDeControl.h"

#include "ownstation/FicherosLibro.h"

#include "shell/PasoEsquema.h"

#include "platform/db/Database.h"
#include "platform/db/Like.h"
#include "platform/db/Mantenimiento.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace ownstation {

namespace {

// A field that hands out numbers: the highest number the kept rows hold in
// `campoOrigen` of any of `tablas`.
struct Contador {
    QString campo;
    QStringList tablas;
    QString campoOrigen;
};

// A table of one row. One that hands out numbers is never left without its
// row: made again also when the file was read whole without one.
struct TablaDeControl {
    QString tabla;
    std::vector<Contador> contadores;
};

// The contest number is the first field of Concursos and of each of its
// eight tables: a number one of them still holds is not free.
const std::vector<TablaDeControl> &tablasDeControl()
{
    static const std::vector<TablaDeControl> t{
        {QStringLiteral("Control"), {{QStringLiteral("UltimoQso"), {QStringLiteral("LibroGuardia")}, QStringLiteral("NumeroQso")}}},
        {QStringLiteral("Banda"), {}},
        {QStringLiteral("ControlConcursos"),
         {{QStringLiteral("UltimoConcurso"),
           {QStringLiteral("Concursos"), QStringLiteral("ResumenCabrillo"), QStringLiteral("ConfiguracionCw"),
            QStringLiteral("ListaProv"), QStringLiteral("ListaDistritos"), QStringLiteral("ListaPaises"),
            QStringLiteral("ListaCq"), QStringLiteral("ListaPrefijos"), QStringLiteral("ListaEspeciales")},
           QStringLiteral("NumeroOrden")}}},
        {QStringLiteral("ControlEtiquetas"), {}},
        {QStringLiteral("ControlEtiquetasDirec"), {}},
        {QStringLiteral("ControlEtiquetasVariosQso"), {}},
    };
    return t;
}

// The names of a table's fields, in upper case: a field is the same whatever
// the case of its name.
QSet<QString> camposDe(db::Database &b, const QString &tabla)
{
    QSet<QString> nombres;
    for (const db::FieldInfo &f : b.fields(tabla))
        nombres.insert(f.name.toUpper());
    return nombres;
}

// The row the file may have lost: none lost only when the repair read the
// whole table and found it empty.
bool sinFila(const db::RepairReport &informe, const QString &tabla)
{
    for (const db::RepairedTable &t : informe.tables)
        if (t.name.compare(tabla, Qt::CaseInsensitive) == 0)
            return t.kept == 0 && (t.missing || t.lost != 0 || t.atLeast);
    return false;
}

} // namespace

QStringList RehaceFilasDeControl(db::Database &reparada, const db::RepairReport &informe, const QString &fichero,
                                 const QString &plantilla)
{
    QStringList hechas;
    if (plantilla.isEmpty() || !QFileInfo(plantilla).isFile())
        return hechas;
    const QString libro = libroDeFichero(QFileInfo(fichero).fileName());
    const QString kLibroPrincipal = QStringLiteral("LibroPrincipal");
    db::Database modelo = db::Database::open(plantilla, db::OpenMode::ReadOnly);
    for (const TablaDeControl &t : tablasDeControl()) {
        if (!reparada.hasTable(t.tabla) || !modelo.hasTable(t.tabla))
            continue;
        const QString tabla = db::quoteIdent(t.tabla);
        const QSet<QString> suyos = camposDe(reparada, t.tabla);
        const bool conLibro = !libro.isEmpty() && suyos.contains(kLibroPrincipal.toUpper());
        if (informe.emptied) {
            // The template's row stands: the book's own call is all it lacks.
            if (conLibro) {
                reparada.execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(tabla, db::quoteIdent(kLibroPrincipal)), {libro});
                hechas << QStringLiteral("%1: %2 = %3").arg(t.tabla, kLibroPrincipal, libro);
            }
            continue;
        }
        if (!(!t.contadores.empty() || sinFila(informe, t.tabla))
            || reparada.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabla)).toInt() > 0)
            continue;
        const std::vector<QVariantList> filas = modelo.rows(QStringLiteral("SELECT * FROM %1").arg(tabla));
        if (filas.size() != 1)
            continue;
        QStringList columnas, marcas, valores;
        QVariantList datos;
        const std::vector<db::FieldInfo> campos = modelo.fields(t.tabla);
        for (size_t i = 0; i < campos.size() && i < size_t(filas[0].size()); ++i) {
            const QString &campo = campos[i].name;
            if (!suyos.contains(campo.toUpper()))
                continue;
            QVariant v = filas[0][int(i)];
            for (const Contador &c : t.contadores) {
                if (c.campo.compare(campo, Qt::CaseInsensitive) != 0)
                    continue;
                for (const QString &origen : c.tablas) {
                    if (!reparada.hasTable(origen) || !camposDe(reparada, origen).contains(c.campoOrigen.toUpper()))
                        continue;
                    const QVariant mayor = reparada.scalar(
                        QStringLiteral("SELECT max(%1) FROM %2").arg(db::quoteIdent(c.campoOrigen), db::quoteIdent(origen)));
                    if (!db::isNull(mayor) && (db::isNull(v) || mayor.toLongLong() > v.toLongLong()))
                        v = mayor.toLongLong();
                }
                valores << QStringLiteral("%1 = %2").arg(campo, db::isNull(v) ? QStringLiteral("0") : v.toString());
            }
            if (conLibro && campo.compare(kLibroPrincipal, Qt::CaseInsensitive) == 0) {
                v = libro;
                valores << QStringLiteral("%1 = %2").arg(campo, libro);
            }
            columnas << db::quoteIdent(campo);
            marcas << QStringLiteral("?");
            datos << v;
        }
        reparada.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                         datos);
        hechas << (valores.isEmpty() ? t.tabla : QStringLiteral("%1: %2").arg(t.tabla, valores.join(QStringLiteral(", "))));
    }
    return hechas;
}

namespace {

// Copies `fila` (of fields `origen`) into a new row of `tabla` of `b`, field
// to field of the same name, `cambios` over it (by field name).
void anadeFilaPorNombre(db::Database &b, const QString &tabla, const std::vector<db::FieldInfo> &origen,
                        const QVariantList &fila, const QHash<QString, QVariant> &cambios = {})
{
    QStringList columnas, marcas;
    QVariantList datos;
    QSet<QString> puestos;
    for (const db::FieldInfo &f : b.fields(tabla)) {
        const QString clave = f.name.toUpper();
        QVariant v;
        bool hay = false;
        for (auto c = cambios.constBegin(); c != cambios.constEnd(); ++c)
            if (c.key().toUpper() == clave) {
                v = c.value();
                hay = true;
            }
        for (size_t i = 0; !hay && i < origen.size() && i < size_t(fila.size()); ++i)
            if (origen[i].name.toUpper() == clave) {
                v = fila[qsizetype(i)];
                hay = true;
            }
        if (!hay || puestos.contains(clave))
            continue;
        puestos.insert(clave);
        columnas << db::quoteIdent(f.name);
        marcas << QStringLiteral("?");
        datos << v;
    }
    if (!columnas.isEmpty())
        b.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(db::quoteIdent(tabla), columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                  datos);
}

// The rows of `tabla` of `b`; with `indicativo`, those whose Indicativo it is.
qint64 filasDe(db::Database &b, const QString &tabla, const QString &indicativo = {})
{
    const QString todas = QStringLiteral("SELECT count(*) FROM %1").arg(db::quoteIdent(tabla));
    return (indicativo.isEmpty() ? b.scalar(todas) : b.scalar(todas + QStringLiteral(" WHERE Indicativo = ?"), {indicativo}))
        .toLongLong();
}

// The first row of `tabla` of the file `ruta` whose `Indicativo` is `indicativo`
// (any when empty), with its fields; none when there is none or the file
// cannot be read.
std::optional<std::pair<std::vector<db::FieldInfo>, QVariantList>> filaDe(const QString &ruta, const QString &tabla,
                                                                         const QString &indicativo = {})
{
    try {
        db::Database b = db::Database::open(ruta, db::OpenMode::ReadOnly);
        const QString nombre = b.tableNamed(tabla);
        if (nombre.isEmpty())
            return std::nullopt;
        const std::vector<QVariantList> filas =
            indicativo.isEmpty()
                ? b.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid LIMIT 1").arg(db::quoteIdent(nombre)))
                : b.rows(QStringLiteral("SELECT * FROM %1 WHERE Indicativo = ? ORDER BY rowid LIMIT 1")
                             .arg(db::quoteIdent(nombre)),
                         {indicativo});
        if (filas.empty())
            return std::nullopt;
        return std::pair{b.fields(nombre), filas.front()};
    } catch (const db::Error &) {
        return std::nullopt;
    }
}

// The rows of `tabla` the repair may have lost: it lost some, could not count
// them, or the file held none of them (the template's database stands in it).
bool pudoPerder(const db::RepairReport &informe, const QString &tabla)
{
    if (informe.emptied)
        return true;
    for (const db::RepairedTable &t : informe.tables)
        if (t.name.compare(tabla, Qt::CaseInsensitive) == 0)
            return t.missing || t.lost != 0 || t.atLeast;
    return false;
}

} // namespace

QStringList RellenaTablasDeLaPlantilla(db::Database &reparada, const db::RepairReport &informe, const QString &plantilla)
{
    QStringList hechas;
    if (informe.emptied || plantilla.isEmpty() || !QFileInfo(plantilla).isFile())
        return hechas;
    db::Database modelo = db::Database::open(plantilla, db::OpenMode::ReadOnly);
    for (const db::RepairedTable &t : informe.tables) {
        const bool deControl = std::any_of(tablasDeControl().begin(), tablasDeControl().end(),
                                           [&t](const TablaDeControl &c) { return c.tabla.compare(t.name, Qt::CaseInsensitive) == 0; });
        if (deControl || t.name.compare(QLatin1String("AdmDiplomas"), Qt::CaseInsensitive) == 0 || !sinFila(informe, t.name))
            continue;
        const QString suya = reparada.tableNamed(t.name), deModelo = modelo.tableNamed(t.name);
        if (suya.isEmpty() || deModelo.isEmpty() || filasDe(reparada, suya) > 0)
            continue;
        const std::vector<db::FieldInfo> campos = modelo.fields(deModelo);
        const std::vector<QVariantList> filas = modelo.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteIdent(deModelo)));
        for (const QVariantList &f : filas)
            anadeFilaPorNombre(reparada, suya, campos, f);
        if (!filas.empty())
            hechas << QStringLiteral("%1: %2 filas de la plantilla").arg(suya).arg(filas.size());
    }
    return hechas;
}

namespace {

// The repaired log of the book `libro`: its EstacionBase, and the row of its
// own call in IndicativosPropios, from the register's row of the book.
void rehaceEstacionDelLibro(db::Database &reparada, const db::RepairReport &informe, const QString &libro,
                            const QString &estacion, const QString &registro, FilasDeOtroFichero &out)
{
    const QString propios = reparada.tableNamed(QStringLiteral("IndicativosPropios"));
    const auto sinPropio = [&] { return !propios.isEmpty() && filasDe(reparada, propios, libro) == 0; };
    const bool sinEstacion = filasDe(reparada, estacion) == 0;
    if (!sinEstacion && !(pudoPerder(informe, propios) && sinPropio()))
        return;
    const auto fila = filaDe(registro, QStringLiteral("LibrosGuardia"), libro);
    if (!fila) {
        if (sinEstacion)
            out.sinRehacer = QStringLiteral("La Estación Base de %1 se ha perdido y el registro de Libros de Guardia "
                                            "no la tiene: vuelva a darla en \"Seleccionar o Crear Libro de G.\".")
                                 .arg(libro);
        return;
    }
    if (sinEstacion) {
        anadeFilaPorNombre(reparada, estacion, fila->first, fila->second);
        out.rehechas << QStringLiteral("EstacionBase: %1, del registro de Libros de Guardia").arg(libro);
    }
    if (sinPropio()) {
        anadeFilaPorNombre(reparada, propios, fila->first, fila->second);
        out.rehechas << QStringLiteral("IndicativosPropios: %1, del registro de Libros de Guardia").arg(libro);
    }
}

// The repaired register (its table LibrosGuardia is `libros`): the row of
// each book of `carpeta` whose log holds its own station.
void rehaceRegistro(db::Database &reparada, const db::RepairReport &informe, const QString &libros, const QDir &carpeta,
                    FilasDeOtroFichero &out)
{
    for (const QString &nombre : carpeta.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        const QString suyo = libroDeFichero(nombre);
        if (suyo.isEmpty() || filasDe(reparada, libros, suyo) > 0)
            continue;
        const auto fila = filaDe(carpeta.filePath(nombre), QStringLiteral("EstacionBase"));
        if (!fila)
            continue;
        anadeFilaPorNombre(reparada, libros, fila->first, fila->second, {{QStringLiteral("Indicativo"), suyo}});
        out.rehechas << QStringLiteral("LibrosGuardia: %1, de %2").arg(suyo, nombre);
    }
    // Which book was the current one only the lost row said.
    if (const QString actual = reparada.tableNamed(QStringLiteral("LibroActual"));
        !actual.isEmpty() && pudoPerder(informe, actual) && filasDe(reparada, actual) == 0)
        out.sinRehacer = QStringLiteral("No se sabe cuál era el Libro de Guardia actual: hasta que lo seleccione en "
                                        "\"Seleccionar o Crear Libro de G.\" se usan las bases de datos por defecto.");
}

} // namespace

FilasDeOtroFichero RehaceFilasDeOtroFichero(db::Database &reparada, const db::RepairReport &informe,
                                            const QString &fichero)
{
    FilasDeOtroFichero out;
    const QFileInfo fi(fichero);
    const QString registro = shell::localizaRegistro(fi.dir().filePath(QFileInfo(shell::Rutas{}.registro()).fileName()));
    const QString estacion = reparada.tableNamed(QStringLiteral("EstacionBase"));
    if (const QString libro = libroDeFichero(fi.fileName()); !libro.isEmpty() && !estacion.isEmpty()) {
        rehaceEstacionDelLibro(reparada, informe, libro, estacion, registro, out);
        return out;
    }
    const QString libros = reparada.tableNamed(QStringLiteral("LibrosGuardia"));
    if (fi.fileName().compare(QFileInfo(registro).fileName(), Qt::CaseInsensitive) == 0 && !libros.isEmpty()
        && pudoPerder(informe, libros))
        rehaceRegistro(reparada, informe, libros, fi.dir(), out);
    return out;
}

} // namespace ownstation
