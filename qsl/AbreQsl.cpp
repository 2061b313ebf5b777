#include "qsl/AbreQsl.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Mensajes.h"

#include <QCoreApplication>
#include <QPointer>

namespace qsl {

namespace {

// Without a main window (the tools) the dialog is kept here until the program ends.
QPointer<FTipoQsl> &sinMenu()
{
    static QPointer<FTipoQsl> d;
    return d;
}

} // namespace

FTipoQsl *dialogoTipoQsl(QWidget *menu)
{
    if (!menu)
        return sinMenu().data();
    return menu->findChild<FTipoQsl *>(QStringLiteral("FTipoQsl"), Qt::FindDirectChildrenOnly);
}

qso::AbreTipoQsl abridorTipoQsl(shell::Sesion &sesion, QWidget *menu, ServiciosTipoQsl servicios)
{
    QPointer<QWidget> principal(menu);
    const bool conMenu = menu != nullptr;
    return [&sesion, principal, conMenu, servicios](db::Database &libro, db::Recordset &consulta, QWidget *) {
        if (consulta.recordCount() == 0)
            return true;
        QWidget *menu = conMenu ? principal.data() : nullptr;
        FTipoQsl *d = dialogoTipoQsl(menu);
        if (!d) {
            d = new FTipoQsl(sesion, servicios, menu);
            if (!menu) {
                sinMenu() = d;
                QObject::connect(qApp, &QCoreApplication::aboutToQuit, d, &QObject::deleteLater);
            }
        }
        return d->muestra(libro, consulta);
    };
}

QWidget *abreFQslUser(const shell::PeticionModulo &p, ServiciosFQslUser servicios)
{
    if (ui::ventanaSobreFicheroDanado(QStringLiteral("QSL del usuario"), {p.sesion.rutas.RutaLibro}, p.menu))
        return nullptr;
    try {
        return new FQslUser(p.sesion, std::move(servicios), p.menu);
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se puede abrir el Libro de Guardia.\n\n") + e.message(), QStringLiteral("ERROR"),
                    ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, p.menu);
    }
    return nullptr;
}

QWidget *abreQslBmp(const shell::PeticionModulo &p, ServiciosQslBmp servicios)
{
    if (servicios.carpeta.isEmpty())
        servicios.carpeta = p.sesion.rutas.datos;
    if (ui::ventanaSobreFicheroDanado(QStringLiteral("Imprimir dibujo QSL"), {p.sesion.rutas.RutaLibro}, p.menu))
        return nullptr;
    try {
        return new QslBmp(p.sesion.rutas.RutaLibro, std::move(servicios), p.menu);
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se puede abrir el Libro de Guardia.\n\n") + e.message(), QStringLiteral("ERROR"),
                    ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, p.menu);
    }
    return nullptr;
}

} // namespace qsl
