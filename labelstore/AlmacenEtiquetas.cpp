/*
 * Stores label designs in the log book and reads them back. A design is one row in the label table
 * plus one row per item in the properties table, tied together only by the design's name, so a
 * rename or a deletion has to touch both. The first row of a control table names the active
 * design. The table names depend on the class of label given at construction, so the same code
 * serves each class. Creating, saving and deleting a design each run in one transaction, while the
 * smaller updates stand alone.
 */
#include "labelstore/AlmacenEtiquetas.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"

namespace etiquetas {

namespace {

// Table names cannot be bound as parameters, so they are put into the SQL text as quoted
// identifiers; values go through "?".
QString q(const QString &tabla) { return db::quoteIdent(tabla); }

// Null and empty text look the same to the callers.
QString texto(const QVariant &v) { return db::isNull(v) ? QString() : v.toString(); }

// Values as the table's fields take them: a text longer than its field is
// refused (db::Error) as the engine refuses it, never stored whole or cut.
QVariantList ajusta(db::Database &b, const QString &tabla, const QStringList &campos, QVariantList valores)
{
    // The two lists run in parallel: valores[i] belongs to campos[i], so there must be at least as
    // many values as fields. A field the table does not know leaves its value as it came.
    for (int i = 0; i < campos.size(); ++i)
        if (const std::optional<db::FieldInfo> f = b.field(tabla, campos[i]))
            valores[i] = db::coerce(*f, valores[i]);
    return valores;
}

// The order must match both the SQL columns and the values given in anadeFilas and guarda, since
// ajusta and the placeholders go by position. PrimeraFila and UltimaFila are left out because
// guarda does not write them; anadeFilas adds them at the end.
const QStringList kCamposEtiqueta{QStringLiteral("Etiqueta"),       QStringLiteral("AnchoHoja"),
                                  QStringLiteral("AltoHoja"),       QStringLiteral("AnchoEtiqueta"),
                                  QStringLiteral("AltoEtiqueta"),   QStringLiteral("MargenSuperior"),
                                  QStringLiteral("MargenInferior"), QStringLiteral("MargenIzquierdo"),
                                  QStringLiteral("MargenDerecho"),  QStringLiteral("Filas"),
                                  QStringLiteral("Columnas")};
// The fields guarda sets on an item, in the order of its UPDATE. Item and Indice are missing
// because there they identify the row and are not changed.
const QStringList kCamposItem{QStringLiteral("Etiqueta"),    QStringLiteral("TextoItem"), QStringLiteral("FontItem"),
                              QStringLiteral("SizeItem"),    QStringLiteral("ColorItem"), QStringLiteral("VisibleItem"),
                              QStringLiteral("BoldItem"),    QStringLiteral("ItalicItem"), QStringLiteral("LeftItem"),
                              QStringLiteral("TopItem")};

} // namespace

// The class decides the table names and the item groups used by all the methods.
AlmacenEtiquetas::AlmacenEtiquetas(db::Database &libro, ClaseEtiqueta clase)
    : libro_(libro), t_(tablas(clase))
{
}

// Runs f so that its writes are kept together or not at all. An exception from f or from the
// commit rolls back and is thrown on, so the caller still learns of the error. It begins a
// transaction unconditionally, so f must not call another method that uses it.
template <typename F>
void AlmacenEtiquetas::enTransaccion(F &&f)
{
    libro_.beginTrans();
    try {
        f();
        libro_.commitTrans();
    } catch (...) {
        libro_.rollback();
        throw;
    }
}

QStringList AlmacenEtiquetas::lista() const
{
    QStringList out;
    // Ordering by rowid lists the designs as they were added and not by name.
    for (const QVariantList &r : libro_.rows(QStringLiteral("SELECT \"Etiqueta\" FROM %1 ORDER BY rowid").arg(q(t_.tablaEtiquetas))))
        out << texto(r.at(0));
    return out;
}

bool AlmacenEtiquetas::existe(const QString &nombre) const
{
    return libro_.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE \"Etiqueta\" = ?").arg(q(t_.tablaEtiquetas)),
                         {nombre}).toInt() > 0;
}

// Only the first control row counts, the same one that activa(nombre) updates. A Null field gives
// an empty name.
QString AlmacenEtiquetas::activa() const
{
    return texto(libro_.scalar(QStringLiteral("SELECT \"EtiquetaActiva\" FROM %1 ORDER BY rowid LIMIT 1").arg(q(t_.tablaControl))));
}

// Lets activa(nombre) choose between updating the control row and inserting it.
bool AlmacenEtiquetas::hayFilaControl() const
{
    return libro_.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(q(t_.tablaControl))).toInt() > 0;
}

// Gives nullopt when no design has that name. If several rows share it, the first stored is taken,
// as in guardaFilasColumnas.
std::optional<DisenoEtiqueta> AlmacenEtiquetas::lee(const QString &nombre) const
{
    // The columns are read below by position, r[0] to r[12]; a change to this list has to be made
    // there too.
    const std::vector<QVariantList> filas = libro_.rows(
        QStringLiteral("SELECT \"Etiqueta\", \"AnchoHoja\", \"AltoHoja\", \"AnchoEtiqueta\", \"AltoEtiqueta\", "
                       "\"MargenSuperior\", \"MargenInferior\", \"MargenIzquierdo\", \"MargenDerecho\", \"Filas\", "
                       "\"Columnas\", \"PrimeraFila\", \"UltimaFila\" FROM %1 WHERE \"Etiqueta\" = ? ORDER BY rowid LIMIT 1")
            .arg(q(t_.tablaEtiquetas)),
        {nombre});
    if (filas.empty())
        return std::nullopt;
    const QVariantList &r = filas.front();
    DisenoEtiqueta d;
    d.nombre = texto(r[0]);
    GeometriaEtiqueta &g = d.geometria;
    g.anchoHoja = texto(r[1]);
    g.altoHoja = texto(r[2]);
    g.anchoEtiqueta = texto(r[3]);
    g.altoEtiqueta = texto(r[4]);
    g.margenSuperior = texto(r[5]);
    g.margenInferior = texto(r[6]);
    g.margenIzquierdo = texto(r[7]);
    g.margenDerecho = texto(r[8]);
    // A Null number reads as 0.
    g.filas = r[9].toInt();
    g.columnas = r[10].toInt();
    g.primeraFila = texto(r[11]);
    g.ultimaFila = texto(r[12]);
    // Items come out group by group, in the order of t_.grupos, and by index within each group. A
    // stored row whose Item belongs to no group is not read.
    for (const GrupoItems &grupo : t_.grupos)
        for (const QVariantList &i : libro_.rows(
                 QStringLiteral("SELECT \"Indice\", \"TextoItem\", \"FontItem\", \"SizeItem\", \"ColorItem\", "
                                "\"VisibleItem\", \"BoldItem\", \"ItalicItem\", \"LeftItem\", \"TopItem\" FROM %1 "
                                "WHERE \"Etiqueta\" = ? AND \"Item\" = ? ORDER BY \"Indice\", rowid")
                     .arg(q(t_.tablaPropiedades)),
                 {nombre, grupo.item})) {
            ItemEtiqueta it;
            it.item = grupo.item;
            it.indice = i[0].toInt();
            it.texto = texto(i[1]);
            it.fuente = texto(i[2]);
            it.tamano = i[3].toInt();
            it.color = i[4].toInt();
            it.visible = i[5].toBool();
            it.negrita = i[6].toBool();
            it.cursiva = i[7].toBool();
            it.izquierda = i[8].toInt();
            it.arriba = i[9].toInt();
            d.items.push_back(it);
        }
    return d;
}

// Writes the design's row and then its items' rows. It opens no transaction itself: crea supplies
// it, so that a value refused halfway leaves no partial design.
void AlmacenEtiquetas::anadeFilas(const DisenoEtiqueta &d)
{
    const GeometriaEtiqueta &g = d.geometria;
    libro_.execute(QStringLiteral("INSERT INTO %1 (\"Etiqueta\", \"AnchoHoja\", \"AltoHoja\", \"AnchoEtiqueta\", "
                                  "\"AltoEtiqueta\", \"MargenSuperior\", \"MargenInferior\", \"MargenIzquierdo\", "
                                  "\"MargenDerecho\", \"Filas\", \"Columnas\", \"PrimeraFila\", \"UltimaFila\") "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(q(t_.tablaEtiquetas)),
                   ajusta(libro_, t_.tablaEtiquetas,
                          kCamposEtiqueta + QStringList{QStringLiteral("PrimeraFila"), QStringLiteral("UltimaFila")},
                          {d.nombre, g.anchoHoja, g.altoHoja, g.anchoEtiqueta, g.altoEtiqueta, g.margenSuperior,
                           g.margenInferior, g.margenIzquierdo, g.margenDerecho, g.filas, g.columnas, g.primeraFila,
                           g.ultimaFila}));
    // One statement serves all the items; just the values change from one to the next.
    const QString sql = QStringLiteral("INSERT INTO %1 (\"Etiqueta\", \"Indice\", \"Item\", \"TextoItem\", \"FontItem\", "
                                       "\"SizeItem\", \"ColorItem\", \"VisibleItem\", \"BoldItem\", \"ItalicItem\", "
                                       "\"LeftItem\", \"TopItem\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(q(t_.tablaPropiedades));
    // The field names repeat the column order of the INSERT, because ajusta pairs them with the
    // values by position.
    for (const ItemEtiqueta &i : d.items)
        libro_.execute(sql, ajusta(libro_, t_.tablaPropiedades,
                                   {QStringLiteral("Etiqueta"), QStringLiteral("Indice"), QStringLiteral("Item"),
                                    QStringLiteral("TextoItem"), QStringLiteral("FontItem"), QStringLiteral("SizeItem"),
                                    QStringLiteral("ColorItem"), QStringLiteral("VisibleItem"),
                                    QStringLiteral("BoldItem"), QStringLiteral("ItalicItem"),
                                    QStringLiteral("LeftItem"), QStringLiteral("TopItem")},
                                   {d.nombre, i.indice, i.item, i.texto, i.fuente, i.tamano, i.color, i.visible,
                                    i.negrita, i.cursiva, i.izquierda, i.arriba}));
}

void AlmacenEtiquetas::crea(const DisenoEtiqueta &d)
{
    // Checked before the transaction starts, so a repeated name is refused with nothing to undo.
    if (existe(d.nombre))
        throw db::Error(db::Error::DuplicateKey,
                        QStringLiteral("ya hay una etiqueta con el mismo nombre. Elija otro nombre"));
    // The rows and the change of active design succeed together; if activating fails, the new
    // design is not left behind.
    enTransaccion([&] {
        anadeFilas(d);
        activa(d.nombre);
    });
}

// The rows are found by the old name and take the new one, in both tables. It only updates: an
// item without a stored row is not added, and PrimeraFila and UltimaFila keep their values, as
// guardaFilasColumnas writes those.
void AlmacenEtiquetas::guarda(const QString &nombreAnterior, const DisenoEtiqueta &d)
{
    enTransaccion([&] {
        const GeometriaEtiqueta &g = d.geometria;
        // The old name is appended after ajusta because it fills the WHERE placeholder and is not
        // a value to store.
        libro_.execute(QStringLiteral("UPDATE %1 SET \"Etiqueta\" = ?, \"AnchoHoja\" = ?, \"AltoHoja\" = ?, "
                                      "\"AnchoEtiqueta\" = ?, \"AltoEtiqueta\" = ?, \"MargenSuperior\" = ?, "
                                      "\"MargenInferior\" = ?, \"MargenIzquierdo\" = ?, \"MargenDerecho\" = ?, "
                                      "\"Filas\" = ?, \"Columnas\" = ? WHERE \"Etiqueta\" = ?")
                           .arg(q(t_.tablaEtiquetas)),
                       ajusta(libro_, t_.tablaEtiquetas, kCamposEtiqueta,
                              {d.nombre, g.anchoHoja, g.altoHoja, g.anchoEtiqueta, g.altoEtiqueta, g.margenSuperior,
                               g.margenInferior, g.margenIzquierdo, g.margenDerecho, g.filas, g.columnas})
                           << nombreAnterior);
        const QString sql = QStringLiteral("UPDATE %1 SET \"Etiqueta\" = ?, \"TextoItem\" = ?, \"FontItem\" = ?, "
                                           "\"SizeItem\" = ?, \"ColorItem\" = ?, \"VisibleItem\" = ?, \"BoldItem\" = ?, "
                                           "\"ItalicItem\" = ?, \"LeftItem\" = ?, \"TopItem\" = ? "
                                           "WHERE \"Etiqueta\" = ? AND \"Item\" = ? AND \"Indice\" = ?")
                                .arg(q(t_.tablaPropiedades));
        // The three values appended after the fields select the row: old name, item and index.
        for (const ItemEtiqueta &i : d.items)
            libro_.execute(sql, ajusta(libro_, t_.tablaPropiedades, kCamposItem,
                                       {d.nombre, i.texto, i.fuente, i.tamano, i.color, i.visible, i.negrita,
                                        i.cursiva, i.izquierda, i.arriba})
                                    << nombreAnterior << i.item << i.indice);
        // The control row must follow a rename or it would name a design that is gone. The first
        // comparison is exact, so a change from "Casa" to "casa" counts as a rename; the second
        // ignores case, so the active name is recognised however it was written.
        if (nombreAnterior != d.nombre && activa().compare(nombreAnterior, Qt::CaseInsensitive) == 0)
            activa(d.nombre);
    });
}

// Saves the grid and edge rows without touching the rest of the design. The subquery limits it to
// the first row with that name, and a single statement needs no transaction. Both %1 marks are
// filled by the one arg call.
void AlmacenEtiquetas::guardaFilasColumnas(const QString &nombre, int filas, int columnas,
                                            const QString &primeraFila, const QString &ultimaFila)
{
    libro_.execute(QStringLiteral("UPDATE %1 SET \"Filas\" = ?, \"Columnas\" = ?, \"PrimeraFila\" = ?, "
                                  "\"UltimaFila\" = ? WHERE rowid = (SELECT rowid FROM %1 WHERE \"Etiqueta\" = ? "
                                  "ORDER BY rowid LIMIT 1)")
                       .arg(q(t_.tablaEtiquetas)),
                   {filas, columnas, primeraFila, ultimaFila, nombre});
}

// Removes the design's row and its items together. The active name is cleared whichever design is
// deleted, so another has to be activated afterwards for one to be active.
void AlmacenEtiquetas::borra(const QString &nombre)
{
    enTransaccion([&] {
        // With no control row min(rowid) is Null, which matches nothing, and the update does no
        // harm.
        libro_.execute(QStringLiteral("UPDATE %1 SET \"EtiquetaActiva\" = ? WHERE rowid = (SELECT min(rowid) FROM %1)")
                           .arg(q(t_.tablaControl)),
                       {QString()});
        libro_.execute(QStringLiteral("DELETE FROM %1 WHERE \"Etiqueta\" = ?").arg(q(t_.tablaEtiquetas)), {nombre});
        libro_.execute(QStringLiteral("DELETE FROM %1 WHERE \"Etiqueta\" = ?").arg(q(t_.tablaPropiedades)), {nombre});
    });
}

// Makes the name the active one without checking that such a design exists. It opens no
// transaction, which is why crea and guarda can call it inside theirs.
void AlmacenEtiquetas::activa(const QString &nombre)
{
    // An UPDATE on an empty control table would change no row and lose the name, so the first
    // activation inserts the row.
    if (hayFilaControl())
        libro_.execute(QStringLiteral("UPDATE %1 SET \"EtiquetaActiva\" = ? WHERE rowid = (SELECT min(rowid) FROM %1)")
                           .arg(q(t_.tablaControl)),
                       {nombre});
    else
        libro_.execute(QStringLiteral("INSERT INTO %1 (\"EtiquetaActiva\") VALUES (?)").arg(q(t_.tablaControl)),
                       {nombre});
}

} // namespace etiquetas
