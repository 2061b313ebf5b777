#include "imports/AbreImportaciones.h"

#include "imports/ImporLog.h"
#include "imports/SelBases.h"

#include "platform/ui/Ventanas.h"
#include "platform/ui/Mensajes.h"

#include <QDir>

namespace imports {

QWidget *abreSelBases(const shell::PeticionModulo &p, const QStringList &unidades)
{
    if (ui::ventanaSobreFicheroDanado(QStringLiteral("Importar dBase"), {p.sesion.rutas.RutaLibro}, p.menu))
        return nullptr;
    auto *w = new SelBases(p.sesion, p.parametro == QLatin1String("3") ? 3 : 4, unidades, p.menu);
    ui::ajustaAPantalla(w);
    ui::fijaBorde(w);
    return w;
}

QWidget *abreImporLog(const shell::PeticionModulo &p, const QStringList &unidades)
{
    if (ui::ventanaSobreFicheroDanado(QStringLiteral("Convertir versión"), {p.sesion.rutas.RutaLibro}, p.menu))
        return nullptr;
    auto *w = new ImporLog(p.sesion, unidades, QDir::homePath());
    ui::ajustaAPantalla(w);
    ui::fijaBorde(w);
    w->show();
    return w;
}

} // namespace imports
