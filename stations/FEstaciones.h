#pragma once
// The stations window "Base de Datos de Estaciones": one card of the
// stations guide at a time, its country, distance and statistics, and the
// QSOs of the current log book with that callsign, six rows at a time. A
// string-state machine (ModoOperacion) driven by a row of buttons, each
// with its function key. The station boxes, panels and grid are
// qso::VentanaEstacion's.

#include "geo/DatosMapa.h"
#include "stations/FichaVentana.h"
#include "stations/ResultadoEstaciones.h"

#include "qso/AperturaQsl.h"
#include "qso/QslRecibida.h"
#include "qso/VentanaEstacion.h"

#include <QHash>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace callbook { class BibliotecaCallBook; class BibliotecaHamCall; }
namespace callsigns { class ContextoPaises; class DialogosPaises; }
namespace db { struct FieldInfo; class Recordset; }
namespace qso { class Avisador; class ContextoRegistro; class CuadriculaQsos; }
namespace shell { struct PeticionModulo; struct Sesion; }
namespace ui { class Activacion; }

namespace stations {

class ConsultasCd;
class ConsultaWebVentana;
class GuiaEstaciones;

struct ServiciosFEstaciones {
    qso::Avisador *avisos = nullptr;                 // message boxes and the beep
    callsigns::DialogosPaises *dialogos = nullptr;   // new-country dialog
    // The maps window (GeoMapas); without it the Mapas button stays disabled.
    geo::AbreMapas abreMapas;
    // The QSL print-type dialog over the selected QSO; unset: Qsl stays disabled.
    qso::AbreTipoQsl qsl;
    // The address-label window over the card where `tablaEstaciones` stands;
    // unset: Direccion stays disabled.
    std::function<void(db::Recordset &tablaEstaciones, QWidget *padre)> direccion;
    // FListMun shown modally for the municipality and town pickers; unset:
    // the pickers are disabled.
    SelectorMunicipios eligeMunicipio;
    // The confirmation dialog of a received QSL; unset: the row's values stand.
    qso::ConfirmaPais confirmaPais;
    // The session's callbook libraries, those of the logging windows (null:
    // that medium is never asked).
    callbook::BibliotecaCallBook *callBook = nullptr;
    callbook::BibliotecaHamCall *hamCall = nullptr;
};

class FEstaciones : public qso::VentanaEstacion {
    Q_OBJECT
public:
    // Opens the guide, the log and the countries database; throws db::Error.
    explicit FEstaciones(shell::Sesion &sesion, ServiciosFEstaciones servicios = {}, QWidget *parent = nullptr);
    ~FEstaciones() override;

    enum Boton {
        AltaReg, ConsultaReg, ModificarReg, BorrarReg, Qsl, RecibirQsl, AntReg, SigReg, Ordenar, Direccion,
        Mapas, Aceptar, Cancelar, FinClientes, kBotones
    };
    QPushButton *boton(Boton b) const { return botones_.at(size_t(b)); }
    QLabel *numEstaciones() const { return numEstaciones_; }
    QWidget *panelOrdenar() const { return panelOrdenar_; }
    QComboBox *comboOrdenar() const { return comboOrdenar_; }
    QPushButton *continuar() const { return continuar_; }
    qso::CuadriculaQsos *rejilla() const;
    ResultadoEstaciones &resultado() { return *resultado_; }
    qso::ContextoRegistro &contexto() { return *contexto_; }
    // The municipality and town pickers VerMunEst and VerPobEst.
    QPushButton *selector(int i) const { return selectores_.at(size_t(i)); }
    // The card's web look-up (FichaWeb1, FichaWeb2).
    ConsultaWebVentana &consultaWeb() { return *consultaWeb_; }

    void CargaComboOrdenar();
    // The station's best known locator ("" when none): for distance and bearing.
    QString ObtieneLocatorEstaciones() const;
    bool teclaVentana(QKeyEvent *e);

    QString AreaTrabajo;       // "ESTACIONES", "CONTACTOS" or ""
    bool TeclasArea = false;
    QString MensajeGeneral;

    void muestraEstacionLinea(int fila, const QString &locator) override;
    void muestraBandasPais() override;
    void muestraBandasEstacion(const QString &indicativo) override;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void construye();
    void anchoArea();
    void longitudesHistorial();
    void activacion(bool primera);
    void mapas();
    void EstadoNormalBotones();
    void DesactivaBotones();
    void faltanVentanas();
    void bloqueaCajas(bool bloquear);
    void limpiaTodo(bool estadistica);
    void entraEnEstado();
    void armaCancelar();
    void reiniciaHistorial();
    void muestraCajas();
    void cargaHistorial();
    void coloreaLinea(bool encendida);
    void enfocaFila();
    void muestraFicha();
    void muestraPais(const QString &indicativo);
    void preparaGrabacion();
    QStringList cajasPantalla() const;

    void altaReg();
    void consultaReg();
    void modificarReg();
    void borrarReg();
    void aceptar();
    void cancelar();
    void ejecutaConsulta();
    void mueve(int paso);
    void ordenar();
    void continuarOrden();
    void grabaNueva();
    void grabaModificada();
    void borraEstacion();
    void recibirQsl();
    void qsl();
    void direccion();
    void pulsaFuente(bool (*pulsa)(qso::VentanaEstacion &, ContextoFicha &));
    void flechasCampos(int &tecla);
    bool enterCampo(int caja);
    void estadistica(int tipo);

    shell::Sesion &sesion_;
    ServiciosFEstaciones servicios_;
    std::unique_ptr<qso::Avisador> avisosPropios_;
    std::unique_ptr<callsigns::DialogosPaises> dialogosPropios_;
    std::unique_ptr<callsigns::ContextoPaises> paises_;
    std::unique_ptr<qso::ContextoRegistro> contexto_;
    std::unique_ptr<ConsultasCd> cd_;
    std::unique_ptr<GuiaEstaciones> guia_;
    std::unique_ptr<ResultadoEstaciones> resultado_;
    std::unique_ptr<ContextoFicha> ficha_;   // the card procedures' view of this window
    ConsultaWebVentana *consultaWeb_ = nullptr;
    std::array<QPushButton *, 2> selectores_{};
    std::vector<db::FieldInfo> definicionEstaciones_;
    qso::CuadriculaQsos *rejilla_ = nullptr;

    std::array<QPushButton *, kBotones> botones_{};
    QLabel *numEstaciones_ = nullptr;
    QLabel *msgBoton_ = nullptr;
    QHash<const QObject *, std::function<QString()>> pistas_;   // the hint line's text by control
    QWidget *panelOrdenar_ = nullptr;
    QComboBox *comboOrdenar_ = nullptr;
    QPushButton *continuar_ = nullptr;
    ui::Activacion *activacion_ = nullptr;
};

// The menu's opener: the window, or nullptr after a message when a database
// cannot be opened.
QWidget *abreFEstaciones(const shell::PeticionModulo &peticion, ServiciosFEstaciones servicios = {});

} // namespace stations
