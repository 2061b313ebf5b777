#include "labelstore/ImpresionEtiquetas.h"

#include "platform/report/VistaPreviaInforme.h"
#include "platform/ui/Mensajes.h"

namespace etiquetas {

ResultadoImpresion imprimeEtiquetas(db::Database &libro, const QString &rutaAlmacen, const PeticionListado &p,
                                    const QRect &geometria, QWidget *padre)
{
    ResultadoImpresion r;
    ResultadoListado listado = imprimeListado(libro, rutaAlmacen, p);
    if (listado.aviso) {
        ui::mensaje(listado.aviso->texto, listado.aviso->titulo, ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, padre);
        r.foco = listado.aviso->caja;
        return r;
    }
    if (!listado.informe) {
        ui::mensaje(listado.error, QStringLiteral("Error"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, padre);
        return r;
    }
    if (!listado.avisoIlegibles.isEmpty())
        ui::mensaje(listado.avisoIlegibles, QStringLiteral("Error"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, padre);
    const QString titulo = listado.informe->informe().titulo();
    r.vista = informes::VistaPreviaInforme::muestra(std::move(*listado.informe), titulo, geometria, padre);
    return r;
}

} // namespace etiquetas
