#include "ownstation/FBase.h"

#include "shell/PasoEsquema.h"

#include "ownstation/BusquedasEstacion.h"
#include "ownstation/CamposEstacion.h"
#include "ownstation/FichaGuia.h"
#include "ownstation/OperacionesLibro.h"
#include "ownstation/OrdenCampos.h"
#include "ownstation/PanelPais.h"

#include "callsigns/Locator.h"
#include "callsigns/Provincias.h"
#include "callsigns/ResolucionPais.h"
#include "qso/CajaIndicativo.h"

#include "platform/db/Error.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/EscaladoVentana.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/PunteroEspera.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Reloj.h"
#include "platform/ui/Ventanas.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace ownstation {

namespace {

const QString kNuevoLibro = QStringLiteral("NuevoLibro");
const QString kModificar = QStringLiteral("Modificar");
const QString kBorrar = QStringLiteral("Borrar");
const QString kNuevoIndicativo = QStringLiteral("NuevoIndicativo");
const QString kIniciar = QStringLiteral("Iniciar");
const QString kSinLibro = QStringLiteral("Crear o Seleccionar nuevo LIBRO");

// The country panel's boxes, in the order they are made.
enum { kPanelLatitud = 6, kPanelLongitud, kPanelDistancia, kPanelRumbo };

QString pista(int caja)
{
    switch (caja) {
    case 0: return QStringLiteral(" Indicativo de llamada de la Estación Base");
    case 1: return QStringLiteral(" Nombre del operador de la Estación Base");
    case 2: return QStringLiteral(" QraLocator de la Estación Base.- Necesario para cálculo de distancia y rumbo al CORRESPONSAL");
    case 7: return QStringLiteral(" Pais donde está ubicada la Estación.- Gestionado automáticamente por el Programa");
    case 10: return QStringLiteral(" Al siguiente QSO que se registre se le asigna este número + 1");
    case 11: return QStringLiteral(" Para llevar un control númerico de las QSL's enviadas");
    case 12:
    case 13:
    case 14: return QStringLiteral(" Para introducir marca,modelo,potencia, ect de los equipos y tipo de antenas");
    case 15: return QStringLiteral(" Diferencia entre Hora Local y Hora UTC.- Para ESPAÑA es -2 horas en verano y -1 hora en invierno");
    case 16: return QStringLiteral(" Continente donde está ubicada la Estación.- Gestionado automáticamente por el Programa");
    case 17: return QStringLiteral(" Zona WAZ ó CQ de la Estación.- Gestionado automáticamente por el Programa");
    case 18: return QStringLiteral(" Zona ITU de la Estación.- Gestionado automáticamente por el Programa");
    case 19: return QStringLiteral(" Prefijo DXCC de la Estación.- Gestionado automáticamente por el Programa");
    default: return {};
    }
}

ui::Icono icono(Mensaje::Icono i)
{
    switch (i) {
    case Mensaje::Icono::Ninguno: return ui::Icono::Ninguno;
    case Mensaje::Icono::Informacion: return ui::Icono::Informacion;
    case Mensaje::Icono::Error: return ui::Icono::Error;
    case Mensaje::Icono::Pregunta: return ui::Icono::Pregunta;
    }
    return ui::Icono::Ninguno;
}

} // namespace

FBase::FBase(shell::Sesion &sesion, ServiciosFBase servicios, QWidget *parent)
    : QWidget(parent, Qt::Window), s_(sesion), servicios_(std::move(servicios))
{
    if (!servicios_.fichaGuia) {
        servicios_.fichaGuia = [this](const QString &indicativo) {
            return FichaDeEstacion(s_, servicios_.callBook, servicios_.hamCall, indicativo,
                                   [this](const ui::Aviso &a) { ui::mensaje(a, this); });
        };
    }
    s_.FormularioActivo = QStringLiteral("FBase");
    busquedas_ = std::make_unique<BusquedasEstacion>(s_.rutas.municipios());
    construye();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    abreBases();
    bloquea(true);
    vacia();
    abreConsulta();
    modoLibro_ = kIniciar;
    cargaListaLibros();
    cargaListaIndicativos();
    modoLibro_.clear();
    activaBotones();
    campoActual_ = 0;
    QApplication::restoreOverrideCursor();
    activacion_ = new ui::Activacion(this);
    new ui::EscaladoVentana(this);   // maximised, the controls grow with the window
    connect(activacion_, &ui::Activacion::activacion, this, &FBase::activacion);
}

FBase::~FBase()
{
    // Hiding the window after this destructor moves the focus out of a box;
    // its leave handler must not run on members already gone.
    for (ui::CampoTexto *c : std::as_const(cajas_))
        disconnect(c, nullptr, this, nullptr);
    paises_.cierra();
}

void FBase::construye()
{
    setWindowTitle(QStringLiteral("Estación Base"));
    setObjectName(QStringLiteral("FBase"));
    for (int i = 0; i < kCamposEstacion; ++i) {
        auto *c = new ui::CampoTexto(this);
        c->setIndice(i);
        c->setObjectName(QStringLiteral("Text2_%1").arg(i));
        c->setMayusculas(i == cIndicativo || i == cQraLocator || i == cMunicipio);
        c->setAttribute(Qt::WA_Hover);
        connect(c, &ui::CampoTexto::focoRecibido, this, [this, i] { campoActual_ = i; });
        connect(c, &ui::CampoTexto::focoPerdido, this, [this, i] { saleCaja(i); });
        connect(c, &QLineEdit::textEdited, this, [this, i] { tecleadas_.insert(i); });
        cajas_ << c;
    }
    qso::HazCajaIndicativo(cajas_[cIndicativo]);
    auto fila = [this](QGridLayout *g, int r, int col, const QString &rotulo, int caja) {
        g->addWidget(new QLabel(rotulo, this), r, col);
        g->addWidget(cajas_[caja], r, col + 1);
    };
    auto *frameEstaciones = new QGroupBox(QStringLiteral("DATOS DE LA ESTACION del LIBRO DE GUARDIA"), this);
    frameEstaciones->setObjectName(QStringLiteral("FrameEstaciones"));
    auto *ge = new QGridLayout(frameEstaciones);
    fila(ge, 0, 0, QStringLiteral("Indicativo"), 0);
    fila(ge, 0, 2, QStringLiteral("Operador"), 1);
    fila(ge, 1, 0, QStringLiteral("QraLocator"), 2);
    fila(ge, 1, 2, QStringLiteral("Calle"), 6);
    fila(ge, 1, 4, QStringLiteral("Apdo."), 5);
    fila(ge, 2, 0, QStringLiteral("Provincia"), 8);
    fila(ge, 2, 2, QStringLiteral("País"), 7);
    fila(ge, 2, 4, QStringLiteral("Teléfono"), 9);
    fila(ge, 3, 0, QStringLiteral("Población"), 3);
    fila(ge, 3, 2, QStringLiteral("C. P."), 4);
    fila(ge, 4, 0, QStringLiteral("Municipio"), 20);
    fila(ge, 4, 2, QStringLiteral("DME"), 21);
    verMunEst_ = new QPushButton(QStringLiteral("Municipios"), this);
    verMunEst_->setObjectName(QStringLiteral("VerMunEst"));
    verPobEst_ = new QPushButton(QStringLiteral("Poblaciones"), this);
    verPobEst_->setObjectName(QStringLiteral("VerPobEst"));
    ge->addWidget(verMunEst_, 4, 4);
    ge->addWidget(verPobEst_, 4, 5);

    auto *frame1 = new QGroupBox(QStringLiteral("DATOS DEL EQUIPAMIENTO"), this);
    frame1->setObjectName(QStringLiteral("Frame3D1"));
    auto *g1 = new QGridLayout(frame1);
    fila(g1, 0, 0, QStringLiteral("Último QSO"), 10);
    fila(g1, 0, 2, QStringLiteral("Última QSL"), 11);
    fila(g1, 1, 0, QStringLiteral("TX"), 12);
    fila(g1, 1, 2, QStringLiteral("RX"), 13);
    fila(g1, 2, 0, QStringLiteral("Antenas"), 14);

    auto *frame2 = new QGroupBox(QStringLiteral("DATOS PARA LA HORA UTC"), this);
    frame2->setObjectName(QStringLiteral("Frame3D2"));
    auto *g2 = new QHBoxLayout(frame2);
    g2->addWidget(new QLabel(QStringLiteral("Hora UTC = Hora LOCAL + ó -"), this));
    g2->addWidget(cajas_[15]);
    g2->addWidget(new QLabel(QStringLiteral("horas"), this));

    auto *frame3 = new QGroupBox(QStringLiteral("DATOS PARA EL DXCC"), this);
    frame3->setObjectName(QStringLiteral("Frame3D3"));
    auto *g3 = new QGridLayout(frame3);
    fila(g3, 0, 0, QStringLiteral("Continente"), 16);
    fila(g3, 0, 2, QStringLiteral("Waz o CQ"), 17);
    fila(g3, 1, 0, QStringLiteral("ITU"), 18);
    fila(g3, 1, 2, QStringLiteral("DXCC"), 19);

    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("PanelDxcc"));
    auto *gp = new QGridLayout(panel);
    const QStringList nombres{QStringLiteral("Prefijo"), QStringLiteral("Area"), QStringLiteral("Pais"),
                              QStringLiteral("Continente"), QStringLiteral("Waz"), QStringLiteral("Itu"),
                              QStringLiteral("Latitud"), QStringLiteral("Longitud"), QStringLiteral("DistanciaPais"),
                              QStringLiteral("RumboPais")};
    const QStringList rotulos{QStringLiteral("DXCC"), QStringLiteral("AREA"), QStringLiteral("PAIS"),
                              QStringLiteral("CONT."), QStringLiteral("WAZ"), QStringLiteral(" ITU"),
                              QStringLiteral("LATITUD"), QStringLiteral("LONGITUD"), QStringLiteral("DISTANCIA"),
                              QStringLiteral("RUMBO")};
    for (int i = 0; i < nombres.size(); ++i) {
        auto *e = new QLineEdit(this);
        e->setObjectName(nombres[i]);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        gp->addWidget(new QLabel(rotulos[i], this), i / 5 * 2, i % 5);
        gp->addWidget(e, i / 5 * 2 + 1, i % 5);
        panel_ << e;
    }
    // Distance and bearing belong to the locator in box 2: they follow it
    // whatever changes it, and go when it is no valid locator.
    connect(cajas_[cQraLocator], &QLineEdit::textChanged, this, &FBase::actualizaDistancia);

    auto *frame4 = new QGroupBox(this);
    frame4->setObjectName(QStringLiteral("Frame3D4"));
    auto *g4 = new QGridLayout(frame4);
    auto boton = [this](const QString &nombre, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setAttribute(Qt::WA_Hover);
        return b;
    };
    altaLibro_ = boton(QStringLiteral("AltaLibro"), QStringLiteral("&Nuevo Libro G."));
    modificarLibro_ = boton(QStringLiteral("ModificarLibro"), QStringLiteral("&Modifica Datos"));
    borrarLibro_ = boton(QStringLiteral("BorrarLibro"), QStringLiteral("&Borra Libro"));
    nuevoIndicativo_ = boton(QStringLiteral("NuevoIndicativo"), QStringLiteral("&Añadir Indicativo a este Libro"));
    mapas_ = boton(QStringLiteral("Mapas"), QStringLiteral("&Mapas"));
    finClientes_ = boton(QStringLiteral("FinClientes"), QStringLiteral("Salir"));
    cancelar_ = boton(QStringLiteral("Cancelar"), QStringLiteral("&Cancelar"));
    aceptar_ = boton(QStringLiteral("Aceptar"), QStringLiteral("&Aceptar"));
    msgBoton_ = new QLineEdit(this);
    msgBoton_->setObjectName(QStringLiteral("MsgBoton"));
    msgBoton_->setReadOnly(true);
    msgBoton_->setFocusPolicy(Qt::NoFocus);
    labelLibro_ = new QLabel(this);
    labelLibro_->setObjectName(QStringLiteral("LabelLibroActual"));
    g4->addWidget(msgBoton_, 0, 0, 1, 4);
    g4->addWidget(altaLibro_, 1, 0);
    g4->addWidget(modificarLibro_, 1, 1);
    g4->addWidget(borrarLibro_, 1, 2);
    g4->addWidget(nuevoIndicativo_, 1, 3);
    g4->addWidget(mapas_, 2, 0);
    g4->addWidget(finClientes_, 2, 1);
    g4->addWidget(cancelar_, 2, 2);
    g4->addWidget(aceptar_, 2, 3);
    g4->addWidget(labelLibro_, 3, 0, 1, 3);
    g4->addWidget(new QLabel(QStringLiteral("Haga \"Click\" para seleccionar "), this), 3, 3);

    auto *frameLibros = new QGroupBox(QStringLiteral("Libros de Guardia"), this);
    frameLibros->setObjectName(QStringLiteral("FrameLibrosGuardia"));
    listaLibros_ = new QListWidget(this);
    listaLibros_->setObjectName(QStringLiteral("ListaLibrosGuardia"));
    (new QVBoxLayout(frameLibros))->addWidget(listaLibros_);
    auto *frameIndicativos = new QGroupBox(QStringLiteral("Indicativos"), this);
    frameIndicativos->setObjectName(QStringLiteral("FrameIndicativos"));
    listaIndicativos_ = new QListWidget(this);
    listaIndicativos_->setObjectName(QStringLiteral("ListaIndicativos"));
    auto *vi = new QVBoxLayout(frameIndicativos);
    vi->addWidget(new QLabel(QStringLiteral("Por cada Libro"), this));
    vi->addWidget(listaIndicativos_);

    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(frameEstaciones);
    auto *medio = new QHBoxLayout;
    medio->addWidget(frame1);
    auto *utcDxcc = new QVBoxLayout;
    utcDxcc->addWidget(frame2);
    utcDxcc->addWidget(frame3);
    medio->addLayout(utcDxcc);
    izquierda->addLayout(medio);
    izquierda->addWidget(panel);
    izquierda->addWidget(frame4);
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(frameLibros);
    derecha->addWidget(frameIndicativos);
    auto *todo = new QHBoxLayout(this);
    todo->addLayout(izquierda, 3);
    todo->addLayout(derecha, 1);

    connect(altaLibro_, &QPushButton::clicked, this, &FBase::altaLibro);
    connect(modificarLibro_, &QPushButton::clicked, this, &FBase::modificarLibro);
    connect(borrarLibro_, &QPushButton::clicked, this, &FBase::borrarLibro);
    connect(nuevoIndicativo_, &QPushButton::clicked, this, &FBase::nuevoIndicativo);
    connect(aceptar_, &QPushButton::clicked, this, &FBase::aceptar);
    connect(cancelar_, &QPushButton::clicked, this, &FBase::cancelar);
    connect(finClientes_, &QPushButton::clicked, this, &FBase::finClientes);
    // Closed from its frame, it leaves as Salir does, and only where Salir is offered.
    ui::cierraComo(this, finClientes_);
    connect(mapas_, &QPushButton::clicked, this, &FBase::mapas);
    connect(verMunEst_, &QPushButton::clicked, this, &FBase::verMunEst);
    connect(verPobEst_, &QPushButton::clicked, this, &FBase::verPobEst);
    connect(listaLibros_, &QListWidget::itemClicked, this, &FBase::clickLibro);
    connect(listaIndicativos_, &QListWidget::itemClicked, this, &FBase::clickIndicativo);

    for (QGroupBox *f : {frameEstaciones, frame1, frame2, frame4}) {
        f->setMouseTracking(true);
        framesSinPista_ << f;
    }
    // Key preview and hints: the window sees every key and mouse entry of its controls first.
    for (QWidget *w : findChildren<QWidget *>()) {
        w->installEventFilter(this);
        if (w->focusPolicy() & Qt::TabFocus)
            w->setFocusPolicy(w->focusPolicy() == Qt::StrongFocus ? Qt::ClickFocus : Qt::NoFocus);
    }
    // A click on Cancelar leaves the focus where it is, so that the box it
    // stands in is left by the cancelled operation, which looks nothing up.
    cancelar_->setFocusPolicy(Qt::NoFocus);
    mapas_->setEnabled(bool(servicios_.abreMapas));
    verMunEst_->setEnabled(bool(servicios_.eligeMunicipio));
    verPobEst_->setEnabled(bool(servicios_.eligeMunicipio));
}

// ------------------------------------------------------------ the book shown

void FBase::abreBases()
{
    paises_.cierra();
    try {
        paises_.abre(s_.rutas.RutaPaises);
    } catch (const db::Error &e) {
        avisa({QStringLiteral("No se puede abrir la base de países %1\n\n%2").arg(s_.rutas.RutaPaises, e.message()),
               QStringLiteral("ERROR"), Mensaje::Icono::Error});
    }
    try {
        // Every box, the call's included, takes at most what its field holds.
        const auto def = DefinicionEstacion(s_.rutas.RutaLibro);
        for (int i = 0; i < cajas_.size() && size_t(i) < def.size(); ++i) {
            int largo = 32767;
            switch (def[size_t(i)].type) {
            case db::FieldType::Integer: largo = 6; break;
            case db::FieldType::Long: largo = 11; break;
            case db::FieldType::Date: largo = 10; break;
            case db::FieldType::Text: largo = def[size_t(i)].size; break;
            default: break;
            }
            cajas_[i]->setMaxLength(largo);
        }
    } catch (const db::Error &e) {
        avisa({QStringLiteral("No se puede abrir el Libro de Guardia %1\n\n%2").arg(s_.rutas.RutaLibro, e.message()),
               QStringLiteral("ERROR"), Mensaje::Icono::Error});
    }
}

void FBase::abreConsulta()
{
    std::optional<QStringList> fila;
    try {
        fila = LeeEstacionBase(s_.rutas.RutaLibro);
    } catch (const db::Error &) {
        // abreBases has told the operator already.
    }
    hayEstacion_ = fila.has_value();
    if (!fila) {
        for (QLineEdit *e : std::as_const(panel_))
            e->clear();
        labelLibro_->setText(kSinLibro);
        return;
    }
    labelLibro_->setText(QStringLiteral("LIBRO DE GUARDIA DE ") + s_.IndicativoLibro);
    ponCajas(*fila);
    asumeMostrado();
}

void FBase::muestraEstacion()
{
    try {
        if (const auto fila = LeeEstacionBase(s_.rutas.RutaLibro))
            ponCajas(*fila);
    } catch (const db::Error &) {
    }
    asumeMostrado();
}

void FBase::asumeMostrado()
{
    indicativoMostrado_ = cajas_[cIndicativo]->text();
    resuelvePais(indicativoMostrado_);
    muestraPanel();
    busquedas_->recuerda(cajas());
    tecleadas_.clear();
}

void FBase::cargaListaLibros()
{
    listaLibros_->clear();
    try {
        listaLibros_->addItems(ListaLibros(s_.rutas));
    } catch (const db::Error &e) {
        avisa({QStringLiteral("No se puede leer el registro de Libros de Guardia\n\n") + e.message(),
               QStringLiteral("ERROR"), Mensaje::Icono::Error});
    }
    listaLibros_->setCurrentRow(-1);
    if (hayEstacion_)
        for (int i = 0; i < listaLibros_->count(); ++i)
            if (listaLibros_->item(i)->text() == s_.IndicativoLibro) {
                listaLibros_->setCurrentRow(i);
                break;
            }
}

void FBase::cargaListaIndicativos()
{
    listaIndicativos_->clear();
    try {
        listaIndicativos_->addItems(ListaIndicativos(s_.rutas.RutaLibro));
    } catch (const db::Error &) {
    }
    listaIndicativos_->setCurrentRow(-1);
    if (hayEstacion_) {
        std::optional<QStringList> fila;
        try {
            fila = LeeEstacionBase(s_.rutas.RutaLibro);
        } catch (const db::Error &) {
        }
        if (fila)
            for (int i = 0; i < listaIndicativos_->count(); ++i)
                if (listaIndicativos_->item(i)->text() == fila->value(cIndicativo)) {
                    listaIndicativos_->setCurrentRow(i);
                    break;
                }
    }
}

void FBase::activaBotones()
{
    altaLibro_->setEnabled(true);
    finClientes_->setEnabled(true);
    nuevoIndicativo_->setEnabled(listaIndicativos_->count() > 0);
    modificarLibro_->setEnabled(hayEstacion_);
    borrarLibro_->setEnabled(hayEstacion_);
    aceptar_->setEnabled(false);
    cancelar_->setEnabled(false);
}

void FBase::desactivaBotones()
{
    for (QPushButton *b : {altaLibro_, modificarLibro_, borrarLibro_, finClientes_, nuevoIndicativo_})
        b->setEnabled(false);
    aceptar_->setEnabled(true);
    cancelar_->setEnabled(true);
}

void FBase::bloquea(bool si)
{
    // Only the mouse is locked out: Enter and the arrows still reach a locked box.
    for (ui::CampoTexto *c : std::as_const(cajas_))
        c->setBloqueoRaton(si);
}

void FBase::vacia()
{
    for (ui::CampoTexto *c : std::as_const(cajas_))
        c->clear();
    busquedas_->olvida();
    tecleadas_.clear();
}

QStringList FBase::cajas() const
{
    QStringList out;
    for (ui::CampoTexto *c : cajas_)
        out << c->text();
    return out;
}

void FBase::ponCajas(const QStringList &c)
{
    for (int i = 0; i < cajas_.size(); ++i)
        cajas_[i]->setText(c.value(i));
}

void FBase::restablece()
{
    abreBases();
    vacia();
    abreConsulta();
    activaBotones();
    bloquea(true);
    modoLibro_.clear();
}

void FBase::resuelvePais(const QString &indicativo)
{
    if (!paises_.abierto())
        return;
    try {
        callsigns::BuscaPaisIndicativo(paises_, indicativo);
    } catch (const db::Error &) {
    }
}

void FBase::muestraPanel()
{
    const DatosPais d = LeeDatosPais(paises_, cajas_[cQraLocator]->text());
    const QStringList v{d.prefijo, d.area, d.pais, d.continente, d.waz, d.itu, d.latitud, d.longitud,
                        d.distancia, d.rumbo};
    for (int i = 0; i < panel_.size(); ++i)
        panel_[i]->setText(v.value(i));
    busquedas_->prefijo = d.prefijo;
}

void FBase::actualizaDistancia()
{
    const auto [km, rumbo] = DistanciaRumboPais(panel_[kPanelLatitud]->text(), panel_[kPanelLongitud]->text(),
                                                cajas_[cQraLocator]->text());
    panel_[kPanelDistancia]->setText(km);
    panel_[kPanelRumbo]->setText(rumbo);
}

void FBase::avisa(const Mensaje &m)
{
    if (m.vacio())
        return;
    if (m.pitido)
        ui::pitido();
    ui::mensaje(m.texto, m.titulo.isEmpty() ? QApplication::applicationName() : m.titulo, icono(m.icono),
                ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
}

void FBase::enfoca(int foco)
{
    if (foco == Resultado::kFocoAlta)
        altaLibro_->setFocus(Qt::OtherFocusReason);
    else if (foco >= 0 && foco < cajas_.size())
        cajas_[foco]->setFocus(Qt::OtherFocusReason);
}

void FBase::activacion(bool primera)
{
    if (primera)
        altaLibro_->setFocus(Qt::OtherFocusReason);
    else if (modoLibro_ == kNuevoLibro || modoLibro_ == kModificar)
        cajas_[cQraLocator]->setFocus(Qt::OtherFocusReason);
    else
        mapas_->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------ keys and boxes

bool FBase::pulsaBoton(QPushButton *b)
{
    if (b->isEnabled()) {
        // Esc leaves the box it is pressed in without looking anything up.
        const QScopedValueRollback<bool> sinBusquedas(enLookup_, enLookup_ || b == cancelar_);
        b->setFocus(Qt::OtherFocusReason);
        b->click();
    }
    return true;
}

bool FBase::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Enter || e->type() == QEvent::HoverEnter) {
        if (auto *c = qobject_cast<ui::CampoTexto *>(o))
            msgBoton_->setText(pista(c->indice()));
        else if (o == mapas_)
            msgBoton_->setText(QStringLiteral("Pulsar para acceder al sistema de MAPAS donde se puede obtener el LOCATOR de cualquier punto de España"));
        else if (o == finClientes_)
            msgBoton_->setText(QStringLiteral(" Para salir del programa"));
        else if (framesSinPista_.contains(o))
            msgBoton_->clear();
        return false;
    }
    // Back from one of its controls onto a frame's own surface, no Enter
    // reaches the frame: its pointer moves empty the hint.
    if (e->type() == QEvent::MouseMove && framesSinPista_.contains(o)) {
        msgBoton_->clear();
        return false;
    }
    if (e->type() != QEvent::KeyPress || !isAncestorOf(qobject_cast<QWidget *>(o)))
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    const bool sinMod = !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    switch (k->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int destino = k->key() == Qt::Key_Up ? anteriorCampo(campoActual_, modoLibro_ == kModificar)
                                                   : siguienteCampo(campoActual_, modoLibro_ == kModificar);
        if (destino >= 0)
            cajas_[destino]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *c = qobject_cast<ui::CampoTexto *>(o)) {
            const int destino = siguienteCampo(c->indice(), modoLibro_ == kModificar);
            if (destino >= 0)
                cajas_[destino]->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    default:
        break;
    }
    if (!sinMod)
        return false;
    switch (k->key()) {
    case Qt::Key_F1: return pulsaBoton(altaLibro_);
    case Qt::Key_F3: return pulsaBoton(modificarLibro_);
    case Qt::Key_F4: return pulsaBoton(borrarLibro_);
    case Qt::Key_F5: return pulsaBoton(nuevoIndicativo_);
    case Qt::Key_F11: return pulsaBoton(mapas_);
    case Qt::Key_F12: return pulsaBoton(aceptar_);
    case Qt::Key_Escape: return pulsaBoton(cancelar_);
    default: return false;
    }
}

void FBase::saleCaja(int i)
{
    ui::CampoTexto *c = cajas_[i];
    // Focus lost to another window (a message box, the picker) is no leaving;
    // nor is the focus the window moves while it carries out an operation.
    if (window()->focusWidget() == c || enLookup_)
        return;
    c->setText(c->text().trimmed());
    if (i != cIndicativo && i != cPoblacion && i != cMunicipio && i != cCodigoMunicipio)
        return;
    enLookup_ = true;
    QStringList v = cajas();
    try {
        if (i == cIndicativo) {
            const QString tecleado = v[cIndicativo];
            if (tecleado != indicativoMostrado_) {
                resuelvePais(tecleado);
                muestraPanel();
                const std::optional<QStringList> ficha = servicios_.fichaGuia(tecleado);
                const QStringList antes = v;
                BusquedasEstacion::borraCampos(v);
                busquedas_->muestraFicha(v, ficha.value_or(QStringList()));
                // What the operator typed stays whatever the card holds.
                for (int k : std::as_const(tecleadas_))
                    if (k != cIndicativo)
                        v[k] = antes.value(k);
                v[cIndicativo] = tecleado;
                indicativoMostrado_ = tecleado;
            }
            CopiaPaisACampos(paises_, v.value(cIndicativo), v);
        } else if (i == cPoblacion) {
            busquedas_->saleCaja3(v);
        } else if (i == cMunicipio) {
            busquedas_->saleCaja20(v);
        } else {
            busquedas_->saleCaja21(v);
        }
    } catch (const db::Error &e) {
        enLookup_ = false;
        ponCajas(v);
        avisa({QStringLiteral("No se ha podido completar la búsqueda:\n\n") + e.message(), QStringLiteral("ERROR"),
               Mensaje::Icono::Error});
        return;
    }
    ponCajas(v);
    enLookup_ = false;
}

// ------------------------------------------------------------------ buttons

void FBase::altaLibro()
{
    empiezaAlta(kNuevoLibro, QStringLiteral("Nuevo LIBRO DE GUARDIA"));
}

// A new book or a new own call: empty boxes, typing from the callsign.
void FBase::empiezaAlta(const QString &modo, const QString &rotulo)
{
    const QScopedValueRollback<bool> sinBusquedas(enLookup_, true);
    modoLibro_ = modo;
    labelLibro_->setText(rotulo);
    vacia();
    desactivaBotones();
    bloquea(false);
    campoActual_ = 0;
    cajas_[cIndicativo]->setFocus(Qt::OtherFocusReason);
}

void FBase::modificarLibro()
{
    const QScopedValueRollback<bool> sinBusquedas(enLookup_, true);
    // The own call cannot change here: a call typed into the locked box 0
    // while idle only looked its card up, so the station in use comes back
    // before its data are opened to changes.
    std::optional<QStringList> enUso;
    try {
        enUso = LeeEstacionBase(s_.rutas.RutaLibro);
    } catch (const db::Error &) {
    }
    if (enUso && cajas_[cIndicativo]->text() != enUso->value(cIndicativo)) {
        vacia();
        muestraEstacion();
    }
    modoLibro_ = kModificar;
    desactivaBotones();
    bloquea(false);
    cajas_[cIndicativo]->setBloqueoRaton(true);
    campoActual_ = 1;
    cajas_[cOperador]->setFocus(Qt::OtherFocusReason);
}

void FBase::borrarLibro()
{
    const QScopedValueRollback<bool> sinBusquedas(enLookup_, true);
    modoLibro_ = kBorrar;
    desactivaBotones();
    cancelar_->setFocus(Qt::OtherFocusReason);
}

void FBase::nuevoIndicativo()
{
    empiezaAlta(kNuevoIndicativo, QStringLiteral("Nuevo INDICATIVO"));
}

void FBase::aceptar()
{
    const ui::PunteroEspera espera;
    const QScopedValueRollback<bool> sinBusquedas(enLookup_, true);
    if (modoLibro_ == kNuevoLibro)
        creaLibro();
    else if (modoLibro_ == kModificar)
        modificaEstacion();
    else if (modoLibro_ == kBorrar)
        borraLibro();
    else if (modoLibro_ == kNuevoIndicativo)
        agregaIndicativo();
}

void FBase::cancelar()
{
    const QScopedValueRollback<bool> sinBusquedas(enLookup_, true);
    if (modoLibro_ == kNuevoLibro || modoLibro_ == kNuevoIndicativo || modoLibro_ == kModificar) {
        modoLibro_.clear();
        vacia();
        muestraEstacion();
        activaBotones();
        bloquea(true);
        altaLibro_->setFocus(Qt::OtherFocusReason);
    } else if (modoLibro_ == kBorrar) {
        modoLibro_.clear();
        activaBotones();
        altaLibro_->setFocus(Qt::OtherFocusReason);
    }
}

std::optional<QStringList> FBase::comprobaciones(bool fijaOrigen)
{
    QStringList c = cajas();
    QStringList revisados = c.mid(0, kCamposEstacion - 4);
    const Verificacion v = VerificaCamposEstacion(revisados);
    if (!v.ok) {
        avisa(v.aviso);
        enfoca(v.indice);
        return std::nullopt;
    }
    float lon = 0, lat = 0;
    if (!callsigns::LocatorACoordenadas(c[cQraLocator], lon, lat)) {
        ui::mensaje(QStringLiteral("ERROR en QTH LOCATOR.- Utilice, si es necesario, el acceso a MAPAS con la opción "
                                   "MAPA DE DETALLE DE UN PUNTO, o la utilidad CALCULAR LOCATOR del módulo UTILES"),
                    QStringLiteral("VERIFICAR QRA LOCATOR"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
        enfoca(cQraLocator);
        return std::nullopt;
    }
    if (fijaOrigen) {
        s_.LongitudOrigen = lon;
        s_.LatitudOrigen = lat;
    }
    for (int i = 0; i < revisados.size(); ++i)
        c[i] = revisados[i];
    ponCajas(c);
    return c;
}

void FBase::creaLibro()
{
    const auto c = comprobaciones(true);
    if (!c)
        return;
    const Resultado r = CreaLibroGuardia(s_, *c, [this](const QString &texto) {
        return ui::mensaje(texto, QStringLiteral("INFORMACIÓN"), ui::Icono::Error, ui::Botones::SiNo,
                           ui::Respuesta::Si, this) == ui::Respuesta::Si;
    });
    if (!r.ok) {
        avisa(r.mensaje);
        if (r.foco >= 0) {
            enfoca(r.foco);   // the entry stays for the operator to correct
        } else {
            restablece();
            altaLibro_->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    abreBases();
    abreConsulta();
    modoLibro_ = kIniciar;
    cargaListaLibros();
    cargaListaIndicativos();
    activaBotones();
    bloquea(true);
    modoLibro_.clear();
    avisa(r.mensaje);
    altaLibro_->setFocus(Qt::OtherFocusReason);
}

void FBase::modificaEstacion()
{
    const auto c = comprobaciones(false);
    if (!c)
        return;
    const Resultado r = ModificaEstacionLibro(s_, *c);
    if (!r.ok) {
        avisa(r.mensaje);
        return;
    }
    modoLibro_.clear();
    activaBotones();
    bloquea(true);
    avisa(r.mensaje);
    altaLibro_->setFocus(Qt::OtherFocusReason);
}

void FBase::borraLibro()
{
    const ui::Respuesta resp = ui::mensaje(
        QStringLiteral("De verdad quiere BORRAR el Libro de Guardia de ") + s_.IndicativoLibro,
        QStringLiteral("VERIFICAR BORRADO DE LIBRO DE GUARDIA"), ui::Icono::Error, ui::Botones::SiNo,
        ui::Respuesta::No, this);
    if (resp == ui::Respuesta::Si) {
        paises_.cierra();
        const Resultado r = BorraLibroGuardia(s_, ui::reloj().ahoraLocal());
        avisa(r.mensaje);
        vacia();
        abreBases();
        abreConsulta();
        modoLibro_ = kIniciar;
        cargaListaIndicativos();
        cargaListaLibros();
    }
    modoLibro_.clear();
    activaBotones();
    altaLibro_->setFocus(Qt::OtherFocusReason);
}

void FBase::agregaIndicativo()
{
    const auto c = comprobaciones(true);
    if (!c)
        return;
    const Resultado r = AgregaIndicativoPropio(s_, *c);
    if (!r.ok) {
        avisa(r.mensaje);
        enfoca(r.foco);
        return;
    }
    abreConsulta();
    modoLibro_ = kIniciar;
    cargaListaIndicativos();
    modoLibro_.clear();
    activaBotones();
    bloquea(true);
    avisa(r.mensaje);
    altaLibro_->setFocus(Qt::OtherFocusReason);
}

void FBase::clickLibro(QListWidgetItem *item)
{
    if (modoLibro_ == kNuevoLibro || modoLibro_ == kModificar || modoLibro_ == kIniciar)
        return;
    const QScopedValueRollback<bool> sinBusquedas(enLookup_, true);
    const QString antes = modoLibro_;
    modoLibro_ = kIniciar;
    const Resultado r = SeleccionaLibro(s_, item ? item->text() : QString());
    if (r.ok) {
        abreBases();
        vacia();
        abreConsulta();
        cargaListaIndicativos();
        activaBotones();
        bloquea(true);
    } else if (!antes.isEmpty()) {
        // The pending entry is abandoned all the same.
        vacia();
        muestraEstacion();
        activaBotones();
        bloquea(true);
    }
    modoLibro_.clear();
    avisa(r.mensaje);
    if (r.ok || !r.mensaje.vacio())
        altaLibro_->setFocus(Qt::OtherFocusReason);
}

void FBase::clickIndicativo(QListWidgetItem *item)
{
    if (modoLibro_ == kNuevoLibro || modoLibro_ == kModificar || modoLibro_ == kIniciar || modoLibro_ == kBorrar)
        return;
    const QScopedValueRollback<bool> sinBusquedas(enLookup_, true);
    const QString antes = modoLibro_;
    modoLibro_ = kIniciar;
    const Resultado r =
        CambiaIndicativoPropio(s_, item ? item->text() : QString(), cajas_[cIndicativo]->text());
    if (r.ok || !antes.isEmpty()) {
        vacia();
        abreConsulta();
        activaBotones();
        bloquea(true);
    }
    modoLibro_.clear();
    avisa(r.mensaje);
    altaLibro_->setFocus(Qt::OtherFocusReason);
}

void FBase::finClientes()
{
    const QString fallos = PasosAlSalir(s_);
    if (!fallos.isEmpty())
        avisa({fallos, QStringLiteral("ERROR"), Mensaje::Icono::Error});
    paises_.cierra();
    s_.VolverMenuPrincipal = true;
    close();
}

void FBase::mapas()
{
    if (!servicios_.abreMapas)
        return;
    DatosMapaFBase d;
    d.MapaLocatorFicha = cajas_[cQraLocator]->text();
    d.MapaMiIndicativo = cajas_[cIndicativo]->text();
    float lon = 0, lat = 0;
    QString capital;
    if (callsigns::LocatorACoordenadas(d.MapaLocatorFicha, lon, lat)) {
        d.LongitudOrigen = lon;
        d.LatitudOrigen = lat;
    } else if (!cajas_[cProvincia]->text().isEmpty() &&
               !(capital = callsigns::DatoProvincia(cajas_[cProvincia]->text())).isEmpty() &&
               callsigns::LocatorACoordenadas(capital, lon, lat)) {
        d.LongitudOrigen = lon;
        d.LatitudOrigen = lat;
    }
    s_.LongitudOrigen = d.LongitudOrigen;
    s_.LatitudOrigen = d.LatitudOrigen;
    s_.FormularioLlamante = QStringLiteral("FBase");
    hide();
    servicios_.abreMapas(this, d);
}

void FBase::vuelveDeMapas()
{
    show();
    activacion_->vuelve();
}

void FBase::verMunEst()
{
    if (!servicios_.eligeMunicipio)
        return;
    const auto [elegido, codigo] = servicios_.eligeMunicipio(true, ui::mayusculas(cajas_[cProvincia]->text()));
    QStringList v = cajas();
    busquedas_->eligeMunicipio(v, elegido, codigo);
    ponCajas(v);
    cajas_[cMunicipio]->setFocus(Qt::OtherFocusReason);
}

void FBase::verPobEst()
{
    if (!servicios_.eligeMunicipio)
        return;
    const auto [elegido, codigo] = servicios_.eligeMunicipio(false, ui::mayusculas(cajas_[cProvincia]->text()));
    QStringList v = cajas();
    try {
        busquedas_->eligePoblacion(v, elegido, codigo);
    } catch (const db::Error &e) {
        avisa({QStringLiteral("No se ha podido completar la búsqueda:\n\n") + e.message(), QStringLiteral("ERROR"),
               Mensaje::Icono::Error});
    }
    ponCajas(v);
    cajas_[cCodigoPostal]->setFocus(Qt::OtherFocusReason);
}

QWidget *abreFBase(const shell::PeticionModulo &peticion, const ServiciosFBase &servicios)
{
    if (ui::ventanaSobreFicheroDanado(QStringLiteral("Estación Base"),
                                      {peticion.sesion.rutas.RutaLibro, shell::localizaRegistro(peticion.sesion.rutas.registro())},
                                      peticion.menu))
        return nullptr;
    auto *w = new FBase(peticion.sesion, servicios);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    ui::ajustaAPantalla(w);
    w->show();
    return w;
}

QWidget *abreFBase(const shell::PeticionModulo &peticion)
{
    return abreFBase(peticion, {});
}

} // namespace ownstation
