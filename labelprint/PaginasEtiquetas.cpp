#include "labelprint/PaginasEtiquetas.h"

#include "platform/print/Impresora.h"

#include <QImage>

#include <cmath>

namespace etiquetas {

std::optional<QString> compruebaTrabajo(const TrabajoEtiquetas &t)
{
    if (auto m = compruebaHojas(t.hoja))
        return m;
    return compruebaDiseno(t.contexto);
}

int presentaPagina(Superficie &s, const TrabajoEtiquetas &t, int pagina, const std::function<void()> &trasEtiqueta)
{
    ContextoEtiqueta c = t.contexto;
    c.desplazamiento = 0;
    return recorreHojas(t.hoja, int(t.cola.size()), [&](int indice, const PosicionEtiqueta &pos) {
        const int usado = dibujaEtiqueta(s, c, t.cola, indice, pos.fila, pos.columna, pos.hoja == pagina);
        if (trasEtiqueta)
            trasEtiqueta();
        return usado;
    });
}

bool imprimePaginas(impresion::Impresora &impresora, const TrabajoEtiquetas &t, int pagina)
{
    ContextoEtiqueta c = t.contexto;
    c.desplazamiento = kDesplazamientoImpresora;
    SuperficiePintor s(impresora.pintor());
    int hojaEnPapel = 0;   // the sheet on the printer's current page
    bool bien = true;
    recorreHojas(t.hoja, int(t.cola.size()), [&](int indice, const PosicionEtiqueta &pos) {
        const bool imprime = bien && (pagina == 0 || pagina == pos.hoja);
        if (imprime && hojaEnPapel != pos.hoja) {
            // A new page only when a later sheet brings something: no blank last page.
            if (hojaEnPapel != 0 && !impresora.nuevaPagina())
                bien = false;
            hojaEnPapel = pos.hoja;
        }
        return dibujaEtiqueta(s, c, t.cola, indice, pos.fila, pos.columna, imprime && bien);
    });
    if (!bien) {
        impresora.abandona();
        return false;
    }
    return impresora.termina();
}

} // namespace etiquetas

namespace etiquetas {
QImage pintaPagina(const TrabajoEtiquetas &t, int pagina, double dpi, int *hojas,
                   const std::function<void()> &trasEtiqueta)
{
    const double ancho = t.contexto.geometria.anchoHoja * dpi / 1440.0;
    const double alto = t.contexto.geometria.altoHoja * dpi / 1440.0;
    QImage img(std::max(1, int(std::lround(ancho))), std::max(1, int(std::lround(alto))), QImage::Format_RGB32);
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    impresion::escalaATwips(p, dpi);
    SuperficiePintor s(p);
    const int n = presentaPagina(s, t, pagina, trasEtiqueta);
    if (hojas)
        *hojas = n;
    return img;
}
} // namespace etiquetas
