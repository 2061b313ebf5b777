#pragma once
// The nets window "Ruedas": the second logging window on
// qso::VentanaRegistro. A grid of seven lines over the nets session (the QSOs
// logged here since the program started, kept in shell::Sesion); Down past
// the last entry opens a new line, Enter on its callsign opens the record
// panel and F12 stores the QSO in the log book and in the session. Modify,
// QRT, QSL, the full record and the station's QSO list act on the highlighted
// line.

#include "geo/DatosMapa.h"
#include "nets/BotonesRuedas.h"
#include "nets/ClusterRuedas.h"
#include "nets/ComandosLineaRuedas.h"
#include "nets/ReglasRuedas.h"
#include "nets/VozRuedas.h"

#include "qso/AperturaQsl.h"
#include "qso/ServiciosVentana.h"
#include "qso/VentanaGeneral.h"
#include "rig/EnlaceVentana.h"
#include "stations/FichaVentana.h"

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QFrame;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;

namespace callsigns { class ContextoPaises; class DialogosPaises; }
namespace qso { class Avisador; class ContextoRegistro; class CuadriculaQsos; class EventosCajas; class PanelesValores; class VistaPreviaTeclas; }
namespace shell { struct PeticionModulo; struct Sesion; }
namespace stations { struct BasesVentana; class ConsultaWebVentana; struct ContextoFicha; }
namespace ui { class Activacion; }

namespace callbook { class BibliotecaCallBook; class BibliotecaHamCall; }
namespace cluster { class Locutor; class PanelCluster; }
namespace dde { class Lanzador; class ServidorDde; }
namespace sonido { class Reproductor; }
namespace keying { class DispositivosVoz; class LlamadaCq; class PttLlamada; struct AperturaConfigCq; }
namespace sonido { class DispositivoOnda; class RelojSonido; }
namespace digital { class ControlesDigitales; struct EstadoDigital; }

namespace nets {

class LineasRuedas;
class SesionRuedas;

// What the window takes from outside; empty members get the real ones: those
// of the log book and the voice call's.
struct ServiciosFQsos : qso::ServiciosVentana {
    // The voice call's and the recorder's wave device, their clock and the
    // call's push-to-talk; null: the sound card, Qt's timers and the ports.
    sonido::DispositivoOnda *dispositivoVoz = nullptr;
    sonido::RelojSonido *relojVoz = nullptr;
    keying::PttLlamada *pttVoz = nullptr;
    // Shows ConfCqN modally; empty: the dialog itself.
    std::function<void(const keying::AperturaConfigCq &)> abreConfigCq;
    // Shows the recorder on the file modally; empty: FGraba itself.
    std::function<void(const QString &fichero)> abreGraba;
};

// A user band's name in this window: at most 6 characters, though its field holds more.
inline constexpr int kLargoBandaUsuario = 6;

class FQsos : public qso::VentanaGeneral {
    Q_OBJECT
public:
    // Opens the book's databases (sesion.rutas); throws db::Error when one
    // cannot be opened. A session of another log book is emptied.
    explicit FQsos(shell::Sesion &sesion, ServiciosFQsos servicios = {}, QWidget *parent = nullptr);
    ~FQsos() override;

    void ColocaFoco() override;
    // Where the focus goes after a rig panel button, by the operation state.
    void FocoTrasBotonCat();

    // The municipality and town pickers: VerMunEst, VerPobEst, VerMunLibro, VerPobLibro.
    QPushButton *selector(int i) const { return selectores_.at(size_t(i)); }

    // ---- the command buttons the tests reach
    using Boton = BotonRuedas;
    using enum BotonRuedas;
    QPushButton *boton(Boton b) const { return botones_.at(size_t(b)); }
    // Cell `columna` of grid line `fila` (0 .. 6); of the cursor line without a row.
    ui::CampoTexto *celda(const QString &columna, int fila) const;
    ui::CampoTexto *celdaActual(const QString &columna) const { return celda(columna, cursor_.linea); }
    const CursorRuedas &cursor() const { return cursor_; }
    bool limiteSesionAlcanzado() const { return LimiteSesionAlcanzado; }
    QFrame *panelVerQsos() const { return panelVerQsos_; }
    QListWidget *list1() const { return list1_; }
    QLabel *pulseEnter() const { return pulseEnter_; }
    // QSOs of the last QSL selection (-1 before the first); the card printer
    // takes the selection over once it exists.
    int ultimaSeleccionQsl() const { return ultimaSeleccionQsl_; }
    qso::ContextoRegistro &contexto() override;
    // The station card's web look-up (FichaWeb1, FichaWeb2).
    stations::ConsultaWebVentana &consultaWeb() { return *consultaWeb_; }
    // The cluster panel: the topic TopicRuedas, its queue, the spot lists.
    cluster::PanelCluster &cluster() { return *cluster_; }
    bool reanudarCluster() const { return ReanudarCluster; }
    QString modoAnteriorCluster() const { return ModoAnteriorCluster; }
    // The voice call, its label MemoriaCq and the band whose settings it holds.
    keying::LlamadaCq &llamadaCq() { return *llamada_; }
    QLabel *memoriaCq() const { return memoriaCq_; }
    QString BandaMemoriaCq;

    // The digital panel's control set (null without the program's digital
    // state) and the button that brings it forward.
    digital::ControlesDigitales *digital() const { return digital_; }
    QPushButton *modosDigitales() const { return modosDigitales_; }
    // The designed inner size, or what the panels on show need when more.
    QSize sizeHint() const override;
    // The key map of the window (keys seen before the focused control).
    bool teclaVentana(QKeyEvent *e) override;
    // The grid's Up (Qt::Key_Up) and Down (Qt::Key_Down); other keys are ignored.
    void KeyLineaQsos(int tecla);

    // ---- the call points of the shared procedures
    void procesaIndicativoRueda(const QString &indicativo) override;
    void muestraEstacionLinea(int fila, const QString &locator) override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void construye();
    void creaPanelDigital();
    void preparaRejilla();
    void conecta();
    void creaPanelesValores();
    void creaPanelCluster();
    // ClusterON; its cancel and the spot taken are ClusterRuedas'.
    void clusterOn() { clusterRuedas_.abre(); }
    void activacion(bool primera) override;
    void vueltaDeModal() override;
    // Closing releases the push-to-talk of a voice call.
    void alCerrar() override;
    void mapas();
    void primeraActivacion();

    void ActivaBotonesRuedas();
    void DesactivaBotonesRuedas() { aplicaBotones(PasoBotones::Bloqueo); }
    // The step's changes of the buttons, in their order.
    void aplicaBotones(PasoBotones paso);
    // The focus to `destino`; `siPuede`: only onto a control on show and on.
    void enfocaEn(FocoRuedas destino, bool siPuede);
    void muestraEstacionCursor();
    void muestraFicha(bool ficha);
    void captionVerQsos();
    void enfocaNumero();
    void pitido();

    void PreparaNuevoQso(qint64 numero);   // the number SiguienteNumeroQso gave
    void tickReloj();
    void enterIndicativo();
    void AbrePanelDatosQso();
    bool teclaLinea(const QString &columna, int fila, QKeyEvent *e);
    void saleLinea(const QString &columna, int fila);

    void aceptar();
    void cancelar();
    bool GrabaQsoNuevo();   // true: stored
    void GrabaQsoModificado();
    // The commands on the highlighted line.
    void modificarReg() { comandos_.modificarReg(); }
    void qrt() { comandos_.qrt(); }
    void qsl() { comandos_.qsl(); }
    void libroClic() { comandos_.libroClic(); }
    void verQsos() { comandos_.verQsos(); }
    void pulsaFuente(bool (*pulsa)(qso::VentanaEstacion &, stations::ContextoFicha &));
    void finClientes();
    // The voice call: the engine, the band's settings, the start, DetenerCq's
    // window part, the settings dialog and the recorder.
    void construyeVoz();
    void memoriaCqBanda(const QString &banda) { vozRuedas_.memoriaCqBanda(banda); }
    void ctrlF1Voz() { vozRuedas_.ctrlF1Voz(); }
    void detenidaVoz() { vozRuedas_.detenidaVoz(); }
    void configurarCq() { vozRuedas_.configurarCq(); }
    void graba() { vozRuedas_.graba(); }

    ServiciosFQsos servicios_;
    std::unique_ptr<stations::BasesVentana> bases_;
    std::unique_ptr<SesionRuedas> sesionRuedas_;
    std::unique_ptr<LineasRuedas> lineas_;   // the grid's lines over the session
    stations::ConsultaWebVentana *consultaWeb_ = nullptr;   // TcpCliente and the look-up states

    std::array<QPushButton *, kBotones> botones_{};
    qso::CuadriculaQsos *rejilla_ = nullptr;
    std::array<QPushButton *, 4> selectores_{};
    QFrame *panelVerQsos_ = nullptr;
    QListWidget *list1_ = nullptr;
    QLabel *pulseEnter_ = nullptr;

    digital::ControlesDigitales *digital_ = nullptr;
    QPushButton *modosDigitales_ = nullptr;
    CursorRuedas cursor_;
    bool LimiteSesionAlcanzado = false;
    cluster::PanelCluster *cluster_ = nullptr;
    QString ModoAnteriorCluster;   // the state when the panel opened
    bool ReanudarCluster = false;  // the line being entered came from a spot: the panel reopens after it
    int ultimaSeleccionQsl_ = -1;

    std::unique_ptr<keying::DispositivosVoz> voz_;
    std::unique_ptr<keying::LlamadaCq> llamada_;   // after what it uses: it goes first
    QLabel *memoriaCq_ = nullptr;

    // The voice call, the cluster panel and the line commands, each in its
    // own file, work on the window's parts.
    friend class VozRuedas;
    friend class ClusterRuedas;
    friend class ComandosLineaRuedas;
    VozRuedas vozRuedas_{*this};
    ClusterRuedas clusterRuedas_{*this};
    ComandosLineaRuedas comandos_{*this};
};

// The menu's opener: the window, shown, or nullptr (with a message) when the
// book's databases cannot be opened.
QWidget *abreFQsos(const shell::PeticionModulo &peticion, ServiciosFQsos servicios = {});

} // namespace nets
