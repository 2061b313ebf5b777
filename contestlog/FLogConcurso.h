#pragma once
// The contest log window "FLogConcurso" (slots 1 to 7: "FLogConcurso1" ...):
// the third logging window on qso::VentanaRegistro. It takes over the
// contest the editor hands it, shows the contest's QSOs seven lines at a
// time, opens a new line below the last QSO with the contest's defaults and
// the serial sent reserved, and switches between the lines and the full
// record card. Each window keeps its own settings copy, contest row, QSO
// set, operation state and distance origin. The window builds and lays out
// its boxes; the lines and their keys (LineasConcurso), the callsign and
// Enter along the line (IndicativoConcurso), the new line (NuevoQsoConcurso),
// storing (EdicionConcurso), the locator and letters columns' focus
// (ColumnasConcurso), the activations (AperturaConcurso), the cluster
// frame (ClusterConcurso), the key map (TeclasConcurso), what is sent
// (EmisionesConcurso) and the building of the lower panels
// (PanelesInferioresConcurso.cpp) live in their own files; the rules of a
// line's boxes are in ColumnasLinea.

#include "geo/DatosMapa.h"
#include "contestlog/AjustesConcurso.h"
#include "contestlog/EnlaceSalidas.h"
#include "contestlog/AperturaConcurso.h"
#include "contestlog/ClusterConcurso.h"
#include "contestlog/ColumnasConcurso.h"
#include "contestlog/EdicionConcurso.h"
#include "contestlog/EmisionesConcurso.h"
#include "contestlog/IndicativoConcurso.h"
#include "contestlog/NuevoQsoConcurso.h"
#include "contestlog/TeclasConcurso.h"
#include "contestlog/LineasConcurso.h"
#include "contestlog/PuntuacionConcurso.h"
#include "keying/TransmisionConcurso.h"

#include "qso/BandasModos.h"
#include "qso/VentanaRegistro.h"
#include "stations/FichaVentana.h"

#include "platform/db/Recordset.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QFrame;
class QGroupBox;
class QProgressBar;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace callbook { class BibliotecaCallBook; class BibliotecaHamCall; }
namespace cluster { class ListaClusterConcurso; }
namespace dde { class Lanzador; class ServidorDde; }
namespace digital { class ControlesDigitales; }
namespace rig { struct PanelCat; }
namespace callsigns { class DialogosPaises; }
namespace digital { struct EstadoDigital; }
namespace qso { class Avisador; class ContextoRegistro; class CuadriculaQsos; class VistaPreviaTeclas; }
namespace shell { struct PeticionModulo; struct Sesion; }
namespace stations { struct BasesVentana; }
namespace rig { class EnlaceVentana; class MotorCat; }
namespace ui { class Activacion; class CampoTexto; }
namespace keying {
class LineaLlave; class RelojLlave; class ModemCw; class ManipuladorCw; class PanelManipuladorCw;
class DispositivosVoz; class LlamadaCq; class PanelLlamadasFonia; class PttLlamada;
struct AjustesCw; struct AperturaConfigCw; struct AperturaConfigCq;
}
namespace sonido { class DispositivoOnda; class RelojSonido; }

namespace contestlog {

using keying::TransmisionConcurso;

class RegistroConcurso;
class FLogConcurso;

// What the window takes from outside; empty members get the real ones.
struct ServiciosFLogConcurso {
    qso::Avisador *avisos = nullptr;                 // message boxes and the beep
    callsigns::DialogosPaises *dialogos = nullptr;   // new-country and shared-prefix dialogs
    callbook::BibliotecaCallBook *callBook = nullptr;
    callbook::BibliotecaHamCall *hamCall = nullptr;
    stations::SelectorMunicipios eligeMunicipio;
    // The contest scoring; without it the scoring calls do nothing.
    FabricaPuntuacion puntuacion;
    // The keyer panels' transmission (voice CQ, digital); null: none. The
    // window's own CW keyer is asked as well.
    TransmisionConcurso *transmision = nullptr;
    // The maps window (GeoMapas); without it the Mapas button stays disabled.
    geo::AbreMapas abreMapas;
    // The CW keyer's line, clock and modem; null: the real port line of
    // PuertosCom.txt, the monotonic clock and the window's own soundcard
    // modem on the sound card of `digital` (no modem without it).
    keying::LineaLlave *lineaCw = nullptr;
    keying::RelojLlave *relojCw = nullptr;
    keying::ModemCw *modemCw = nullptr;
    // The program's digital state: the CW modem's sound card and the modem
    // panel (none: neither).
    digital::EstadoDigital *digital = nullptr;
    // The rig link's state for the port survey: open, and its COM number.
    std::function<std::pair<bool, int>()> enlaceCat;
    // Shows the CW memories dialog modally; empty: ConfigCw itself.
    std::function<void(const keying::AperturaConfigCw &)> abreConfigCw;
    // The program's rig engine; null: no rig control.
    rig::MotorCat *cat = nullptr;
    // Places the output panels (listings, Cabrillo, ADIF, EDI) on the window
    // once it is built; empty: the window has none.
    std::function<void(FLogConcurso &)> colocaSalidas;
    // The cluster link: the program's DDE server, where the window serves
    // "TopicConcurso" (null: none), and the launcher of the cluster client
    // (null: never started). SintonizaSpotCluster for a taken spot (unset: the
    // rig is not tuned).
    dde::ServidorDde *servidor = nullptr;
    dde::Lanzador *lanzador = nullptr;
    std::function<void(const QString &linea, const QString &modo)> sintoniza;
    // The voice call's wave device, its clock and its push-to-talk; null: the
    // sound card, Qt's timers and the keyer's port line with the rig link's port.
    sonido::DispositivoOnda *dispositivoVoz = nullptr;
    sonido::RelojSonido *relojVoz = nullptr;
    keying::PttLlamada *pttVoz = nullptr;
    // Shows the voice-call settings dialog modally; empty: ConfigCq itself.
    std::function<void(const keying::AperturaConfigCq &)> abreConfigCq;
    // TipoRepeticionCq's kind, shared by the program; null: the window's own.
    int *tipoRepeticionCq = nullptr;
};

class FLogConcurso : public qso::VentanaRegistro, public EnlaceSalidas, public EstadoLineas, private VistaLineas {
    Q_OBJECT
public:
    // Loads the contest of the editor's hand-over (sesion.concursos): the
    // settings copy, the contest row, the book's databases, the grid. Throws
    // db::Error when a database or the contest's row cannot be read; the
    // caller then frees the slot.
    explicit FLogConcurso(shell::Sesion &sesion, ServiciosFLogConcurso servicios = {}, QWidget *parent = nullptr);
    ~FLogConcurso() override;

    const AjustesConcurso &ajustes() const { return ajustes_; }
    QString nombreConcurso() const override { return ajustes_.nombre(); }

    // ---- the command buttons the tests and the later panels reach
    enum Boton { Aceptar, Cancelar, ModificarReg, BorrarReg, Libro, ActMult, Volver, kBotones };
    QPushButton *boton(Boton b) const { return botones_.at(size_t(b)); }
    // The CW keyer and its panel (PanelActivo 4).
    keying::ManipuladorCw &manipuladorCw() const { return *manipulador_; }
    keying::PanelManipuladorCw *panelManipuladorCw() const { return panelCw_; }
    // The cluster list of FrameCluster.
    cluster::ListaClusterConcurso &listaClusterConcurso() const { return *listaClusterConcurso_; }
    bool clusterVisible() const { return ClusterVisible; }
    QPushButton *botonManipuladorCw() const { return botonCw_; }
    // The five panels that share one place (PanelActivo 1 QSL printing, 2 log
    // format, 3 voice calls, 4 CW keyer, 5 digital modes) and the buttons
    // that show them; null where the window has none. Showing one hides the
    // others and marks its button blue.
    enum { kPanelesInferiores = 5 };
    void muestraPanel(int numero);
    const keying::AjustesCw &ajustesCw() const { return *ajustesCw_; }
    // The contest's score totals as the scoring gives them.
    TotalesConcurso totales();
    // The voice call and its panel (PanelActivo 3).
    keying::LlamadaCq &llamadaCq() const { return *llamada_; }
    keying::PanelLlamadasFonia *panelLlamadasFonia() const { return panelVoz_; }
    QPushButton *botonLlamadasFonia() const { return botonVoz_; }
    // The modem panel (PanelActivo 5) and its button; null without the
    // program's digital state.
    digital::ControlesDigitales *digital() const { return digital_; }
    QPushButton *modosDigitales() const { return modosDigitales_; }
    // The survey of COM1 .. COM16 for a port list, first line empty.
    QStringList puertosCom() const { return emisiones_.puertosCom(); }
    int PanelActivo = 0;
    ui::CampoTexto *celda(const QString &columna, int fila) const;
    ui::CampoTexto *celdaActual(const QString &columna) const { return celda(columna, LineaActual); }
    ui::CampoTexto *fechaActual() const { return fechaActual_; }
    QLabel *numQsos() const { return numQsos_; }
    QLabel *label11() const { return label11_; }
    QLabel *totalPuntos() const { return lTotalPuntos_; }
    QLabel *totalMul() const { return lTotalMul_; }
    QGroupBox *procesoMult() const { return procesoMult_; }
    QProgressBar *panelProcesoMult() const { return panelProcesoMult_; }
    qso::CuadriculaQsos *rejilla() const { return rejilla_; }
    qso::ContextoRegistro &contexto();
    // The window refused its contest while opening and is about to close.
    bool cierrePendiente() const { return cierrePendiente_; }
    // The window's own distance origin (the contest's locator), in seconds of arc.
    float longitudOrigen() const { return longitudOrigen_; }
    float latitudOrigen() const { return latitudOrigen_; }

    // ---- the routines other panels call
    void ColocaFoco();
    void ActivaTodo();
    void DesactivaTodo();
    // The five lower panels on or off (a modification or a deletion turns
    // them off until it ends).
    void ActivaPaneles(bool activos);
    // The line and page keys (Qt key codes); the code becomes 0 when consumed.
    void KeyLineaQsosConcurso(int &tecla);
    // The window's key map (keys seen before the focused control).
    bool teclaVentana(QKeyEvent *e) { return teclas_.teclaVentana(e); }
    // The option clicks of the band, mode, via and satellite panels.
    void bandaClic(int i) { nuevo_.bandaClic(i); }
    void modoClic(int i) { nuevo_.modoClic(i); }
    void viaClic(int v) { nuevo_.viaClic(v); }
    void sateliteClic(int n) { nuevo_.sateliteClic(n); }
    void qrpClic(bool marcado) { nuevo_.qrpClic(marcado); }
    void libroClic() { nuevo_.libroClic(); }
    // The commands of the line: accept (F12), cancel (Esc), modify (F3), delete (F4).
    void aceptar() { edicion_.aceptar(); }
    void cancelar() { edicion_.cancelar(); }
    void modificarReg() { edicion_.modificarReg(); }
    void borrarReg() { edicion_.borrarReg(); }
    // Enter on the callsign of the current line.
    void enterIndicativo() { indicativo_.enterIndicativo(); }
    QFrame *panelRepeticion() const { return panelRepeticion_; }
    QListWidget *listaRepeticion() const { return listaRepeticion_; }
    ui::CampoTexto *cajaRepeticion(const QString &nombre) const;

    // ---- the output panels' side (EnlaceSalidas)
    void DesactivaEntrada() override;
    void RestauraEntrada(bool listado) override;
    void fijaBotonesSalida(BotonesSalida botones) override { botonesSalida_ = std::move(botones); }
    void fijaTeclaSalida(TeclaSalida tecla) override { teclaSalida_ = std::move(tecla); }
    void colocaPanel(int numero, QWidget *panel, QPushButton *boton) override;
    void marcoConFoco(QWidget *marco) override;

    // ---- window state (names as the other contest routines use them)
    QString IndicativoInicioConcurso;
    qint64 NumeroQsoReservado = 0;
    qint64 NumeralReservado = 0;
    bool FechaActualEsHoy = true;
    bool NumeralPorBanda = false, NumeralPorModo = false;
    QString BandaSeleccionada, ModoSeleccionado, RstPorDefecto;
    QString BaseConcurso = QStringLiteral("FIJA");
    QString QsoViaConcurso = QStringLiteral("N");
    QString QrpConcurso;
    QString IndicativoConsultado;
    // Set by the rig control while it moves the band or mode option.
    bool BandaPuestaPorCat = false, ModoPuestoPorCat = false;
    int FormatoSalida = -1;   // the output format the contest selects (FormatoLog joins later)

    // ---- call points of the shared procedures
    void activaBanda(int i) override;
    void activaModo(int i) override;
    void muestraEstacionLinea(int fila, const QString &locator) override;
    void calculaDistanciaQso(const QVariant &barra) override;

    // Opened at the least height that holds each of its panels: the window
    // enlarged by the modem's connection still leaves a channel window's
    // height of a 768-pixel screen below it.
    QSize sizeHint() const override;
    // What the place under the grid shows. While the cluster is switched on
    // (ClusterVisible) it shows the cluster list whatever is asked, so that
    // its spots can be seen and taken in every state; the station card and
    // the QSO defaults wait there for ClusterOFF. Otherwise it shows what is
    // asked: the QSO defaults, the station card, or nothing.
    enum class BajoRejilla { Opciones, Ficha, Nada };
    void muestraBajoRejilla(BajoRejilla pedido);
    void muestraFichaEstacion() override { muestraBajoRejilla(BajoRejilla::Ficha); }

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void construye();
    void compactaGrupos();
    void preparaRejilla();
    void conecta();
    void activacion(bool primera) { apertura_.activacion(primera); }
    void mapas();
    void fijaOrigen();
    // The origin of a QSO line's distance: the near end the scoring
    // measures from (its sent locator, else the contest's, else the own
    // station's).
    void fijaOrigenLinea(const QString &locatorEnviado);
    // The distance panel for the current line: from its near end to its
    // received locator, or the country's figures while it has none.
    void muestraDistanciaLinea();

    // lines and pages (VistaLineas)
    void muestraLinea(int linea, const TextosLinea &textos) override;
    void LimpiaLineaQso(int linea) override;
    void ColoreaFechaLinea(bool marca, int linea) override;
    void BloqueaCamposLinea(int bloqueo);
    void muestraEstacionActual() override;
    void enfocaFecha() override;
    void enfocaIndicativo() override;
    void cierraLineaNueva(bool sinQsos) override;
    void desactivaBusquedas() override;
    QString literalRecibidoActual() override;
    // No station, country or distance in the panels: a new line has none
    // yet, and a line given up or deleted leaves none behind.
    void olvidaEstacion();
    ui::Avisador &avisosLineas() override;
    // The cluster frame's list and its two buttons (ClusterConcurso).
    void creaListaCluster() { cluster_.creaListaCluster(); }
    void clusterOn() { cluster_.clusterOn(); }
    void clusterOff() { cluster_.clusterOff(); }

    // enabling
    void ActivaBotonesLibro();
    void DesactivaBotonesEdicion();
    void MuestraTotalQsos() override;
    // The rig panel's page in view shown or hidden (the repeat panel takes
    // its turn with it).
    void MuestraMenuActual(bool visible);
    void CalculaTotalPuntos();
    void ActMultClic() { edicion_.ActMultClic(); }

    // new line
    void PreparaNuevoQso() override { nuevo_.PreparaNuevoQso(); }
    void tickReloj() { nuevo_.tickReloj(); }
    void PasaLineaQsoAPanel(int linea) { nuevo_.PasaLineaQsoAPanel(linea); }
    void PasaPanelALineaQso(int linea) { nuevo_.PasaPanelALineaQso(linea); }
    void volverALineas() { nuevo_.volverALineas(); }
    void volver();
    void pitido() override;
    // The CW keyer: its panel, the settings row, the window's side of a send.
    void construyeManipulador();
    void colocaSalidas();
    void anadePanelInferior(QWidget *panel, QPushButton *boton, int posicion = -1);
    void creaPanelDigital();
    void muestraPanelDigital();
    void ocultaPanelDigital();
    void LeeConfiguracionCw() { emisiones_.LeeConfiguracionCw(); }
    void configurarCw(bool digital) { emisiones_.configurarCw(digital); }
    void ColocaFocoLinea() { emisiones_.ColocaFocoLinea(); }
    // The voice call: its panel and engine, the start, DetenerCq's window part, the settings.
    void construyeVoz();
    void ctrlF1Voz() { emisiones_.ctrlF1Voz(); }
    void detenidaVoz() { emisiones_.detenidaVoz(); }
    void configurarCq() { emisiones_.configurarCq(); }
    TransmisionConcurso *transmisionActiva() const { return emisiones_.transmisionActiva(); }
    bool protege(const std::function<void()> &accion);

    // The parts of the window's work kept in their own files; they read and
    // fill the window's boxes and state.
    friend class IndicativoConcurso;
    friend class EdicionConcurso;
    friend class NuevoQsoConcurso;
    friend class EmisionesConcurso;
    friend class AperturaConcurso;
    friend class ClusterConcurso;
    friend class TeclasConcurso;
    friend class ColumnasConcurso;
    void entraIndicativo() { indicativo_.entraIndicativo(); }
    void saleIndicativo() { indicativo_.saleIndicativo(); }
    bool uneZona(bool saliendo) { return indicativo_.uneZona(saliendo); }
    void cierraRepeticion() override { indicativo_.cierraRepeticion(); }

    shell::Sesion &sesion_;
    ServiciosFLogConcurso servicios_;
    AjustesConcurso ajustes_;
    cluster::ListaClusterConcurso *listaClusterConcurso_ = nullptr;
    std::unique_ptr<qso::Avisador> avisosPropios_;
    std::unique_ptr<callsigns::DialogosPaises> dialogosPropios_;
    std::unique_ptr<RegistroConcurso> registro_;
    std::unique_ptr<rig::EnlaceVentana> cat_;
    std::unique_ptr<stations::BasesVentana> bases_;
    std::unique_ptr<PuntuacionConcurso> puntuacion_;
    LineasConcurso lineas_;
    qso::TablaBanda tablaBanda_;

    std::array<QPushButton *, kBotones> botones_{};
    qso::CuadriculaQsos *rejilla_ = nullptr;
    ui::CampoTexto *fechaActual_ = nullptr;
    QLabel *numQsos_ = nullptr;
    QLabel *label11_ = nullptr;
    QLabel *lTotalPuntos_ = nullptr;
    QLabel *lTotalMul_ = nullptr;
    QGroupBox *procesoMult_ = nullptr;
    QProgressBar *panelProcesoMult_ = nullptr;
    QWidget *zonaOpciones_ = nullptr;
    // Where the lower panels go: their keys in a column beside the QSO
    // defaults, the panels themselves under them beside the country and rig
    // panels; the centre holds what shares the grid's and the defaults' place.
    QVBoxLayout *columnaBotonesPanel_ = nullptr;
    QVBoxLayout *zonaPanelesInferiores_ = nullptr;
    QWidget *zonaCentral_ = nullptr;
    QFrame *panelRepeticion_ = nullptr;
    QListWidget *listaRepeticion_ = nullptr;
    ui::Activacion *activacion_ = nullptr;
    qso::VistaPreviaTeclas *vistaPrevia_ = nullptr;

    std::unique_ptr<keying::LineaLlave> lineaCwPropia_;
    std::unique_ptr<keying::RelojLlave> relojCwPropio_;
    std::unique_ptr<keying::ModemCw> modemCwPropio_;
    std::unique_ptr<keying::AjustesCw> ajustesCw_;
    std::unique_ptr<keying::ManipuladorCw> manipulador_;
    keying::PanelManipuladorCw *panelCw_ = nullptr;
    QPushButton *botonCw_ = nullptr;
    std::array<QWidget *, kPanelesInferiores + 1> paneles_{};
    std::array<QPushButton *, kPanelesInferiores + 1> botonesPanel_{};
    bool busquedasAntesCw_ = false;
    std::unique_ptr<keying::DispositivosVoz> voz_;
    std::unique_ptr<keying::LlamadaCq> llamada_;
    keying::PanelLlamadasFonia *panelVoz_ = nullptr;
    QPushButton *botonVoz_ = nullptr;
    // The modem panel: the controls (their buttons in the rig panel's
    // model), the button that shows it and its transmission as the key
    // handler sees it.
    digital::ControlesDigitales *digital_ = nullptr;
    QPushButton *modosDigitales_ = nullptr;
    std::unique_ptr<TransmisionConcurso> transmisionDigital_;

    BotonesSalida botonesSalida_;
    TeclaSalida teclaSalida_;
    float longitudOrigen_ = 0, latitudOrigen_ = 0;
    bool descargada_ = false;
    bool cierrePendiente_ = false;
    bool teclasVentana_ = true;        // off while the working date is typed
    IndicativoConcurso indicativo_{*this};
    EdicionConcurso edicion_{*this};
    NuevoQsoConcurso nuevo_{*this};
    EmisionesConcurso emisiones_{*this};
    AperturaConcurso apertura_{*this};
    ClusterConcurso cluster_{*this};
    TeclasConcurso teclas_{*this};
    // Last, so gone first: a box losing the focus as the window goes finds
    // nothing of the window gone.
    ColumnasConcurso columnas_{*this};
};

// The opener of slot `peticion.parametro` (0 to 7): the window, shown, or
// nullptr when it cannot open (the slot is then freed and a message says why).
QWidget *abreFLogConcurso(const shell::PeticionModulo &peticion, ServiciosFLogConcurso servicios = {});

} // namespace contestlog
