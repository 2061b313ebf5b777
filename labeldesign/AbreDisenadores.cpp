#include "labeldesign/AbreDisenadores.h"

#include "labeldesign/EtiqDirec.h"
#include "labeldesign/EtiqVQso.h"
#include "labeldesign/Etiqueta.h"
#include "platform/db/Error.h"
#include "platform/ui/Mensajes.h"

#include <QEventLoop>

namespace etiquetas {

QString moduloDisenador(ClaseEtiqueta clase) { return descripcion(clase).nombre; }

QWidget *abreDisenador(ClaseEtiqueta clase, const shell::PeticionModulo &p)
{
    const QString &libro = p.sesion.rutas.RutaLibro;
    if (ui::ventanaSobreFicheroDanado(descripcion(clase).nombre, {libro}, p.menu))
        return nullptr;
    try {
        switch (clase) {
        case ClaseEtiqueta::Qsl:
            return new Etiqueta(libro, p.menu);
        case ClaseEtiqueta::Direcciones:
            return new EtiqDirec(libro, p.menu);
        case ClaseEtiqueta::VariosQso:
            return new EtiqVQso(libro, p.menu);
        }
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se puede abrir el Libro de Guardia.\n\n") + e.message(), QStringLiteral("ERROR"),
                    ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, p.menu);
    }
    return nullptr;
}

ServiciosEtiquetas serviciosEtiquetas(shell::Sesion &sesion)
{
    ServiciosEtiquetas s;
    shell::Sesion *ses = &sesion;
    s.disena = [ses](ClaseEtiqueta c, QWidget *padre) {
        // As the menu runs it: modal, and gone when it closes.
        if (QWidget *w = abreDisenador(c, shell::PeticionModulo{*ses, padre, {}})) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->setWindowModality(Qt::ApplicationModal);
            QEventLoop bucle;
            QObject::connect(w, &QObject::destroyed, &bucle, &QEventLoop::quit);
            w->show();
            bucle.exec();
        }
    };
    return s;
}

} // namespace etiquetas
