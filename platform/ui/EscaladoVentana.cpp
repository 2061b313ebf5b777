#include "platform/ui/EscaladoVentana.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QTabBar>
#include <QWidget>

#include <cmath>

namespace ui {

namespace {

// True when `w` is an item of `l` or of one of its nested layouts.
bool enDisposicion(const QLayout *l, const QWidget *w)
{
    if (!l)
        return false;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *item = l->itemAt(i);
        if (item->widget() == w)
            return true;
        if (enDisposicion(item->layout(), w))
            return true;
    }
    return false;
}

// Widgets whose inner parts their own code places: the parts are left alone.
bool compuesto(const QWidget *w)
{
    return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTabBar *>(w) ||
           qobject_cast<const QLineEdit *>(w);
}

int escala(int valor, double razon) { return int(std::lround(valor * razon)); }

QFont fuenteEscalada(QFont f, double razon)
{
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * razon);
    else if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, escala(f.pixelSize(), razon)));
    return f;
}

// Painting of `w` waits while it lives: the controls take their new places
// and fonts first.
class SinPintar {
public:
    explicit SinPintar(QWidget *w) : w_(w), pinta_(w->updatesEnabled()) { w_->setUpdatesEnabled(false); }
    ~SinPintar() { w_->setUpdatesEnabled(pinta_); }
    SinPintar(const SinPintar &) = delete;
    SinPintar &operator=(const SinPintar &) = delete;

private:
    QWidget *w_;
    bool pinta_;
};

} // namespace

EscaladoVentana::EscaladoVentana(QWidget *ventana, std::function<void(int)> trasAjuste)
    : QObject(ventana), ventana_(ventana), trasAjuste_(std::move(trasAjuste))
{
    ventana_->installEventFilter(this);
    // A window already shown has its design size now.
    if (ventana_->isVisible() && !(ventana_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        diseno_ = ventana_->size();
        tamanoAplicado_ = diseno_;
    }
}

bool EscaladoVentana::eventFilter(QObject *o, QEvent *e)
{
    if (o == ventana_) {
        switch (e->type()) {
        case QEvent::Show:
            if (!diseno_.isValid() && !(ventana_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
                diseno_ = ventana_->size();
                tamanoAplicado_ = diseno_;
            }
            break;
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            revisa();
            break;
        case QEvent::LayoutRequest:
            // Laid out again while maximised (a panel shown in another's
            // place): the controls are fitted to the window again.
            if (estado_ == Maximizada && escalado_ && restriccion_ && !midiendo_ && !ventana_->isMinimized() &&
                !cabe()) {
                {
                    const SinPintar espera(ventana_);
                    ajustaFuentesAlTamano();
                }
                if (trasAjuste_)
                    trasAjuste_(estado_);
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(o, e);
}

// The window's resize: the state it is in now against the one laid out.
// The state may be reported before or after the new size arrives: while
// maximised every new size is laid out again, from the design values.
void EscaladoVentana::revisa()
{
    if (!diseno_.isValid() || ventana_->isMinimized())
        return;
    const bool maximizada = ventana_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const int objetivo = maximizada ? Maximizada : Normal;
    const QSize tamano = maximizada || sigueNormal_ ? ventana_->size() : diseno_;
    if (objetivo == estado_ && tamano == tamanoAplicado_)
        return;
    // Maximised, the screen sets the window's size, not its layout: the
    // controls are fitted to it instead.
    QLayout *disposicion = ventana_->layout();
    if (maximizada && disposicion && !restriccion_) {
        restriccion_ = int(disposicion->sizeConstraint());
        disposicion->setSizeConstraint(QLayout::SetNoConstraint);
    }
    escalaA(tamano);
    estado_ = objetivo;
    tamanoAplicado_ = tamano;
    if (!maximizada && restriccion_) {
        // The window's least size follows its layout again once every
        // layout stands at the design values.
        asientaDisposiciones();
        if (disposicion)
            disposicion->setSizeConstraint(QLayout::SizeConstraint(*restriccion_));
        restriccion_.reset();
    }
    if (objetivo == Normal && !sigueNormal_ && ventana_->size() != diseno_) {
        // While the controls still had their maximised least sizes the window
        // could not take its design size back: it takes it once they are laid
        // out at their design values.
        QTimer::singleShot(0, ventana_, [v = QPointer<QWidget>(ventana_), d = diseno_] {
            if (!v || v->isMinimized() || (v->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                return;
            if (v->layout())
                v->layout()->activate();
            v->resize(d);
        });
    }
    if (trasAjuste_)
        trasAjuste_(estado_);
}

void EscaladoVentana::tomaDiseno()
{
    if (ventana_->isMinimized() || (ventana_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    diseno_ = ventana_->size();
    tamanoAplicado_ = diseno_;
    estado_ = Normal;
    razonAncho_ = razonAlto_ = razonFuente_ = 1;
    // The controls stand at the values that fit this size: the next scaling
    // takes them as they are.
    escalado_ = false;
}

void EscaladoVentana::escalaA(QSize tamano)
{
    const SinPintar espera(ventana_);
    if (!escalado_)
        anota();   // the controls stand at their design values now
    if (tamano == diseno_) {
        restaura();
    } else {
        aplica(double(tamano.width()) / diseno_.width(), double(tamano.height()) / diseno_.height());
    }
}

// Takes every control's design values. Run only while nothing is scaled,
// so controls made or moved since the last time are taken as they stand.
void EscaladoVentana::anota()
{
    controles_.clear();
    ventanaFuentePropia_ = ventana_->testAttribute(Qt::WA_SetFont);
    ventanaFuente_ = ventana_->font();
    anotaHijos(ventana_);
}

void EscaladoVentana::anotaHijos(QWidget *padre)
{
    for (QObject *o : padre->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            // A page scrolled inside the window: its contents are controls.
            if (area->widget())
                anotaHijos(area->widget());
            continue;
        }
        Control c;
        c.w = w;
        // A control with a style sheet does not follow its parent's font.
        c.fuentePropia = w->testAttribute(Qt::WA_SetFont) || w->testAttribute(Qt::WA_StyleSheet);
        c.fuente = w->font();
        // Qt's own inner widgets keep the places their owners give them.
        if (!w->objectName().startsWith(QLatin1String("qt_"))) {
            c.minimo = w->minimumSize();
            c.maximo = w->maximumSize();
            c.limites = c.minimo != QSize(0, 0) || c.maximo != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            c.libre = !compuesto(padre) && !enDisposicion(padre->layout(), w);
            c.geometria = w->geometry();
        }
        if (c.fuentePropia || c.limites || c.libre)
            controles_.push_back(c);
        if (!compuesto(w))
            anotaHijos(w);
    }
}

void EscaladoVentana::aplica(double ancho, double alto)
{
    razonAncho_ = ancho;
    razonAlto_ = alto;
    aplicaFuentes(ancho);
    const auto limite = [](int v, double r) { return v >= QWIDGETSIZE_MAX ? v : escala(v, r); };
    for (const Control &c : std::as_const(controles_)) {
        if (!c.w)
            continue;
        if (c.limites) {
            c.w->setMinimumSize(escala(c.minimo.width(), ancho), escala(c.minimo.height(), alto));
            c.w->setMaximumSize(limite(c.maximo.width(), ancho), limite(c.maximo.height(), alto));
        }
        if (c.libre) {
            const QRect &g = c.geometria;
            c.w->setGeometry(escala(g.x(), ancho), escala(g.y(), alto), escala(g.width(), ancho),
                             escala(g.height(), alto));
        }
    }
    escalado_ = true;
    if (restriccion_ && !cabe())
        ajustaFuentesAlTamano();
}

void EscaladoVentana::aplicaFuentes(double razon)
{
    razonFuente_ = razon;
    ventana_->setFont(fuenteEscalada(ventanaFuente_, razon));
    for (const Control &c : std::as_const(controles_))
        if (c.w && c.fuentePropia)
            c.w->setFont(fuenteEscalada(c.fuente, razon));
}

// A layout nested in another keeps the least size it last computed until
// its widget lays it out again: the layouts new fonts and sizes have
// invalidated are laid out now, inner ones first, as the event loop would.
void EscaladoVentana::asientaDisposiciones()
{
    const bool antes = midiendo_;
    midiendo_ = true;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    midiendo_ = antes;
}

bool EscaladoVentana::cabe()
{
    const QLayout *l = ventana_->layout();
    if (!l)
        return true;
    asientaDisposiciones();
    const QSize necesita = l->totalMinimumSize();
    return necesita.width() <= ventana_->width() && necesita.height() <= ventana_->height();
}

// The controls not fitting the window: the largest font ratio, from the one
// applied down to the design's, at which they fit; the design's when none does.
void EscaladoVentana::ajustaFuentesAlTamano()
{
    double entra = std::min(1.0, razonFuente_), sobra = razonFuente_;
    for (int paso = 0; paso < 7; ++paso) {
        const double r = (entra + sobra) / 2;
        aplicaFuentes(r);
        (cabe() ? entra : sobra) = r;
    }
    if (razonFuente_ != entra)
        aplicaFuentes(entra);
}

void EscaladoVentana::restaura()
{
    razonAncho_ = razonAlto_ = razonFuente_ = 1;
    // Fonts first, then sizes: a control sized by its text takes its design
    // font before its design size.
    ventana_->setFont(ventanaFuentePropia_ ? ventanaFuente_ : QFont());
    for (const Control &c : std::as_const(controles_))
        if (c.w && c.fuentePropia)
            c.w->setFont(c.fuente);
    for (const Control &c : std::as_const(controles_)) {
        if (!c.w)
            continue;
        if (c.limites) {
            c.w->setMinimumSize(c.minimo);
            c.w->setMaximumSize(c.maximo);
        }
        if (c.libre)
            c.w->setGeometry(c.geometria);
    }
    escalado_ = false;
}

} // namespace ui
