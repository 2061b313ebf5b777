#pragma once
// The controls every logging window carries beside its entry boxes, under
// the names the shared procedures use: the country panel PanelDxcc, the
// distance panel with the compass, the statistics panel, the station panel
// FrameEstaciones, the QSO history grid FrameLista, the QSO-default frames
// (band, mode, situation, via with the satellite boxes), the transverter
// pickers, the cluster panel and the buttons Aceptar and Cancelar.
//
// The first five are the station part (ControlesEstacion) the stations
// window shares. VentanaEstacion and VentanaRegistro make them
// (CreaControlesEstacion, CreaControlesRegistro) and each panel lays its own
// controls out; the window places the panels.

#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;
class QGridLayout;
class QWidget;

namespace ui { class CampoTexto; }

namespace qso {

class Brujula;
class CuadriculaQsos;
class CuadroBandas;
class VentanaEstacion;
class VentanaRegistro;

struct ControlesEstacion {
    virtual ~ControlesEstacion() = default;

    // ---- country panel (Prefijo, Continente, Waz, Itu are the window's own)
    QFrame *panelDxcc = nullptr;
    ui::CampoTexto *pais = nullptr, *area = nullptr, *latitud = nullptr, *longitud = nullptr;
    ui::CampoTexto *distanciaPais = nullptr, *rumboPais = nullptr;
    QPushButton *mapas = nullptr;
    QLabel *labelIndicativoPropio = nullptr;
    // The panel's first row beside its title: the own call and, in a window
    // with a rig panel, CatDisplay(6), (10) and (11), the rig's frequency,
    // mode and VFO, which stay in view whatever page the rig panel shows.
    // Hidden until the rig panel takes them.
    QWidget *cabeceraPais = nullptr;
    std::array<ui::CampoTexto *, 3> espejoCat{};

    // ---- distance panel
    QFrame *panelDistancia = nullptr;
    QLabel *catDisplay3 = nullptr;          // "PAIS A" / "ESTACIÓN A"
    ui::CampoTexto *kmDistancia = nullptr, *rumbo = nullptr;
    Brujula *brujula = nullptr;

    // ---- statistics panel
    CuadroBandas *panelEstadistica = nullptr;

    // ---- station panel (the window's FrameEstaciones): the address-label button
    QPushButton *direccion = nullptr;

    // ---- the QSO history grid (log-book columns, 7 rows)
    CuadriculaQsos *frameLista = nullptr;
};

struct ControlesRegistro : ControlesEstacion {
    // ---- QSO-default frames
    QGroupBox *frameBanda = nullptr, *frameModo = nullptr, *frameBase = nullptr, *frameQsoVia = nullptr;
    QGroupBox *frameDefBanda = nullptr, *frameDefModo = nullptr;
    // FIJA, Móvil, Móvil A., Móvil M. in FrameBase; Portable en in FrameQsoVia.
    std::array<QRadioButton *, 5> option3D3{};
    QCheckBox *ssCheck1 = nullptr;                    // "QRP"
    ui::CampoTexto *textBase = nullptr, *miLocatorPortable = nullptr;
    QComboBox *listaSatelites = nullptr;
    std::array<ui::CampoTexto *, 4> satelite{};      // name, uplink, mode, downlink
    QLineEdit *textBanda = nullptr;
    ui::CampoTexto *textModo = nullptr;
    QRadioButton *rts599 = nullptr, *rts59 = nullptr;
    // The record panel's pick lists of bands, modes and award reference types
    // (boxes 9, 10 and 18), hidden until their button opens one.
    std::array<QListWidget *, 3> listaBandasModos{};
    std::array<QPushButton *, 3> verBandasModos{};

    // ---- rig panel pieces the shared procedures use
    QFrame *panelTransverter = nullptr;
    QComboBox *transverterDe = nullptr, *transverterA = nullptr;
    QCheckBox *transverter = nullptr;

    // ---- cluster panel (ListaCluster, ListaAnuncios are the window's own)
    QFrame *panelCluster = nullptr;
    QPushButton *clusterOn = nullptr, *clusterOff = nullptr;

    // ---- record panel extras
    QLineEdit *operadorDig = nullptr;
    QTimer *timer2 = nullptr;                        // the running clock of a new entry
    std::array<QLabel *, 39> rotulosText1{};

    QPushButton *aceptar = nullptr, *cancelar = nullptr;
};

// Builds the station part of `c` for `v`, whose station boxes exist, and lays
// out the station panel FrameEstaciones and each panel.
void CreaControlesEstacion(VentanaEstacion &v, ControlesEstacion &c);
// Builds the controls of `v` into `c` and lays out each panel, the record
// panel DatosQsos included. Called once by VentanaRegistro's constructor.
void CreaControlesRegistro(VentanaRegistro &v, ControlesRegistro &c);

// The height of a one-line box of the logging windows' panels: its font's
// height with the frame and a pixel above and below the text.
int AltoCaja(const QWidget *caja);
// Gives each captioned push button under `raiz` the least width its caption
// needs, so that rows of short captions fit a narrow panel (the style alone
// would make none narrower than 80 px).
void BotonesAjustados(QWidget *raiz);
// Lays the widgets of the grid that holds `miembro` again, `porFila` to a
// row, in their order.
void RepartePorFilas(QWidget *miembro, int porFila);
// The grid layout that holds `miembro`, looked for from its parents' layouts
// down; null when none does.
QGridLayout *RejillaConMiembro(QWidget *miembro);

// The captions of the entry boxes as the record panel shows them.
QString RotuloCajaQso(int caja);
QString RotuloCajaEstacion(int caja);

} // namespace qso
