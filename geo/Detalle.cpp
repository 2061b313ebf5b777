/*
 * Shows one map tile in a window and moves a view over it. carga() only shows the window; the
 * activation signal then reads the tile, computes the scale, centres the view on the point and
 * draws its mark. The paths share v_, which holds the tile's limits and pixel size together with
 * the view's size and origin. When the origin changes, MuestraVistaDetalle cuts the visible piece
 * and SituaPuntoDetalle then places the mark against the new origin. The map is a plain label, so
 * its mouse events are handled in eventFilter.
 */
#include "geo/Detalle.h"

#include "geo/BusquedaMapas.h"
#include "geo/GeometriaMapa.h"

#include "platform/print/ImpresoraSistema.h"
#include "platform/ui/EscaladoVentana.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Ventanas.h"
#include "shell/Sesion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace geo {

namespace {

const QString kTitulo = QStringLiteral("Kz40");

// Makes a hidden text mark. It lets the mouse through, so a press on the text still reaches the
// map label below and its event filter.
QLabel *rotulo(QWidget *padre, const QString &color, const char *nombre)
{
    auto *l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color));
    l->setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->hide();
    return l;
}

// Makes a hidden frame for a sub-square, transparent to the mouse for the same reason as the text
// marks.
QFrame *rectangulo(QWidget *padre, const QString &color, const char *nombre)
{
    auto *f = new QFrame(padre);
    f->setObjectName(QLatin1String(nombre));
    f->setStyleSheet(QStringLiteral("QFrame { border: 3px solid %1; background: transparent; }").arg(color));
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    f->hide();
    return f;
}

} // namespace

// The window deletes itself on closing, so it has to be created with new and not used after
// close(). construye() runs before the signal and the rescaler are set up because their handlers
// use the widgets it makes.
Detalle::Detalle(shell::Sesion &sesion, const QString &base, const QString &mapa, float lg, float lt,
                 const QString &estacion, std::function<void()> vuelve, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint),
      s_(sesion), base_(base), MapaDetalle(mapa), PuntoDetalle{lg, lt}, vuelve_(std::move(vuelve))
{
    setObjectName(QStringLiteral("Detalle"));
    setWindowTitle(QStringLiteral("Mapa de Detalle"));
    setAttribute(Qt::WA_DeleteOnClose);
    construye();
    LabelEstacion->setText(estacion);
    LabelEstacion->adjustSize();
    activacion_ = new ui::Activacion(this);
    connect(activacion_, &ui::Activacion::activacion, this, [this](bool) { activacion(); });
    // Maximised (or dragged larger) the strip, the view and the marks grow
    // with the window; the tile is not read again.
    escalado_ = new ui::EscaladoVentana(this, [this](int) { reajusta(); });
    escalado_->setSigueTamanoNormal(true);
}

Detalle::~Detalle() = default;

void Detalle::construye()
{
    // The size is set before the map label is laid out, because that label takes its own from
    // width() and height(): 804 wide and 578 - 48 = 530 high.
    resize(804, 578);
    setMinimumSize(804, 578);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    setPalette(pal);
    setMouseTracking(true);

    LOrigen = new QLabel(QStringLiteral("Coordenadas Origen"), this);
    LOrigen->setObjectName(QStringLiteral("LOrigen"));
    LOrigen->setAlignment(Qt::AlignCenter);
    LOrigen->setStyleSheet(QStringLiteral("background: black; color: yellow; border: 1px solid gray;"));
    LOrigen->setGeometry(2, 2, 212, 20);
    // Read-only coordinate box. The event filter lets the window see the pointer enter it, which
    // for OrigenLg hides the arrows' help.
    auto caja = [this](int x, const char *nombre) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QLatin1String(nombre));
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::NoFocus);
        c->setGeometry(x, 24, 105, 22);
        c->setStyleSheet(QStringLiteral("background: black; color: #00ff00;"));
        c->installEventFilter(this);
        return c;
    };
    OrigenLg = caja(2, "OrigenLg");
    OrigenLt = caja(109, "OrigenLt");
    // The strip's buttons take no keyboard focus; the filter on them reports the pointer entering,
    // which shows or hides the help.
    auto boton = [this](const QString &texto, int x, int ancho, const char *nombre) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(x, 4, ancho, 40);
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
        return b;
    };
    Izquierda = boton(QStringLiteral("◄"), 222, 40, "Izquierda");
    Superior = boton(QStringLiteral("▲"), 264, 40, "Superior");
    Inferior = boton(QStringLiteral("▼"), 306, 40, "Inferior");
    Derecha = boton(QStringLiteral("►"), 348, 40, "Derecha");
    Label1 = new QLabel(QStringLiteral("Pulse el botón Izdo. del ratón para obtener el Locator. Pulse el botón Dcho. "
                                       "para mover el mapa"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setStyleSheet(QStringLiteral("background: black; color: cyan; border: 1px solid gray; padding: 1px;"));
    QFont f1 = Label1->font();
    f1.setPointSize(8);
    Label1->setFont(f1);
    Label1->setGeometry(396, 4, 290, 40);
    Imprimir = boton(QStringLiteral("&Imprimir"), 692, 54, "Imprimir");
    Salir = boton(QStringLiteral("Salir"), 748, 52, "Salir");

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, 48, width(), height() - 48);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setStyleSheet(QStringLiteral("background: white;"));
    // With tracking on, moves arrive with no button held, which the coordinate display needs after
    // a left click.
    Picture1->setMouseTracking(true);
    Picture1->setCursor(Qt::CrossCursor);
    Picture1->installEventFilter(this);
    Shape1 = rectangulo(Picture1, QStringLiteral("red"), "Shape1");
    Shape2 = rectangulo(Picture1, QStringLiteral("magenta"), "Shape2");
    LabelQraLocatorB = rotulo(Picture1, QStringLiteral("red"), "LabelQraLocatorB");
    LabelQraLocatorC = rotulo(Picture1, QStringLiteral("black"), "LabelQraLocatorC");
    LabelEstacion = rotulo(Picture1, QStringLiteral("red"), "LabelEstacion");
    LabelCarga = new QLabel(QStringLiteral("CARGANDO MAPA SOLICITADO"), Picture1);
    LabelCarga->setObjectName(QStringLiteral("LabelCarga"));
    LabelCarga->setAlignment(Qt::AlignCenter);
    LabelCarga->setStyleSheet(QStringLiteral("background: black; color: #00ff00;"));
    LabelCarga->setFont(QFont(QStringLiteral("Arial"), 24, QFont::Bold));
    LabelCarga->setGeometry(150, 200, 500, 60);
    AyudaBotones = new QLabel(QStringLiteral("Pulsar para obtener la continuación del mapa por la Izquierda, Arriba, "
                                             "Abajo o Derecha"),
                              Picture1);
    AyudaBotones->setObjectName(QStringLiteral("AyudaBotones"));
    AyudaBotones->setWordWrap(true);
    AyudaBotones->setStyleSheet(
        QStringLiteral("background: #ffffe1; border: 1px solid black; padding: 2px;"));
    AyudaBotones->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    AyudaBotones->setGeometry(220, 2, 260, 40);   // its height is set each time it shows
    AyudaBotones->hide();

    // The view's size in v_ has to follow the label's: set here for the first layout and again in
    // reajusta().
    v_.anchoVista = Picture1->width();
    v_.altoVista = Picture1->height();

    connect(Izquierda, &QPushButton::clicked, this, [this] { mueveA(Vecino::Izquierda); });
    connect(Superior, &QPushButton::clicked, this, [this] { mueveA(Vecino::Superior); });
    connect(Inferior, &QPushButton::clicked, this, [this] { mueveA(Vecino::Inferior); });
    connect(Derecha, &QPushButton::clicked, this, [this] { mueveA(Vecino::Derecha); });
    connect(Imprimir, &QPushButton::clicked, this, &Detalle::imprime);
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);
    // Closed from its frame, it leaves as Salir does.
    ui::cierraComo(this, Salir);
}

// Centres the window on the free area of its screen, then shows it with the loading notice. For a
// free area of 1920 x 1040 at (0, 0), the centres are (959, 519) and (401, 288), so the window
// moves to (558, 231).
void Detalle::carga()
{
    if (QScreen *p = screen())
        move(p->availableGeometry().center() - rect().center());
    LabelCarga->show();
    show();
}

bool Detalle::LeerMapaNumero(const QString &base, QString &mapa, qint16 numero)
{
    // The geo:: prefix is needed: without it the name would find this member and call itself
    // without end.
    return geo::LeerMapaNumero(base, mapa, numero);
}

// Loads the tile and lays out the view around the point given to the constructor. If the tile
// can't be loaded the window closes, and closeEvent then brings the caller back.
void Detalle::activacion()
{
    if (!cargaTesela()) {
        close();
        return;
    }
    LongitudPunto = qint32(std::lround(PuntoDetalle[0]));
    LatitudPunto = qint32(std::lround(PuntoDetalle[1]));
    CentraVistaDetalle(v_, LongitudPunto, LatitudPunto);
    MuestraVistaDetalle();
    SituaPuntoDetalle();
}

// After a rescaling: the view takes its new size and centres on the point
// again, with the marks at the tile's own scale.
void Detalle::reajusta()
{
    v_.anchoVista = Picture1->width();
    v_.altoVista = Picture1->height();
    LabelEstacion->adjustSize();
    // The rescaler may call before a tile is loaded; there is no scale to compute then.
    if (PicClip1.isNull())
        return;   // no tile yet: its activation lays it out
    CalculaEscalaDetalle(v_);
    for (QFrame *f : {Shape1, Shape2})
        f->resize(int(std::lround(v_.anchoSubcuadro())), int(std::lround(v_.altoSubcuadro())));
    LongitudPunto = qint32(std::lround(PuntoDetalle[0]));
    LatitudPunto = qint32(std::lround(PuntoDetalle[1]));
    CentraVistaDetalle(v_, LongitudPunto, LatitudPunto);
    MuestraVistaDetalle();
    SituaPuntoDetalle();
}

// Reads the tile named by MapaDetalle and its data. On failure it tells the user and returns
// false, with the limits, neighbours and image size of the previous tile still in place; the
// caller decides whether to close or to restore the name.
bool Detalle::cargaTesela()
{
    LabelCarga->show();
    LabelCarga->raise();
    // Lets the loading notice be painted before the load blocks the thread. User input is held
    // back, so a click on an arrow can't start a second load inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    MapaCargado m;
    m.MapasVecinos = MapasVecinos;
    QString error;
    const QString fichero = FicheroMapa();
    // The image is read only if CargaMapa succeeded, because || stops at the first failure.
    if (!CargaMapa(base_, MapaDetalle, fichero, m, error) || !PicClip1.load(fichero)) {
        ui::mensaje(QStringLiteral("No se puede mostrar el mapa de detalle %1.\n\n%2").arg(MapaDetalle, error),
                    kTitulo, ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return false;
    }
    ++cargas_;
    LabelCarga->hide();
    MapasVecinos = m.MapasVecinos;
    // The limits and the image size go into v_ before CalculaEscalaDetalle, which works from v_;
    // the frames are then sized from the resulting sub-square.
    v_.LgX1 = m.limites.LgX1;
    v_.LgX2 = m.limites.LgX2;
    v_.LtY1 = m.limites.LtY1;
    v_.LtY2 = m.limites.LtY2;
    v_.anchoMapa = PicClip1.width();
    v_.altoMapa = PicClip1.height();
    ActivarBotonesMapas();
    CalculaEscalaDetalle(v_);
    for (QFrame *f : {Shape1, Shape2})
        f->resize(int(std::lround(v_.anchoSubcuadro())), int(std::lround(v_.altoSubcuadro())));
    return true;
}

// The neighbours are stored as top, bottom, right, left, which is not the buttons' order on
// screen. A zero means there is no tile on that side: {12, 0, 7, 0} leaves only Superior and
// Derecha enabled.
void Detalle::ActivarBotonesMapas()
{
    Superior->setEnabled(MapasVecinos[0] != 0);
    Inferior->setEnabled(MapasVecinos[1] != 0);
    Derecha->setEnabled(MapasVecinos[2] != 0);
    Izquierda->setEnabled(MapasVecinos[3] != 0);
}

// Cuts the visible piece out of the tile, never reaching past its right or bottom edge. With a
// tile 1000 pixels high, an origin at 700 and a view of 530, min(530, 300) copies 300 rows and the
// label's white background fills the rest.
void Detalle::MuestraVistaDetalle()
{
    const int alto = std::min(v_.altoVista, v_.altoMapa - v_.origenY);
    const int ancho = std::min(v_.anchoVista, v_.anchoMapa - v_.origenX);
    Picture1->setPixmap(PicClip1.copy(v_.origenX, v_.origenY, ancho, alto));
}

// Marks the sub-square at (x, y), which are pixels of the view and not of the tile. The label gets
// its text and its size first, because ColocaEtiquetaMarca places it by its width and height.
void Detalle::MarcaPuntoDetalle(float x, float y, QFrame *r, QLabel *etiqueta)
{
    const MarcaSubcuadro m = MarcaEn(v_, x, y);
    etiqueta->setText(m.locator);
    etiqueta->adjustSize();
    r->move(int(std::lround(m.izquierda)), int(std::lround(m.arriba)));
    r->show();
    float izquierda = 0, arriba = 0;
    ColocaEtiquetaMarca(v_, m, float(etiqueta->width()), float(etiqueta->height()), izquierda, arriba);
    etiqueta->move(int(std::lround(izquierda)), int(std::lround(arriba)));
    // Only the point's own mark carries the callsign along, below the locator: a locator at 100
    // with height 28 and EscalaY 1 puts it at 100 + 28 + 10 = 138. A clicked mark leaves the
    // callsign where it is.
    if (r == Shape1)
        LabelEstacion->move(int(std::lround(izquierda)),
                            int(std::lround(arriba + etiqueta->height() + v_.EscalaY * 10)));
    LabelEstacion->show();
    etiqueta->show();
    // Raised in this order so that the texts stay above the frame.
    r->raise();
    etiqueta->raise();
    LabelEstacion->raise();
}

// PixelDe gives a pixel of the whole tile; subtracting the origin turns it into one of the view.
// Pixel 900 with the origin at 500 is drawn at 400, so this has to run again whenever the origin
// changes.
void Detalle::SituaPuntoDetalle()
{
    int px = 0, py = 0;
    PixelDe(v_, float(LongitudPunto), float(LatitudPunto), px, py);
    MarcaPuntoDetalle(float(px - v_.origenX), float(py - v_.origenY), Shape1, LabelQraLocatorB);
    Picture1->update();
}

void Detalle::OcultaMarcaDetalle()
{
    Shape2->hide();
    LabelQraLocatorC->hide();
}

// Goes to the tile next to this one: PuntoSonda gives a point on the chosen side and
// ObtienePaisMapa the tile that holds it. If none does, the user is told and the current map
// stays.
void Detalle::mueveA(Vecino lado)
{
    float lg = 0, lt = 0;
    PuntoSonda(v_, lado, lg, lt);
    QString tesela;
    if (!ObtienePaisMapa(base_, tesela, lg, lt)) {
        ui::mensaje(QStringLiteral("Mapa de Detalle no disponible"), QString(), ui::Icono::Informacion,
                    ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return;
    }
    // cargaTesela reads the name from MapaDetalle, so it is changed before the load and put back
    // if the load fails.
    const QString anterior = MapaDetalle;
    MapaDetalle = tesela;
    if (!cargaTesela()) {
        MapaDetalle = anterior;
        return;
    }
    LongitudPunto = qint32(std::lround(lg));
    LatitudPunto = qint32(std::lround(lt));
    CentraVistaDetalle(v_, LongitudPunto, LatitudPunto);
    // The probe point served only to centre the view. Setting 700000 afterwards, the value for no
    // position, keeps the later calls of SituaPuntoDetalle from marking the probe as if it were
    // the station.
    LongitudPunto = LatitudPunto = 700000;
    MuestraVistaDetalle();
    SituaPuntoDetalle();
}

// Prints the piece of map now in the view, on a landscape A4 page. The marks and the callsign are
// child widgets and not part of the pixmap, so they are not printed.
void Detalle::imprime()
{
    const std::unique_ptr<QPrinter> cola = impresion::impresoraSistema(QPrinter::ScreenResolution);
    if (!cola) {
        ui::mensaje(QStringLiteral("No hay ninguna impresora instalada: no se puede imprimir el mapa."), kTitulo,
                    ui::Icono::Advertencia, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return;
    }
    QPrinter &impresora = *cola;
    // The page is set up before the painter begins, so that pageRect below gives the final size in
    // device pixels.
    impresora.setPageOrientation(QPageLayout::Landscape);
    impresora.setPageSize(QPageSize(QPageSize::A4));
    impresora.setFullPage(true);
    QPainter p;
    if (!p.begin(&impresora)) {
        ui::mensaje(QStringLiteral("No se puede imprimir el mapa."), kTitulo, ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
        return;
    }
    // The pixmap is stretched to the whole page, without keeping its proportions.
    p.drawPixmap(impresora.pageRect(QPrinter::DevicePixel).toRect().translated(0, 0), Picture1->pixmap());
    p.end();
}

// As tall as its wrapped lines need at the width and font it has now (its
// style, and the window's rescaling, change them after it is made): the
// whole text shows.
void Detalle::muestraAyudaBotones()
{
    // Applies the style sheet now, so that heightForWidth counts its border and padding even the
    // first time.
    AyudaBotones->ensurePolished();
    AyudaBotones->resize(AyudaBotones->width(), AyudaBotones->heightForWidth(AyudaBotones->width()));
    AyudaBotones->show();
    AyudaBotones->raise();
}

// Converts a pixel of the view into a position and writes it, rounded to whole units, in the two
// boxes.
void Detalle::muestraCoordenadas(float x, float y)
{
    float lg = 0, lt = 0;
    CoordenadasVista(v_, x, y, lg, lt);
    OrigenLg->setText(TextoLongitud(float(std::lround(lg))));
    OrigenLt->setText(TextoLatitud(float(std::lround(lt))));
}

// Handles the map's mouse and the help shown over the arrows. ModoRaton keeps the last button
// pressed even after its release: 0 until the first press, 1 for left, 2 for right. So after a
// left click the coordinates keep following the pointer, and after a right click they stay still.
bool Detalle::eventFilter(QObject *o, QEvent *e)
{
    if (o == Picture1) {
        // Only the mouse's own events are mouse events.
        const auto m = [e] { return static_cast<QMouseEvent *>(e); };
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (m()->button() == Qt::LeftButton) {
                ModoRaton = 1;
                Picture1->setCursor(Qt::CrossCursor);
                MarcaPuntoDetalle(float(m()->position().x()), float(m()->position().y()), Shape2, LabelQraLocatorC);
                DesplazaVistaDetalle(v_, 0, 0);
                MuestraVistaDetalle();
            } else if (m()->button() == Qt::RightButton) {
                ModoRaton = 2;
                Picture1->setCursor(Qt::OpenHandCursor);
                // The drag starts here; the next move is measured from this position.
                Arrastrando = true;
                XAnterior = int(std::lround(m()->position().x()));
                YAnterior = int(std::lround(m()->position().y()));
            }
            return true;
        case QEvent::MouseMove:
            if (ModoRaton == 1) {
                AyudaBotones->hide();
                muestraCoordenadas(float(m()->position().x()), float(m()->position().y()));
            } else if (ModoRaton == 2 && Arrastrando) {
                const int x = int(std::lround(m()->position().x())), y = int(std::lround(m()->position().y()));
                // Each move shifts the view by the step since the last one, not since the press:
                // from 200 to 215 gives 15, and 215 becomes the next start. Without updating the
                // start, the earlier steps would be added again.
                DesplazaVistaDetalle(v_, x - XAnterior, y - YAnterior);
                MuestraVistaDetalle();
                XAnterior = x;
                YAnterior = y;
                SituaPuntoDetalle();
            } else if (ModoRaton == 2) {
                AyudaBotones->hide();
            }
            return true;
        case QEvent::MouseButtonRelease:
            Picture1->setCursor(Qt::CrossCursor);
            // The clicked sub-square and its locator show only while the left button is held.
            if (ModoRaton == 1)
                OcultaMarcaDetalle();
            else if (ModoRaton == 2)
                Arrastrando = false;
            return true;
        default: break;
        }
        return QWidget::eventFilter(o, e);
    }
    // Entering is only observed: the event goes on to the base class, so the buttons and boxes
    // still react to it.
    if (e->type() == QEvent::Enter) {
        if (o == Izquierda || o == Superior || o == Inferior || o == Derecha) {
            muestraAyudaBotones();
        } else if (o == OrigenLg || o == Salir) {
            AyudaBotones->hide();
        }
    }
    return QWidget::eventFilter(o, e);
}

void Detalle::mouseMoveEvent(QMouseEvent *e)
{
    // The pointer over the window's own background hides the arrows' help.
    if (!childAt(e->position().toPoint()))
        AyudaBotones->hide();
    QWidget::mouseMoveEvent(e);
}

// Calls the caller's function once the closing is accepted. It is moved out and cleared before the
// call, so a second close event can't run it again.
void Detalle::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    if (e->isAccepted() && vuelve_) {
        auto v = std::move(vuelve_);
        vuelve_ = nullptr;
        v();
    }
}

} // namespace geo
