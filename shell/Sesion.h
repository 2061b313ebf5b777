#pragma once
// The state the program's windows share while it runs: the current book's
// database paths, the own station, the last band and mode, the distance
// origin and the main window's flags. app/ makes one Sesion and hands it to
// every window and procedure by reference.

#include <QDir>
#include <QString>
#include <QStringList>

namespace shell {

// The current book's four databases and the shared ones, as full paths in the
// data folder.
struct Rutas {
    QString datos;          // the data folder
    QString RutaLibro;      // "LibroDe" + call + ".Mdb", or "Trevian.Mdb"
    QString RutaPaises;     // "PaisesDe" + call + ".Mdb", or "Pelsor.Mdb"
    QString RutaDiplomas;   // "DiplomasDe" + call + ".Mdb", or "Diplomas.Mdb"
    QString RutaConcursos;  // "ConcursosDe" + call + ".Mdb", or "Concurso.Mdb"

    QString fichero(const QString &nombre) const { return QDir(datos).filePath(nombre); }
    QString estaciones() const { return fichero(QStringLiteral("Estacion.Mdb")); }
    QString registro() const { return fichero(QStringLiteral("LibrosGuardia.mdb")); }
    QString municipios() const { return fichero(QStringLiteral("Municip.mdb")); }
    QString informes() const { return fichero(QStringLiteral("AdmRpt.Mdb")); }
    QString cat() const { return fichero(QStringLiteral("KzCat.Mdb")); }
    QString mapas() const { return fichero(QStringLiteral("Mapas.Mdb")); }

    // The default files used while no book is registered.
    static Rutas porDefecto(const QString &datos)
    {
        Rutas r;
        r.datos = datos;
        r.RutaLibro = r.fichero(QStringLiteral("Trevian.Mdb"));
        r.RutaPaises = r.fichero(QStringLiteral("Pelsor.Mdb"));
        r.RutaDiplomas = r.fichero(QStringLiteral("Diplomas.Mdb"));
        r.RutaConcursos = r.fichero(QStringLiteral("Concurso.Mdb"));
        return r;
    }
};

// The own station as loaded from `EstacionBase` (CargaEstacionBase).
struct EstacionPropia {
    int DiferenciaHoraUtc = 0;          // hours added to local time to obtain UTC
    QString LocatorEstacionBase;
    QString IndicativoEstacionBase;
    QString OperadorEstacionBase;
    QString PoblacionEstacionBase;
    QString TxEstacionBase;
    QString RxEstacionBase;
    QString AntenasEstacionBase;
    QString CodigoPostalEstacionBase;
    QString DireccionEstacionBase;
    QString ProvinciaEstacionBase;
    QString WazEstacionBase;
    QString PaisEstacionBase;
    float LongitudPropia = 0;           // seconds of arc, east positive
    float LatitudPropia = 0;            // seconds of arc, north positive
    QString DxccEstacionBase;
    QString ContinenteEstacionBase;
};

struct Sesion {
    Rutas rutas;
    EstacionPropia estacion;

    // Last band and mode a new entry starts with (Control.UltimaQsl = band * 100 + mode).
    int IndiceBandaActual = 0;          // 0 to 13
    int IndiceModoActual = 0;           // 0 to 17

    // Point from which distances and bearings are computed, in seconds of arc.
    float LongitudOrigen = 0;
    float LatitudOrigen = 0;

    // Flags of the main window read by other windows.
    bool PermitirSalida = false;
    bool VolverMenuPrincipal = false;
    bool EnlaceClusterActivo = false;

    // Name of the logging window that owns the rig and modem panels
    // ("FLibroG", "FQsos", "FLogConcurso" … "FLogConcurso7").
    QString FormularioActivo;
    QString FormularioLlamante;

    // Cluster lines received while no logging window was open.
    QStringList lineasCluster;
};

} // namespace shell
