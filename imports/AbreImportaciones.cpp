#include "imports/AbreImportaciones.h"

#include "imports/ImporLog.h"
#include "imports/SelBases.h"

#include "platform/ui/Ventanas.h"

#include <QDir>

namespace imports {

QWidget *abreSelBases(const shell::PeticionModulo &p, const QStringList &unidades)
{
    auto *w = new SelBases(p.sesion, p.parametro == QLatin1String("3") ? 3 : 4, unidades, p.menu);
    ui::ajustaAPantalla(w);
    ui::fijaBorde(w);
    return w;
}

QWidget *abreImporLog(const shell::PeticionModulo &p, const QStringList &unidades)
{
    auto *w = new ImporLog(p.sesion, unidades, QDir::homePath());
    ui::ajustaAPantalla(w);
    ui::fijaBorde(w);
    w->show();
    return w;
}

} // namespace imports
