#pragma once
// The state the program's windows share while it runs: the current book's
// database paths, the own station, the last band and mode, the distance
// origin and the main window's flags. app/ makes one Sesion and hands it to
// every window and procedure by reference.

#include <QDir>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace db { class Database; }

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

// The look-up result record every callbook source clears and fills; other
// procedures use it as scratch too, so it is valid from one look-up to the next.
struct ResultadoBusqueda {
    QString IndicativoBuscado;
    QString ResultadoOperador;
    QString ResultadoDireccion;
    QString ResultadoPoblacion;
    QString ResultadoCodigoPostal;      // postcode, or postcode-town as the source leaves it
    QString ResultadoProvincia;
};

// The callbook media and the detail maps found by the start-up scan. The
// paths are mount points ending in "/" ("/media/cd/", "/media/cd/HAM0/").
struct UnidadesExternas {
    bool HayCallBook = false;           // cleared by the CallBook look-up when the disc is removed
    QString RutaCallBook;
    bool HayHamCall = false;
    QString RutaHamCall;
    bool HayMapas = false;
    QString RutaMapas;
};

// Contest logs open at once, one per slot 0 to 7, and what the contest editor
// hands the log window it opens (valid from the opening until that window's
// load has copied it).
struct ConcursosAbiertos {
    static constexpr int kRanuras = 8;
    std::array<bool, kRanuras> ConcursoAbierto{};
    std::array<qint32, kRanuras> NumeroConcursoAbierto{};   // 0 never used, -1 freed
    std::array<QString, kRanuras> NombreConcursoAbierto;    // kept after the window closes

    QStringList CamposConcurso = QStringList(132, QString());
    bool AperturaReservada = false;
    bool AperturaGestionManualPuntos = false;
    bool AperturaGestionManualMult = false;
    bool AperturaLiteralVariable = false;
    bool AperturaCadaCq = false;
    QString AperturaCadaBanda;          // "True" or "False"
    QString AperturaRecibeLocator;
    QString AperturaUltimoNumeral;
    int IndiceConcursoAbierto = 0;
    QString NombreFormularioConcurso;   // "FLogConcurso", "FLogConcurso1" … "FLogConcurso7"

    bool algunoAbierto() const
    {
        for (bool a : ConcursoAbierto)
            if (a)
                return true;
        return false;
    }
    // Whether the contest numbered `numero` has its log open.
    bool abierto(qint64 numero) const
    {
        for (int k = 0; k < kRanuras; ++k)
            if (ConcursoAbierto[k] && NumeroConcursoAbierto[k] == numero)
                return true;
        return false;
    }
    // What a contest log window does when it closes.
    void libera(int ranura)
    {
        ConcursoAbierto.at(ranura) = false;
        NumeroConcursoAbierto.at(ranura) = -1;
    }
};

struct Sesion {
    Rutas rutas;
    EstacionPropia estacion;

    // Folder of the program's own files: the family and outside programs, the
    // update package and the awards update database.
    QString carpetaPrograma;

    // The current book's main call, settled at each session start; "" before.
    QString IndicativoLibro;
    // The files the last activation found damaged (FicherosDanados.h): its
    // schema steps leave them as they are.
    QStringList FicherosDanados;
    // The files a repair has replaced since the main window's last
    // activation: those the session reads (its book's four, the register,
    // the shared ones) are read again at the next one.
    QStringList FicherosReparados;
    // What the checks of FicherosDanados.h found in each file, for the state
    // of the file on the disk they read (empty when unknown).
    QHash<QString, std::pair<QString, QString>> FicherosRevisados;
    // Whether each file the schema steps of the current run had work on is
    // sound (RutasEsquema::sanos).
    QHash<QString, bool> FicherosSanosEnPasos;
    // The connections the schema steps of the current run share
    // (RutasEsquema::abiertas); none between runs.
    QHash<QString, std::shared_ptr<db::Database>> ConexionesEnPasos;
    // The files the start's check of this activation read and found sound,
    // left open read-only with their state on the disk, for the markers of
    // the steps (RutasEsquema::leidas); none once the activation is done.
    QHash<QString, std::pair<QString, std::shared_ptr<db::Database>>> ConexionesLeidas;

    // Last band and mode a new entry starts with (Control.UltimaQsl = band * 100 + mode).
    int IndiceBandaActual = 0;          // 0 to 13
    int IndiceModoActual = 0;           // 0 to 17
    // The book whose UltimaQsl last gave the two indexes: read once per book,
    // so a choice made in one logging window is the next one's default.
    QString UltimaQslLeidaDe;
    // QSO defaults of the band, mode, situation, via and QRP panels, one set
    // for the log book and nets windows.
    QString BandaActual, ModoActual;
    QString RstPorDefecto;              // "59" or "599"
    QString SituacionBase;              // "FIJA", "/M", "/MA", "/MM" or "/P"
    QString PropagacionActual;          // "N", "SAT", "MS", "EME", "REP" or "TR"
    QString QrpActual;                  // "QRP" or ""

    // Point from which distances and bearings are computed, in seconds of arc.
    float LongitudOrigen = 0;
    float LatitudOrigen = 0;

    // Flags of the main window read by other windows.
    bool PermitirSalida = false;
    bool VolverMenuPrincipal = false;
    bool EnlaceClusterActivo = false;
    bool AvisadoSinProgramaCluster = false;  // the missing cluster program is told once a session
    bool TrazaCat = false;              // the rig control appends its serial traffic to "TestCat.txt"
    bool AvisoCabrillo = true;          // read by the contest editor

    ConcursosAbiertos concursos;
    // The nets window's session: entries 1 .. LineasSesion, slot e - 1 holding
    // entry e as 13 texts (nets::SesionRuedas), and the log book whose QSO
    // numbers they are.
    int LineasSesion = 0;
    std::vector<QStringList> EntradasSesion;
    QString LibroSesion;
    QString NombreCopiaSeguridad = QStringLiteral("KzSegV40");

    // Name of the logging window that owns the rig and modem panels
    // ("FLibroG", "FQsos", "FLogConcurso" … "FLogConcurso7").
    QString FormularioActivo;
    QString FormularioLlamante;
    // The very window FormularioLlamante names (one of up to eight contest
    // logs share one name): the maps show it again when they close.
    QPointer<QObject> VentanaLlamante;

    // Cluster lines received while no logging window was open.
    QStringList lineasCluster;

    // The dBase import's band and mode answers: slot i holds the foreign text
    // the operator took for the band caption at field i of the Banda row (0 to
    // 13; slot 14 unused) or for the mode caption at field 14 + i. They serve
    // every later import of the run and are never cleared.
    std::array<QString, 15> EquivalenciasBanda;
    std::array<QString, 12> EquivalenciasModo;

    // Bands of the last statistics views (slots 0 to 14, slot n - 1 for band
    // n): worked and confirmed. The spot alert reads them.
    QStringList BandasTrabajadas = QStringList(15, QString());
    QStringList BandasConfirmadas = QStringList(15, QString());
    // The statistics view every logging window shows: 1 country, 2 station.
    int TipoEstadistica = 1;

    // Stations guide: the source of the card on show (0 new card, 1 guide,
    // 2 HamCall, 3 CallBook, 4 web), the callbook result record and the
    // media found at start-up.
    qint16 OrigenDatosEstacion = 0;
    ResultadoBusqueda resultadoBusqueda;
    UnidadesExternas unidades;
};

} // namespace shell
