// Shows the log book window on a data folder of fresh templates, optionally
// with a new QSO started for a callsign (--alta CALL), for screenshots.

#include "logbook/FLibroG.h"

#include "shell/Sesion.h"

#include "platform/db/Plantillas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    db::instalaFaltantes(dir.path());
    QDir::setCurrent(dir.path());
    shell::Sesion sesion;
    sesion.rutas = shell::Rutas::porDefecto(dir.path());
    sesion.IndicativoLibro = QStringLiteral("EA4ZZ");
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    sesion.estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
    sesion.estacion.LongitudPropia = -3.7f * 3600;
    sesion.estacion.LatitudPropia = 40.4f * 3600;
    sesion.LongitudOrigen = sesion.estacion.LongitudPropia;
    sesion.LatitudOrigen = sesion.estacion.LatitudPropia;

    logbook::FLibroG ventana(sesion);
    ventana.resize(1270, 890);
    ventana.move(5, 5);
    ventana.show();
    const int i = app.arguments().indexOf(QStringLiteral("--alta"));
    if (i > 0 && i + 1 < app.arguments().size()) {
        const QString indicativo = app.arguments().at(i + 1);
        QTimer::singleShot(500, &ventana, [&ventana, indicativo] {
            ventana.boton(logbook::FLibroG::AltaReg)->click();
            ventana.text1(4)->setText(indicativo);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QCoreApplication::sendEvent(ventana.text1(4), &enter);
        });
    }
    return app.exec();
}
