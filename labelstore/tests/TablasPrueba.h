#pragma once
// The nine label tables of a book, and a book made before they existed, for
// the tests of the label tables here and of the start-up steps in shell/.

#include "labelstore/ClaseEtiqueta.h"
#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QStringList>

namespace pruebas {

inline QStringList nueveTablas()
{
    QStringList out;
    for (etiquetas::ClaseEtiqueta c : etiquetas::clases())
        out << etiquetas::tablas(c).tablaEtiquetas << etiquetas::tablas(c).tablaControl << etiquetas::tablas(c).tablaPropiedades;
    return out;
}

// A book made before the label tables existed: the template without them.
inline QString libroAntiguo(const pruebas::CarpetaDatos &c)
{
    const QString ruta = c.copiaPlantilla(QStringLiteral("KzLXX01"), QStringLiteral("LibroDeEA4ZZ.Mdb"));
    db::Database b = db::Database::open(ruta);
    for (const QString &t : nueveTablas())
        b.execute(QStringLiteral("DROP TABLE \"%1\"").arg(t));
    return ruta;
}

} // namespace pruebas
