#pragma once
// The dimensions panel of a designer: the eight boxes of the sheet and label
// sizes and margins, in millimetres, and the rows and columns of labels they
// give. The window checks the boxes: it watches them through the filter it
// hands in.

#include "labeldesign/Dimensiones.h"

#include <QGroupBox>

#include <array>

class QLabel;
class QLineEdit;

namespace etiquetas {

class PanelDimensiones : public QGroupBox {
public:
    PanelDimensiones(QObject *filtro, QWidget *parent);

    QLineEdit *caja(CampoDimension c) const { return cajas_[c]; }
    TextosDimension textos() const;
    // Writes only the boxes whose text differs (a box rewritten with its own text moves its cursor).
    void fijaTextos(const TextosDimension &t);
    // "11 Filas x 3 Etiquetas", with "¿ Está seguro ?" beside counts out of the usual.
    void muestraCuentas(const FilasColumnas &r);

private:
    std::array<QLineEdit *, kCamposDimension> cajas_{};
    QLabel *filas_ = nullptr;
    QLabel *estaSeguro_ = nullptr;
};

} // namespace etiquetas
