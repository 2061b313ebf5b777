#pragma once
// The address-label queue dialog: stores the address of the station card
// being viewed as one more label, shows how many wait, empties the queue and
// opens the label printing dialog in address mode.

#include "labelprint/DireccionEtiqueta.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace etiquetas {

struct DatosImetidir {
    QString rutaLibro;
    QString paisPropio;                                   // PaisEstacionBase
    std::function<std::optional<FichaDireccion>()> ficha;   // the current card; nothing when there is none
    std::function<void(QWidget *padre)> imprime;           // the printing dialog in address mode, modal
};

class Imetidir : public QDialog {
    Q_OBJECT
public:
    explicit Imetidir(DatosImetidir datos, QWidget *parent = nullptr);
    ~Imetidir() override;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void MuestraNumEtiquetas();
    void GuardaDatosDireccion();
    void eliminar();
    void imprimir();

    DatosImetidir datos_;
    QLabel *NumEtiquetas_;
    QPushButton *Aceptar_, *Cancelar_, *Eliminar_, *Imprimir_;
};

} // namespace etiquetas
