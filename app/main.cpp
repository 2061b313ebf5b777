// Kz40: the station-management program.

#include "app/RegistroModulos.h"
#include "ownstation/CopiaSeguridad.h"
#include "shell/Arranque.h"
#include "shell/FKz40Rxx.h"
#include "shell/Modulos.h"
#include "shell/Sesion.h"
#include "shell/SesionCat.h"
#include "shell/Version.h"

#include "platform/db/Error.h"
#include "platform/dde/LanzadorSistema.h"
#include "platform/dde/Protocolo.h"
#include "platform/dde/ServidorDde.h"
#include "platform/serial/PuertoQt.h"
#include "platform/serial/RegistroPuertos.h"
#include "platform/ui/Reloj.h"
#include "rig/MotorCat.h"
#include "rig/Ptt.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/TraduccionesQt.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>

int main(int argc, char **argv)
{
    // Dates, months and numbers of Qt's own widgets in Spanish (Spain).
    ui::fijaIdiomaEspanol();
    ui::Aplicacion app(argc, argv);
    // Every window is built in the program's font.
    ui::fijaFuentePrograma();
    QApplication::setApplicationName(QStringLiteral("Kz40"));
    QApplication::setApplicationVersion(QStringLiteral(KZ40_VERSION));
    // File chooser, print dialog and standard buttons in Spanish (Debian's qt6-translations-l10n).
    ui::cargaTraduccionesQt(app);
    if (app.arguments().contains(QStringLiteral("--help")) || app.arguments().contains(QStringLiteral("-h"))) {
        ui::mensaje(QStringLiteral("Kz40 [--datos CARPETA]\n\nCarpeta de las bases de datos: --datos, o la variable "
                                   "KZ40_DATOS, o la carpeta de datos del usuario."),
                    QStringLiteral("Kz40"));
        return 0;
    }

    shell::Sesion sesion;
    const QString datos = shell::carpetaDatos(app.arguments());
    try {
        shell::preparaCarpetaDatos(datos);
    } catch (const db::Error &e) {
        ui::mensaje(e.message(), QStringLiteral("ERROR"), ui::Icono::Error);
        return 1;
    }
    // Held until the program ends: a second copy on the same data folder is refused.
    QString errorBloqueo;
    const auto bloqueo = shell::bloqueaCarpetaDatos(datos, errorBloqueo);
    if (!bloqueo) {
        ui::mensaje(errorBloqueo, QStringLiteral("Kz40"), ui::Icono::Advertencia);
        return 1;
    }
    // Work cut short by a kill (a restore, a repair or compaction, a book
    // creation) left its work files: no other copy of the program can be
    // working in the folder now that the lock is ours.
    ownstation::LimpiaRestosDeTrabajo(datos);
    // Temporary files (report templates, the map picture) go to the current folder.
    QDir::setCurrent(datos);
    sesion.rutas = shell::Rutas::porDefecto(datos);
    sesion.carpetaPrograma = QCoreApplication::applicationDirPath();

    dde::ServidorDde servidor(QString::fromLatin1(dde::kProgramaPrincipal));
    QString error;
    if (!servidor.escucha(&error))
        ui::mensaje(error + QStringLiteral("\n\nLos programas asociados no podrán enviar datos a Kz40."),
                    QStringLiteral("Kz40"), ui::Icono::Advertencia);
    dde::LanzadorSistema lanzador(sesion.carpetaPrograma);

    // The one rig link: COMn is the device PuertosCom.txt of the data folder
    // names, read again at every connection.
    rig::MotorCat cat(
        shell::sesionCat(sesion),
        [datos](int numero) -> std::unique_ptr<serie::Puerto> {
            return std::make_unique<serie::PuertoQt>(serie::RegistroPuertos(datos).dispositivo(numero));
        },
        [] { return ui::reloj().ahoraLocal(); });

    app::Componentes componentes;
    componentes.cat = &cat;
    componentes.sesionCat = &sesion;
    componentes.servidor = servidor.escuchando() ? &servidor : nullptr;
    componentes.lanzador = &lanzador;
    // The digital push-to-talk: its own COM port, or a line of the rig link's.
    componentes.digital.fabricaPuerto = [datos](int numero) -> std::unique_ptr<serie::Puerto> {
        return std::make_unique<serie::PuertoQt>(serie::RegistroPuertos(datos).dispositivo(numero));
    };
    componentes.digital.enlaceCat = [&cat] {
        const rig::EnlacePtt e = rig::enlacePtt(&cat);
        return digital::EstadoDigital::EnlaceCat{e.PuertoCat, e.comCat, e.SenalesCat};
    };
    shell::Modulos modulos;
    app::registraModulos(modulos, componentes);

    shell::FKz40Rxx ventana(sesion, lanzador, modulos, servidor.escuchando() ? &servidor : nullptr);
    QObject::connect(&servidor, &dde::ServidorDde::activacionPedida, &ventana, [&ventana] {
        if (ventana.isVisible()) {
            ventana.raise();
            ventana.activateWindow();
        }
    });
    // SALIR (or the hand-over to an outside importer) ends the program once
    // the main window has closed, whatever other window is still about:
    // exit(), since quit() is called off by any visible window that refuses
    // to close. Closing any other window never ends it.
    QObject::connect(
        &ventana, &shell::FKz40Rxx::terminar, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    app.setQuitOnLastWindowClosed(false);
    ventana.show();
    return app.exec();
}
