#include "shell/FicherosDanados.h"

#include "shell/ActualizacionDiplomas.h"
#include "shell/PasoEsquema.h"
#include "shell/PasosEsquema.h"
#include "shell/RegistroLibros.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Plantillas.h"
#include "platform/db/RevisionFichero.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace shell {

QString EstadoEnDisco(const QString &ruta)
{
    struct stat st;
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0)
        return {};
    return QStringLiteral("%1 %2 %3.%4 %5.%6")
        .arg(qulonglong(st.st_ino))
        .arg(qlonglong(st.st_size))
        .arg(qlonglong(st.st_mtim.tv_sec))
        .arg(qlonglong(st.st_mtim.tv_nsec))
        .arg(qlonglong(st.st_ctim.tv_sec))
        .arg(qlonglong(st.st_ctim.tv_nsec));
}

namespace {

// What is wrong with `f`, checked once for each state of the file on the disk.
QString danoRecordado(Sesion &sesion, const FicheroArranque &f)
{
    const QString estado = EstadoEnDisco(f.ruta);
    auto it = sesion.FicherosRevisados.find(f.ruta);
    if (it != sesion.FicherosRevisados.end() && !estado.isEmpty() && it->first == estado)
        return it->second;
    std::shared_ptr<db::Database> leida;
    const QString dano = db::danoDeFichero(f.ruta, f.plantilla, f.conFila, f.actualizaciones, &leida);
    // Read again, so that a write while it was checked is checked too.
    const bool quieto = EstadoEnDisco(f.ruta) == estado;
    sesion.FicherosRevisados.insert(f.ruta, {quieto ? estado : QString(), dano});
    // The schema steps that follow read it through the same connection.
    if (leida && quieto)
        sesion.ConexionesLeidas.insert(f.ruta, {estado, std::move(leida)});
    return dano;
}

} // namespace

QStringList TablasConFila(const QString &plantilla)
{
    const QString nombre = QFileInfo(plantilla).fileName();
    if (nombre == QLatin1String("KzLXX01"))
        return {QStringLiteral("Control")};
    if (nombre == QLatin1String("KzCXX04"))
        return {QStringLiteral("ControlConcursos")};
    return {};
}

db::Actualizaciones ActualizacionesDe(const QString &plantilla)
{
    const QString nombre = QFileInfo(plantilla).fileName();
    const std::pair<const char *, BaseEsquema> bases[] = {
        {"KzLXX01", BaseEsquema::Libro},          {"KzCXX04", BaseEsquema::Concursos},
        {"KzPXX02", BaseEsquema::Paises},         {"Estacion.Mdb", BaseEsquema::Estaciones},
        {"KzCat.Mdb", BaseEsquema::Cat},          {"AdmRpt.Mdb", BaseEsquema::Informes},
        {"Municip.mdb", BaseEsquema::Municipios},
    };
    for (const auto &[n, base] : bases)
        if (nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return actualizacionesDe(base);
    if (!nombre.isEmpty() && nombre == QFileInfo(PlantillaRegistro()).fileName())
        return actualizacionesDe(BaseEsquema::Registro);
    return {};
}

std::vector<FicheroArranque> FicherosArranque(const Rutas &rutas)
{
    std::vector<FicheroArranque> f;
    const auto anade = [&f](const QString &ruta, const QString &plantilla) {
        f.push_back({ruta, plantilla, TablasConFila(plantilla), ActualizacionesDe(plantilla)});
    };
    anade(rutas.RutaLibro, db::plantilla(QStringLiteral("KzLXX01")));
    anade(rutas.RutaPaises, db::plantilla(QStringLiteral("KzPXX02")));
    // An awards file of another version than the shipped update is brought
    // up to date by the update, whatever its tables' definitions: only what
    // no file of the program holds is damage in it.
    QString versionNueva;
    anade(rutas.RutaDiplomas, CompruebaVersionDiplomas(rutas.RutaDiplomas, db::plantillasDir(), versionNueva)
                                  ? db::plantilla(QStringLiteral("KzDXX03"))
                                  : QString());
    anade(rutas.RutaConcursos, db::plantilla(QStringLiteral("KzCXX04")));
    anade(localizaRegistro(rutas.registro()), PlantillaRegistro());
    for (const QString &compartido : {rutas.estaciones(), rutas.cat(), rutas.informes(), rutas.mapas(),
                                      rutas.municipios(), rutas.fichero(QStringLiteral("AdmClusvar.Mdb"))})
        anade(compartido, db::plantilla(QFileInfo(compartido).fileName()));
    return f;
}

FicheroArranque FicheroArranqueDe(const Rutas &rutas, const QString &ruta)
{
    for (const FicheroArranque &f : FicherosArranque(rutas))
        if (f.ruta == ruta)
            return f;
    return {ruta, {}, {}, {}};
}

bool FicheroDeLaSesion(const Rutas &rutas, const QString &ruta)
{
    const QString buscado = QFileInfo(ruta).absoluteFilePath();
    for (const FicheroArranque &f : FicherosArranque(rutas))
        if (QFileInfo(f.ruta).absoluteFilePath() == buscado)
            return true;
    return false;
}

QString DanoDeFichero(const Rutas &rutas, const QString &ruta)
{
    const FicheroArranque f = FicheroArranqueDe(rutas, ruta);
    return db::danoDeFichero(f.ruta, f.plantilla, f.conFila, f.actualizaciones);
}

QString DanoDeFichero(Sesion &sesion, const QString &ruta)
{
    return danoRecordado(sesion, FicheroArranqueDe(sesion.rutas, ruta));
}

std::vector<FicheroDanado> RevisaFicherosArranque(Sesion &sesion)
{
    std::vector<FicheroDanado> out;
    for (const FicheroArranque &f : FicherosArranque(sesion.rutas)) {
        const QString dano = danoRecordado(sesion, f);
        if (dano.isEmpty()) {
            db::quitaDanado(f.ruta);
            continue;
        }
        db::anotaDanado(f.ruta, dano);
        out.push_back({f.ruta, db::mensajeFicheroDanado(f.ruta, dano, QStringLiteral("No se ha cambiado nada en él."))});
    }
    return out;
}

} // namespace shell
