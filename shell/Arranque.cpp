#include "shell/Arranque.h"

#include "shell/PasosEsquema.h"

#include "platform/db/Error.h"
#include "platform/db/FicheroPrivado.h"
#include "platform/db/Plantillas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>

namespace shell {

namespace {

void ejecutaTareas(Sesion &sesion, const std::vector<TareaArranque> &tareas, ResultadoPasos &r)
{
    for (const TareaArranque &t : tareas) {
        try {
            t.accion(sesion);
            r.aplicados << t.nombre;
        } catch (const db::Error &e) {
            r.fallos.push_back({t.nombre, QString(), e.message()});
        } catch (const std::exception &e) {
            r.fallos.push_back({t.nombre, QString(), QString::fromLocal8Bit(e.what())});
        }
    }
}

void anade(ResultadoPasos &a, const ResultadoPasos &b)
{
    a.aplicados << b.aplicados;
    a.fallos.insert(a.fallos.end(), b.fallos.begin(), b.fallos.end());
}

} // namespace

QString carpetaDatos(const QStringList &argumentos)
{
    for (int i = 1; i < argumentos.size(); ++i) {
        const QString &a = argumentos[i];
        if (a == QLatin1String("--datos") && i + 1 < argumentos.size())
            return QDir(argumentos[i + 1]).absolutePath();
        if (a.startsWith(QLatin1String("--datos=")))
            return QDir(a.mid(8)).absolutePath();
    }
    const QString env = qEnvironmentVariable("KZ40_DATOS");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath();
}

void preparaCarpetaDatos(const QString &datos)
{
    // The books hold names and addresses: a data folder the program fills
    // (new, or one the operator made empty for it) is the owner's only, so
    // other accounts of a shared computer cannot read it. A folder that
    // already holds files keeps the permissions the operator gave it.
    const QFileInfo carpeta(datos);
    if (!carpeta.isDir()) {
        if (!db::creaCarpetaPrivada(carpeta.absoluteFilePath()))
            throw db::Error(0, QStringLiteral("No se puede crear la carpeta de datos %1").arg(datos));
    } else if (QDir(datos).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // Only its owner can change a folder's permissions: one that another
        // account lends the operator stays as that account set it.
        QFile::setPermissions(datos, db::kCarpetaPrivada);
    }
    db::instalaFaltantes(datos);
}

std::unique_ptr<QLockFile> bloqueaCarpetaDatos(const QString &datos, QString &error, bool *ocupada)
{
    if (ocupada)
        *ocupada = false;
    auto bloqueo = std::make_unique<QLockFile>(QDir(datos).filePath(QStringLiteral("Kz40.bloqueo")));
    // Stale only when its owner no longer runs: a copy open for days keeps it.
    bloqueo->setStaleLockTime(0);
    if (bloqueo->tryLock(0))
        return bloqueo;
    const QString carpeta = QDir::toNativeSeparators(datos);
    if (bloqueo->error() == QLockFile::LockFailedError) {
        if (ocupada)
            *ocupada = true;
        qint64 pid = 0;
        QString host, programa;
        bloqueo->getLockInfo(&pid, &host, &programa);
        if (programa == QLatin1String("Sorvent"))
            error = QStringLiteral("Sorvent (configuración automática de concursos) está abierto con la carpeta de "
                                   "datos %1 (proceso %2).\n\nCierre Sorvent antes de abrir Kz40.")
                        .arg(carpeta).arg(pid);
        else
            error = QStringLiteral("Kz40 ya está abierto con la carpeta de datos %1 (proceso %2).\n\n"
                                   "Dos copias del programa sobre los mismos datos perderían cambios: "
                                   "utilice la copia que ya está abierta.")
                        .arg(carpeta).arg(pid);
    } else {
        error = QStringLiteral("No se puede crear el fichero de bloqueo en la carpeta de datos %1.\n\n"
                               "Compruebe que la carpeta existe y que se puede escribir en ella.")
                    .arg(carpeta);
    }
    return nullptr;
}

RutasEsquema rutasEsquema(const Rutas &rutas)
{
    RutasEsquema r{rutas.RutaLibro, rutas.RutaConcursos, rutas.RutaPaises, rutas.estaciones(),
                   rutas.registro(), rutas.cat(), rutas.informes()};
    r.municipios = rutas.municipios();
    return r;
}

RutasEsquema rutasEsquema(const Sesion &sesion)
{
    RutasEsquema r = rutasEsquema(sesion.rutas);
    r.danados = sesion.FicherosDanados;
    return r;
}

const QStringList &ordenPrimeraActivacion()
{
    static const QStringList orden = {
        QStringLiteral("InicializaTablaProvincias"),
        QStringLiteral("CompruebaVersionDiplomas"),
        QStringLiteral("VerificaTablasConcurso"),
        QStringLiteral("AmpliaCamposEtiquetasQsl"),
        QStringLiteral("CreaCampoDatoModo"),
        QStringLiteral("CreaCamposSatelite"),
        QStringLiteral("CreaCampoDatoBanda"),
        QStringLiteral("CreaCamposPorDiaPorModo"),
        QStringLiteral("ActualizaQslUsuarioConNota"),
        QStringLiteral("CreaCampoOpcionQsl"),
        QStringLiteral("AmpliaDatoQsoListado"),
        QStringLiteral("AmpliaLineasEtiqueta"),
        QStringLiteral("CargaTamanosFuente"),
        QStringLiteral("CreaCampoEstacionBaseEtiquetas"),
        QStringLiteral("CreaCampoPaisDirecciones"),
        QStringLiteral("CreaTablaEtiquetasUsuario"),
        QStringLiteral("CreaTablaControlEtiquetas"),
        QStringLiteral("CreaTablaPropiedadesEtiquetas"),
        QStringLiteral("CreaTablaEtiquetasDirec"),
        QStringLiteral("CreaTablaControlEtiquetasDirec"),
        QStringLiteral("CreaTablaPropiedadesEtiquetasDirec"),
        QStringLiteral("CreaCamposIndicativosCabrillo"),
        QStringLiteral("RehaceLineasEtiqueta"),
        QStringLiteral("CreaCampoLinea7Etiqueta"),
        QStringLiteral("CreaTablaEtiquetasVariosQso"),
        QStringLiteral("CreaTablaControlEtiquetasVariosQso"),
        QStringLiteral("CreaTablaPropiedadesEtiquetasVariosQso"),
        QStringLiteral("CreaCampoDatoNumQso"),
        QStringLiteral("CreaCamposLocatorCabrillo"),
        QStringLiteral("AmpliaCampoCategoriaCabrillo"),
        QStringLiteral("CreaCamposRstUser"),
        QStringLiteral("CreaCampoLibroPrincipal"),
        QStringLiteral("CreaCampoIndicativoPropio"),
        QStringLiteral("VerificaLibrosGuardia"),
        QStringLiteral("VerificaTablaIndicativosPropios"),
        QStringLiteral("CorrigeFichasEstaciones2"),
        QStringLiteral("CorrigeFichasEstaciones1"),
        QStringLiteral("CreaCamposModosUsuario"),
        QStringLiteral("CreaCamposMemoriasCat"),
        QStringLiteral("AmpliaDatoQsoDatos"),
        QStringLiteral("CreaCamposAsistidoCabrillo"),
        QStringLiteral("CreaCamposOffTimeCabrillo"),
        QStringLiteral("ActualizaInformes"),
        QStringLiteral("CreaCampoCodigoMunicipio"),
        QStringLiteral("InicializaTablaSatelites"),
    };
    return orden;
}

const QStringList &ordenCadaActivacion()
{
    static const QStringList orden = {
        QStringLiteral("CreaCamposModosUsuario"),
        QStringLiteral("CreaCamposMemoriasCat"),
        QStringLiteral("CreaTablaMemoriasDigitales"),
        QStringLiteral("AmpliaDatoQsoDatos"),
        QStringLiteral("CreaCamposAsistidoCabrillo"),
        QStringLiteral("CreaCamposOffTimeCabrillo"),
        QStringLiteral("InicializaTablaSatelites"),
        QStringLiteral("CreaSegundoJuegoMemoriasDigitales"),
        QStringLiteral("CreaCamposTransverter"),
        QStringLiteral("AnadePaisesDxccNuevos"),
    };
    return orden;
}

namespace {

std::vector<EntradaArranque> ordena(const std::vector<PasoEsquema> &pasos, const std::vector<TareaArranque> &tareas,
                                    const QStringList &orden)
{
    const auto nombreBase = [](const QString &nombre) {
        const qsizetype parentesis = nombre.indexOf(QLatin1String(" ("));
        return parentesis < 0 ? nombre : nombre.left(parentesis);
    };
    std::vector<std::pair<double, EntradaArranque>> e;
    double anterior = -1;
    for (const PasoEsquema &p : pasos) {
        const qsizetype i = orden.indexOf(nombreBase(p.nombre));
        // A step the table does not name keeps its place after the step before it.
        anterior = i >= 0 ? double(i) : anterior + 1e-3;
        e.push_back({anterior, {p.nombre, [p](Sesion &s, ResultadoPasos &r) {
                                    RutasEsquema rutas = rutasEsquema(s);
                                    rutas.sanos = &s.FicherosSanosEnPasos;
                                    rutas.abiertas = &s.ConexionesEnPasos;
                                    rutas.leidas = &s.ConexionesLeidas;
                                    anade(r, ejecutaPasos({p}, rutas));
                                }}});
    }
    for (const TareaArranque &t : tareas) {
        const qsizetype i = orden.indexOf(nombreBase(t.nombre));
        // Another part's entry runs after the schema steps of its own name.
        e.push_back({i >= 0 ? double(i) + 0.5 : double(orden.size()),
                     {t.nombre, [t](Sesion &s, ResultadoPasos &r) { ejecutaTareas(s, {t}, r); }}});
    }
    std::stable_sort(e.begin(), e.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<EntradaArranque> lista;
    for (auto &[puesto, entrada] : e)
        lista.push_back(std::move(entrada));
    return lista;
}

ResultadoPasos ejecuta(Sesion &sesion, const std::vector<EntradaArranque> &lista)
{
    ResultadoPasos r;
    // A file repaired since the last run is checked again.
    sesion.FicherosSanosEnPasos.clear();
    sesion.ConexionesEnPasos.clear();
    for (const EntradaArranque &e : lista)
        e.ejecuta(sesion, r);
    // No file stays open past the run.
    sesion.ConexionesEnPasos.clear();
    return r;
}

} // namespace

std::vector<EntradaArranque> listaPrimeraActivacion(const ListasArranque &listas)
{
    return ordena(pasosPrimeraActivacion(), listas.primeraExtra, ordenPrimeraActivacion());
}

std::vector<EntradaArranque> listaCadaActivacion(const ListasArranque &listas)
{
    return ordena(pasosCadaActivacion(), listas.cadaExtra, ordenCadaActivacion());
}

ResultadoPasos ejecutaPrimeraActivacion(Sesion &sesion, const ListasArranque &listas)
{
    return ejecuta(sesion, listaPrimeraActivacion(listas));
}

ResultadoPasos ejecutaCadaActivacion(Sesion &sesion, const ListasArranque &listas)
{
    return ejecuta(sesion, listaCadaActivacion(listas));
}

} // namespace shell
