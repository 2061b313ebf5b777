#pragma once
// The page loops of a user-layout run: one sheet drawn on the preview, one
// sheet or every sheet sent to the printer. Both walk the whole queue with
// recorreHojas() and pass the labels of the other sheets with the draw flag
// off, so several-QSO runs fall on the same sheets everywhere.

#include "labelprint/RecorridoHojas.h"
#include "labelprint/RenderEtiqueta.h"

#include <QImage>

#include <functional>

namespace impresion {
class Impresora;
}

namespace etiquetas {

struct TrabajoEtiquetas {
    ParametrosHoja hoja;
    ContextoEtiqueta contexto;
    std::vector<RegistroCola> cola;
};

// The refusal of a run that could not end, or of a layout that takes no record.
std::optional<QString> compruebaTrabajo(const TrabajoEtiquetas &t);

// Draws sheet `pagina` (from 1) on `s`, with no printer shift; gives the
// number of sheets begun. `trasEtiqueta` runs after each label (the preview
// lets window events run there).
int presentaPagina(Superficie &s, const TrabajoEtiquetas &t, int pagina,
                   const std::function<void()> &trasEtiqueta = {});

// The printer's walk: `pagina` 0 prints every sheet, n only sheet n, each on
// its own page of the job that the caller has opened; the job is ended here.
// false when the printer failed (the job is dropped).
bool imprimePaginas(impresion::Impresora &impresora, const TrabajoEtiquetas &t, int pagina);

} // namespace etiquetas

namespace etiquetas {
// The preview's picture of sheet `pagina` at `dpi`, the whole sheet white;
// `hojas` receives the number of sheets.
QImage pintaPagina(const TrabajoEtiquetas &t, int pagina, double dpi, int *hojas = nullptr,
                   const std::function<void()> &trasEtiqueta = {});
} // namespace etiquetas
