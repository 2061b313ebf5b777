#pragma once
// The cluster panel of the log book and the nets window, written once
// against the logging-window base class: the window's DDE topic and its
// queue of received lines, the routing of each line into ListaCluster (spots)
// or ListaAnuncios (the rest), the display of a spot, the operator's pick and
// release, the opening steps shared by both windows and the cluster client's
// start. What differs between the two windows is data (DiferenciasCluster);
// the few steps only one window has stay in that window.

#include "cluster/LineaCluster.h"

#include "platform/dde/Lanzador.h"

#include <QObject>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace dde { class ServidorDde; class TemaDde; }
namespace qso { class Avisador; class ContextoRegistro; class VentanaRegistro; }
namespace shell { struct Sesion; }
namespace sonido { class Reproductor; }
namespace stations { struct ContextoFicha; }

namespace cluster {

class ColaLineas;
class Locutor;

enum class VentanaCluster { Libro, Ruedas };

// How the two windows differ in the panel's shared steps.
struct DiferenciasCluster {
    const char *tema;             // the window's DDE topic
    const char *item;             // the hidden box the client pokes into
    bool activaFuentes;           // the five source buttons on before each automatic display and at opening
    bool mensajeArranque;         // the information notice when the client was not running
    bool enlaceSiEnEjecucion;     // EnlaceClusterActivo set when the client already runs
    bool detieneColaAlCerrar;     // closing the panel stops the queue's wait
    dde::FormaVentana arranque;   // how the client's window comes up when it is started
};
const DiferenciasCluster &Diferencias(VentanaCluster ventana);

struct ServiciosPanelCluster {
    shell::Sesion *sesion = nullptr;
    stations::ContextoFicha *ficha = nullptr;        // station card, country, statistics, distance
    qso::ContextoRegistro *contexto = nullptr;       // the band alert
    qso::Avisador *avisos = nullptr;
    sonido::Reproductor *reproductor = nullptr;      // the band alert and, without a locutor, the spoken spot
    Locutor *locutor = nullptr;                      // null: the stored sounds through `reproductor`
    dde::ServidorDde *servidor = nullptr;            // null: the window serves no topic
    dde::Lanzador *lanzador = nullptr;               // null: the client is never started
    // SintonizaSpotCluster: the rig to a picked spot (its line, the band-plan
    // mode). Unset, or no rig answering: nothing.
    std::function<void(const QString &linea, const QString &modo)> sintoniza;
    std::function<int(int)> azar;                    // the launch argument's digits
    std::function<QTime()> hora;                     // the launch argument's time
    // Nets window: VerQsos's caption after a spot is shown.
    std::function<void()> trasMostrar;
};

class PanelCluster : public QObject {
    Q_OBJECT
public:
    PanelCluster(qso::VentanaRegistro &ventana, VentanaCluster tipo, ServiciosPanelCluster servicios,
                 QObject *parent = nullptr);
    ~PanelCluster() override;

    QCheckBox *fijarDx() const { return fijarDx_; }
    // The two toggle pairs: one button of each pair is shown at a time, the
    // one that names the current setting; a click switches to the other.
    QPushButton *notaSi() const { return notaSi_; }     // alerts on
    QPushButton *notaNo() const { return notaNo_; }     // alerts off
    QPushButton *vozOn() const { return vozOn_; }       // spoken spots on
    QPushButton *vozOff() const { return vozOff_; }     // spoken spots off
    ColaLineas &cola() { return *cola_; }
    dde::TemaDde *tema() const { return tema_; }

    // ProcesaLineaCluster.
    void ProcesaLineaCluster(const QString &linea);
    // MuestraLineaCluster: the spot's frequency text (kHz) and callsign.
    void MuestraLineaCluster(const QString &bandaTemp, const QString &indicativoTemp);
    // The operator's click on line `fila` of ListaCluster: pick or release.
    void clicLista(int fila);

    // Opening steps, each window calling them in its own order:
    // speech off and alerts on;
    void ponInterruptores();
    // The two switches, each with the button that names it.
    void ponLocucion(bool si);
    void ponAviso(bool si);
    // the client brought up or started;
    void aseguraCliente();
    // a spot shown at once (`reanudar`: the QSO taken from a spot has ended,
    // its line is taken again).
    void muestraAlAbrir(bool reanudar);
    // Closing: nothing shown any more; the log book's wait stops.
    void cierra();

    // A voice call in the nets window: the four toggle buttons off, both
    // switches kept and silenced while it runs; given back when it stops.
    void suspendeAvisos();
    void reanudaAvisos();

    // The selected ListaCluster line, or "" when none is selected.
    QString lineaSeleccionada() const;

    // ---- the panel's state
    bool SpotsAutomaticos = false;
    // SpotsAutomaticos kept while the maps window has the nets window hidden.
    bool SpotsAutomaticosGuardado = false;
    bool SpotSeleccionado = false;
    bool ClickClusterPermitido = true;
    int IndiceSpotSeleccionado = -1;
    QString IndicativoSpot, BandaSpot, ModoSpot, RstSpot;
    bool LocutarSpots = false;
    bool AvisoSonoro = false;

private:
    void anadeALista(QListWidget *lista, const QString &linea);
    void muestraLinea(const QString &linea);
    void activaFuentes();

    qso::VentanaRegistro &v_;
    const DiferenciasCluster &d_;
    ServiciosPanelCluster s_;
    std::unique_ptr<Locutor> locutorPropio_;
    ColaLineas *cola_ = nullptr;
    dde::TemaDde *tema_ = nullptr;
    QCheckBox *fijarDx_ = nullptr;
    QPushButton *notaSi_ = nullptr;
    QPushButton *notaNo_ = nullptr;
    QPushButton *vozOn_ = nullptr;
    QPushButton *vozOff_ = nullptr;
    bool suspendidos_ = false;
    bool locucionGuardada_ = false;
    bool avisoGuardado_ = false;
};

} // namespace cluster
