#pragma once
// The two QSL card pages as models in twips: the standard card `FQsl` and
// the user-designed card `FImpQsl`. The procedures that fill them work on
// these models; the QSL windows show and print them with pintaPaginaQsl.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace etiquetas {

// One label of a card page. A label without a fixed size sizes itself to
// its text: alto() and ancho() are then measured in the label's font.
struct RotuloQsl {
    QString nombre;               // the control's name: "Waz", "EstacionBase" ...
    QString texto;
    bool visible = true;
    double izquierda = 0;         // twips from the page's left edge
    double arriba = 0;            // twips from the page's top edge
    double anchoFijo = 0;         // twips; 0: fits its text
    double altoFijo = 0;
    QColor color = Qt::black;
    double puntos = 10.8;
    bool negrita = false;
    bool cursiva = false;
    QString fuente = QStringLiteral("Arial");
    Qt::Alignment alineacion = Qt::AlignLeft;
    bool marco = false;           // thin single frame
    QColor fondo;                 // invalid: transparent

    double alto() const;
    double ancho() const;
};

struct PaginaQsl {
    double ancho = 0;             // twips
    double alto = 0;
    QImage fondo;                 // stretched over the whole page; none when null
    QImage bandera;               // the small flag of the standard card
    QRectF rectBandera;           // twips
    bool banderaVisible = false;
    std::vector<RotuloQsl> rotulos;

    // The label of that control name; throws std::out_of_range when the page has none.
    RotuloQsl &rotulo(const QString &nombre);
    const RotuloQsl &rotulo(const QString &nombre) const;
};

// The pages as designed, before anything fills them.
PaginaQsl paginaFQsl();
PaginaQsl paginaFImpQsl();

// Paints a page with (0, 0) at the painter's origin, `pxPorTwip` device units
// to the twip: white, the background, the flag, then every visible label.
void pintaPaginaQsl(QPainter &p, const PaginaQsl &pagina, double pxPorTwip);

} // namespace etiquetas
