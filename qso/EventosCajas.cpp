#include "qso/EventosCajas.h"

#include "platform/ui/SalidaCaja.h"
#include "qso/CajasEstacion.h"
#include "qso/CajasQso.h"
#include "qso/VentanaRegistro.h"

#include <QApplication>
#include <QKeyEvent>

namespace qso {

EventosCajas::EventosCajas(VentanaRegistro &v, ContextoRegistro &c) : QObject(&v), v_(v), c_(c)
{
    for (int i = 0; i < VentanaRegistro::kCajasQso; ++i) {
        v.text1(i)->installEventFilter(this);
        v.text1(i)->setMouseTracking(true);
    }
    for (int i = 0; i < VentanaRegistro::kCajasEstacion; ++i) {
        v.text2(i)->installEventFilter(this);
        v.text2(i)->setMouseTracking(true);
    }
    for (int i : {19, 22})
        connect(v.text1(i), &QLineEdit::textChanged, this, [&v] { MuestraKmLocators(v); });
}

namespace {

// Code of a typed character as the box handlers take it: 13 for Enter.
int codigoTecla(const QKeyEvent *k)
{
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        return 13;
    return k->text().isEmpty() ? 0 : k->text().at(0).unicode();
}

} // namespace

bool EventosCajas::eventFilter(QObject *o, QEvent *e)
{
    auto *caja = qobject_cast<ui::CampoTexto *>(o);
    if (!caja)
        return false;
    const int i = caja->indice();
    const bool qso = i >= 0 && i < VentanaRegistro::kCajasQso && v_.text1(i) == caja;
    const bool estacion = !qso && i >= 0 && i < VentanaRegistro::kCajasEstacion && v_.text2(i) == caja;
    if (!qso && !estacion)
        return false;
    switch (e->type()) {
    case QEvent::FocusIn:
        if (!ui::soloCambioDeVentana(e))
            qso ? EntraCampoQso(i, v_) : EntraCampoEstacion(i, v_);
        break;
    case QEvent::FocusOut:
        if (!ui::soloCambioDeVentana(e))
            qso ? SaleCampoQso(i, v_, c_) : SaleCampoEstacion(i, v_, c_);
        break;
    case QEvent::KeyPress: {
        const int codigo = codigoTecla(static_cast<QKeyEvent *>(e));
        if (codigo == 0)
            break;
        return qso ? TeclaCampoQso(i, codigo, v_, c_) : TeclaCampoEstacion(i, codigo, v_);
    }
    case QEvent::MouseMove:
        qso ? AyudaCampoQso(i, v_) : TituloActualizarEstacion(i, v_);
        break;
    default:
        break;
    }
    return false;
}

VistaPreviaTeclas::VistaPreviaTeclas(QWidget *ventana, std::function<bool(QKeyEvent *)> manejador)
    : QObject(ventana), ventana_(ventana), manejador_(std::move(manejador))
{
    qApp->installEventFilter(this);
}

VistaPreviaTeclas::~VistaPreviaTeclas()
{
    qApp->removeEventFilter(this);
}

bool VistaPreviaTeclas::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyRelease) {
        ultima_ = nullptr;
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || !(w == ventana_ || ventana_->isAncestorOf(w)) || w->window() != ventana_->window())
        return false;
    // A key the receiver ignores travels up to its parents: handle it once.
    // A held modifier's press and the key pressed with it may share one
    // address, so the key and its modifiers tell the events apart too; and so
    // does the moment, for a press whose release went to a message box that
    // it opened, after which the next press of that key may take the address.
    auto *k = static_cast<QKeyEvent *>(e);
    if (e == ultima_ && k->key() == ultimaTecla_ && k->modifiers() == ultimosModificadores_ &&
        k->timestamp() == ultimoMomento_)
        return false;
    ultima_ = e;
    ultimaTecla_ = k->key();
    ultimosModificadores_ = k->modifiers();
    ultimoMomento_ = k->timestamp();
    return manejador_(k);
}

} // namespace qso
