#include "geo/FLocator.h"

#include "callsigns/Locator.h"
#include "qso/Brujula.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Teclado.h"
#include "platform/ui/Ventanas.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace geo {

namespace {

// Sets a panel's caption keeping its boxes where they stand: a group box
// without a caption gives its contents the caption's height, so that the
// panels do not jump when the mode caption appears or goes.
void tituloPanelLocator(QGroupBox *g, const QString &titulo)
{
    QLayout *l = g->layout();
    if (!g->property("kz40MargenBase").isValid()) {
        g->setTitle(QString());
        const int sin = g->minimumSizeHint().height();
        g->setTitle(QStringLiteral("Xg"));
        const int con = g->minimumSizeHint().height();
        g->setProperty("kz40MargenBase", l ? l->contentsMargins().top() : 0);
        g->setProperty("kz40AltoTitulo", std::max(0, con - sin));
    }
    g->setTitle(titulo);
    if (l) {
        QMargins m = l->contentsMargins();
        m.setTop(g->property("kz40MargenBase").toInt() +
                 (titulo.isEmpty() ? g->property("kz40AltoTitulo").toInt() : 0));
        l->setContentsMargins(m);
    }
}

struct DatosFamilia {
    const char *nombre;
    int largo;
    FLocator::Familia siguiente;
    bool recorta;
    const char *pista;   // nullptr: none
};

const DatosFamilia kFamilias[] = {
    {"GradosLg", 3, FLocator::MinutosLg, true,
     " Introducir los Grados de la Longitud. No utilizar los signos '-' ó '+'"},
    {"MinutosLg", 2, FLocator::SegundosLg, true,
     " Introducir los Minutos de la Longitud. No utilizar los signos '-' ó '+'"},
    {"SegundosLg", 2, FLocator::DireccionWE, false,
     " Introducir los Segundos de la Longitud. No utilizar los signos '-' ó '+'"},
    {"DireccionWE", 1, FLocator::GradosLt, true, " Introducir 'E' o 'O' .- ESTE u OESTE del Meridiano"},
    {"GradosLt", 3, FLocator::MinutosLt, true,
     " Introducir los Grados de la Latitud. No utilizar los signos '-' ó '+'"},
    {"MinutosLt", 2, FLocator::SegundosLt, true,
     " Introducir los Minutos de la Latitud. No utilizar los signos '-' ó '+'"},
    {"SegundosLt", 2, FLocator::DireccionNS, false,
     " Introducir los Segundos de la Latitud. No utilizar los signos '-' ó '+'"},
    {"DireccionNS", 1, FLocator::GradosLg, true, " Introducir 'N' o 'S' .- NORTE o SUR del Ecuador"},
    {"QraLocator", 6, FLocator::QraLocator, true, nullptr},
};

constexpr FLocator::Familia kCoordenadas[] = {FLocator::GradosLg, FLocator::MinutosLg, FLocator::SegundosLg,
                                              FLocator::DireccionWE, FLocator::GradosLt, FLocator::MinutosLt,
                                              FLocator::SegundosLt, FLocator::DireccionNS};

QLabel *marca(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    return l;
}

QLabel *encabezado(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

QWidget *abreFLocator(const shell::PeticionModulo &)
{
    auto *w = new FLocator;
    // CentraFormulario: in the middle of the screen.
    w->adjustSize();
    if (QScreen *s = QGuiApplication::primaryScreen())
        w->move(s->availableGeometry().center() - w->rect().center());
    w->show();
    return w;
}

FLocator::FLocator(QWidget *parent) : QWidget(parent)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    construye();
    msgBoton_->clear();
    LimpiaLocator();
    calcular_->setEnabled(true);
    distancia_->setEnabled(true);
    salir_->setEnabled(true);
    aceptar_->setEnabled(false);
    cancelar_->setEnabled(false);
    QGuiApplication::restoreOverrideCursor();
}

QGroupBox *FLocator::construyePanel(int panel)
{
    auto *g = new QGroupBox(this);
    g->setObjectName(panel == 0 ? QStringLiteral("LocatorDesde") : QStringLiteral("LocatorHasta"));
    g->setMouseTracking(true);
    const int ancho = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    for (int f = 0; f <= QraLocator; ++f) {
        auto *c = new ui::CampoTexto(g);
        c->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(kFamilias[f].nombre)).arg(panel));
        c->setIndice(panel);
        c->setMaxLength(kFamilias[f].largo);
        c->setFixedWidth(ancho * (kFamilias[f].largo + 1) + 6);
        c->setAlignment(Qt::AlignCenter);
        if (kFamilias[f].recorta)
            connect(c, &ui::CampoTexto::focoPerdido, c, [c] {
                const QString t = c->text().trimmed();
                if (t != c->text())
                    c->setText(t);
            });
        cajas_[size_t(f)][size_t(panel)] = c;
    }
    auto fila = [&](Familia grados, Familia minutos, Familia segundos, Familia letra) {
        auto *h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(caja(grados, panel));
        h->addWidget(marca(QStringLiteral("o"), g), 0, Qt::AlignTop);
        h->addSpacing(4);
        h->addWidget(caja(minutos, panel));
        h->addWidget(marca(QStringLiteral("'"), g), 0, Qt::AlignTop);
        h->addSpacing(4);
        h->addWidget(caja(segundos, panel));
        h->addWidget(marca(QStringLiteral("\""), g), 0, Qt::AlignTop);
        h->addSpacing(8);
        h->addWidget(caja(letra, panel));
        return h;
    };
    auto *r = new QGridLayout(g);
    r->setHorizontalSpacing(18);
    r->addWidget(encabezado(QStringLiteral("LONGITUD"), g), 0, 0);
    r->addWidget(encabezado(QStringLiteral("LATITUD"), g), 0, 1);
    r->addWidget(encabezado(QStringLiteral("LOCATOR"), g), 0, 2);
    r->addLayout(fila(GradosLg, MinutosLg, SegundosLg, DireccionWE), 1, 0);
    r->addLayout(fila(GradosLt, MinutosLt, SegundosLt, DireccionNS), 1, 1);
    r->addWidget(caja(QraLocator, panel), 1, 2);
    return g;
}

void FLocator::construye()
{
    setObjectName(QStringLiteral("FLocator"));
    setWindowTitle(QStringLiteral("Calcula Locator"));
    // Fixed size, no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QPalette gris = palette();
    gris.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(gris);
    setAutoFillBackground(true);
    setMouseTracking(true);

    desde_ = construyePanel(0);
    hasta_ = construyePanel(1);

    auto salida = [this](const QString &nombre) {
        auto *l = new QLineEdit(this);
        l->setObjectName(nombre);
        l->setReadOnly(true);
        l->setFocusPolicy(Qt::NoFocus);
        l->setAlignment(Qt::AlignCenter);
        l->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
        l->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255, 255, 0); font-weight: bold; }"));
        return l;
    };
    frame3D1_ = new QGroupBox(this);
    frame3D1_->setObjectName(QStringLiteral("Frame3D1"));
    frame3D1_->setMouseTracking(true);
    kmDistancia_ = salida(QStringLiteral("KmDistancia"));
    rumbo_ = salida(QStringLiteral("Rumbo"));
    brujula_ = new qso::Brujula(frame3D1_);
    brujula_->setFixedSize(130, 130);
    auto *derecha = new QGridLayout(frame3D1_);
    derecha->addWidget(encabezado(QStringLiteral("DISTANCIA"), frame3D1_), 0, 0);
    derecha->addWidget(encabezado(QStringLiteral("RUMBO"), frame3D1_), 0, 1);
    derecha->addWidget(kmDistancia_, 1, 0, Qt::AlignCenter);
    derecha->addWidget(rumbo_, 1, 1, Qt::AlignCenter);
    derecha->addWidget(brujula_, 2, 0, 1, 2, Qt::AlignCenter);

    auto boton = [this](const QString &texto, const QString &nombre) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setAutoDefault(false);
        return b;
    };
    calcular_ = boton(QStringLiteral("Calcular &Locator"), QStringLiteral("Calcular"));
    distancia_ = boton(QStringLiteral("Calcular &Distancia"), QStringLiteral("Distancia"));
    aceptar_ = boton(QStringLiteral("&Aceptar"), QStringLiteral("Aceptar"));
    cancelar_ = boton(QStringLiteral("&Cancelar"), QStringLiteral("Cancelar"));
    salir_ = boton(QStringLiteral("Salir"), QStringLiteral("Salir"));
    connect(calcular_, &QPushButton::clicked, this, [this] { pulsaCalcular(); });
    connect(distancia_, &QPushButton::clicked, this, [this] { pulsaDistancia(); });
    connect(aceptar_, &QPushButton::clicked, this, [this] { pulsaAceptar(); });
    connect(cancelar_, &QPushButton::clicked, this, [this] { pulsaCancelar(); });
    connect(salir_, &QPushButton::clicked, this, [this] { close(); });
    // Closed from its frame, it leaves as Salir does, and only where Salir is offered.
    ui::cierraComo(this, salir_);

    auto *frame3D2 = new QGroupBox(this);
    frame3D2->setObjectName(QStringLiteral("Frame3D2"));
    msgBoton_ = new QLineEdit(frame3D2);
    msgBoton_->setObjectName(QStringLiteral("MsgBoton"));
    msgBoton_->setReadOnly(true);
    msgBoton_->setFocusPolicy(Qt::NoFocus);
    msgBoton_->setAlignment(Qt::AlignCenter);
    msgBoton_->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(0, 255, 0); background: black; }"));
    auto *barra = new QHBoxLayout(frame3D2);
    barra->addWidget(msgBoton_);

    auto *botones = new QHBoxLayout;
    for (QPushButton *b : {calcular_, distancia_, aceptar_, cancelar_, salir_})
        botones->addWidget(b);

    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(desde_);
    izquierda->addWidget(hasta_);

    auto *l = new QGridLayout(this);
    l->addLayout(izquierda, 0, 0);
    l->addWidget(frame3D1_, 0, 1);
    l->addLayout(botones, 1, 0, 1, 2);
    l->addWidget(frame3D2, 2, 0, 1, 2);
    l->setSizeConstraint(QLayout::SetFixedSize);

    // InicializaControlesFormulario: no tab stops anywhere.
    ui::quitaTabStops(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // The second panel's coordinates only show results.
    for (Familia f : kCoordenadas)
        caja(f, 1)->setBloqueoRaton(true);

    activacion_ = new ui::Activacion(this);
    connect(activacion_, &ui::Activacion::activacion, this,
            [this](bool) { calcular_->setFocus(Qt::OtherFocusReason); });
}

// ------------------------------------------------------------------ states

void FLocator::bloqueaCoordenadas(bool bloqueo)
{
    for (Familia f : kCoordenadas)
        caja(f, 0)->setBloqueoRaton(bloqueo);
}

void FLocator::LimpiaLocator()
{
    bloqueaCoordenadas(true);
    caja(QraLocator, 0)->setBloqueoRaton(true);
    caja(QraLocator, 1)->setBloqueoRaton(true);
    for (int panel = 0; panel < 2; ++panel) {
        for (Familia f : {GradosLg, MinutosLg, SegundosLg, GradosLt, MinutosLt, SegundosLt, QraLocator})
            caja(f, panel)->clear();
        caja(DireccionWE, panel)->setText(QStringLiteral("O"));
        caja(DireccionNS, panel)->setText(QStringLiteral("N"));
    }
    kmDistancia_->clear();
    rumbo_->clear();
    tituloPanelLocator(desde_, QString());
    tituloPanelLocator(hasta_, QString());
}

// The focus moves before a button that may hold it is disabled, so that Qt
// does not pass it along on its own.
void FLocator::vuelveAlReposo()
{
    calcular_->setEnabled(true);
    distancia_->setEnabled(true);
    calcular_->setFocus(Qt::OtherFocusReason);
    aceptar_->setEnabled(false);
    cancelar_->setEnabled(false);
}

void FLocator::pulsaCalcular()
{
    ModoOperacion = QStringLiteral("LOCATOR");
    tituloPanelLocator(desde_, QStringLiteral("Calcula LOCATOR de :"));
    aceptar_->setEnabled(true);
    cancelar_->setEnabled(true);
    bloqueaCoordenadas(false);
    caja(GradosLg, 0)->setFocus(Qt::OtherFocusReason);
    calcular_->setEnabled(false);
    distancia_->setEnabled(false);
}

void FLocator::pulsaDistancia()
{
    ModoOperacion = QStringLiteral("DISTANCIA");
    tituloPanelLocator(desde_, QStringLiteral("Desde LOCATOR"));
    tituloPanelLocator(hasta_, QStringLiteral("Hasta LOCATOR"));
    aceptar_->setEnabled(true);
    cancelar_->setEnabled(true);
    caja(QraLocator, 0)->setBloqueoRaton(false);
    caja(QraLocator, 1)->setBloqueoRaton(false);
    caja(QraLocator, 0)->setFocus(Qt::OtherFocusReason);
    calcular_->setEnabled(false);
    distancia_->setEnabled(false);
}

void FLocator::pulsaAceptar()
{
    if (ModoOperacion == QLatin1String("LOCATOR"))
        CalculaLocatorCoordenadas();
    else if (ModoOperacion == QLatin1String("DISTANCIA"))
        CalculaDistanciaLocators();
}

void FLocator::pulsaCancelar()
{
    ModoOperacion.clear();
    LimpiaLocator();
    vuelveAlReposo();
}

// ------------------------------------------------------------------ computations

void FLocator::CalculaLocatorCoordenadas()
{
    const PosicionTecleada p{caja(GradosLg, 0)->text(), caja(MinutosLg, 0)->text(), caja(SegundosLg, 0)->text(),
                             caja(DireccionWE, 0)->text(), caja(GradosLt, 0)->text(), caja(MinutosLt, 0)->text(),
                             caja(SegundosLt, 0)->text(), caja(DireccionNS, 0)->text()};
    float longitud = 0, latitud = 0;
    if (const auto fallo = VerificaPosicion(p, longitud, latitud)) {
        for (int i = 0; i < fallo->pitidos; ++i)
            ui::pitido();
        if (!fallo->texto.isEmpty())
            ui::mensaje(fallo->texto, fallo->titulo, ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar,
                        this);
        caja(Familia(fallo->caja), 0)->setFocus(Qt::OtherFocusReason);
        return;
    }
    caja(QraLocator, 0)->setText(callsigns::CalculaLocator(longitud, latitud));
    tituloPanelLocator(desde_, QString());
    bloqueaCoordenadas(true);
    vuelveAlReposo();
}

void FLocator::muestraPunto(int panel, float longitud, float latitud)
{
    const CoordenadaMostrada lg = MuestraCoordenada(longitud, true);
    const CoordenadaMostrada lt = MuestraCoordenada(latitud, false);
    caja(GradosLg, panel)->setText(lg.grados);
    caja(MinutosLg, panel)->setText(lg.minutos);
    caja(SegundosLg, panel)->setText(lg.segundos);
    caja(DireccionWE, panel)->setText(lg.letra);
    caja(GradosLt, panel)->setText(lt.grados);
    caja(MinutosLt, panel)->setText(lt.minutos);
    caja(SegundosLt, panel)->setText(lt.segundos);
    caja(DireccionNS, panel)->setText(lt.letra);
}

void FLocator::CalculaDistanciaLocators()
{
    ResultadoDistancia r;
    const int rechazado = CalculaDistancia(caja(QraLocator, 0)->text(), caja(QraLocator, 1)->text(), r);
    if (rechazado == 1) {
        ui::pitido();
        caja(QraLocator, 0)->setFocus(Qt::OtherFocusReason);
        return;
    }
    muestraPunto(0, r.longitud1, r.latitud1);
    if (rechazado == 2) {
        ui::pitido();
        caja(QraLocator, 1)->setFocus(Qt::OtherFocusReason);
        return;
    }
    muestraPunto(1, r.longitud2, r.latitud2);
    rumbo_->setText(QString::number(r.rumbo));
    kmDistancia_->setText(r.km);
    brujula_->setValue(r.brujula);
    tituloPanelLocator(desde_, QString());
    tituloPanelLocator(hasta_, QString());
    caja(QraLocator, 0)->setBloqueoRaton(true);
    caja(QraLocator, 1)->setBloqueoRaton(true);
    vuelveAlReposo();
}

// ------------------------------------------------------------------ keys and hints

bool FLocator::familiaDe(QObject *o, Familia &f, int &panel) const
{
    for (int i = 0; i <= QraLocator; ++i)
        for (int p = 0; p < 2; ++p)
            if (o == cajas_[size_t(i)][size_t(p)]) {
                f = Familia(i);
                panel = p;
                return true;
            }
    return false;
}

bool FLocator::eventFilter(QObject *o, QEvent *e)
{
    Familia f = GradosLg;
    int panel = 0;
    const bool esCaja = familiaDe(o, f, panel);
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            return true;   // no tab stops
        if (esCaja && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (f == QraLocator)
                caja(QraLocator, 1 - panel)->setFocus(Qt::OtherFocusReason);
            else
                caja(kFamilias[f].siguiente, 0)->setFocus(Qt::OtherFocusReason);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (esCaja && kFamilias[f].pista)
            msgBoton_->setText(QString::fromUtf8(kFamilias[f].pista));
        break;
    case QEvent::Enter:
        if (esCaja)
            msgBoton_->setText(kFamilias[f].pista ? QString::fromUtf8(kFamilias[f].pista) : QString());
        else if (o == calcular_)
            msgBoton_->setText(QStringLiteral(" Pulsar para el cálculo del Locator "));
        else if (o == distancia_)
            msgBoton_->setText(QStringLiteral(" Pulsar para el cálculo de distancias entre 2 Locators "));
        else if (o == kmDistancia_ || o == desde_ || o == hasta_ || o == frame3D1_ || o == aceptar_ ||
                 o == cancelar_ || o == salir_)
            msgBoton_->clear();
        break;
    case QEvent::MouseMove:
        if (o == desde_ || o == hasta_ || o == frame3D1_)
            msgBoton_->clear();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(o, e);
}

} // namespace geo
