#pragma once
// The CAT engine: one rig link at a time, held by one logging window.
//
// The engine queues command names, a polling timer sends them one by one with
// the templates of the connected rig's rows in "KzCat.Mdb", and the replies
// are cut into frames and decoded by make (ICOM, KENWOOD, YAESU) into the
// window's rig panel and its band and mode options. It holds no rig's bytes
// of its own: every template and pattern comes from the database.
//
// app/ makes one engine and hands it to the logging windows by reference.
// Everything runs on the UI thread (the timer tick and the port's data
// signal), so the state needs no locks.

#include "rig/BaseCat.h"
#include "rig/PanelCat.h"
#include "rig/SesionCat.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace ui { class Avisador; }
namespace serie { class Puerto; }

namespace rig {

class OpcionesRegistro;

// What the engine reaches of a logging window: its rig panel, its band and
// mode options, and where its messages and beep go.
struct VentanaCat {
    QString etiqueta;                      // "FLibroG", "FQsos", "FLogConcurso3" ...
    PanelCat *panel = nullptr;
    OpcionesRegistro *opciones = nullptr;  // may be null: no option is selected then
    ui::Avisador *avisos = nullptr;
};

class MotorCat : public QObject {
    Q_OBJECT
public:
    // Makes the port of COMn; app/ gives PuertoQt through the COM registry,
    // tests a fake.
    using FabricaPuerto = std::function<std::unique_ptr<serie::Puerto>(int numero)>;
    using Reloj = std::function<QDateTime()>;

    MotorCat(SesionCat sesion, FabricaPuerto fabrica, Reloj reloj = {}, QObject *parent = nullptr);
    ~MotorCat() override;

    // ---- link (connect, disconnect and the panel's looks)
    void ConectaCat(VentanaCat &v);
    void DesconectaCat(VentanaCat &v);
    void InicializaBotonesCat(VentanaCat &v);
    void BorraDisplayCat(VentanaCat &v);

    // ---- queue, polling, reception
    void CargaComandosCat(VentanaCat &v);
    void EnviaComandoCat(VentanaCat &v);
    void SondeoCat(VentanaCat &v);
    // The port's receive event.
    void RecepcionCat(VentanaCat &v);
    void ProcesaRecepcionCat(VentanaCat &v);
    void AnalizaRespuestaCat(VentanaCat &v, const QByteArray &trama);
    void RegistraTestCat(bool cabecera, const QString &texto, const QByteArray &crudo, bool enviado);

    // ---- makes
    void EnviaComandoIcom(VentanaCat &v);
    void ProcesaRespuestaIcom(VentanaCat &v, const QByteArray &trama);
    void EnviaComandoKenwood(VentanaCat &v);
    void ProcesaRespuestaKenwood(VentanaCat &v, const QByteArray &trama);
    void EnviaComandoYaesu(VentanaCat &v);
    void ProcesaRespuestaYaesu(VentanaCat &v, const QByteArray &trama);

    // The window holding the link (null when none).
    VentanaCat *ventana() const { return ventana_; }
    serie::Puerto *puerto() const { return puerto_.get(); }
    QTimer &TimerPolling() { return timer_; }
    QString ficheroCat() const;
    // The data folder (its port map PuertosCom.txt).
    QString carpetaDatos() const;
    SesionCat &sesion() { return sesion_; }

    // ---- process-wide link state
    bool CatConectado = false;
    bool CatRespondiendo = false;
    int PuertoCat = 0;
    std::array<bool, 2> SenalesCat{};      // 0 RTS, 1 DTR of the open port
    bool RtsCat = false, DtrCat = false;
    QString FormularioCat;                  // the contest window holding the link
    bool CatReconfigurado = false;
    QString MarcaCat, ModeloCat, TipoControlCat, DireccionCat, MaxFrecuenciaCat, MinFrecuenciaCat;
    int IdEquipoCat = 0;
    std::array<QString, 17> ModosCat{}, ComandosModoCat{};
    std::array<QString, 13> MemoriasCat{};  // 1 .. 12

    // ---- polling state
    QStringList ListaComandosCat;           // item 0 is the head
    int EstadoCat = 0;
    QByteArray BufferRecepcionCat;
    int LongitudRespuestaCat = 0;
    int LongitudRespuestaCatGuardada = 0;
    QString RespuestaPendienteCat;          // FT-767GX: the echo awaited
    bool EsperaCatOnFt767 = false;
    QString UltimoComandoCat;               // ICOM: hex text of the last frame sent
    // The panel as shown before the operator's command: VFO (display 7),
    // frequency (0, twice: FrecuenciaAntesTeclear is the same text), the
    // other VFO's frequency (1) and mode (2). A refusal of any command the
    // operator's action queued puts the panel back to it.
    QString VfoPrevio, FrecuenciaPrevia, Frecuencia2Previa, ModoCatPrevio, FrecuenciaAntesTeclear;
    int EstadoTecladoCat = 0;
    bool FrecuenciaTecleada = false;        // a digit typed on a display since typing began there
    int BotonRepeticionCat = 0;             // 1 while + is held down, 2 while - is

    // ---- the panel before the operator's command
    // Takes the snapshot of `p` as the operator's new command starts (the
    // keypad, a tuning step, a spot); a snapshot held for earlier commands
    // is let go. A burst of tuning steps keeps the one from before its
    // first step (PanelPrevioRetenido).
    void GuardaPanelPrevio(const PanelCat &p);
    // The commands now queued are the operator's: the snapshot stands while
    // they go out one by one, whatever the keypad state (the sender would
    // otherwise take it again before each, from the panel they changed).
    // Each of them the rig takes moves its fields of the snapshot on to what
    // was sent, so that a later refusal puts back what the rig really holds.
    void RetienePanelPrevio() { retenidas_ = int(ListaComandosCat.size()); }
    bool PanelPrevioRetenido() const;
    // Empties the queue and lets a held snapshot go.
    void VaciaColaCat();

    // ---- a panel command and the poll
    // While a command of the panel is in progress (the keypad state is not
    // idle) the poll is held: no tick polls and no answer starts the timer
    // again, and what the rig reports meanwhile goes into the panel saved as
    // the command started, not onto the displays the operator is editing.
    bool SondeoRetenido() const { return EstadoTecladoCat != 0; }
    // Every way out of a panel command ends here, whatever it did: once the
    // keypad is idle and the link open, the poll runs again as before the
    // command, unless what the command sent already drives it.
    void ReanudaSondeoCat(VentanaCat &v);
    // A panel command ends without sending: the panel goes back to the saved
    // one (moved on by what the rig reported meanwhile), and the window's
    // band and mode options follow it.
    void VuelvePanelPrevio(VentanaCat &v);
    // The command that sets the frequency of the VFO display 7 names: that
    // VFO's own row; on a rig whose rows have one set-frequency command
    // (SET_VFOA alone), which sets the frequency of the VFO in use, that one
    // for either VFO. Empty when the rig has none for it, or display 7 names
    // no VFO.
    QString ComandoFrecuenciaCat(const PanelCat &p) const;

    // ---- the spot window: the DX call and frequency handed to it (14
    // characters each), and its opener, set by app/ once a spot window is
    // registered; empty: the spot button stays disabled.
    QString SpotEstacionDx, SpotFrecuencia;
    std::function<void(QWidget *padre)> AbreEnviaSpot;

    static constexpr int kBufferMaximo = 4096;

signals:
    // The panel of `etiqueta` changed: the window redraws it.
    void panelCambiado(const QString &etiqueta);

private:
    void tick();
    void datos();
    void cambiado(VentanaCat &v);
    void pitido(VentanaCat &v);
    // The polling timer with `ms`; started unless a panel command holds the poll.
    void arrancaTimer(int ms);
    // The polling timer started again with its interval, unless held.
    void sigueSondeo();
    // While a panel command holds the poll, `decodifica` writes the saved
    // panel instead of the window's (and selects no option); otherwise the
    // window's.
    void decodificaEnPanel(VentanaCat &v, const std::function<void(VentanaCat &)> &decodifica);
    // Removes the head. A command that went out and leaves the queue
    // without a refusal was taken by the rig: a held snapshot follows it.
    void quitaCabeza();
    // What the head's send left on the panel, as the rig should now hold it.
    void anotaEnviado(const PanelCat &p);
    // The rig refused `comando`, the head: what that command would have
    // changed goes back to the snapshot (a frequency, a mode, or the VFO with
    // both frequencies), the window's band and mode options follow the
    // panel, and a beep sounds when `conPitido`. The rest of the queue goes
    // out as it stands: only what the rig refused is undone.
    void deshaceOrden(VentanaCat &v, const QString &comando, bool conPitido);
    // The row of the queue's head command; an empty queue goes back to polling
    // and a command the rig lacks is dropped and the next one sent: both give
    // nothing.
    std::optional<FilaComando> filaCabeza(VentanaCat &v);
    QString modoDeCodigo(const QString &codigo, bool *hallado = nullptr) const;
    void fallaConexion(VentanaCat &v, const QString &texto);
    // The port failed while open (an unplugged cable): the link ends with one
    // message, the queue empty and the port released.
    void puertoPerdido(serie::Puerto *origen, const QString &motivo);

    // ICOM
    void DecodificaFrecuenciaIcom(VentanaCat &v, const QString &respuesta, const QString &patron, bool automatica);
    void DecodificaModoIcom(VentanaCat &v, const QString &respuesta, const QString &patron);
    // KENWOOD
    void DecodificaFrecuenciaKenwood(VentanaCat &v, const QString &respuesta, const QString &patron);
    void DecodificaInformacionKenwood(VentanaCat &v, const QString &respuesta, const QString &patron);
    // YAESU; the information decoders give false when a field cannot be read.
    void DecodificaRespuestaYaesu(VentanaCat &v, const QString &hex, const QString &patron, bool &recuperado);
    bool DecodificaInformacionFt1000Mp(VentanaCat &v, const QString &hex, const QString &patron);
    bool DecodificaInformacionFt100(VentanaCat &v, const QString &hex, const QString &patron);
    bool DecodificaInformacionTresBytes(VentanaCat &v, const QString &hex, const QString &patron);
    bool DecodificaInformacionTipo28(VentanaCat &v, const QString &hex, const QString &patron);
    bool DecodificaInformacionTipo75(VentanaCat &v, const QString &hex, const QString &patron);
    bool DecodificaInformacionTipo5(VentanaCat &v, const QString &hex, const QString &patron);
    void DecodificaEstadoYaesu(VentanaCat &v, const QString &hex, const QString &patron);
    void DecodificaAckYaesu(VentanaCat &v, const QString &hex);
    void DecodificaEstadoFt767(VentanaCat &v, const QString &hex);
    void DecodificaVfoYaesu(VentanaCat &v, const QString &texto, const QString &patron);
    bool DecodificaVfoAYaesu(VentanaCat &v, const QString &texto, const QString &patron);
    bool DecodificaVfoBYaesu(VentanaCat &v, const QString &texto, const QString &patron);
    void RecuperaYaesu(VentanaCat &v);
    // Frequency encoders of the set-frequency commands; false when no form can be built.
    bool ComponeComandoFrecuenciaYaesu(QString &comando, QByteArray &bytes, const QString &frecuencia);

    SesionCat sesion_;
    FabricaPuerto fabrica_;
    Reloj reloj_;
    std::unique_ptr<serie::Puerto> puerto_;
    QTimer timer_;
    VentanaCat *ventana_ = nullptr;
    int retenidas_ = 0;   // queue entries, from the head, the held snapshot covers
    struct Enviado {
        QString comando, vfo, frecuencia, frecuencia2;
    };
    std::optional<Enviado> enviado_;   // the head, once written to the port
};

// How long the engine waits for an answer before it takes the rig as silent
// and starts over: KENWOOD 5000 ms, every other make 1000 ms.
int EsperaRespuestaCat(const QString &marca);
// YAESU: the bit of the first status-flag byte that says VFO B is in use,
// for the rigs whose status read ("GET_STATUS") tells the VFO in use; 0 for
// the others. Those rigs read it before each information read.
int BitVfoBYaesu(const QString &modelo, const QString &tipoControl);
// YAESU: the length in bytes of the answer a row announces: its CmdRx halved
// (an exact half to the even neighbour), or for the FT-1000 and the
// FT-757GXII, whose every answer has one length, the control type. 0 when the
// row announces none (the length of the last command stands).
int LongitudRespuestaYaesu(const QString &modelo, const QString &tipoControl, const QString &cmdRx);

// Frame of an ICOM command: the first "??" takes the address.
QString ComponeTramaIcom(const QString &plantilla, const QString &direccion);
// Frame of an ICOM set-frequency command: the address and the five BCD bytes
// of the shown frequency, least significant first, in the first ten "?";
// empty when the shown text is not a frequency of at most ten digits.
QString ComponeTramaFrecuenciaIcom(const QString &plantilla, const QString &direccion, const QString &mostrada);
// KENWOOD: eleven digits in hertz in the first eleven "?"; empty when the
// shown text is not a frequency of at most eleven digits.
QString ComponeComandoFrecuenciaKenwood(const QString &plantilla, const QString &mostrada);

} // namespace rig
