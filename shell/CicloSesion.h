#pragma once
// The operator's session and the program's exit, without windows: what the
// main window runs when its start key shows the menu and when "SALIR" is
// chosen.
//
// A session starts each time the menu is entered from the start notice or on
// the return from the own-station window. It settles the book's main call,
// registers the book, tells the family programs when the own call changed and
// starts the club client once per session.

#include "shell/EstacionBase.h"
#include "shell/Sesion.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace dde { class Lanzador; }

namespace shell {

// Names of the family programs' links and files.
inline constexpr char kProgramaClub[] = "ClubKz.exe";
inline constexpr char kInstalador[] = "InstKzVer.exe";
inline constexpr char kPaqueteInstalador[] = "InstKzVer.Kzt";
inline constexpr char kTemaCluster[] = "KzClusvar|DxTopic";
inline constexpr char kItemCluster[] = "DxItem";
inline constexpr char kTemaClub[] = "ClubKz|ClubKzTopic";
inline constexpr char kItemClub[] = "ItemClubKz";

// The clock and the random source the session asks (the window layer hands
// over the program's replaceable clock). Default: the system's.
struct FuenteTiempo {
    std::function<QDateTime()> ahoraLocal;
    std::function<int(int)> azar;   // whole number in [0, limite)
    static FuenteTiempo sistema();
};

class CicloSesion {
public:
    CicloSesion(Sesion &sesion, dde::Lanzador &lanzador, FuenteTiempo tiempo = FuenteTiempo::sistema());

    // IniciaSesion: reads the own station of the current log. With a call:
    // settles the book's main call, registers the book, sends the notices
    // when the call differs from the previous session's and starts the club
    // client. Failures are given back for the window to show; they never stop
    // the menu from being shown.
    struct Inicio {
        enum class Estado { SinEstacion, SinIndicativo, ConIndicativo };
        Estado estado = Estado::SinEstacion;
        std::vector<AvisoShell> avisos;
    };
    Inicio iniciaSesion();

    // What iniciaSesion reads of the current log, read again (a repair has
    // replaced it while the session runs): the own call and the book's main
    // call, the own call standing for a main call the log does not hold yet
    // (the next session start writes it). Writes nothing, tells nothing;
    // a log still damaged leaves both empty.
    void releeLibro();

    // ArrancaClubKz: starts "ClubKz.exe" once per session with the scrambled
    // argument (two random digits, the local time "hh:mm:ss", the own call).
    void arrancaClubKz();
    // The club client's argument before scrambling; exposed for tests.
    QString argumentoClubSinCodificar();

    // AvisaFinProgramasHermanos: "OFF" to the cluster client while its link
    // is active, a random number 0 to 100000 to the club client. Peers that do
    // not run or refuse are ignored. The club client counts as not started.
    void avisaFinProgramasHermanos();

    // The exit sequence of "SALIR" up to the end of the program: verifies and
    // unpacks a pending installer package, removes the temporary files, sends
    // the notices and starts the update installer. Leaves PermitirSalida set;
    // the caller then closes the windows. "InstKzVer.exe" is started only
    // when it is byte for byte the installer of a package verified during
    // this exit (the package stays, so every exit verifies it again);
    // otherwise it is not started and one notice says why.
    std::vector<AvisoShell> secuenciaSalida();

    // IndicativoSesionAnterior := IndicativoSesion (before the own-station window opens).
    void recuerdaIndicativo() { indicativoSesionAnterior_ = indicativoSesion_; }

    const QString &indicativoSesion() const { return indicativoSesion_; }
    const QString &indicativoSesionAnterior() const { return indicativoSesionAnterior_; }
    bool clubIniciado() const { return clubIniciado_; }

    // The file of the keys trusted to sign an update (RutaClavesInstalador()
    // unless a test puts its own).
    void fijaClavesInstalador(const QString &ruta) { rutaClaves_ = ruta; }

    // Milliseconds a notice may take to reach a peer.
    void fijaTiempoAvisos(int ms) { tiempoAvisos_ = ms; }

private:
    Sesion &sesion_;
    dde::Lanzador &lanzador_;
    FuenteTiempo tiempo_;
    QString indicativoSesion_;
    QString indicativoSesionAnterior_;
    bool clubIniciado_ = false;
    int tiempoAvisos_ = 1000;
    QString rutaClaves_;
};

} // namespace shell
