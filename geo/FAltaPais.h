#pragma once
// New country or prefix dialog: asked for by the callsign resolver when a
// callsign matches no country. It checks what the operator types and writes
// nothing; the registration step writes the rows.

#include "callsigns/AltaPais.h"
#include "callsigns/DialogosPaises.h"

#include "platform/ui/Teclado.h"

#include <array>

class QLabel;
class QPushButton;

namespace ui { class CampoTexto; class NavegacionCampos; }
namespace callsigns { class ContextoPaises; }

namespace geo {

class FAltaPais : public ui::Dialogo {
    Q_OBJECT
public:
    // `datos` holds the boxes: shown again when `paises.paisDadoDeAlta` is
    // true on entry (after a prefix that did not fit the callsign), emptied
    // otherwise; written back on acceptance.
    FAltaPais(callsigns::ContextoPaises &paises, callsigns::DatosAltaPais &datos, QWidget *parent = nullptr);

    ui::CampoTexto *caja(callsigns::CampoAltaPais campo) const { return cajas_[int(campo)]; }
    QPushButton *botonAceptar() const { return aceptar_; }
    QPushButton *botonCancelar() const { return cancelar_; }

    void aceptar() override;
    void cancelar() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void LimpiaCamposAltaPais();
    void AjustaCamposAltaPais();
    callsigns::DatosAltaPais leeCajas() const;

    callsigns::ContextoPaises &paises_;
    callsigns::DatosAltaPais &datos_;
    std::array<ui::CampoTexto *, 8> cajas_{};
    ui::NavegacionCampos *navegacion_ = nullptr;
    QPushButton *aceptar_ = nullptr;
    QPushButton *cancelar_ = nullptr;
};

} // namespace geo
