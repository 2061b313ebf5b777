#include "shell/FicherosDanados.h"

#include "shell/PasoEsquema.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"

#include <QFileInfo>

#include <optional>

namespace shell {

QString DanoDeFichero(const QString &ruta, const QString &tabla, bool conFila)
{
    const QFileInfo fi(ruta);
    if (!fi.isFile())
        return {};
    // SQLite takes a file of 0 bytes for a new database and would make its
    // tables in it.
    if (fi.size() == 0)
        return QStringLiteral("está vacío: no tiene ninguna tabla");
    std::optional<db::Database> base;
    try {
        base.emplace(db::Database::open(ruta, db::OpenMode::ReadOnly));
    } catch (const db::Error &e) {
        return db::filaIlegible(e) ? QStringLiteral("está dañado: no se puede abrir como base de datos") : QString();
    }
    if (tabla.isEmpty())
        return {};
    QString nombre;
    try {
        for (const QString &t : base->tableNames())
            if (t.compare(tabla, Qt::CaseInsensitive) == 0)
                nombre = t;
        if (nombre.isEmpty())
            return conFila ? QStringLiteral("está dañado: le falta la tabla %1").arg(tabla) : QString();
        const qint64 filas = base->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(db::quoteIdent(nombre)))
                                 .toLongLong();
        if (conFila && filas == 0)
            return QStringLiteral("está dañado: su tabla %1 ha perdido su fila, la que da el número siguiente")
                .arg(nombre);
    } catch (const db::Error &e) {
        if (db::filaIlegible(e))
            return QStringLiteral("está dañado: no se puede leer su tabla %1").arg(nombre.isEmpty() ? tabla : nombre);
    }
    return {};
}

QString MensajeFicheroDanado(const QString &ruta, const QString &dano, const QString &consecuencia)
{
    QString texto = QStringLiteral("El fichero %1 %2.").arg(QFileInfo(ruta).fileName(), dano);
    if (!consecuencia.isEmpty())
        texto += QLatin1Char(' ') + consecuencia;
    return texto + QStringLiteral("\n\n") + db::consejoReparacion();
}

std::vector<FicheroDanado> RevisaFicherosArranque(const Rutas &rutas)
{
    // The table of each file the start reads before it writes, and whether
    // the file is of no use without its row.
    const struct {
        QString ruta;
        QString tabla;
        bool conFila;
    } ficheros[] = {
        {rutas.RutaLibro, QStringLiteral("Control"), true},
        {rutas.RutaPaises, {}, false},
        {rutas.RutaDiplomas, QStringLiteral("AdmDiplomas"), false},
        {rutas.RutaConcursos, QStringLiteral("ControlConcursos"), true},
        {localizaRegistro(rutas.registro()), QStringLiteral("LibroActual"), false},
        {rutas.estaciones(), {}, false},
        {rutas.cat(), {}, false},
    };
    std::vector<FicheroDanado> out;
    for (const auto &f : ficheros)
        if (const QString dano = DanoDeFichero(f.ruta, f.tabla, f.conFila); !dano.isEmpty())
            out.push_back({f.ruta, MensajeFicheroDanado(f.ruta, dano, QStringLiteral("No se ha cambiado nada en él."))});
    return out;
}

} // namespace shell
