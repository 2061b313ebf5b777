#include "ConfigurarConcurso/ArranqueFm.h"

#include "ConfigurarConcurso/VersionPrograma.h"
#include "shell/PasoEsquema.h"
#include "shell/PasosEsquema.h"

#include <QDir>
#include <QFileInfo>

namespace configurarconcurso {

namespace {

// The contest editor's steps of those names, in this order.
std::vector<shell::PasoEsquema> pasos(const QStringList &nombres)
{
    std::vector<shell::PasoEsquema> r;
    const std::vector<shell::PasoEsquema> todos = shell::pasosEditorConcursos();
    for (const QString &n : nombres)
        for (const shell::PasoEsquema &p : todos)
            if (p.nombre == n)
                r.push_back(p);
    return r;
}

void ejecuta(const std::vector<shell::PasoEsquema> &lista, const shell::Rutas &rutas)
{
    shell::RutasEsquema re;
    re.concursos = rutas.RutaConcursos;
    const shell::ResultadoPasos r = shell::ejecutaPasos(lista, re);
    if (!r.fallos.empty())
        throw db::Error(0, r.resumenFallos());
}

} // namespace

ArranqueFm preparaArranque(const QString &datos, const QString &programaPrincipal, int anio)
{
    ArranqueFm a;
    a.versionCabrillo = versionCabrilloPrograma(programaPrincipal);
    a.rutas = basesLibroActual(datos);
    // The schema steps would fail on a missing file anyway; say which one and create nothing.
    if (!QFileInfo(a.rutas.RutaConcursos).isFile()) {
        a.fin = ArranqueFm::Fin::SinBaseConcursos;
        a.mensaje = QStringLiteral("No se encuentra la base de datos de concursos %1.\n\n"
                                   "Compruebe la carpeta de datos: es la misma que utiliza Kz40.")
                        .arg(QDir::toNativeSeparators(a.rutas.RutaConcursos));
        return a;
    }
    try {
        ejecuta(pasos({QStringLiteral("CreaCampoBandaEspeciales"), QStringLiteral("CreaCampoPuntosRefEspeciales"),
                       QStringLiteral("CreaCamposLiteral")}),
                a.rutas);
        if (existeModoUsuario5(a.rutas.RutaLibro)) {
            ejecuta(pasos({QStringLiteral("CreaCamposModoNuevoUser")}), a.rutas);
            iniciaModosNuevosUsuario(a.campos);
        }
        a.concursos.emplace(db::Database::open(a.rutas.RutaConcursos));
        const auto estacion = leeEstacionFm(a.rutas.RutaLibro);
        if (!estacion) {
            a.concursos.reset();
            a.fin = ArranqueFm::Fin::SinEstacion;
            a.mensaje = QStringLiteral("No ha sido definida la ESTACION BASE . "
                                       "Utilice el Módulo Estación Base del programa Kz40");
            return a;
        }
        a.estacion = *estacion;
        a.resumen = FilaResumenCabrillo::porDefecto(a.versionCabrillo);
        cargaValoresConcursoFm(a.campos);
        fijaEdicion(a.campos, anio);
        a.fin = ArranqueFm::Fin::Listo;
    } catch (const db::Error &e) {
        a.concursos.reset();
        a.fin = ArranqueFm::Fin::Error;
        a.mensaje = e.message();
    }
    return a;
}

} // namespace configurarconcurso
