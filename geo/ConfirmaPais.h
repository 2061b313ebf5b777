#pragma once
// "ConfirmaPais": when a QSO's card arrives the operator confirms or corrects
// the CQ zone, ITU zone, continent and province the QSO holds. Modal, with
// no title bar and no cancel: it closes only once both zones and the
// continent have a value.

#include "platform/ui/Teclado.h"

#include <QString>

#include <array>

class QPushButton;

namespace ui { class CampoTexto; }

namespace geo {

// The four values, in the order of the boxes.
struct DatosConfirmaPais {
    QString waz, itu, continente, provincia;
    // The sizes of the fields the values are stored into (0: not known):
    // each box takes at most that much (ui::LimitaACampo).
    std::array<int, 4> tamanos{};
};

class ConfirmaPais : public ui::Dialogo {
    Q_OBJECT
public:
    // The boxes start with `actuales` (an empty value leaves its box empty).
    explicit ConfirmaPais(const DatosConfirmaPais &actuales, QWidget *parent = nullptr);

    ui::CampoTexto *waz() const { return waz_; }
    ui::CampoTexto *itu() const { return itu_; }
    ui::CampoTexto *continente() const { return continente_; }
    ui::CampoTexto *provincia() const { return provincia_; }
    QPushButton *botonAceptar() const { return aceptar_; }

    // ZonaWazConfirmada, ZonaItuConfirmada, ContinenteConfirmado and
    // ProvinciaConfirmada: what the boxes held when the dialog was accepted.
    const DatosConfirmaPais &confirmados() const { return confirmados_; }

protected:
    void showEvent(QShowEvent *e) override;
    void aceptar() override;
    void cancelar() override {}   // there is no way out but Aceptar

private:
    DatosConfirmaPais confirmados_;
    ui::CampoTexto *waz_ = nullptr;
    ui::CampoTexto *itu_ = nullptr;
    ui::CampoTexto *continente_ = nullptr;
    ui::CampoTexto *provincia_ = nullptr;
    QPushButton *aceptar_ = nullptr;
};

// Shows the dialog modally over `padre` and gives the accepted values.
DatosConfirmaPais confirmaPais(QWidget *padre, const DatosConfirmaPais &actuales);

} // namespace geo
