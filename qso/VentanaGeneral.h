#pragma once
// Base of the two general logging windows, the log book "FLibroG" and the
// nets window "FQsos": what they do alike over qso::VentanaRegistro. The
// services they take and the defaults for those left empty, the rig link,
// the QSO-default panels, the key preview, the activation, the hover help in
// the caption, the statistics panel's views, the closing and the call points
// the shared procedures use. Where the two differ, the table in the source
// (by TipoVentanaValores) says how.

#include "qso/PanelesValores.h"
#include "qso/VentanaRegistro.h"

#include <QHash>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class QCloseEvent;
class QGridLayout;
class QPushButton;

namespace callsigns { class DialogosPaises; }
namespace geo { struct EntradasMapa; }
namespace rig { class EnlaceVentana; class MotorCat; class PanelCat; }
namespace shell { struct PeticionModulo; struct Sesion; }
namespace sonido { class Reproductor; }
namespace ui { class Activacion; }

namespace qso {

class Avisador;
class ContextoRegistro;
class EventosCajas;
class VistaPreviaTeclas;
struct ServiciosVentana;

class VentanaGeneral : public VentanaRegistro {
    Q_OBJECT
public:
    ~VentanaGeneral() override;

    // Puts the focus where the operation state needs it.
    virtual void ColocaFoco() = 0;
    // The book's shared databases and recordsets, open while the window is.
    virtual ContextoRegistro &contexto() = 0;

    // The QSO-default panels: band, mode, situation, via, QRP and the pick lists.
    PanelesValores &valores() { return *valores_; }
    shell::Sesion &sesion() { return sesion_; }
    // The rig panel's model (drawn by the rig panel) and the window as the rig engine sees it.
    rig::PanelCat &panelCat();

    // ---- the call points of the shared procedures
    void muestraBandasPais() override;
    void muestraBandasEstacion(const QString &indicativo) override;
    void calculaDistanciaQso(const QVariant &barra) override;
    // The rig selects band and mode as an option click does, marked as the rig's.
    void activaBanda(int i) override;
    void activaModo(int i) override;

protected:
    VentanaGeneral(TipoVentanaValores tipo, shell::Sesion &sesion, QWidget *parent);

    // The window's services with an own message box routine, country dialogs
    // (made by `dialogos`) and sound player where they are empty, and the
    // rig link that takes them. The window keeps `s` as long as it lives.
    void preparaServicios(ServiciosVentana &s,
                          const std::function<std::unique_ptr<callsigns::DialogosPaises>()> &dialogos);
    // After the window is built: the rig panel in its disconnected look, the
    // active form, the situation frame's title and the own call.
    void cargaComun();
    // The end of the load: the activation (first showing and return from
    // another window) and the growth of the controls with the window.
    void terminaCarga();
    // The hover help of the window's controls, as the table gives it.
    void instalaAyudas();
    // The first part of the destructor: the rig panel and link, the key preview.
    void sueltaEnlaces();

    // The first showing (`primera`) and each return from another window.
    virtual void activacion(bool primera) = 0;
    // A modal window of ours that held this one has closed (followed only
    // where the window asks for it with Activacion::sigueModales).
    virtual void vueltaDeModal() {}
    // The window's key map (keys seen before the focused control).
    virtual bool teclaVentana(QKeyEvent *e) = 0;
    // What the window stops when it closes, after the clock.
    virtual void alCerrar() {}

    // The column beside the entry: the country panel over the statistics
    // panel (row 1, two columns), and the rig panel made on `motor`, whose
    // buttons give the focus back through `foco`; the window places the rig
    // panel and whatever else shares row 1.
    QGridLayout *creaColumnaPais(rig::MotorCat *motor, std::function<void()> foco);
    // Estadistica shows the statistics panel over the digital one
    // (`panelDigital`, may be null); the panel's two keys switch its view.
    void conectaEstadistica(QPushButton *estadistica, QWidget *panelDigital);
    // A button that is on takes the focus and is clicked.
    static bool pulsa(QPushButton *b);
    // A focus move only to a control that can take it; otherwise it stays.
    static void enfocaSiPuede(QWidget *w);
    // The function keys of `botones`, then F10 (Direccion) and F11 (Mapas).
    bool teclaFuncion(int tecla, std::initializer_list<std::pair<int, QPushButton *>> botones);
    // Alt+O, Alt+F and Alt+F9: the cluster panel's keys and the spot sender;
    // `enfoca`: the button takes the focus before the click.
    void teclaAlt(int tecla, bool enfoca);
    // FijaArrastreCamposQso and FijaArrastreCamposEstacion: modo 0 opens the
    // entry and station boxes to the mouse, 1 locks them.
    void fijaArrastre(int modo);
    // Tab and Backtab: the window's tab stops are off.
    static bool esTabulador(int tecla) { return tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab; }
    // The band of the rig's frequency selected, once the rig answers.
    void seleccionaBandaRig();
    // The maps window over this one with `entradas`; the window comes back
    // (and counts as activated again) when the maps close.
    void muestraMapas(const geo::EntradasMapa &entradas);
    // The caption: the window's title, a dash and `texto`.
    void ayudaCaption(const QString &texto);

    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

    const TipoVentanaValores tipo_;
    shell::Sesion &sesion_;
    std::unique_ptr<Avisador> avisosPropios_;
    std::unique_ptr<callsigns::DialogosPaises> dialogosPropios_;
    std::unique_ptr<sonido::Reproductor> reproductorPropio_;
    std::unique_ptr<rig::EnlaceVentana> cat_;
    QWidget *zonaValores_ = nullptr;     // the QSO-default frames, in FrameEstaciones' place
    ui::Activacion *activacion_ = nullptr;
    EventosCajas *eventosCajas_ = nullptr;
    VistaPreviaTeclas *vistaPrevia_ = nullptr;
    PanelesValores *valores_ = nullptr;
    bool satelitesGuardados_ = false;

private:
    ServiciosVentana *comunes_ = nullptr;
    // Hover help: the text after the title for each control.
    QHash<QObject *, std::function<QString()>> ayudas_;
};

// The menu's opener: the window `crea` makes, fitted to the screen (on a
// small one it scrolls instead of running off it) and shown; nullptr after
// `error` and the fault, over the menu, when the book's databases cannot be
// opened.
QWidget *AbreVentanaGeneral(const shell::PeticionModulo &peticion, const QString &error,
                            const std::function<QWidget *()> &crea);

} // namespace qso
