#pragma once
// The font panel of a designer: the font, style, size and colour lists of the
// selected item and the button that closes the panel. It stands where the
// dimensions stand while it is open.

#include "labeldesign/ModeloDiseno.h"

#include <QGroupBox>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace etiquetas {

class PanelFuentes : public QGroupBox {
public:
    using Lista = ListaFuente;

    explicit PanelFuentes(QWidget *parent);

    // The entries: the designer's fonts, the four styles, the palette and the
    // first `tamanos` sizes.
    void llena(const QStringList &fuentes, int tamanos);
    // Selects an item's font, style, size and colour (each selection is told).
    void muestra(const PropiedadesItem &p, int estilo);

    QLabel *fuentePara() const { return fuentePara_; }
    QPushButton *aceptar() const { return aceptar_; }
    // A list's current row changed, by the operator or by muestra.
    std::function<void(Lista lista, int fila)> eleccion;

private:
    QLabel *fuentePara_ = nullptr;
    QListWidget *fuentes_ = nullptr, *tipo_ = nullptr, *tamano_ = nullptr, *color_ = nullptr;
    QPushButton *aceptar_ = nullptr;
};

} // namespace etiquetas
