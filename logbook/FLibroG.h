#pragma once
// The log book window "Libro de Guardia": the first logging window built on
// qso::VentanaRegistro. A string-state machine (ModoOperacion) driven by a
// row of menu buttons, each with its function key: new QSO (F1) and its
// commit (F12), the cancel (Esc), the history grid, the country, distance
// and statistics panels, the QSO-default frames, satellites and
// transverters.

#include "geo/DatosMapa.h"
#include "qso/AperturaQsl.h"
#include "logbook/ConsultaLibro.h"
#include "logbook/EstadosLibro.h"
#include "qso/ServiciosVentana.h"
#include "qso/VentanaGeneral.h"
#include "rig/EnlaceVentana.h"
#include "stations/FichaVentana.h"

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QFrame;
class QListWidget;
class QLabel;
class QPushButton;
class QKeyEvent;

namespace callbook { class BibliotecaCallBook; class BibliotecaHamCall; }
namespace cluster { class Locutor; class PanelCluster; }
namespace dde { class Lanzador; class ServidorDde; }
namespace callsigns { class ContextoPaises; class DialogosPaises; }
namespace db { class Error; struct FieldInfo; class Recordset; }
namespace digital { class ControlesDigitales; struct EstadoDigital; }
namespace qso { class Avisador; class ContextoRegistro; class EventosCajas; class PanelesValores; class VistaPreviaTeclas; }
namespace shell { struct PeticionModulo; struct Sesion; }
namespace sonido { class Reproductor; }
namespace stations { struct BasesVentana; class ConsultaWebVentana; class GuiaEstaciones; struct ContextoFicha; }
namespace ui { class Activacion; }

namespace logbook {

class PanelListado;

// What the window takes from outside; empty members get the real ones.
struct ServiciosFLibroG : qso::ServiciosVentana {};

class FLibroG : public qso::VentanaGeneral {
    Q_OBJECT
public:
    // Opens the book's databases (sesion.rutas); throws db::Error when one
    // cannot be opened.
    explicit FLibroG(shell::Sesion &sesion, ServiciosFLibroG servicios = {}, QWidget *parent = nullptr);
    ~FLibroG() override;

    // ---- public operations
    void ColocaFoco() override;
    // Where the focus goes after a rig panel button, by the operation state.
    void FocoTrasBotonCat();
    void CargaComboOrdenar();

    // ---- the menu buttons (FrameMenu(0)) and labels the tests reach
    using Boton = BotonLibro;
    using enum BotonLibro;
    QPushButton *boton(Boton b) const { return botones_.at(size_t(b)); }
    QLabel *numEstaciones() const { return numEstaciones_; }
    // The municipality and town pickers: VerMunEst, VerPobEst (station panel),
    // VerMunLibro, VerPobLibro (record panel).
    enum Selector { VerMunEst, VerPobEst, VerMunLibro, VerPobLibro };
    QPushButton *selector(Selector s) const { return selectores_.at(size_t(s)); }
    // The order panel, and the QSL selection frame SelTipoQsl with its list List1.
    QWidget *panelOrdenar() const { return panelOrdenar_; }
    QComboBox *comboOrdenar() const { return comboOrdenar_; }
    QPushButton *continuar() const { return continuar_; }
    QFrame *selTipoQsl() const { return selTipoQsl_; }
    QListWidget *list1() const { return list1_; }
    // SqlConsultaLibro: the selection of the last query run.
    const SeleccionLibro &sqlConsultaLibro() const { return SqlConsultaLibro; }
    // QSOs in the last QSL set built (-1 before the first); the card printer
    // takes the set over once it exists.
    int ultimaSeleccionQsl() const { return ultimaSeleccionQsl_; }
    qso::ContextoRegistro &contexto() override { return *contexto_; }
    callsigns::ContextoPaises &paises() { return *paises_; }
    // The digital panel's control set (null without the program's digital state).
    digital::ControlesDigitales *digital() const { return digital_; }
    // The cluster panel: the topic KzTopic, its queue, the spot lists.
    cluster::PanelCluster &cluster() { return *cluster_; }
    bool altaDesdeSpot() const { return AltaDesdeSpot; }

    // The key map of the window (keys seen before the focused control).
    bool teclaVentana(QKeyEvent *e) override;

    // ---- the call points of the shared procedures
    void procesaIndicativoRueda(const QString &indicativo) override;
    void muestraEstacionLinea(int fila, const QString &locator) override;

private:
    void construye();
    void conecta();
    void conectaDigital();
    void abreBasesLibro();
    void creaPanelesValores();
    void creaPanelCluster();
    void primeraActivacion();
    void activacion(bool primera) override;
    void vueltaDeModal() override;
    // The modem and its channel windows stop before their owner goes.
    void alCerrar() override;

    void apagaSinVentana();
    void ActivaBotonesLibro();
    void entraEnEstado();
    void DesactivaBotonesLibro();
    void ponBotones(const BotonesLibro &botones, bool encendidos);
    // The focus on the control `destino` names; `siPuede`: only if it can take it.
    void enfoca(DestinoFoco destino, bool siPuede = false);
    void LimpiaPanelesQso();
    void MuestraTotalQsos();
    // Shows and hides the panels of `vista` in its order.
    void muestra(VistaPaneles vista);
    void enfocaFila();

    void altaReg();
    void aceptar();
    void cancelar();
    void cierraListasBandaModo();
    void grabaQsoNuevo();
    void tickReloj();
    void cancelaAlta();
    void cancelaConsulta();
    void noDisponible();
    void avisaFalloConsulta(const db::Error &e);
    // The next new QSO starts clean (no QSL date or contest of the last one), with the clock running.
    void nuevoQsoLimpio();
    void finClientes();
    void activaMapas();
    void mapas();
    // The station card's source buttons; the web look-up (DatosWeb1 .. DatosWeb4) is consultaWeb_'s.
    void pulsaFuente(bool (*pulsa)(qso::VentanaEstacion &, stations::ContextoFicha &));
    void focoTrasFicha();
    // A web look-up starts (`enCurso`) or ends: the third source (DatosWeb3)
    // holds every key but Cancelar, the others only Estadistica and Aceptar.
    void botonesConsultaWeb(bool enCurso, bool tercera);
    // The cluster panel: ClusterON, and the commit that takes the selected spot.
    void clusterOn();
    void tomaSpot();

    // Query, order and the whole record of a row.
    void consultaReg();
    void ejecutaConsulta();
    void ordenar();
    void continuarOrden();
    void amplia();
    // Modify and delete.
    void modificarReg();
    void grabaQsoModificado();
    void borrarReg();
    void borraQso();
    // QSL cards.
    void CargaOpcionesQsl();
    void qsl();
    void seleccionaQslEnvio();
    void refrescaEnvioQsl();
    void qslDelQsoNuevo();
    void entregaQsl(db::Recordset &consultaQsl);
    void recibirQsl();

    ServiciosFLibroG servicios_;
    std::unique_ptr<stations::BasesVentana> bases_;
    callsigns::ContextoPaises *paises_ = nullptr;      // the databases bases_ holds open
    qso::ContextoRegistro *contexto_ = nullptr;
    stations::GuiaEstaciones *guia_ = nullptr;
    stations::ContextoFicha *ficha_ = nullptr;         // the station card procedures' view of this window
    stations::ConsultaWebVentana *consultaWeb_ = nullptr;   // TcpCliente and the look-up states

    digital::ControlesDigitales *digital_ = nullptr;
    std::array<QPushButton *, kBotones> botones_{};
    std::array<QPushButton *, 4> selectores_{};
    QLabel *numEstaciones_ = nullptr;
    QWidget *panelOrdenar_ = nullptr;
    QComboBox *comboOrdenar_ = nullptr;
    QPushButton *continuar_ = nullptr;
    QFrame *selTipoQsl_ = nullptr;
    QListWidget *list1_ = nullptr;
    SeleccionLibro SqlConsultaLibro;
    int ultimaSeleccionQsl_ = -1;

    cluster::PanelCluster *cluster_ = nullptr;   // holds SpotsAutomaticos
    bool SpotsAutomaticosGuardado = false, AltaDesdeSpot = false;
    PanelListado *panelListado_ = nullptr;   // FrameProceso: printed log and ADIF file, owns ListadoCancelado
};

// The menu's opener: the window, shown, or nullptr (with a message) when the
// book's databases cannot be opened.
QWidget *abreFLibroG(const shell::PeticionModulo &peticion, const ServiciosFLibroG &servicios = {});

} // namespace logbook
