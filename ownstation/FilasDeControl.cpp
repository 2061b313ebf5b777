#include "ownstation/FilasDeControl.h"

#include "ownstation/FicherosLibro.h"

#include "platform/db/Database.h"
#include "platform/db/Like.h"
#include "platform/db/Mantenimiento.h"

#include <QFileInfo>
#include <QSet>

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
            return t.kept == 0 && (t.lost != 0 || t.atLeast);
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

} // namespace ownstation
