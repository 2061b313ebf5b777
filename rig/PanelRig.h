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
#include "rig/SintoniaCat.h"

#include <QFrame>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui { class EtiquetaPulsable; }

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
    QLabel *label48(int i) const;
    QFrame *frameMenu(int i) const { return paginas_.at(size_t(i - 1)); }
    // The copies of displays 0, 2 and 7 on the window's country panel
    // (CatDisplay(6), (10), (11)): shown, and kept as the panel redraws.
    void ponEspejos(const std::array<QLineEdit *, 3> &espejos);

    // ---- what the window says: its operation state, the DX call the spot
    // button takes, and where the focus goes after a button.
    std::function<QString()> operacion;
    std::function<QString()> estacionDx;
    std::function<void()> colocaFoco;
    // The window's cluster-panel flag: cleared while a button runs, so that a
    // spot arriving while its dialog is open is listed but not shown.
    bool *clusterEnPantalla = nullptr;
    // What the window does itself around a button: `botonPropio` before (true:
    // the window handled it alone, PulsaBotonCat does not run, e.g. the memory
    // banks), `trasBoton` after (true: the window placed the focus itself).
    std::function<bool(int indice)> botonPropio;
    std::function<bool(int indice)> trasBoton;
    // The link button's settings dialog and the spot window; by default the
    // ConectarCat dialog and the engine's spot window when one is registered.
    AccionesPanelCat acciones;

    // The Click of CatBoton(indice): the contest guard, PulsaBotonCat and the
    // focus. The one way into the panel's buttons, the digital ones included.
    void pulsa(int indice);
    // The Click of a step mark, Label48(11) .. (13).
    void pulsaMarca(int etiqueta);
    // Mouse-down and mouse-up of a button (the repeat of + and -) and a tick
    // of Timer3.
    void pulsaRaton(int indice);
    void sueltaRaton(int indice);
    void tickTimer3();
    // A key typed on the frequency display; false when it was dropped.
    bool teclaDisplay(int tecla);
    // Timer3 for tests; the panel keeps its own QTimer otherwise.
    void ponTimer3(Temporizador *t) { timer3_ = t ? t : timer3Propio_.get(); }
    Temporizador &timer3() { return *timer3_; }
    // Redraws the panel from the engine's model.
    void refresca();
    // The page in view (MenuVisible) shown or hidden, in its place: hidden,
    // it stays so through the redraws until it is shown again or another
    // page is chosen.
    void muestraMenuActual(bool visible);
    // The window lets its rig link go: the panel stops following the engine.
    void suelta();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QPushButton *creaBoton(int i, const QString &rotulo, QWidget *padre);
    QWidget *creaPaginaRig();
    void enfoca(QWidget *w);
    void ajustaAncho(QLineEdit *d);
    void ajustaMarcas();
    AccionesPanelCat accionesEnUso();

    MotorCat *motor_;
    EnlaceVentana &enlace_;
    bool concurso_;
    QWidget *ventana_ = nullptr;   // the logging window, watched for its growth
    QMetaObject::Connection conexion_;
    std::array<QPushButton *, PanelCat::kBotones> botones_{};
    std::array<QLineEdit *, PanelCat::kDisplays> displays_{};
    std::array<QLineEdit *, 3> espejos_{};   // CatDisplay(6), (10), (11)
    std::array<ui::EtiquetaPulsable *, 3> marcas_{};
    QHBoxLayout *filaMarcas_ = nullptr;
    std::array<QFrame *, 4> paginas_{};
    int paginaOculta_ = 0;   // the page muestraMenuActual hid; 0 none
    std::unique_ptr<Temporizador> timer3Propio_;
    Temporizador *timer3_ = nullptr;
};

} // namespace rig
