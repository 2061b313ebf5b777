// Shows the countries editor or the locator calculator on a data folder of
// fresh templates, for screenshots:
//   muestra_geo FPaises [CLAVE]      a country query on CLAVE fills the panels
//   muestra_geo FLocator [LOC1 LOC2] a distance between two locators
//   muestra_geo FLocator --locator    the locator entry state

#include "geo/FLocator.h"
#include "geo/FPaises.h"

#include "shell/Sesion.h"

#include "platform/db/Plantillas.h"
#include "platform/ui/CampoTexto.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    db::instalaFaltantes(dir.path());
    shell::Sesion sesion;
    sesion.rutas = shell::Rutas::porDefecto(dir.path());
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    const QStringList a = app.arguments();
    const shell::PeticionModulo peticion{sesion, nullptr, {}};

    if (a.value(1) == QLatin1String("FLocator")) {
        auto *w = static_cast<geo::FLocator *>(geo::abreFLocator(peticion));
        w->move(20, 20);
        if (a.value(2) == QLatin1String("--locator"))
            QTimer::singleShot(300, w, [w] { w->calcular()->click(); });
        else if (a.size() > 3)
            QTimer::singleShot(300, w, [w, a] {
                w->distancia()->click();
                w->caja(geo::FLocator::QraLocator, 0)->setText(a[2]);
                w->caja(geo::FLocator::QraLocator, 1)->setText(a[3]);
                w->aceptar()->click();
            });
        return app.exec();
    }
    auto *w = static_cast<geo::FPaises *>(geo::abreFPaises(peticion));
    if (!w)
        return 1;
    w->move(5, 5);
    if (a.size() > 2)
        QTimer::singleShot(300, w, [w, a] {
            w->boton(geo::Panel::Paises, geo::FPaises::Consulta)->click();
            w->caja(geo::Panel::Paises, 0)->setText(a[2]);
            w->aceptar()->click();
        });
    return app.exec();
}
