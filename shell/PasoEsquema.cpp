#include "shell/PasoEsquema.h"

#include "platform/db/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace shell {

QString ResultadoPasos::resumenFallos() const
{
    QStringList lineas;
    for (const FalloPaso &f : fallos)
        lineas << QStringLiteral("%1 (%2): %3").arg(f.paso, QFileInfo(f.fichero).fileName(), f.mensaje);
    if (lineas.isEmpty())
        return {};
    return QStringLiteral("No se pudo actualizar la estructura de las bases de datos:\n") + lineas.join(QLatin1Char('\n'));
}

QString rutaDe(BaseEsquema base, const RutasEsquema &rutas)
{
    switch (base) {
    case BaseEsquema::Libro: return rutas.libro;
    case BaseEsquema::Concursos: return rutas.concursos;
    case BaseEsquema::Paises: return rutas.paises;
    case BaseEsquema::Estaciones: return rutas.estaciones;
    case BaseEsquema::Registro: return localizaRegistro(rutas.registro);
    case BaseEsquema::Cat: return rutas.cat;
    }
    return {};
}

QString localizaRegistro(const QString &ruta)
{
    const QFileInfo fi(ruta);
    if (fi.exists())
        return ruta;
    const QDir dir = fi.dir();
    for (const QString &nombre : dir.entryList(QDir::Files))
        if (nombre.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(nombre);
    return ruta;
}

ResultadoPasos ejecutaPasos(const std::vector<PasoEsquema> &pasos, const RutasEsquema &rutas)
{
    ResultadoPasos r;
    for (const PasoEsquema &paso : pasos) {
        const QString ruta = rutaDe(paso.base, rutas);
        bool creado = false;
        try {
            if (ruta.isEmpty())
                throw db::Error(db::Error::ItemNotFound, QStringLiteral("No se ha indicado el fichero"));
            creado = paso.base == BaseEsquema::Registro && !QFileInfo::exists(ruta);
            if (!creado && !QFileInfo::exists(ruta))
                throw db::Error(db::Error::ItemNotFound, QStringLiteral("No existe el fichero %1").arg(ruta));
            db::Database base = creado ? db::Database::create(ruta) : db::Database::open(ruta);
            if (paso.hecho(base))
                continue;
            base.beginTrans();
            try {
                paso.accion(base, rutas);
                base.commitTrans();
            } catch (...) {
                base.rollback();
                throw;
            }
            r.aplicados << paso.nombre;
            creado = false;
        } catch (const db::Error &e) {
            r.fallos.push_back({paso.nombre, ruta, e.message()});
        } catch (const std::exception &e) {
            r.fallos.push_back({paso.nombre, ruta, QString::fromLocal8Bit(e.what())});
        }
        // A register left half-made is removed, so the next start makes it again.
        if (creado)
            QFile::remove(ruta);
    }
    return r;
}

} // namespace shell
