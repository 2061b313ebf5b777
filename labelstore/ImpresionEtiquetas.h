#pragma once
// What the label dialog's print button does once it has read its boxes: the
// checks (refusals shown with the critical icon), the listing, and the
// report preview of the sheet format's template.

#include "labelstore/ListadoEtiquetas.h"

#include <QRect>

#include <optional>

class QWidget;

namespace informes {
class VistaPreviaInforme;
}

namespace etiquetas {

struct ResultadoImpresion {
    informes::VistaPreviaInforme *vista = nullptr;   // the preview opened, or nullptr
    std::optional<AvisoListado::Caja> foco;         // the box that gets the focus back
};

// `geometria`: where the preview opens (the dialog's corner and size).
ResultadoImpresion imprimeEtiquetas(db::Database &libro, const QString &rutaAlmacen, const PeticionListado &p,
                                    const QRect &geometria, QWidget *padre = nullptr);

} // namespace etiquetas
