// Shows the countries editor or the locator calculator on a data folder of
// fresh templates, for screenshots:
//   muestra_geo FPaises [CLAVE]      a country query on CLAVE fills the panels
//   muestra_geo FLocator [LOC1 LOC2] a distance between two locators
//   muestra_geo FLocator --locator    the locator entry state
//   muestra_geo GeoMapas [ESPAÑA|DETALLE]  the general maps of a QSO from
//       Madrid to Paris (Europe); the map of Spain; the detail of Madrid
//   muestra_geo GeoMapas DETALLE --grande   that detail filling the screen

#include "geo/FLocator.h"
#include "geo/FPaises.h"
#include "geo/GeoMapas.h"

#include "callsigns/Locator.h"

#include "shell/Sesion.h"

#include "platform/db/Plantillas.h"
#include "platform/ui/CampoTexto.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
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

    if (a.value(1) == QLatin1String("GeoMapas")) {
        callsigns::LocatorACoordenadas(QStringLiteral("IN80DK"), sesion.LongitudOrigen, sesion.LatitudOrigen);
        sesion.unidades.HayMapas = true;
        sesion.unidades.RutaMapas = QStringLiteral(KZ40_KZMAPAS);
        geo::EntradasMapa e;
        e.MapaMiIndicativo = QStringLiteral("EA4ZZ");
        e.MapaIndicativo = QStringLiteral("F5ABC");
        e.MapaLocatorEstacion = QStringLiteral("JN18EU");
        auto *m = geo::abreGeoMapas(sesion, e, QStringLiteral("FBase"), nullptr, {});
        if (!m)
            return 1;
        m->move(5, 5);
        if (a.value(2) == QLatin1String("ESPAÑA"))
            QTimer::singleShot(300, m, [m] { m->findChild<QPushButton *>(QStringLiteral("España"))->click(); });
        else if (a.value(2) == QLatin1String("DETALLE"))
            QTimer::singleShot(300, m, [m, a] {
                m->findChild<QPushButton *>(QStringLiteral("DetalleBase"))->click();
                if (QWidget *d = m->detalle()) {
                    d->move(5, 5);
                    if (a.contains(QStringLiteral("--grande")))
                        QTimer::singleShot(300, d, [d] { d->setGeometry(d->screen()->availableGeometry()); });
                }
            });
        return app.exec();
    }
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
