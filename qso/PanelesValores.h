#pragma once
// The QSO-default panels of the log book and nets windows: band and mode
// options with the user band and user modes, the station situation with
// "Portable en", the via with the satellites, the QRP box, and the record
// panel's three pick lists. A choice sets the program-wide defaults
// (shell::Sesion: BandaActual, ModoActual, RstPorDefecto, SituacionBase,
// PropagacionActual, QrpActual and the two indexes), writes the value into
// the QSO being entered or edited and puts the focus back where entry
// continues. A focus move whose target is hidden or disabled is skipped.
//
// Both windows run the same procedures on their own controls; what differs
// (focus targets, button routines, the log book's QSO list, the nets
// window's lines and voice-CQ memory) comes in a GanchosValores.

#include "qso/BandasModos.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QWidget;

namespace qso {

class Avisador;
class ContextoRegistro;
class VentanaRegistro;

enum class TipoVentanaValores { Libro, Ruedas };

struct GanchosValores {
    TipoVentanaValores tipo = TipoVentanaValores::Libro;
    QPushButton *altaReg = nullptr;         // log book: where the focus rests
    QWidget *finClientes = nullptr;         // the window's exit button
    std::function<void()> activaBotones;    // ActivaBotonesLibro / ActivaBotonesRuedas
    std::function<void()> desactivaBotones; // DesactivaBotonesLibro / DesactivaBotonesRuedas
    // Log book: the highlighted row's number box of the QSO list ("CONTACTOS").
    std::function<QWidget *()> filaResaltada;
    // Nets window: box `columna` ("NumeroQso", "Indicativo", "Banda", "Modo",
    // "RsEnviado", "RsRecibido") of the current line.
    std::function<QLineEdit *(const QString &columna)> celdaLinea;
    // Nets window: the voice-CQ memory of the band just chosen (BandaMemoriaCq).
    std::function<void(const QString &banda)> memoriaCq;
    // Log book: the panels "CAMBIAR BASE" turns off (false) and its end
    // turns on again (true): FrameMenu 1-4, PanelEstadistica, PanelDigital.
    std::function<void(bool activos)> panelesCambioBase;
};

class PanelesValores : public QObject {
    Q_OBJECT
public:
    PanelesValores(VentanaRegistro &v, ContextoRegistro &contexto, Avisador &avisos, GanchosValores ganchos);

    // The window's load: reads UltimaQsl once per book, CargaBandasModos,
    // BandaActual and ModoActual from the two indexes, the award list,
    // SituacionBase from the first situation and PropagacionActual from the
    // selected via. Throws db::Error when Banda cannot be read.
    void carga();
    // The window's first activation: selects the band and mode options of the
    // two indexes (which sets the report) and fills the satellite list with
    // the satellite last shown. The pick lists answer only after it.
    void primeraActivacion();

    // Selection from code, as a click: the rig and the pick lists mark
    // theirs (the nets window then keeps the focus where it is).
    void seleccionaBanda(int i, bool sinFoco = false);
    void seleccionaModo(int i, bool sinFoco = false);

    // Aceptar and Cancelar in "DEFINIR BANDA", "DEFINIR MODO" and "CAMBIAR
    // BASE"; false in any other state (the window does its own work).
    bool acepta();
    bool cancela();

    // A new QSO's station situation and own locator (boxes 1 and 22), and its
    // satellite boxes 35-37 after the via.
    void ponSituacionNuevoQso();
    void ponSateliteNuevoQso();
    // Copying the satellite boxes into the record (box 35 name, 9 and 36
    // uplink, 10 mode, 37 downlink; in the nets window the line's band and
    // mode too) and clearing the record's satellite fields.
    void copiaSatelite();
    void limpiaSatelite();
    // The band and mode options marked as the QSO gets them: the QSO entered
    // or modified, else the next new one (qso::MarcaOpcionesDelQso). The
    // windows run it whenever they come back to rest.
    void marcaOpciones();

    // VerBandasModos on (a new QSO) or off; hides the three lists.
    void activaVerBandasModos(bool on);
    void ocultaListas();
    bool listaDesplegada() const { return ListaDesplegada; }

    const TablaBanda &tablaBanda() const { return tabla_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool libro() const { return g_.tipo == TipoVentanaValores::Libro; }
    bool estado(const char *e) const;
    bool area(const char *a) const;
    void enfoca(QWidget *w);
    QWidget *campoActual() const;
    QLineEdit *linea(const char *columna) const;
    void ponLinea(const char *columna, const QString &texto);
    void focoReposo();
    void focoTrasEleccionRuedas();

    void conecta();
    void CargaBandasModos();
    void bandaClic(int i);
    void modoClic(int i);
    void bandaDobleClic(int i);
    void modoDobleClic(int i);
    bool GrabaBandaUsuario();
    bool GrabaModoUsuario();
    void cierraDefinicion(bool modo);
    void situacionClic(int i);
    void iniciaCambioBase();
    void ConfirmaCambioBase();
    void cancelaCambioBase();
    void habilitaOpcionesCambioBase(bool on);
    void viaClic(int i);
    void sateliteLista(int n);
    void enterSatelite();
    void qrpClic(bool marcado);
    void verBandasModosClic(int i);
    void listaClic(int i);

    VentanaRegistro &v_;
    ContextoRegistro &contexto_;
    Avisador &avisos_;
    GanchosValores g_;
    TablaBanda tabla_;
    bool BandaPuestaPorCat = false, ModoPuestoPorCat = false;
    bool ListaDesplegada = false;
    bool activada_ = false;
    QObject *pulsadaMarcada_ = nullptr;   // an option clicked while already selected
};

// The QRP check's caption: green while ticked, grey otherwise.
void PintaQrp(QWidget *qrp, bool marcado);

} // namespace qso
