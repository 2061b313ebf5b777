#pragma once
// Base class of the three logging windows (log book "FLibroG", nets "FQsos",
// contest log "FLogConcurso" ...): the controls the shared QSO procedures
// read and write, under the names the procedures use, and the window state
// they share. The station card, its panels and the grid come from
// VentanaEstacion. The windows add their layout and behaviour; this class
// only creates the controls and keeps them in arrays.

#include "qso/ControlesRegistro.h"
#include "qso/VentanaEstacion.h"
#include "rig/OpcionesRegistro.h"

#include "platform/ui/CampoTexto.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace digital { class ControlesDigitales; }
namespace rig {
class EnlaceVentana;
class MotorCat;
class PanelRig;
}

namespace qso {

class VentanaRegistro : public VentanaEstacion, public rig::OpcionesRegistro {
    Q_OBJECT
public:
    static constexpr int kCajasQso = 39;      // Text1(0) .. Text1(38)
    static constexpr int kBandas = 14;        // Option3D1
    static constexpr int kModos = 18;         // Option3D2
    static constexpr int kVias = 6;           // Option3D4

    // `etiqueta` is the window's name ("FLibroG", "FQsos", "FLogConcurso3" ...).
    explicit VentanaRegistro(const QString &etiqueta, QWidget *parent = nullptr);
    // The objects that filter the events of the window's controls and read
    // the window (the QSO-default panels, the entry boxes' events) go first.
    ~VentanaRegistro() override;

    // The contest log: its name matches "FLogConcurs*".
    bool esLogConcurso() const;

    ui::CampoTexto *text1(int i) const { return text1_.at(size_t(i)); }
    QFrame *datosQsos() const { return datosQsos_; }
    QPushButton *libro() const { return libro_; }
    QListWidget *listaCluster() const { return listaCluster_; }
    QListWidget *listaAnuncios() const { return listaAnuncios_; }
    // In the contest log, the cluster panel that takes the station panel's
    // place.
    QFrame *frameCluster() const { return frameCluster_; }
    QRadioButton *option3D1(int i) const { return bandas_.at(size_t(i)); }
    QRadioButton *option3D2(int i) const { return modos_.at(size_t(i)); }
    QRadioButton *option3D4(int i) const { return vias_.at(size_t(i)); }

    // Captions of the band and mode options (the band and mode names).
    QStringList rotulosBandas() const;
    QStringList rotulosModos() const;
    void ponRotulosBandas(const QStringList &rotulos);
    void ponRotulosModos(const QStringList &rotulos);

    // The band and mode options as the rig engine selects them: switching an
    // option on runs the window's own option behaviour.
    QString rotuloBanda(int i) const override;
    QString rotuloModo(int i) const override;
    void activaBanda(int i) override;
    void activaModo(int i) override;

    QString textoCaja(int i) const override;
    void ponCaja(int i, const QString &texto) override;

    // Puts the focus on entry box `i` so the operator can correct it; in the
    // contest log a hidden record panel is shown first. `CampoActual` follows.
    void enfocaCampo(int i);

    // ---- the distance panel, completed by each window
    // Shows the distance and bearing of the QSO just written; `barra` is the
    // stored designator (Null when the call has none).
    virtual void calculaDistanciaQso(const QVariant &barra) { Q_UNUSED(barra); }

    // The digital-mode control set on the rig panel's PanelDigital (the
    // modem, its views, RxDigital, TxDigital, the seven lists); null when the
    // window carries none.
    digital::ControlesDigitales *controlesDigitales() const { return digital_; }
    void ponControlesDigitales(digital::ControlesDigitales *c) { digital_ = c; }
    // The rig panel, one for the window, made once its rig link exists: the
    // bearing panel goes on its page 1 and the transverter and cluster row on
    // its page 3. Null before.
    rig::PanelRig *creaPanelRig(rig::MotorCat *motor, rig::EnlaceVentana &enlace);
    rig::PanelRig *panelRig() const { return panelRig_; }

    // The panels beside the entry boxes (ControlesRegistro.h).
    ControlesRegistro &controles() { return static_cast<ControlesRegistro &>(VentanaEstacion::controles()); }
    const ControlesRegistro &controles() const
    {
        return static_cast<const ControlesRegistro &>(VentanaEstacion::controles());
    }

    // ---- call points each window completes
    // The callsign routine of the entry line (country, station card, distance
    // and statistics for the callsign typed in box 4).
    virtual void procesaIndicativoRueda(const QString &indicativo) { Q_UNUSED(indicativo); }
    // The contest's name in a contest log (the prefix of its help lines).
    virtual QString nombreConcurso() const { return {}; }
    // The station panel asked for by a callsign's look-up or a line's
    // station: shown, unless the window keeps that place for something the
    // operator chose to see there (the contest log's cluster list).
    virtual void muestraFichaEstacion();

    // ---- window state the shared procedures read and write (ModoOperacion,
    // CampoActual and TipoEstadistica are VentanaEstacion's)
    QString AreaFoco;               // "QSO" is the record panel
    QString IndicativoOriginalQso;  // the call as shown when modifying began
    // Carried into the next QSO.
    QString FechaUltimoQso, HoraUltimoQso, FechaEnvioQslUltimoQso, ConcursoUltimoQso;
    bool RelojActivo = true;        // a new entry's date and time run until one is typed
    bool NavegacionActiva = false;  // keys reach the entry-box arrows or the grid paging
    QString MensajeAyuda;           // help line of the current operation

private:
    digital::ControlesDigitales *digital_ = nullptr;
    rig::PanelRig *panelRig_ = nullptr;
    std::array<ui::CampoTexto *, kCajasQso> text1_{};
    QFrame *datosQsos_ = nullptr;
    QPushButton *libro_ = nullptr;
    QListWidget *listaCluster_ = nullptr;
    QListWidget *listaAnuncios_ = nullptr;
    QFrame *frameCluster_ = nullptr;
    std::array<QRadioButton *, kBandas> bandas_{};
    std::array<QRadioButton *, kModos> modos_{};
    std::array<QRadioButton *, kVias> vias_{};
};

} // namespace qso
