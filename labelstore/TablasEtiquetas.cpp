/*
 * Defines the columns of the label tables and turns them into creation steps. pasosEtiquetas()
 * pairs each table of a kind with a function that creates it, and creaTablasEtiquetas() runs those
 * steps for the kinds that clases() gives. Tables are committed one by one, so those already
 * created stay when a later one fails.
 */
#include "labelstore/TablasEtiquetas.h"

#include "labelstore/EjemplosEtiquetas.h"

namespace etiquetas {

namespace {

using db::FieldInfo;
using db::FieldType;

FieldInfo texto(const QString &nombre, int tamano) { return FieldInfo::text(nombre, tamano, true); }
FieldInfo de(const QString &nombre, FieldType tipo) { return FieldInfo::of(nombre, tipo); }

} // namespace

std::vector<FieldInfo> camposEtiquetas()
{
    std::vector<FieldInfo> f{texto(QStringLiteral("Etiqueta"), 48)};
    // The sheet and label measures are text columns of size 5, unlike the integer row and column
    // counts below.
    for (const char *n : {"AnchoHoja", "AltoHoja", "AnchoEtiqueta", "AltoEtiqueta", "MargenSuperior",
                          "MargenInferior", "MargenIzquierdo", "MargenDerecho"})
        f.push_back(texto(QString::fromLatin1(n), 5));
    f.push_back(de(QStringLiteral("Filas"), FieldType::Integer));
    f.push_back(de(QStringLiteral("Columnas"), FieldType::Integer));
    f.push_back(texto(QStringLiteral("PrimeraFila"), 2));
    f.push_back(texto(QStringLiteral("UltimaFila"), 2));
    return f;
}

std::vector<FieldInfo> camposControl()
{
    return {texto(QStringLiteral("EtiquetaActiva"), 48)};
}

// The size of TextoItem is the one column property that varies; it comes from the kind's
// TablasClase.
std::vector<FieldInfo> camposPropiedades(int tamanoTextoItem)
{
    return {texto(QStringLiteral("Etiqueta"), 48),
            de(QStringLiteral("Indice"), FieldType::Integer),
            texto(QStringLiteral("Item"), 8),
            texto(QStringLiteral("TextoItem"), tamanoTextoItem),
            texto(QStringLiteral("FontItem"), 32),
            de(QStringLiteral("SizeItem"), FieldType::Integer),
            de(QStringLiteral("ColorItem"), FieldType::Integer),
            de(QStringLiteral("VisibleItem"), FieldType::YesNo),
            de(QStringLiteral("BoldItem"), FieldType::YesNo),
            de(QStringLiteral("ItalicItem"), FieldType::YesNo),
            de(QStringLiteral("LeftItem"), FieldType::Integer),
            de(QStringLiteral("TopItem"), FieldType::Integer)};
}

bool existeTabla(db::Database &libro, const QString &tabla) { return !libro.tableNamed(tabla).isEmpty(); }

std::vector<PasoEtiquetas> pasosEtiquetas(ClaseEtiqueta clase)
{
    const TablasClase &t = tablas(clase);
    const auto sufijo = [](const QString &tabla) { return QStringLiteral("CreaTabla") + tabla; };
    // The functions capture t by value, so each step owns its copy of the table names and can run
    // after this call has returned.
    return {
        {sufijo(t.tablaEtiquetas), t.tablaEtiquetas,
         [t](db::Database &b) { b.createTable(t.tablaEtiquetas, camposEtiquetas()); }},
        {sufijo(t.tablaControl), t.tablaControl,
         [t](db::Database &b) { b.createTable(t.tablaControl, camposControl()); }},
        {sufijo(t.tablaPropiedades), t.tablaPropiedades,
         [t](db::Database &b) {
             b.createTable(t.tablaPropiedades, camposPropiedades(t.tamanoTextoItem));
             // Seeding needs the table from the line above, and sharing its step puts both in the
             // same transaction.
             siembraEjemplos(b, t.clase);
         }},
    };
}

void creaTablasEtiquetas(db::Database &libro)
{
    for (ClaseEtiqueta clase : clases())
        for (const PasoEtiquetas &p : pasosEtiquetas(clase)) {
            // Checked before the step runs, so a second run on the same book neither recreates a
            // table nor writes its samples again.
            if (existeTabla(libro, p.tabla))
                continue;
            libro.beginTrans();
            try {
                p.crea(libro);
                libro.commitTrans();
            } catch (...) {
                // Undoes the current table, then passes the error on, which ends both loops. A
                // later run skips the committed tables and resumes at this one.
                libro.rollback();
                throw;
            }
        }
}

} // namespace etiquetas
