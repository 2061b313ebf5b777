#include "shell/PasoEsquema.h"

#include "shell/FicherosDanados.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Error.h"
#include "platform/db/FicheroPrivado.h"
#include "platform/db/Mantenimiento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <optional>

namespace shell {

QString ResultadoPasos::resumenFallos() const
{
    // One entry per file: a damaged file fails every step on it with the same
    // error, and the operator needs to hear of it once. The box stays small.
    constexpr int kMaxFicheros = 6;
    constexpr int kMaxTexto = 240;
    struct Grupo {
        QString clave, fichero, mensaje;
        int pasos = 0;
    };
    // A step on one file may fail because of another it reads: its failure
    // belongs to the file its error names.
    QStringList ficheros;
    for (const FalloPaso &f : fallos)
        if (!f.fichero.isEmpty() && !ficheros.contains(f.fichero))
            ficheros << f.fichero;
    std::vector<Grupo> grupos;
    for (const FalloPaso &f : fallos) {
        QString fichero = f.fichero;
        for (const QString &otro : std::as_const(ficheros))
            if (f.mensaje.contains(QDir::toNativeSeparators(otro)))
                fichero = otro;
        const QString clave = fichero.isEmpty() ? f.paso : fichero;
        auto it = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo &g) { return g.clave == clave; });
        if (it == grupos.end()) {
            // The way out of a damaged file is told once, at the end.
            QString mensaje = QString(f.mensaje).remove(db::consejoReparacion());
            // The entry names the file already.
            if (!fichero.isEmpty()) {
                const QString ruta = QDir::toNativeSeparators(fichero);
                mensaje.replace(QStringLiteral(": ") + ruta, QString());
                mensaje.replace(QStringLiteral(" ") + ruta, QString());
            }
            mensaje = mensaje.simplified();
            if (mensaje.size() > kMaxTexto)
                mensaje = mensaje.left(kMaxTexto - 1) + QChar(0x2026);
            grupos.push_back({clave, fichero.isEmpty() ? f.paso : QFileInfo(fichero).fileName(), mensaje, 1});
        } else {
            ++it->pasos;
        }
    }
    if (grupos.empty())
        return {};
    QStringList lineas;
    for (size_t i = 0; i < grupos.size() && i < size_t(kMaxFicheros); ++i) {
        const Grupo &g = grupos[i];
        QString linea = QStringLiteral("%1: %2").arg(g.fichero, g.mensaje);
        if (g.pasos > 1)
            linea += QStringLiteral(" (%1 pasos sin aplicar)").arg(g.pasos);
        lineas << linea;
    }
    if (grupos.size() > size_t(kMaxFicheros))
        lineas << QStringLiteral("… y %1 ficheros más").arg(grupos.size() - size_t(kMaxFicheros));
    QString texto = QStringLiteral("No se pudo actualizar la estructura de las bases de datos:\n\n") +
                    lineas.join(QStringLiteral("\n\n"));
    if (std::any_of(fallos.begin(), fallos.end(), [](const FalloPaso &f) { return f.danado; }))
        texto += QStringLiteral("\n\n") + db::consejoReparacion();
    return texto;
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
    case BaseEsquema::Informes: return rutas.informes;
    case BaseEsquema::Municipios: return rutas.municipios;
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
    // A step writes only into a sound file: a damaged one (cut short, a page
    // lost) may still answer a step's question as if its work were to do, and
    // what it wrote would mix with the damage. Checked once per file and run,
    // and only when a step has work.
    QHash<QString, bool> propios;
    QHash<QString, bool> &sanos = rutas.sanos ? *rutas.sanos : propios;
    for (const PasoEsquema &paso : pasos) {
        const QString ruta = rutaDe(paso.base, rutas);
        const auto dejaIntacto = [&](const QString &porque) {
            r.fallos.push_back({paso.nombre, ruta, porque + QStringLiteral(": no se ha cambiado nada en él"), true});
        };
        // The register is made beside its name: a kill before its tables are
        // committed leaves a work file, never an empty register.
        QString trabajo;
        try {
            if (ruta.isEmpty())
                throw db::Error(db::Error::ItemNotFound, QStringLiteral("No se ha indicado el fichero"));
            const QFileInfo fi(ruta);
            if (paso.base == BaseEsquema::Registro && !fi.exists()) {
                trabajo = db::copiaDeTrabajo(ruta);
                QFile::remove(trabajo);
            } else if (!fi.exists()) {
                throw db::Error(db::Error::ItemNotFound, QStringLiteral("No existe el fichero %1").arg(ruta));
            } else if (fi.size() == 0 || rutas.danados.contains(ruta)) {
                dejaIntacto(fi.size() == 0 ? QStringLiteral("El fichero está vacío (no tiene ninguna tabla)")
                                           : QStringLiteral("El fichero está dañado"));
                continue;
            }
            std::optional<db::Database> propia;
            // The connection that writes: the run's, or one of its own.
            const auto escritora = [&]() -> db::Database & {
                if (!trabajo.isEmpty())
                    return propia ? *propia : propia.emplace(db::Database::create(trabajo));
                if (rutas.abiertas) {
                    std::shared_ptr<db::Database> &c = (*rutas.abiertas)[ruta];
                    if (!c)
                        c = std::make_shared<db::Database>(db::Database::open(ruta));
                    return *c;
                }
                return propia ? *propia : propia.emplace(db::Database::open(ruta));
            };
            // The marker is read, never written: through the run's
            // connection that read the file while it is as it was then.
            const auto lectora = [&]() -> db::Database & {
                if (!trabajo.isEmpty() || !rutas.leidas)
                    return escritora();
                const QString estado = EstadoEnDisco(ruta);
                auto it = rutas.leidas->find(ruta);
                if (it == rutas.leidas->end() || it->first != estado || estado.isEmpty())
                    it = rutas.leidas->insert(
                        ruta, {estado, std::make_shared<db::Database>(db::Database::open(ruta, db::OpenMode::ReadOnly))});
                return *it->second;
            };
            if (!paso.hecho(lectora())) {
                db::Database &base = escritora();
                if (trabajo.isEmpty()) {
                    auto sano = sanos.find(ruta);
                    if (sano == sanos.end())
                        sano = sanos.insert(ruta, db::isSound(ruta));
                    if (!*sano) {
                        dejaIntacto(QStringLiteral("El fichero está dañado"));
                        continue;
                    }
                }
                base.beginTrans();
                try {
                    paso.accion(base, rutas);
                    base.commitTrans();
                } catch (...) {
                    base.rollback();
                    throw;
                }
                r.aplicados << paso.nombre;
            }
            if (!trabajo.isEmpty()) {
                escritora().close();
                if (!db::renombraADisco(trabajo, ruta))
                    throw db::Error(0, QStringLiteral("No se puede crear %1").arg(ruta));
                trabajo.clear();
            }
        } catch (const db::Error &e) {
            r.fallos.push_back({paso.nombre, ruta, e.message(), db::filaIlegible(e)});
        } catch (const std::exception &e) {
            r.fallos.push_back({paso.nombre, ruta, QString::fromLocal8Bit(e.what())});
        }
        // A register left half-made is removed, so the next start makes it again.
        if (!trabajo.isEmpty())
            QFile::remove(trabajo);
    }
    return r;
}

} // namespace shell
