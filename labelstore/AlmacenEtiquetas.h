#pragma once
// The stored layouts of one label kind in the log database: list, active
// layout, read, create, save, delete and activate. Layout names are
// operator-typed text and always reach the database as bound values.

#include "labelstore/ClaseEtiqueta.h"
#include "labelstore/DisenoEtiqueta.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Database;
}

namespace etiquetas {

class AlmacenEtiquetas {
public:
    AlmacenEtiquetas(db::Database &libro, ClaseEtiqueta clase);

    const TablasClase &tablasClase() const { return t_; }

    // Names in the table's own order.
    QStringList lista() const;
    bool existe(const QString &nombre) const;
    // EtiquetaActiva of the control table's first row; empty for none.
    QString activa() const;
    bool hayFilaControl() const;
    // The layout row and its items, kind by kind in ascending Indice; nothing
    // when no row has that name.
    std::optional<DisenoEtiqueta> lee(const QString &nombre) const;

    // Adds a new layout with its whole item set ("ya hay una etiqueta con el
    // mismo nombre" is the designer's; here a name already held throws).
    void crea(const DisenoEtiqueta &d);
    // Rewrites the layout stored as `nombreAnterior` (row and every item row).
    void guarda(const QString &nombreAnterior, const DisenoEtiqueta &d);
    // Rows, columns and first/last-row options of a layout, as the label
    // dialog writes them back; nothing when the layout is not there.
    void guardaFilasColumnas(const QString &nombre, int filas, int columnas, const QString &primeraFila,
                             const QString &ultimaFila);
    // Empties the active name, then deletes the layout row and its items.
    void borra(const QString &nombre);
    // Makes `nombre` the active layout: edits the first control row, or adds
    // one when the table has none.
    void activa(const QString &nombre);

    // The rows of a layout, without the checks of crea() (samples).
    void anadeFilas(const DisenoEtiqueta &d);

private:
    template <typename F>
    void enTransaccion(F &&f);

    db::Database &libro_;
    const TablasClase &t_;
};

} // namespace etiquetas
