#pragma once
// The digital-mode control set of a logging window, on the rig panel's
// PanelDigital: the soundcard modem MMVARI with its views XMMVView, XMMVLvl
// and AFCLvl, the receive and type-ahead boxes RxDigital and TxDigital, the
// seven lists that set the modem, the repetition timer Timer5 and the
// panel's buttons CatBoton(35 .. 40, 46 .. 49), drawn from the rig panel's
// model. The shared procedures (ConexionDigital.h, TransmisionDigital.h)
// reach them through the window (VentanaRegistro::controlesDigitales).

#include "digital/LineaPtt.h"

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QPushButton;
class QTextEdit;
class QTimer;

namespace callsigns { class ContextoPaises; }
namespace mmvari { class AFCLvl; class Mmvari; class XMMVLvl; class XMMVView; }
namespace shell { struct Sesion; }
namespace qso { class VentanaRegistro; }
namespace rig { struct BotonCat; struct PanelCat; }

namespace digital {

struct EstadoDigital;
class ControlesDigitales;

ControlesDigitales *CreaControlesDigitales(qso::VentanaRegistro &v, EstadoDigital &estado, rig::PanelCat &panel);

class ControlesDigitales : public QObject {
    Q_OBJECT
public:
    // The panel's button indexes.
    enum { kTx = 35, kRx = 36, kConectar = 37, kConfigurar = 38, kRxIgualTx = 39, kAfc = 40,
           kCanal1 = 46, kCanal2 = 47, kCanal3 = 48, kFijar = 49, kBanco1 = 50, kBanco2 = 51 };

    ControlesDigitales(qso::VentanaRegistro &v, EstadoDigital &estado, rig::PanelCat &panel);

    qso::VentanaRegistro &ventana;
    EstadoDigital &estado;
    rig::PanelCat &panel;

    QFrame *PanelDigital = nullptr;
    mmvari::Mmvari *MMVARI = nullptr;
    mmvari::XMMVView *XMMVView = nullptr;
    mmvari::XMMVLvl *XMMVLvl = nullptr;
    mmvari::AFCLvl *AFCLvl = nullptr;
    QTextEdit *RxDigital = nullptr, *TxDigital = nullptr;
    QComboBox *CBmode = nullptr, *CBSpeed = nullptr, *CBRX = nullptr, *CBTX = nullptr;
    QComboBox *AnchoBanda = nullptr, *TipoFiltro = nullptr, *FormaOnda = nullptr;
    QTimer *Timer5 = nullptr;
    LineaPtt ptt;   // ComMorse, and ComCat through the rig link

    // The button model CatBoton(i) and its widget; refresca() redraws the
    // widgets from the model.
    rig::BotonCat &CatBoton(int i);
    QPushButton *botonCat(int i) const;
    void refresca();
    // Button 37's caption is the connection's state: anything but "Conectar" is connected.
    bool modemConectado() const;

    // The window's key that brings the modem panel forward (ModosDigitales):
    // the connection turns it on, the disconnection off, so that the panel's
    // memories are never offered with no modem to send them.
    QPushButton *ModosDigitales = nullptr;
    // Makes `modos` that key, on or off as the modem is now.
    void enlazaModosDigitales(QPushButton *modos);
    // Off while a transmission goes out, on again at its end: the rig
    // panel's pages 1 to 3 and the window's own menus (habilitaMenus).
    void habilitaDuranteTx(bool si);

    // Window parts the procedures switch: the menus given back at the end of
    // a transmission, and the contest window's DetenerMorse.
    std::function<void(bool)> habilitaMenus;
    std::function<void()> DetenerMorse;

    // ---- what the window adds
    // Button 38: the window's digital settings (ConfDig, or the contest's
    // ConfigCw), shown modally; the window reloads its settings afterwards.
    std::function<void()> configura;
    // After the modem's connect button: true (connected) shows the modem
    // panel, false the panel it stands in for (the statistics panel of the
    // log book and nets windows, the contest window's log-format panel).
    std::function<void(bool conectado)> muestraPanelModem;
    // Puts the focus where the window's operation state needs it.
    std::function<void()> colocaFoco;
    // The line the memories' variables read (the log book's highlighted row,
    // the nets grid's or the contest's current line).
    std::function<int()> filaActual;
    // The grid cell `columna` of line `fila`, for the nets window while its
    // grid has the focus and for the contest window; empty: the record panel.
    std::function<QString(const QString &columna, int fila)> celdaLinea;
    // The window's word pick, called with the receive box clicked (its own
    // or a channel window's).
    std::function<void(QTextEdit *caja)> rxDigital;
    // The contest's settings by ordinal (TextoConcursoActivo); contest window only.
    std::function<QString(int)> textoConcurso;
    // The own station, and the countries for the call on the air.
    const shell::Sesion *sesion = nullptr;
    callsigns::ContextoPaises *paises = nullptr;

    // TxDigital's leading line end of which only the LF is still to be sent
    // (its CR went on air).
    bool soloLfPendiente = false;

    // While channel windows stand under the window, it keeps the inner size
    // `tamano` it has above them, maximised too: the maximised rescaling
    // goes by the width, so a window grown only sideways would outgrow its
    // height. sueltaSobreCanales gives back the limit it had before.
    void sujetaSobreCanales(QSize tamano);
    void sueltaSobreCanales();
    // The frame the window manager gives the window in its normal state:
    // its own when it stands so, else as last seen so (a maximised window's
    // frame is another one), else a frame larger than the usual ones.
    QMargins margenesNormales() const;
    // Moves the window's frame to `esquina`, and again, for a second at
    // most, until the window manager has given it its normal frame there: a
    // window just taken out of its maximised state would otherwise stand
    // where its maximised frame put it. The channel windows follow it.
    void llevaMarcoA(QPoint esquina);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The frame margins while the window stands normal (or is just leaving that state).
    void anotaMargenes(bool dejaNormal);
    // The open channel windows fed by this window stand right under its
    // frame where the window manager has put it, in its normal state.
    void colocaCanales();

    friend ControlesDigitales *CreaControlesDigitales(qso::VentanaRegistro &, EstadoDigital &, rig::PanelCat &);
    std::map<int, QPushButton *> botones_;
    std::optional<QSize> maximoPropio_;
    std::optional<QMargins> margenesNormales_;
    std::weak_ptr<const bool> estadoVigente_;   // the state may go before the window
    std::optional<QPoint> esquinaPedida_;
    QTimer *vigiaMarco_ = nullptr;
    int vueltasVigia_ = 0;
};

// Makes the control set of `v` inside a new PanelDigital (a child of `v`),
// binds the modem's reports to the transmit and receive procedures and the
// typed keys of TxDigital to TeclaTextoDigital, and sets it on the window.
ControlesDigitales *CreaControlesDigitales(qso::VentanaRegistro &v, EstadoDigital &estado, rig::PanelCat &panel);

// Puts the panel in the layout cell of `ancla` (the statistics panel, whose
// place it shares) and `boton` right after `vecino` in its row of buttons.
// False when the window's layout holds no such place.
bool ColocaPanelDigital(ControlesDigitales &c, QWidget *ancla, QWidget *boton = nullptr, QWidget *vecino = nullptr);

} // namespace digital
