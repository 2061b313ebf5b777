// Kz40: the station-management program.

#include "app/Version.h"
#include "platform/db/Error.h"
#include "platform/db/Plantillas.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QStandardPaths>

namespace {
// The data folder: --datos DIR, else $KZ40_DATOS, else the user's data location.
QString carpetaDatos(const QApplication &app)
{
    QCommandLineParser p;
    p.addOption({QStringLiteral("datos"), QStringLiteral("Carpeta de las bases de datos."), QStringLiteral("carpeta")});
    p.addHelpOption();
    p.process(app);
    if (p.isSet(QStringLiteral("datos")))
        return QDir(p.value(QStringLiteral("datos"))).absolutePath();
    const QString env = qEnvironmentVariable("KZ40_DATOS");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kz40"));
    QApplication::setApplicationVersion(QStringLiteral(KZ40_VERSION));
    const QString datos = carpetaDatos(app);
    try {
        QDir().mkpath(datos);
        db::instalaFaltantes(datos);
    } catch (const db::Error &e) {
        ui::mensaje(e.message(), QStringLiteral("ERROR"), ui::Icono::Error);
        return 1;
    }
    QDir::setCurrent(datos);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Kz40 v%1").arg(QStringLiteral(KZ40_VERSION)));
    w.setCentralWidget(new QLabel(QStringLiteral("Carpeta de datos: %1").arg(datos)));
    w.resize(640, 200);
    w.show();
    return app.exec();
}
