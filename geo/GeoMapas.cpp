/*
 * Shows a general map image with the base and worked stations marked on it, and turns pointer
 * moves and clicks over it into coordinates, locators, distances or a request for a detail map.
 * abreGeoMapas builds the window and calls carga, which settles the worked station's position,
 * picks the map type and draws it through MuestraMapa. After that ModoMapa decides what the mouse
 * does: eventFilter passes the map's moves to mueveMapa and its presses to pulsaMapa, which
 * depends on the coordinates the last move stored. Closing runs the callback that brings the
 * caller back.
 */
#include "geo/GeoMapas.h"

#include "geo/BusquedaMapas.h"
#include "geo/Detalle.h"

#include "callsigns/Indicativo.h"
#include "callsigns/Locator.h"
#include "callsigns/Provincias.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "shell/Sesion.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

namespace geo {

namespace {

// Window units of the original layout were twips: 15 to the pixel here.
constexpr int tw(int twips) { return (twips + 7) / 15; }

const QString kTitulo = QStringLiteral("Kz40");
const QString kSinDetalle = QStringLiteral("Mapa de Detalle no disponible");

// A station marker: a circle with a border drawn inside its box.
class Marcador : public QWidget {
public:
    // The box is 15 by 12 pixels. The 3 pixel pen is centred on the outline, so paintEvent insets
    // the ellipse by 1.5 on each side to keep the border from being cut off.
    Marcador(QColor borde, QColor relleno, QWidget *padre) : QWidget(padre), borde_(borde), relleno_(relleno)
    {
        setFixedSize(tw(228), tw(180));
        // Lets moves and clicks over a marker reach Image1, where eventFilter listens. Otherwise
        // the map would stop responding under the marker.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(borde_, 3));
        p.setBrush(relleno_);
        p.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }

private:
    QColor borde_, relleno_;
};

QLabel *etiquetaMarcador(QWidget *padre)
{
    auto *l = new QLabel(padre);
    l->setStyleSheet(QStringLiteral("background: white; color: black; border: 1px solid black; padding: 0 2px;"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    l->setFont(f);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->hide();
    return l;
}

// Converts a locator into the pair; a locator that fails keeps the earlier
// position.
void desdeLocator(const QString &locator, float &lg, float &lt)
{
    // The conversion writes to locals, and lg and lt change together only on success. carga relies
    // on this to try one source after another.
    float x = 0, y = 0;
    if (callsigns::LocatorACoordenadas(locator, x, y)) {
        lg = x;
        lt = y;
    }
}

// The name `Mapas.Mdb` gives the map of a type and a choice of names.
QString nombreMapa(int tipo, int nombres)
{
    // Rows are the map types from 1 and columns the name choices from 1, so type 3 with names 2
    // reads kNombres[2][1], "MundoC". Rows with the same name twice show one map for both choices.
    // Anything out of range gives an empty name, which ObtieneMapa takes as failure.
    static const char *kNombres[10][2] = {
        {"España", "España"},   {"EuropaE", "EuropaC"},   {"MundoE", "MundoC"},  {"AsiaE", "AsiaE"},
        {"AfricaE", "AfricaE"}, {"OceaniaE", "OceaniaC"}, {"NorteAE", "NorteAC"}, {"UsaE", "UsaC"},
        {"Canarias", "Canarias"}, {"Plazas", "Plazas"},
    };
    if (tipo < 1 || tipo > 10 || nombres < 1 || nombres > 2)
        return {};
    return QString::fromUtf8(kNombres[tipo - 1][nombres - 1]);
}

// Numbering starts at 1 because 0 in AyudaActiva means that no hint is showing.
enum Ayuda { kAyudaCoordenadas = 1, kAyudaDistancias, kAyudaPunto, kAyudaBase, kAyudaCorresponsal, kAyudaCanarias,
             kAyudaCeuta, kAyudaNombres };

} // namespace

// Only builds the controls; no map is loaded until carga runs. e_ is the window's own copy, which
// carga modifies without touching the caller's data. The window deletes itself on closing, so
// whoever keeps a pointer to it needs a guarded one.
GeoMapas::GeoMapas(shell::Sesion &sesion, const EntradasMapa &entradas, std::function<void()> vuelve,
                   QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      s_(sesion), e_(entradas), vuelve_(std::move(vuelve))
{
    setObjectName(QStringLiteral("GeoMapas"));
    setWindowTitle(QStringLiteral("Mapas Generales"));
    setAttribute(Qt::WA_DeleteOnClose);
    construye();
}

GeoMapas::~GeoMapas() = default;

void GeoMapas::construye()
{
    // 804 by 578 pixels once converted. The size is fixed, so the positions below, some of them
    // taken from width() and height(), need no resize handling.
    setFixedSize(tw(12060), tw(8664));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 255, 255));
    setPalette(pal);
    // Without tracking, moves arrive only with a button held, and mouseMoveEvent could not hide
    // the hint when the pointer crosses the background.
    setMouseTracking(true);

    auto etiqueta = [this](const QString &texto, int x, int y, const char *nombre) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nombre));
        l->move(tw(x), tw(y));
        l->adjustSize();
        return l;
    };
    // Mixed units: x and y are twips, but the width is already in pixels. The boxes are display
    // only and take no focus.
    auto caja = [this](int x, int y, int ancho, const char *nombre) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QLatin1String(nombre));
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::NoFocus);
        c->setGeometry(tw(x), tw(y), ancho, 22);
        c->setStyleSheet(QStringLiteral("background: black; color: #00ff00; font: bold 9pt 'Arial';"));
        return c;
    };
    // Takes a rectangle in pixels, relative to the given parent or to the window. The event filter
    // is what makes a button show its hint in eventFilter.
    auto boton = [this](const QString &texto, const QRect &r, const char *nombre, QWidget *padre = nullptr) {
        auto *b = new QPushButton(texto, padre ? padre : this);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(r);
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
        return b;
    };

    LOrigen = etiqueta(QStringLiteral("Coordenadas Origen"), 30, 30, "LOrigen");
    OrigenLg = caja(30, 360, 104, "OrigenLg");
    OrigenLt = caja(1590, 360, 104, "OrigenLt");
    LDestino = etiqueta(QStringLiteral("Coordenadas Destino"), 3180, 30, "LDestino");
    DestinoLg = caja(3180, 360, 104, "DestinoLg");
    DestinoLt = caja(4740, 360, 104, "DestinoLt");
    LKm = etiqueta(QStringLiteral("KM."), 6300, 30, "LKm");
    Km = caja(6300, 360, 46, "Km");
    LRumbo = etiqueta(QStringLiteral("Rumbo"), 7020, 30, "LRumbo");
    Rumbo = caja(7020, 360, 50, "Rumbo");
    Rumbo->installEventFilter(this);
    LRumbo->installEventFilter(this);

    // The eight map buttons form two rows of four in the strip from pixel 212 to 491, which gives
    // (491 - 212) / 4 = 69 pixels each. The destination boxes start in the same strip, so
    // ActivaControles shows one group or the other.
    const int anchoMapaBoton = (tw(7365) - tw(3180)) / 4;
    auto filaMapas = [&](int fila, int i) { return QRect(tw(3180) + i * anchoMapaBoton, fila ? tw(360) : 0, anchoMapaBoton, 22); };
    Mundo = boton(QStringLiteral("&Mundo"), filaMapas(0, 0), "Mundo");
    Europa = boton(QStringLiteral("&Europa"), filaMapas(0, 1), "Europa");
    Espana = boton(QStringLiteral("Espa&ña"), filaMapas(0, 2), "España");
    NAmerica = boton(QStringLiteral("&N.America"), filaMapas(0, 3), "NAmerica");
    Africa = boton(QStringLiteral("A&frica"), filaMapas(1, 0), "Africa");
    Asia = boton(QStringLiteral("&Asia"), filaMapas(1, 1), "Asia");
    Oceania = boton(QStringLiteral("&Pácifico S."), filaMapas(1, 2), "Oceania");
    Usa = boton(QStringLiteral("&USA"), filaMapas(1, 3), "Usa");
    Coordenadas = boton(QStringLiteral("C&oordenadas"), QRect(tw(7830), tw(30), 84, 40), "Coordenadas");
    Distancias = boton(QStringLiteral("&Distancia"), QRect(tw(9150) - 4, tw(30), 64, 40), "Distancias");
    SSOption1[0] = new QRadioButton(QStringLiteral("Estados"), this);
    SSOption1[1] = new QRadioButton(QStringLiteral("Capitales"), this);
    for (int i = 0; i < 2; ++i) {
        SSOption1[i]->setObjectName(QStringLiteral("SSOption1_%1").arg(i));
        SSOption1[i]->setGeometry(tw(10080) - 2, i ? 24 : 2, 80, 20);
        SSOption1[i]->setFocusPolicy(Qt::NoFocus);
        SSOption1[i]->installEventFilter(this);
    }
    // Must agree with the NombresMapa = 2 that carga sets. setChecked does not emit clicked, so
    // this loads no map.
    SSOption1[1]->setChecked(true);
    Salir = boton(QStringLiteral("Salir"), QRect(width() - 54, 2, 50, 40), "Salir");
    Salir->installEventFilter(this);

    // The markers, their labels, the locator and the hint are children of Image1, so their
    // positions are map pixels and they are clipped to the map.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(tw(30), tw(720));
    Image1->setStyleSheet(QStringLiteral("background: white;"));
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    PosicionBase = new Marcador(Qt::red, Qt::green, Image1);
    PosicionBase->setObjectName(QStringLiteral("PosicionBase"));
    PosicionContacto = new Marcador(Qt::green, Qt::yellow, Image1);
    PosicionContacto->setObjectName(QStringLiteral("PosicionContacto"));
    LabelBase = etiquetaMarcador(Image1);
    LabelBase->setObjectName(QStringLiteral("LabelBase"));
    LabelContacto = etiquetaMarcador(Image1);
    LabelContacto->setObjectName(QStringLiteral("LabelContacto"));
    PosicionBase->hide();
    PosicionContacto->hide();
    QraLocator = new QLabel(Image1);
    QraLocator->setObjectName(QStringLiteral("QraLocator"));
    QraLocator->setAlignment(Qt::AlignCenter);
    QraLocator->setStyleSheet(QStringLiteral("background: yellow; color: black; border: 1px solid black; padding: 1px 3px;"));
    QraLocator->setAttribute(Qt::WA_TransparentForMouseEvents);
    QraLocator->hide();
    Mensaje = new QLabel(Image1);
    Mensaje->setObjectName(QStringLiteral("Mensaje"));
    Mensaje->setGeometry(tw(1728), 0, tw(3756), tw(1380));
    Mensaje->setWordWrap(true);
    Mensaje->setStyleSheet(QStringLiteral("background: yellow; color: black; border: 1px solid black; padding: 3px;"));
    // The hint covers part of the map, and the moves under it must still reach Image1: the first
    // one hides it again.
    Mensaje->setAttribute(Qt::WA_TransparentForMouseEvents);
    Mensaje->hide();

    const int xPanel = width() - 132;
    OpcionesEA = new QFrame(this);
    OpcionesEA->setObjectName(QStringLiteral("OpcionesEA"));
    OpcionesEA->setFrameShape(QFrame::Box);
    OpcionesEA->setGeometry(xPanel, 70, 128, 122);
    OpcionesEA->installEventFilter(this);
    // The pointer over a panel (its buttons aside) hides the hint, as over
    // the background: the panel has to be told of every move over it.
    OpcionesEA->setMouseTracking(true);
    auto *t1 = new QLabel(QStringLiteral("MAPAS DE DETALLE"), OpcionesEA);
    t1->setGeometry(4, 2, 120, 16);
    t1->setAttribute(Qt::WA_TransparentForMouseEvents);
    DetallePunto = boton(QStringLiteral("De un &Punto"), QRect(4, 20, 120, 30), "DetallePunto", OpcionesEA);
    DetalleCorresponsal =
        boton(QStringLiteral("Del  &Corresponsal"), QRect(4, 54, 120, 30), "DetalleCorresponsal", OpcionesEA);
    DetalleBase = boton(QStringLiteral("De la Estación &Base"), QRect(4, 88, 120, 30), "DetalleBase", OpcionesEA);
    OtrosMapas = new QFrame(this);
    OtrosMapas->setObjectName(QStringLiteral("OtrosMapas"));
    OtrosMapas->setFrameShape(QFrame::Box);
    OtrosMapas->setGeometry(xPanel, 200, 128, 88);
    OtrosMapas->installEventFilter(this);
    OtrosMapas->setMouseTracking(true);
    auto *t2 = new QLabel(QStringLiteral("OTROS MAPAS"), OtrosMapas);
    t2->setGeometry(4, 2, 120, 16);
    t2->setAttribute(Qt::WA_TransparentForMouseEvents);
    DetalleCanarias = boton(QStringLiteral("&ISLAS Canarias"), QRect(4, 20, 120, 30), "DetalleCanarias", OtrosMapas);
    DetalleCeuta = boton(QStringLiteral("Ceuta y Melilla"), QRect(4, 54, 120, 30), "DetalleCeuta", OtrosMapas);

    Informacion = new QFrame(this);
    Informacion->setObjectName(QStringLiteral("Informacion"));
    Informacion->setFrameShape(QFrame::Box);
    Informacion->setGeometry(2, height() - 44, width() - 4, 42);
    auto *t3 = new QLabel(QStringLiteral("INFORMACIÓN"), Informacion);
    t3->setGeometry(6, 1, 200, 14);
    auto *Label2 = new QLabel(QStringLiteral("La precisión del LOCATOR  está limitada por la escala del mapa. Para mas "
                                             "precisión obtener el mapa de DETALLE de un PUNTO"),
                              Informacion);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("background: black; color: yellow; padding: 2px;"));
    Label2->setGeometry(4, 16, width() - 12, 22);

    // Starts with the map buttons visible and the destination, distance and bearing controls
    // hidden, which matches the mode 1 that carga sets.
    ActivaControles(false);

    struct MapaBoton {
        QPushButton *b;
        int tipo;
    };
    // The type is captured by value because m is gone when the loop ends. The false leaves the
    // name options enabled and the two side panels hidden.
    for (const MapaBoton &m : {MapaBoton{Mundo, kMapaMundo}, {Europa, kMapaEuropa}, {NAmerica, kMapaNorteAmerica},
                               {Africa, kMapaAfrica}, {Asia, kMapaAsia}, {Oceania, kMapaOceania}, {Usa, kMapaUsa}})
        connect(m.b, &QPushButton::clicked, this, [this, t = m.tipo] { eligeMapa(t, false); });
    connect(Espana, &QPushButton::clicked, this, [this] { eligeMapa(kMapaEspana, true); });
    connect(DetalleCanarias, &QPushButton::clicked, this, [this] { eligeMapa(kMapaCanarias, true); });
    connect(DetalleCeuta, &QPushButton::clicked, this, [this] { eligeMapa(kMapaPlazas, true); });
    // Option i gives name choice i + 1, the column that nombreMapa reads. The same map type is
    // loaded again with the other names, and ModoMapa is left as it was.
    for (int i = 0; i < 2; ++i)
        connect(SSOption1[i], &QRadioButton::clicked, this, [this, i] {
            NombresMapa = i + 1;
            MuestraMapa();
        });
    // Returns to mode 1. InicializaBotones hides both panels, so they are shown again afterwards,
    // and only on the three Spanish maps.
    connect(Coordenadas, &QPushButton::clicked, this, [this] {
        InicializaBotones();
        if (mapa_.TipoMapa == kMapaEspana || mapa_.TipoMapa == kMapaCanarias || mapa_.TipoMapa == kMapaPlazas) {
            OtrosMapas->show();
            OpcionesEA->show();
        }
    });
    // InvierteBotones comes first because it clears the emphasis of this button too. Mode 2 waits
    // for the click that fixes the origin; the boxes are emptied so that the previous measurement
    // does not remain in view.
    connect(Distancias, &QPushButton::clicked, this, [this] {
        InvierteBotones();
        enfatiza(Distancias, true);
        ActivaControles(true);
        for (QLineEdit *c : {DestinoLg, DestinoLt, Km, Rumbo})
            c->clear();
        ModoMapa = 2;
    });
    // Mode 4 only arms the map: the next click on it opens the detail of that point.
    connect(DetallePunto, &QPushButton::clicked, this, [this] {
        InvierteBotones();
        enfatiza(DetallePunto, true);
        ActivaControles(false);
        ModoMapa = 4;
    });
    // This and the next handler read their coordinates at the moment of the click, so the second
    // one uses the position that carga worked out, not the one the window was given.
    connect(DetalleBase, &QPushButton::clicked, this,
            [this] { abreDetalle(s_.LongitudOrigen, s_.LatitudOrigen, e_.MapaMiIndicativo, false); });
    connect(DetalleCorresponsal, &QPushButton::clicked, this,
            [this] { abreDetalle(e_.MapaLongitudPais, e_.MapaLatitudPais, e_.MapaIndicativo, false); });
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);
    // Closed from its frame, it leaves as Salir does.
    ui::cierraComo(this, Salir);
}

// Tries the sources of the worked station's position in rising priority, each valid one replacing
// the earlier, then loads the map and shows the window. False means no map could be shown; the
// window is then still hidden and the caller has to delete it.
bool GeoMapas::carga()
{
    // Steps 2 to 7: the worked station's position.
    QString base = e_.MapaIndicativo, designador;
    callsigns::SeparaIndicativo(base, designador);
    // The country's position must be copied before anything else: lg and lt below refer to the
    // same fields and overwrite them.
    const float lgPais = e_.MapaLongitudPais, ltPais = e_.MapaLatitudPais;
    // References, so the final position stays in e_, where MuestraMapa and the DetalleCorresponsal
    // button find it.
    float &lg = e_.MapaLongitudPais, &lt = e_.MapaLatitudPais;
    const QString capitalFicha = callsigns::DatoProvincia(e_.MapaProvinciaFicha);
    if (!capitalFicha.isEmpty())
        desdeLocator(capitalFicha, lg, lt);
    if (!e_.MapaLocatorFicha.isEmpty())
        desdeLocator(e_.MapaLocatorFicha, lg, lt);
    // Runs after the locator of MapaLocatorFicha, so a province that differs from the earlier one
    // and has a position wins over that locator.
    if (e_.MapaProvincia != e_.MapaProvinciaFicha) {
        const QString capital = callsigns::DatoProvincia(e_.MapaProvincia);
        if (!capital.isEmpty())
            desdeLocator(capital, lg, lt);
    }
    // A call with a designator drops what the provinces and the first locator gave and goes back
    // to the country's position.
    if (!designador.isEmpty()) {
        lg = lgPais;
        lt = ltPais;
    }
    // Comes last so that a valid station locator wins over everything, including the return to the
    // country's position just above.
    if (!e_.MapaLocatorEstacion.isEmpty())
        desdeLocator(e_.MapaLocatorEstacion, lg, lt);
    // Both must be set before MuestraMapa, since NombresMapa chooses the image name.
    ModoMapa = 1;
    NombresMapa = 2;
    // The type is chosen from both stations' positions, so the worked station's has to be final by
    // now.
    mapa_.TipoMapa = ObtieneGrupoMapa(s_.rutas.mapas(), s_.LongitudOrigen, s_.LatitudOrigen, lg, lt);
    if (!MuestraMapa())
        return false;
    if (QScreen *p = screen())
        move(p->availableGeometry().center() - rect().center());
    show();
    return true;
}

// Swaps the two groups that share the top strip: true shows the destination, distance and bearing,
// false the eight map buttons.
void GeoMapas::ActivaControles(bool cmd)
{
    for (QWidget *w : std::initializer_list<QWidget *>{LDestino, DestinoLg, DestinoLt, LKm, Km, LRumbo, Rumbo})
        w->setVisible(cmd);
    for (QWidget *w : {Mundo, Europa, Espana, NAmerica, Africa, Asia, Oceania, Usa})
        w->setVisible(!cmd);
}

// Besides filling the boxes, it stores the point that later clicks use: the locator in mode 1, the
// origin of a measurement, or the detail map in mode 4.
void GeoMapas::CalculaCoordenadas(float x, float y)
{
    PunteroACoordenadas(mapa_, x, y, LongitudPunto, LatitudPunto);
    OrigenLg->setText(TextoLongitud(LongitudPunto));
    OrigenLt->setText(TextoLatitud(LatitudPunto));
}

// Writes only the destination, so the origin in LongitudPunto and LatitudPunto stays fixed while a
// line is being stretched.
void GeoMapas::CalculaDistancias(float x, float y)
{
    PunteroACoordenadas(mapa_, x, y, LongitudDestino, LatitudDestino);
    DestinoLg->setText(TextoLongitud(LongitudDestino));
    DestinoLt->setText(TextoLatitud(LatitudDestino));
}

void GeoMapas::enfatiza(QPushButton *b, bool si)
{
    b->setStyleSheet(si ? QStringLiteral("color: #ff55ff; font-weight: bold;") : QString());
}

// Removes the drawn line and the emphasis of the buttons. It does not touch ModoMapa, the panels
// or the visible controls, which each caller sets afterwards.
void GeoMapas::InvierteBotones()
{
    borraDibujos();
    for (QPushButton *b : {Coordenadas, Distancias, DetallePunto, DetalleCorresponsal, DetalleBase, DetalleCanarias,
                           DetalleCeuta})
        enfatiza(b, false);
}

// Back to mode 1 with both panels hidden. Callers that want the panels must show them after this
// call. Distancias and DetallePunto stay plain, as they are emphasised only while their own mode
// is on.
void GeoMapas::InicializaBotones()
{
    InvierteBotones();
    OtrosMapas->hide();
    OpcionesEA->hide();
    for (QPushButton *b : {Coordenadas, DetalleCorresponsal, DetalleBase, DetalleCanarias, DetalleCeuta})
        enfatiza(b, true);
    ActivaControles(false);
    ModoMapa = 1;
}

// Loads the image and limits for the current type and name choice. Both go through locals, so a
// failure keeps the previous pixmap_ and limits. An empty name fails without a message; the other
// failures are reported here.
bool GeoMapas::ObtieneMapa()
{
    const QString nombre = nombreMapa(mapa_.TipoMapa, NombresMapa);
    if (nombre.isEmpty())
        return false;
    MapaCargado m;
    QString error;
    const QString fichero = FicheroMapa();
    if (!CargaMapa(s_.rutas.mapas(), nombre, fichero, m, error)) {
        ui::mensaje(QStringLiteral("No se puede mostrar el mapa %1.\n\n%2").arg(nombre, error), kTitulo,
                    ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return false;
    }
    // CargaMapa is given the path in fichero, and the image is then read from that same path, so
    // this cannot go before it.
    QPixmap p;
    if (!p.load(fichero)) {
        ui::mensaje(QStringLiteral("No se puede leer la imagen del mapa %1.").arg(nombre), kTitulo, ui::Icono::Error,
                    ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return false;
    }
    pixmap_ = p;
    // Only the four limits are copied. The type in mapa_ is kept, and the scale is recalculated in
    // MuestraMapa from the size of the new image.
    mapa_.LgX1 = m.limites.LgX1;
    mapa_.LgX2 = m.limites.LgX2;
    mapa_.LtY1 = m.limites.LtY1;
    mapa_.LtY2 = m.limites.LtY2;
    return true;
}

// The order matters: the limits come from ObtieneMapa, the scale needs them and the image size,
// and placing the stations needs the scale.
bool GeoMapas::MuestraMapa()
{
    if (!ObtieneMapa())
        return false;
    // From here on eventFilter handles moves and presses on the map, and borraDibujos has an image
    // to restore.
    mapaCargado_ = true;
    Image1->setPixmap(pixmap_);
    // The label takes the exact size of the image, so a pointer position over it is also a pixel
    // of the map.
    Image1->resize(pixmap_.size());
    CalculaEscalaMapa(mapa_, float(pixmap_.width()), float(pixmap_.height()));
    SituarEstaciones(PosicionBase, LabelBase, e_.MapaMiIndicativo, s_.LongitudOrigen, s_.LatitudOrigen);
    SituarEstaciones(PosicionContacto, LabelContacto, e_.MapaIndicativo, e_.MapaLongitudPais, e_.MapaLatitudPais);
    return true;
}

// Places a marker centred on the station with its call to the left. Both are hidden first, so a
// station that cannot be placed on the new map does not keep its mark from the previous one.
void GeoMapas::SituarEstaciones(QWidget *posicion, QLabel *etiqueta, const QString &indicativo, float lg, float lt)
{
    posicion->hide();
    etiqueta->hide();
    // A longitude above kMediaVuelta is not placed, and the marker stays hidden.
    if (lg > kMediaVuelta)
        return;
    float x = 0, y = 0;
    CoordenadasAPosicion(mapa_, lg, lt, x, y);
    // The marker is 15 by 12 pixels, so a station at (100, 100) puts its corner at 92.5, rounded
    // to 93, and at 94.
    const int izquierda = int(std::lround(x - posicion->width() / 2.0));
    const int arriba = int(std::lround(y - posicion->height() / 2.0));
    posicion->move(izquierda, arriba);
    if (izquierda < 0 || arriba < 0 || indicativo.isEmpty())
        return;
    etiqueta->setText(indicativo);
    etiqueta->adjustSize();
    // Leaves a 2 pixel gap: with the marker at 93 and a label 60 wide, the label starts at 93 - 60
    // - 2 = 31.
    etiqueta->move(izquierda - etiqueta->width() - tw(25), arriba);
    etiqueta->show();
    posicion->show();
    posicion->raise();
}

// InicializaBotones has to run first, because it hides the panels that a Spanish map shows at the
// end. The name options are disabled for those maps, whose names are the same in both columns of
// nombreMapa.
void GeoMapas::eligeMapa(int tipo, bool espanol)
{
    InicializaBotones();
    for (QRadioButton *o : SSOption1)
        o->setEnabled(!espanol);
    mapa_.TipoMapa = tipo;
    MuestraMapa();
    if (espanol) {
        OtrosMapas->show();
        OpcionesEA->show();
    }
}

// pixmap_ is kept without drawings, so putting it back erases the line. Before the first map is
// loaded there is nothing to restore.
void GeoMapas::borraDibujos()
{
    if (mapaCargado_)
        Image1->setPixmap(pixmap_);
}

void GeoMapas::dibujaLinea(const QPointF &hasta)
{
    // Painting on the copy detaches it from pixmap_, which keeps the stored map free of lines.
    QPixmap p = pixmap_;
    QPainter pintor(&p);
    pintor.setPen(QPen(Qt::white, 1));
    pintor.drawLine(OrigenLinea, hasta);
    // The painter must finish with the pixmap before the label takes it.
    pintor.end();
    Image1->setPixmap(p);
}

// In mode 3 the origin is frozen and the line, destination, distance and bearing follow the
// pointer. In the other modes the origin boxes follow it, which also prepares the point for the
// next click.
void GeoMapas::mueveMapa(const QPointF &p)
{
    ocultaAyuda();
    if (ModoMapa == 3) {
        borraDibujos();
        dibujaLinea(p);
        CalculaDistancias(float(p.x()), float(p.y()));
        float km = 0, rumbo = 0;
        callsigns::CalculaDistanciaRumbo(LongitudPunto, LatitudPunto, LongitudDestino, LatitudDestino, km, rumbo);
        Km->setText(QString::number(km, 'f', 0));
        Rumbo->setText(QString::number(rumbo));
    } else {
        CalculaCoordenadas(float(p.x()), float(p.y()));
    }
}

// Acts according to ModoMapa. The geographic point is the one stored by the last move, not one
// calculated from p, which only serves to place the locator and the ends of the line.
void GeoMapas::pulsaMapa(const QPointF &p)
{
    switch (ModoMapa) {
    case 1: {
        const QString loc = callsigns::CalculaLocator(LongitudPunto, LatitudPunto);
        // The three Spanish maps show the whole locator; the others cut it to four characters, so
        // IN80DK appears as IN80.
        const bool seis = mapa_.TipoMapa == kMapaEspana || mapa_.TipoMapa == kMapaCanarias || mapa_.TipoMapa == kMapaPlazas;
        QraLocator->setText(seis ? loc : loc.left(4));
        QraLocator->adjustSize();
        // The locator goes 13 pixels to the right of the pointer, or to the left if it would not
        // fit. On a map 700 wide with a label of 50, a click at 650 would end at 713, so it moves
        // to 650 - 63 = 587. Near the bottom edge it goes above in the same way.
        int x = int(p.x()) + tw(200), y = int(p.y());
        if (x + QraLocator->width() > Image1->width())
            x = int(p.x()) - (QraLocator->width() + tw(200));
        if (y + QraLocator->height() > Image1->height())
            y = int(p.y()) - (QraLocator->height() + tw(200));
        QraLocator->move(x, y);
        QraLocator->show();
        QraLocator->raise();
        break;
    }
    // The first click fixes the origin. Changing to mode 3 is what stops mueveMapa from
    // overwriting LongitudPunto and LatitudPunto.
    case 2:
        OrigenLinea = QPointF(std::round(p.x()), std::round(p.y()));
        ModoMapa = 3;
        break;
    // The end of this stretch becomes the origin of the next, and the mode stays at 3, so
    // measurements can be chained. Distances are not added up: each move shows only the current
    // stretch.
    case 3:
        borraDibujos();
        LongitudPunto = LongitudDestino;
        LatitudPunto = LatitudDestino;
        OrigenLg->setText(DestinoLg->text());
        OrigenLt->setText(DestinoLt->text());
        OrigenLinea = QPointF(std::round(p.x()), std::round(p.y()));
        break;
    case 4:
        abreDetalle(LongitudPunto, LatitudPunto, QString(), true);
        break;
    default: break;
    }
}

// Opens the detail map centred on a point and hides this window meanwhile. If there is no detail
// map it says so and changes nothing, so in mode 4 another point can be clicked at once. dePunto
// marks a request made from the map itself.
void GeoMapas::abreDetalle(float lg, float lt, const QString &estacion, bool dePunto)
{
    QString tesela;
    // The name is appended as it is, so RutaMapas has to end in a separator.
    const QString base = s_.unidades.RutaMapas + QStringLiteral("GeoMapas.Mdb");
    if (!s_.unidades.HayMapas || !ObtienePaisMapa(base, tesela, lg, lt)) {
        ui::mensaje(kSinDetalle, kTitulo, ui::Icono::Informacion, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return;
    }
    // This window deletes itself on closing and may be gone by the time the detail returns, so the
    // callback checks a guarded pointer.
    QPointer<GeoMapas> yo(this);
    auto *d = new Detalle(s_, base, tesela, lg, lt, estacion, [yo] {
        if (!yo)
            return;
        yo->show();
        yo->raise();
        yo->activateWindow();
    });
    detalle_ = d;
    // Hiding is not closing: the window is not deleted, and vuelve_ is not run.
    hide();
    d->carga();
    // A point's detail uses up mode 4, so the window goes back to mode 1, with the panels in view
    // to ask for another.
    if (dePunto) {
        InicializaBotones();
        OtrosMapas->show();
        OpcionesEA->show();
    }
}

// Called for each move over a control, so it returns at once when that hint is already showing and
// does not lay the text out again.
void GeoMapas::muestraAyuda(int cual, const QString &texto)
{
    if (AyudaActiva == cual && Mensaje->isVisible())
        return;
    AyudaActiva = cual;
    Mensaje->setText(texto);
    // The designed box, taller when a hint needs more lines to show whole.
    Mensaje->resize(Mensaje->width(), std::max(tw(1380), Mensaje->heightForWidth(Mensaje->width())));
    Mensaje->show();
    Mensaje->raise();
}

void GeoMapas::ocultaAyuda()
{
    Mensaje->hide();
    AyudaActiva = 0;
}

void GeoMapas::mouseMoveEvent(QMouseEvent *e)
{
    // Only the background hides the hint here: a control that lets a move
    // through to the window (the name options do) keeps the hint it set.
    if (!childAt(e->position().toPoint()))
        ocultaAyuda();
    QWidget::mouseMoveEvent(e);
}

// Serves the map and the controls that have hints. Presses and releases on the map are consumed
// here; moves and the controls' events go on, so the buttons keep working as usual.
bool GeoMapas::eventFilter(QObject *o, QEvent *e)
{
    if (o == Image1) {
        if (e->type() == QEvent::MouseMove && mapaCargado_) {
            mueveMapa(static_cast<QMouseEvent *>(e)->position());
        } else if (e->type() == QEvent::MouseButtonPress && mapaCargado_) {
            pulsaMapa(static_cast<QMouseEvent *>(e)->position());
            return true;
        } else if (e->type() == QEvent::MouseButtonRelease) {
            // The locator is seen only while the button is held down.
            QraLocator->hide();
            return true;
        }
        return QWidget::eventFilter(o, e);
    }
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
        // Static, so that the text is built once and not on each move.
        static const QString kCorresponsal =
            QStringLiteral("Pulsar para obtener el MAPA de DETALLE de la Estación contactada.\n"
                           "La ubicación es EXACTA si se ha facilitado su LOCATOR, en caso contrario, se centrará en "
                           "la CAPITAL de la Provincia. Si no se facilita el Locator ni la Provincia, el Mapa se "
                           "centra en el Distrito");
        if (o == Coordenadas)
            muestraAyuda(kAyudaCoordenadas,
                         QStringLiteral("Pulsar para obtener las Coordenadas de un punto desplazando el puntero del "
                                        "ratón sobre el Mapa. Haciendo CLICK sobre un punto se muestra su CUADRÍCULA"));
        else if (o == Distancias)
            muestraAyuda(kAyudaDistancias,
                         QStringLiteral("Pulsar para medir la distancia entre dos puntos. Hacer CLICK sobre el punto "
                                        "ORIGEN y desplazar el puntero hasta el punto DESTINO"));
        else if (o == DetallePunto)
            muestraAyuda(kAyudaPunto,
                         QStringLiteral("Pulsar para obtener el MAPA de DETALLE de un Punto del Mapa. Para ello, situar "
                                        "el puntero del ratón sobre el punto del que se quiere obtener el detalle y "
                                        "hacer CLICK sobre el mismo. Se aconseja iniciar la exploración por la Capital "
                                        "de la Provincia"));
        else if (o == DetalleBase)
            muestraAyuda(kAyudaBase, QStringLiteral("Pulsar para obtener el MAPA de DETALLE de la Estación Base"));
        else if (o == DetalleCorresponsal)
            muestraAyuda(kAyudaCorresponsal, kCorresponsal);
        else if (o == DetalleCanarias)
            muestraAyuda(kAyudaCanarias, QStringLiteral("Pulsar para obtener el Mapa Base de las Islas Canarias"));
        else if (o == DetalleCeuta)
            muestraAyuda(kAyudaCeuta, QStringLiteral("Pulsar para obtener el Mapa Base de CEUTA y MELILLA "));
        else if (o == SSOption1[0] || o == SSOption1[1])
            muestraAyuda(kAyudaNombres,
                         QStringLiteral("Para seleccionar la presentación de nombres de Capitales o de Estados"));
        else if (o == OpcionesEA || o == OtrosMapas || o == Rumbo || o == LRumbo || o == Salir)
            ocultaAyuda();
    }
    return QWidget::eventFilter(o, e);
}

void GeoMapas::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    // The callback is taken out and cleared before it runs, so a second close, even one caused by
    // the callback itself, cannot run it again. A refused close leaves it in place.
    if (e->isAccepted() && vuelve_) {
        auto v = std::move(vuelve_);
        vuelve_ = nullptr;
        v();
    }
}

// Opens the maps and hides the caller. Returns nullptr if the file is damaged or no map can be
// shown, with the caller visible again in the second case. The returned window deletes itself on
// closing, so it must not be deleted by whoever receives it.
GeoMapas *abreGeoMapas(shell::Sesion &sesion, const EntradasMapa &entradas, const QString &formulario,
                       QWidget *llamante, std::function<void()> vuelve)
{
    // Checked before touching the session or hiding the caller, so this refusal has nothing to
    // undo.
    if (ui::ventanaSobreFicheroDanado(QStringLiteral("Mapas"), {sesion.rutas.mapas()}, llamante))
        return nullptr;
    sesion.FormularioLlamante = formulario;
    sesion.VentanaLlamante = llamante;
    // Closing shows the very window that opened the maps (whichever of the
    // contest logs it was), if it is still there.
    QPointer<QWidget> quien(llamante);
    auto *m = new GeoMapas(sesion, entradas, [quien, vuelve = std::move(vuelve)] {
        // With a null llamante the guarded pointer is null too, and vuelve is not called.
        if (quien && vuelve)
            vuelve();
    });
    if (llamante)
        llamante->hide();
    // The window was never shown, so it is deleted directly. No closeEvent runs and the callback
    // is not called, which is why the caller is shown here.
    if (!m->carga()) {
        delete m;
        if (llamante)
            llamante->show();
        return nullptr;
    }
    return m;
}

} // namespace geo
