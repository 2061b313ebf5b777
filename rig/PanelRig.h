#pragma once
// The rig panel of a logging window: the page selectors CatBoton(24) ..
// (27), the pages FrameMenu(1) .. (4), the rig page with the displays
// CatDisplay, the keypad and the step marks Label48, drawn from the engine's
// panel model and redrawn whenever the engine says it changed. One panel for
// the three logging windows; each window hands it the pieces of its own that
// sit on the pages (the bearing page, the cluster and transverter row) and
// says what a click needs of it (operation state, DX call, focus).

#include "rig/EnlaceVentana.h"
#include "rig/PulsaBotonCat.h"

#include <QFrame>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rig {

class PanelRig : public QFrame {
    Q_OBJECT
public:
    // `paginaBrujula` goes on page 1, `paginaCluster` on page 3 (either may be
    // null). A contest window has no buttons 41 to 45, 50 and 51.
    PanelRig(MotorCat *motor, EnlaceVentana &enlace, QWidget *paginaBrujula, QWidget *paginaCluster, bool concurso,
             QWidget *parent = nullptr);

    QPushButton *catBoton(int i) const { return botones_.at(size_t(i)); }
    QLineEdit *catDisplay(int i) const { return displays_.at(size_t(i)); }
    QLabel *label48(int i) const { return marcas_.at(size_t(i - 11)); }
    QFrame *frameMenu(int i) const { return paginas_.at(size_t(i - 1)); }

    // ---- what the window says: its operation state, the DX call the spot
    // button takes, and where the focus goes after a button.
    std::function<QString()> operacion;
    std::function<QString()> estacionDx;
    std::function<void()> colocaFoco;
    AccionesPanelCat acciones;

    // The Click of CatBoton(indice): the contest guard, PulsaBotonCat and the focus.
    void pulsa(int indice);
    // Redraws the panel from the engine's model.
    void refresca();
    // The window lets its rig link go: the panel stops following the engine.
    void suelta();

private:
    QPushButton *creaBoton(int i, const QString &rotulo, QWidget *padre);
    QWidget *creaPaginaRig();

    MotorCat *motor_;
    EnlaceVentana &enlace_;
    bool concurso_;
    QMetaObject::Connection conexion_;
    std::array<QPushButton *, PanelCat::kBotones> botones_{};
    std::array<QLineEdit *, PanelCat::kDisplays> displays_{};
    std::array<QLabel *, 3> marcas_{};
    std::array<QFrame *, 4> paginas_{};
};

} // namespace rig
