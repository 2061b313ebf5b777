#include "keying/LlamadaVentana.h"

#include "keying/BandaCq.h"

#include "callsigns/Indicativo.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"

namespace keying {

ServiciosLlamadaCq ServiciosLlamadaVentana(const shell::Sesion &sesion, qso::Avisador *avisos,
                                           std::function<callsigns::ContextoPaises &()> paises)
{
    ServiciosLlamadaCq s;
    s.carpeta = sesion.rutas.datos;
    s.sonidos = sesion.rutas.fichero(QStringLiteral("AdmClusvar.Mdb"));
    s.avisos = avisos;
    s.indicativo = [&sesion, paises = std::move(paises)] {
        QString propio = sesion.estacion.IndicativoEstacionBase;
        try {
            callsigns::ComponeIndicativoPropio(paises(), propio, QString());
        } catch (const db::Error &) {
        }
        return propio;
    };
    return s;
}

void LeeMemoriaCqBanda(const QString &rutaLibro, const QString &banda, bool crea, AjustesLlamadaCq &ajustes,
                       QString &memoria)
{
    db::Database libro = db::Database::open(rutaLibro);
    if (crea) {
        CrearTablaMemoriasCqN(libro);
        InsertaDatosMemoriasCqN(libro, banda);
    } else if (!libro.hasTable(kTablaBandaCq)) {
        return;
    }
    CargaMemoriaCq(libro, banda, ajustes, memoria);
}

} // namespace keying
