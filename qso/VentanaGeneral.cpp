/*
 * Drives what the log book and nets windows do alike, with the type value choosing the caption and
 * the rows of the help table. A derived window calls preparaServicios first: it fills the empty
 * service slots and builds the rig link that the country column, the common load and the band
 * selection all go through. Hover help runs from the table into a map keyed by object, and from
 * there to the caption when the pointer enters a control or comes back to an enclosing area.
 * closeEvent stops the running parts while the window still exists; sueltaEnlaces then destroys
 * what is left of the rig link and key preview.
 */
#include "qso/VentanaGeneral.h"

#include "qso/Avisador.h"
#include "qso/AvisadorVentana.h"
#include "qso/CajasEstacion.h"
#include "qso/CajasQso.h"
#include "qso/ContextoRegistro.h"
#include "qso/ControlesRegistro.h"
#include "qso/CuadroBandas.h"
#include "qso/Estadisticas.h"
#include "qso/EventosCajas.h"
#include "qso/FocoEnMarcos.h"
#include "qso/PanelPaisVentana.h"
#include "qso/SatelitesVentana.h"
#include "qso/ServiciosVentana.h"
#include "qso/VistasEstadistica.h"

#include "callsigns/DialogosPaises.h"
#include "rig/EnlaceVentana.h"
#include "rig/MotorCat.h"
#include "rig/PanelRig.h"
#include "shell/Modulos.h"
#include "shell/Sesion.h"

#include "platform/db/Error.h"
#include "platform/sound/ReproductorQt.h"
#include "platform/ui/EscaladoVentana.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/SalidaPuntero.h"
#include "platform/ui/Ventanas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace qso {

namespace {

Q_LOGGING_CATEGORY(lcVentanaGeneral, "kz40.qso")

// How the two windows differ in the shared steps.
struct DiferenciasGeneral {
    TipoVentanaValores tipo;
    const char *titulo;   // the caption before the hover help
};

// The lookup below goes by position and not by the tipo field, so the Libro row has to stay first.
const DiferenciasGeneral kDiferenciasGeneral[] = {
    {TipoVentanaValores::Libro, "Libro de Guardia"},
    {TipoVentanaValores::Ruedas, "Ruedas"},
};

const DiferenciasGeneral &diferencias(TipoVentanaValores tipo)
{
    // Libro gives index 0; every other value gives index 1, the Ruedas row.
    return kDiferenciasGeneral[tipo == TipoVentanaValores::Libro ? 0 : 1];
}

// The hover help of each window's controls, by object name: "" is the
// window itself, a name ending in "_" every line of that grid column, no
// text the help line of the current operation (MensajeAyuda).
struct AyudaControl {
    TipoVentanaValores tipo;
    const char *nombre;
    const char *texto;
};

// Rows of both windows are mixed here and filtered by tipo, so the same name may appear once for
// each window with its own text. A name without the final "_" has to match exactly one object, or
// its row is dropped with a warning when the help is installed. The texts are read as UTF-8, the
// names as Latin-1.
const AyudaControl kAyudasControles[] = {
    {TipoVentanaValores::Libro, "AltaReg", "Pulsar para introducir un nuevo QSO en el LIBRO DE GUARDIA"},
    {TipoVentanaValores::Libro, "ConsultaReg", "Pulsar para realizar CONSULTAS del LIBRO DE GUARDIA "},
    {TipoVentanaValores::Libro, "ModificarReg", "Pulsar para MODIFICAR el QSO resaltado en el LIBRO DE GUARDIA"},
    {TipoVentanaValores::Libro, "BorrarReg", "Pulsar para BORRAR del LIBRO DE GUARDIA el QSO resaltado"},
    {TipoVentanaValores::Libro, "Qsl", "Pulsar para IMPRIMIR QSL "},
    {TipoVentanaValores::Libro, "RecibirQsl",
     "Pulsar para ANOTAR la recepcion de QSL, en el LIBRO de GUARDIA, del QSO resaltado"},
    {TipoVentanaValores::Libro, "Amplia", "Pulsar para acceder al resto de los datos del QSO"},
    {TipoVentanaValores::Libro, "Listar", "Para imprimir la lista de QSO obtenida"},
    {TipoVentanaValores::Libro, "Ordenar", "Pulsar para ordenar los QSO por otros conceptos"},
    {TipoVentanaValores::Libro, "Direccion", "Pulsar para imprimir al dirección en etiquetas"},
    {TipoVentanaValores::Libro, "Mapas", "Pulsar para acceder al sistema de MAPAS"},
    {TipoVentanaValores::Libro, "Estadistica", "Para obtener ESTADÍSTICAS del País o de la Estación alternativamente"},
    {TipoVentanaValores::Libro, "FinClientes", "Para volver a la pantalla inicial"},
    {TipoVentanaValores::Libro, "NumEstaciones", "Muestra el número de RESPUESTAS de una consulta previa"},
    {TipoVentanaValores::Libro, "FrameBanda",
     "Para indicar la BANDA de trabajo.- Haciendo doble CLICK en USER se puede añadir una nueva"},
    {TipoVentanaValores::Libro, "FrameModo",
     "Para indicar el MODO de trabajo.- Haciendo doble CLICK en USER se puede añadir uno nuevo"},
    {TipoVentanaValores::Libro, "FrameBase", "Para indicar la SITUACIÓN de la ESTACIÓN BASE"},
    {TipoVentanaValores::Libro, "FrameQsoVia", "Para indicar la VÍA del QSO Normal, SAT, MS, EME o REP"},
    {TipoVentanaValores::Libro, "EnvioQsl_", "Teclear 'S' si el corresponsal SOLICITA QSL"},
    {TipoVentanaValores::Libro, "", nullptr},
    {TipoVentanaValores::Libro, "Aceptar", nullptr},
    {TipoVentanaValores::Libro, "DatosQsos", nullptr},
    {TipoVentanaValores::Libro, "FrameDefModo", nullptr},
    {TipoVentanaValores::Libro, "FrameEstaciones", nullptr},
    {TipoVentanaValores::Libro, "FrameLista", nullptr},
    {TipoVentanaValores::Libro, "PanelDxcc", nullptr},

    {TipoVentanaValores::Ruedas, "ModificarReg", "Para realizar MODIFICACIONES en el QSO resaltado de la lista de pantalla"},
    {TipoVentanaValores::Ruedas, "Qrt", "Para ELIMINAR de la lista de pantalla el QSO resaltado"},
    {TipoVentanaValores::Ruedas, "Qsl", "Para IMPRIMIR la QSL del QSO resaltado de la lista de pantalla"},
    {TipoVentanaValores::Ruedas, "Libro", "Para acceder a los datos completos del Libro de Guardia"},
    {TipoVentanaValores::Ruedas, "VerQsos", "Para ver los QSO's realizados con la Estación"},
    {TipoVentanaValores::Ruedas, "Direccion", "Pulsar para imprimir la dirección en etiquetas"},
    {TipoVentanaValores::Ruedas, "Mapas", "Pulsar para acceder al sistema de MAPAS"},
    {TipoVentanaValores::Ruedas, "Estadistica", "Para obtener ESTADISTICAS del Pais o de la Estación alternativamente"},
    {TipoVentanaValores::Ruedas, "Label94_0", "Para activar el KzClusvar y conectar con un CLUSTER"},
    {TipoVentanaValores::Ruedas, "PanelDxcc", nullptr},
    {TipoVentanaValores::Ruedas, "PanelEstadistica", nullptr},
    {TipoVentanaValores::Ruedas, "FinClientes", "Para VOLVER a la pantalla inicial"},
    {TipoVentanaValores::Ruedas, "CtrlF1", "Para realizar llamada automática .- Requiere tarjeta de sonido instalada"},
    {TipoVentanaValores::Ruedas, "Graba",
     "Para realizar grabaciones digitales .- Requiere tarjeta de sonido instalada en el Ordenador"},
    {TipoVentanaValores::Ruedas, "EnvioQsl_", "Introducir 'S' si el corresponsal SOLICITA QSL"},
    {TipoVentanaValores::Ruedas, "", nullptr},
    {TipoVentanaValores::Ruedas, "Aceptar", nullptr},
    {TipoVentanaValores::Ruedas, "Cancelar", nullptr},
    {TipoVentanaValores::Ruedas, "FrameBanda", nullptr},
    {TipoVentanaValores::Ruedas, "FrameModo", nullptr},
    {TipoVentanaValores::Ruedas, "FrameDefModo", nullptr},
    {TipoVentanaValores::Ruedas, "FrameMenu_", nullptr},
};

} // namespace

// Only the tag and the title are set here. The services, the rig link and the default panels are
// still null, so nothing that uses them may be called until the derived window has prepared them.
VentanaGeneral::VentanaGeneral(TipoVentanaValores tipo, shell::Sesion &sesion, QWidget *parent)
    : VentanaRegistro(tipo == TipoVentanaValores::Libro ? QStringLiteral("FLibroG") : QStringLiteral("FQsos"), parent),
      tipo_(tipo), sesion_(sesion)
{
    setWindowTitle(QString::fromUtf8(diferencias(tipo_).titulo));
}

// Defined here and not in the header because the unique_ptr members hold types the header only
// declares; deleting them needs the full definitions.
VentanaGeneral::~VentanaGeneral() = default;

// Valid only between preparaServicios, which makes the link, and sueltaEnlaces, which destroys it;
// there is no null check.
rig::PanelCat &VentanaGeneral::panelCat()
{
    return cat_->panel();
}

// Writes the defaults into the caller's own structure, so whatever reads `s` afterwards sees them
// too. Slots already filled are left alone. The defaults belong to this window, so the pointers
// put in `s` are good only while it lives.
void VentanaGeneral::preparaServicios(ServiciosVentana &s,
                                      const std::function<std::unique_ptr<callsigns::DialogosPaises>()> &dialogos)
{
    comunes_ = &s;
    if (!s.avisos) {
        avisosPropios_ = std::make_unique<AvisadorVentana>(this);
        s.avisos = avisosPropios_.get();
    }
    // The factory is called only when the slot is empty; a window given its dialogs never builds a
    // second set.
    if (!s.dialogos) {
        dialogosPropios_ = dialogos();
        s.dialogos = dialogosPropios_.get();
    }
    if (!s.reproductor) {
        reproductorPropio_ = std::make_unique<sonido::ReproductorQt>();
        s.reproductor = reproductorPropio_.get();
    }
    // The rig panel's model first: the digital panel draws its buttons from it.
    cat_ = std::make_unique<rig::EnlaceVentana>(s.cat, etiqueta(), this, s.avisos);
}

// Needs the rig link and the controls to be in place, as it loads the first and writes to the
// second.
void VentanaGeneral::cargaComun()
{
    cat_->carga();   // the rig panel starts disconnected
    sesion_.FormularioActivo = etiqueta();
    controles().frameBase->setTitle(QStringLiteral("Libro de ") + sesion_.IndicativoLibro);
    controles().labelIndicativoPropio->setText(sesion_.estacion.IndicativoEstacionBase);
}

// Both signals end in virtual methods, so the derived window's own handling runs. muestraMapas
// relies on the activation object made here.
void VentanaGeneral::terminaCarga()
{
    activacion_ = new ui::Activacion(this);
    new ui::EscaladoVentana(this);   // maximised, the controls grow with the window
    connect(activacion_, &ui::Activacion::activacion, this, [this](bool primera) { activacion(primera); });
    connect(activacion_, &ui::Activacion::vueltaDeModal, this, [this] { vueltaDeModal(); });
}

// The rig panel was built over the link, so it lets go first, while the link still exists. A
// window that never made a panel skips that step. The key preview may already have been deleted by
// closeEvent, which leaves the pointer null, and deleting null does nothing.
void VentanaGeneral::sueltaEnlaces()
{
    if (panelRig())
        panelRig()->suelta();
    cat_.reset();
    delete vistaPrevia_;
    vistaPrevia_ = nullptr;
}

// Looks up controls among the children that exist at the moment of the call, so it must come after
// all of them have been made and named.
void VentanaGeneral::instalaAyudas()
{
    const auto busca = [this](const QString &nombre) -> QList<QObject *> {
        if (nombre.isEmpty())
            return {this};
        // The search is recursive, so controls inside frames are found as well. The "_" is part of
        // the prefix: "FrameMenu_" takes "FrameMenu_0" and "FrameMenu_1" but not "FrameMenu".
        QList<QObject *> hallados;
        for (QObject *o : findChildren<QObject *>())
            if (nombre.endsWith(QLatin1Char('_')) ? o->objectName().startsWith(nombre) : o->objectName() == nombre)
                hallados << o;
        // For a full name, both no match and a duplicate are logged and give no help, rather than
        // help on a doubtful control. A prefix may meet any number of objects, even none, without
        // a warning.
        if (!nombre.endsWith(QLatin1Char('_')) && hallados.size() != 1) {
            qCWarning(lcVentanaGeneral) << etiqueta() << "help for" << nombre << "meets" << hallados.size() << "controls";
            hallados.clear();
        }
        return hallados;
    };
    for (const AyudaControl &a : kAyudasControles) {
        if (a.tipo != tipo_)
            continue;
        // This default reads MensajeAyuda each time the help is shown, so the caption follows the
        // current operation. A row with a text replaces it with a fixed one, and may keep the bare
        // pointer because the table's literals live as long as the program.
        std::function<QString()> texto = [this] { return MensajeAyuda; };
        if (a.texto)
            texto = [t = a.texto] { return QString::fromUtf8(t); };
        // Inserting an object that is already in the map replaces its text, so the later row wins.
        for (QObject *o : busca(QString::fromLatin1(a.nombre)))
            ayudas_.insert(o, texto);
    }
    // Runs over the finished map, where each object is a key once. The window itself is among them
    // through its "" row.
    for (auto it = ayudas_.cbegin(); it != ayudas_.cend(); ++it)
        it.key()->installEventFilter(this);
    // The frames whose click gives the keyboard back: the same in both windows.
    ColocaFocoAlPulsarMarcos(*this,
                             {QStringLiteral("DatosQsos"), QStringLiteral("FrameBanda"), QStringLiteral("FrameBase"),
                              QStringLiteral("FrameDefBanda"), QStringLiteral("FrameDefModo"),
                              QStringLiteral("FrameEstaciones"), QStringLiteral("FrameLista"),
                              QStringLiteral("FrameMenu"), QStringLiteral("FrameModo"), QStringLiteral("FrameQsoVia"),
                              QStringLiteral("PanelCluster"), QStringLiteral("PanelDxcc"),
                              QStringLiteral("PanelEstadistica")},
                             [this] { ColocaFoco(); });
    // Back on a frame's or the form's own area: theirs, when they have one.
    // A control of the window's own (one with a name) keeps the caption;
    // the nameless widgets that only lay others out stand for what holds them.
    new ui::SalidaPuntero(this, [this](QWidget *w) {
        // The climb ends at the first object with a name, at the window, or where there is no
        // parent. A nameless widget inside FrameBanda therefore shows the help of FrameBanda.
        QObject *o = w;
        while (o != this && o->objectName().isEmpty() && o->parent())
            o = o->parent();
        if (const auto it = ayudas_.constFind(o); it != ayudas_.constEnd())
            ayudaCaption((*it)());
    });
}

// Starts from the bare title each time and not from the present caption, so help texts never pile
// up: "Ruedas" with "Para VOLVER a la pantalla inicial" gives "Ruedas-Para VOLVER a la pantalla
// inicial".
void VentanaGeneral::ayudaCaption(const QString &texto)
{
    setWindowTitle(QString::fromUtf8(diferencias(tipo_).titulo) + QStringLiteral("-") + texto);
}

// Dereferences the rig link, so preparaServicios has to come first. The layout is returned without
// a parent, and the caller must put it into the window's own.
QGridLayout *VentanaGeneral::creaColumnaPais(rig::MotorCat *motor, std::function<void()> foco)
{
    ControlesRegistro &c = controles();
    auto *columna = new QGridLayout;
    columna->setSpacing(2);
    columna->addWidget(c.panelDxcc, 0, 0, 1, 2);
    creaPanelRig(motor, *cat_)->colocaFoco = std::move(foco);
    columna->addWidget(c.panelEstadistica, 1, 0, 1, 2);
    return columna;
}

// `panelDigital` is kept by the click handler, so it must stay alive as long as the button can be
// clicked. The context and the message service are fetched at each click, not when connecting.
void VentanaGeneral::conectaEstadistica(QPushButton *estadistica, QWidget *panelDigital)
{
    ControlesRegistro &c = controles();
    connect(estadistica, &QPushButton::clicked, this, [this, panelDigital] {
        // The two panels share a place, so the digital one is hidden before the statistics appear.
        if (panelDigital)
            panelDigital->setVisible(false);
        controles().panelEstadistica->setVisible(true);
        ColocaFoco();
    });
    connect(c.panelEstadistica->estPais(), &QPushButton::clicked, this, [this] {
        EstadisticaPais(*this, contexto());
        ColocaFoco();
    });
    connect(c.panelEstadistica->estEstacion(), &QPushButton::clicked, this, [this] {
        EstadisticaEstacion(*this, contexto(), *comunes_->avisos);
        ColocaFoco();
    });
}

// The result tells the key handlers whether the key was used. The focus moves before the click, so
// the field being left gets its focus-out before the button's action runs.
bool VentanaGeneral::pulsa(QPushButton *b)
{
    if (!b->isEnabled())
        return false;
    b->setFocus();
    b->click();
    return true;
}

// isVisible is also false when a parent is hidden, so a control inside a hidden frame is left out
// too.
void VentanaGeneral::enfocaSiPuede(QWidget *w)
{
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus();
}

// A disabled button does not end the search. If `botones` holds F10 and its button is off,
// direccion is still tried; if it is on, it wins over direccion. False means that nothing was
// clicked.
bool VentanaGeneral::teclaFuncion(int tecla, std::initializer_list<std::pair<int, QPushButton *>> botones)
{
    for (const auto &[f, b] : botones)
        if (tecla == f && pulsa(b))
            return true;
    if (tecla == Qt::Key_F10 && pulsa(controles().direccion))
        return true;
    return tecla == Qt::Key_F11 && pulsa(controles().mapas);
}

// Unlike teclaFuncion it reports nothing back: an unknown key, a missing rig panel and a disabled
// button all end without effect.
void VentanaGeneral::teclaAlt(int tecla, bool enfoca)
{
    QPushButton *b = nullptr;
    if (tecla == Qt::Key_O)
        b = controles().clusterOn;
    else if (tecla == Qt::Key_F)
        b = controles().clusterOff;
    else if (tecla == Qt::Key_F9 && panelRig())
        b = panelRig()->catBoton(23);   // the spot sender
    if (!b || !b->isEnabled())
        return;
    if (enfoca)
        b->setFocus();
    b->click();
}

void VentanaGeneral::fijaArrastre(int modo)
{
    FijaArrastreCamposQso(modo, *this);
    FijaArrastreCamposEstacion(modo, *this);
}

void VentanaGeneral::seleccionaBandaRig()
{
    cat_->seleccionaBandaDelRig();
}

// The window may be destroyed while the maps are open; the guarded pointer is then null and the
// callback does nothing. Otherwise the window is shown before it counts as activated. Needs
// terminaCarga to have run.
void VentanaGeneral::muestraMapas(const geo::EntradasMapa &entradas)
{
    QPointer<VentanaGeneral> yo(this);
    comunes_->abreMapas(etiqueta(), this, entradas, [yo] {
        if (!yo)
            return;
        yo->show();
        yo->activacion_->vuelve();
    });
}

void VentanaGeneral::closeEvent(QCloseEvent *e)
{
    // The satellite shown is kept for the next logging window, also when the
    // window is closed from its title bar.
    if (!satelitesGuardados_) {
        // Set before the attempt, so a second close event neither saves again nor repeats the
        // warning when the first save failed.
        satelitesGuardados_ = true;
        if (!GuardaSateliteActual(*this, sesion_.rutas.fichero(QStringLiteral("KzSat01"))))
            comunes_->avisos->mensaje(QStringLiteral("No se ha podido guardar el satélite elegido en el fichero "
                                                     "\"KzSat01\"."),
                                      QStringLiteral("ADVERTENCIA"), ui::Icono::Advertencia);
    }
    // The clock stops before the derived window's own closing step, so no tick can arrive once
    // that has begun to shut things down.
    controles().timer2->stop();
    alCerrar();
    // Only releases the link; the object stays until sueltaEnlaces, so calls through cat_ still
    // find it.
    cat_->suelta();
    delete vistaPrevia_;
    vistaPrevia_ = nullptr;
    // The close is accepted in every case; a failed save warns but does not keep the window open.
    e->accept();
}

// Returns false on every path, so it only watches and the events still reach their controls.
bool VentanaGeneral::eventFilter(QObject *o, QEvent *e)
{
    // The QSO defaults share their place with the station panel.
    if (o == frameEstaciones()) {
        // These two events follow the frame's own show and hide calls, not those of the whole
        // window, so hiding the window does not swap the panels. zonaValores_ must be set before
        // this filter sees the frame.
        if (e->type() == QEvent::ShowToParent)
            zonaValores_->setVisible(false);
        else if (e->type() == QEvent::HideToParent)
            zonaValores_->setVisible(true);
        return false;
    }
    if (e->type() == QEvent::Enter) {
        const auto it = ayudas_.constFind(o);
        if (it != ayudas_.constEnd())
            ayudaCaption((*it)());
    }
    return false;
}

// Only database errors become a message; any other exception passes on to the caller. Fitting
// comes before showing, so the window first appears at its final size.
QWidget *AbreVentanaGeneral(const shell::PeticionModulo &peticion, const QString &error,
                            const std::function<QWidget *()> &crea)
{
    try {
        QWidget *w = crea();
        ui::ajustaAPantalla(w);
        w->show();
        return w;
    } catch (const db::Error &e) {
        ui::mensaje(error + QStringLiteral("\n\n") + e.message(), QStringLiteral("ERROR"), ui::Icono::Error,
                    ui::Botones::Aceptar, ui::Respuesta::Aceptar, peticion.menu);
        return nullptr;
    }
}

void VentanaGeneral::muestraBandasPais()
{
    MuestraBandasPais(*this, contexto());
}

void VentanaGeneral::muestraBandasEstacion(const QString &indicativo)
{
    MuestraBandasEstacion(*this, contexto(), *comunes_->avisos, indicativo);
}

// An empty variant becomes an empty string here.
void VentanaGeneral::calculaDistanciaQso(const QVariant &barra)
{
    CalculaDistanciaQso(*this, sesion_, barra.toString());
}

// Goes through the default panels instead of just checking the button as the base class does. An
// index outside 0 to kBandas - 1, such as -1, leaves the present band alone.
void VentanaGeneral::activaBanda(int i)
{
    if (i >= 0 && i < kBandas)
        valores_->seleccionaBanda(i, true);
}

// The same range rule as for bands, with kModos as the limit.
void VentanaGeneral::activaModo(int i)
{
    if (i >= 0 && i < kModos)
        valores_->seleccionaModo(i, true);
}

} // namespace qso
