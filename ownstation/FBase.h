#pragma once
// FBase, "Estación Base": the own station of the current log book, the
// registered books and the book's own calls. Not modal; the main menu hides
// while it is open and starts a new session after it is left (Salir).

#include "ownstation/Mensaje.h"
#include "shell/Modulos.h"
#include "shell/Sesion.h"

#include "callsigns/ContextoPaises.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace ui { class Activacion; class CampoTexto; }

namespace callbook { class BibliotecaCallBook; class BibliotecaHamCall; }

namespace ownstation {

class BusquedasEstacion;

// The map inputs FBase hands to the maps window.
struct DatosMapaFBase {
    QString MapaMiIndicativo;
    QString MapaLocatorFicha;
    float LongitudOrigen = 700000;   // 700000: no position
    float LatitudOrigen = 700000;
};

// What FBase uses of windows and services that live elsewhere.
struct ServiciosFBase {
    // FListMun shown modally: municipalities (true) or towns of `provincia`;
    // gives MunicipioElegido and CodigoDmeElegido (both empty when cancelled).
    std::function<std::pair<QString, QString>(bool municipios, const QString &provincia)> eligeMunicipio;
    // GeoMapas, opened while FBase is hidden; it calls FBase::vuelveDeMapas()
    // when it closes. Without it the Mapas button is disabled.
    std::function<void(QWidget *fbase, const DatosMapaFBase &datos)> abreMapas;
    // BuscaOCreaEstacion: fields 0 to 9 of the card of a call; by default the
    // stations guide of the data folder, then the callbook media below.
    std::function<std::optional<QStringList>(const QString &indicativo)> fichaGuia;
    // The session's callbook libraries (null: that medium is not looked at).
    callbook::BibliotecaCallBook *callBook = nullptr;
    callbook::BibliotecaHamCall *hamCall = nullptr;
};

class FBase : public QWidget {
    Q_OBJECT
public:
    FBase(shell::Sesion &sesion, ServiciosFBase servicios = {}, QWidget *parent = nullptr);
    ~FBase() override;

    // The maps window gives the window back.
    void vuelveDeMapas();

    // For the window's tests.
    const QString &modoLibro() const { return modoLibro_; }
    ui::CampoTexto *caja(int i) const { return cajas_.value(i); }
    QStringList cajas() const;
    int campoActual() const { return campoActual_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void construye();
    // AbreBasesEstacionBase: the countries context and the field lengths.
    void abreBases();
    void abreConsulta();       // AbreConsultaEstacionBase
    void muestraEstacion();    // MuestraEstacionBase
    // The boxes show a stored station: its call and place count as looked
    // up, its country is on the panel, nothing counts as typed.
    void asumeMostrado();
    void cargaListaLibros();
    void cargaListaIndicativos();
    void activaBotones();
    void desactivaBotones();
    void bloquea(bool si);
    void vacia();
    void ponCajas(const QStringList &c);
    void restablece();         // RestableceLibro with the current book
    void muestraPanel();
    // DistanciaPais and RumboPais of the locator in box 2.
    void actualizaDistancia();
    void resuelvePais(const QString &indicativo);
    std::optional<QStringList> comprobaciones(bool fijaOrigen);
    void avisa(const Mensaje &m);
    void enfoca(int foco);
    void activacion(bool primera);

    void altaLibro();
    void empiezaAlta(const QString &modo, const QString &rotulo);
    void modificarLibro();
    void borrarLibro();
    void nuevoIndicativo();
    void aceptar();
    void cancelar();
    void finClientes();
    void mapas();
    void verMunEst();
    void verPobEst();
    void clickLibro(QListWidgetItem *item);
    void clickIndicativo(QListWidgetItem *item);
    void creaLibro();
    void modificaEstacion();
    void borraLibro();
    void agregaIndicativo();
    void saleCaja(int i);
    bool pulsaBoton(QPushButton *b);

    shell::Sesion &s_;
    ServiciosFBase servicios_;
    callsigns::ContextoPaises paises_;
    std::unique_ptr<BusquedasEstacion> busquedas_;
    QList<ui::CampoTexto *> cajas_;
    QList<QLineEdit *> panel_;
    QLabel *labelLibro_ = nullptr;
    QLineEdit *msgBoton_ = nullptr;
    QListWidget *listaLibros_ = nullptr;
    QListWidget *listaIndicativos_ = nullptr;
    QPushButton *altaLibro_ = nullptr, *modificarLibro_ = nullptr, *borrarLibro_ = nullptr,
                *nuevoIndicativo_ = nullptr, *mapas_ = nullptr, *finClientes_ = nullptr, *cancelar_ = nullptr,
                *aceptar_ = nullptr, *verMunEst_ = nullptr, *verPobEst_ = nullptr;
    ui::Activacion *activacion_ = nullptr;
    // The frames whose own surface empties MsgBoton under the pointer.
    QSet<const QObject *> framesSinPista_;
    QString modoLibro_;
    QString indicativoMostrado_;
    bool hayEstacion_ = false;
    // A look-up, or an operation of the window, is running: a box the focus
    // leaves meanwhile looks nothing up.
    bool enLookup_ = false;
    // Boxes the operator typed into since the boxes last showed a station or
    // were emptied: a look-up leaves them as typed.
    QSet<int> tecleadas_;
    int campoActual_ = 0;
};

// The main menu's opener of FBase (register it as "FBase").
QWidget *abreFBase(const shell::PeticionModulo &peticion);
// The same with the services of other windows.
QWidget *abreFBase(const shell::PeticionModulo &peticion, const ServiciosFBase &servicios);

} // namespace ownstation
