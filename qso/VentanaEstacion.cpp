#include "qso/VentanaEstacion.h"

#include "qso/CajaIndicativo.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Ventanas.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace qso {

namespace {

ui::CampoTexto *caja(QWidget *padre, const QString &nombre, int indice = -1)
{
    auto *c = new ui::CampoTexto(padre);
    c->setObjectName(nombre);
    c->setIndice(indice);
    return c;
}

} // namespace

VentanaEstacion::VentanaEstacion(const QString &etiqueta, QWidget *parent)
    : VentanaEstacion(etiqueta, std::make_unique<ControlesEstacion>(), parent)
{
    creaCajasEstacion();
    CreaControlesEstacion(*this, *controles_);
}

VentanaEstacion::VentanaEstacion(const QString &etiqueta, std::unique_ptr<ControlesEstacion> controles,
                                 QWidget *parent)
    : QWidget(parent), controles_(std::move(controles))
{
    setObjectName(etiqueta);
}

void VentanaEstacion::aplicaFila(const FilaEstado &fila)
{
    for (const Encendido &e : fila.controles)
        for (QWidget *w : findChildren<QWidget *>(e.control))
            if (w->window() == this)   // not a dialog the window owns
                w->setEnabled(e.activo);
}

VentanaEstacion::~VentanaEstacion()
{
    // The window's own state goes before its controls, which QWidget's
    // destructor deletes after this one (hiding the window first if it
    // shows): their signals from then on find no handler of the window.
    ui::desconectaControles(this);
}

void VentanaEstacion::creaCajasEstacion()
{
    frameEstaciones_ = new QFrame(this);
    frameEstaciones_->setObjectName(QStringLiteral("FrameEstaciones"));
    for (int i = 0; i < kCajasEstacion; ++i) {
        text2_[size_t(i)] = caja(frameEstaciones_, QStringLiteral("Text2_%1").arg(i), i);
        connect(text2_[size_t(i)], &QLineEdit::textChanged, this, [this, i] { derivados_[size_t(i)].reset(); });
    }
    // The card's call; a query types its conditions there.
    HazCajaIndicativo(text2_[0], [this] { return ModoOperacion == QLatin1String("CONSULTA"); });
    auto boton = [this](const QString &nombre, const QString &rotulo) {
        auto *b = new QPushButton(rotulo, frameEstaciones_);
        b->setObjectName(nombre);
        return b;
    };
    baseLocal_ = boton(QStringLiteral("BaseLocal"), QStringLiteral("Base local"));
    datosVextrel_ = boton(QStringLiteral("DatosVextrel"), QStringLiteral("Kz40"));
    callBook_ = boton(QStringLiteral("CallBook"), QStringLiteral("Callbook"));
    hamCall_ = boton(QStringLiteral("HamCall"), QStringLiteral("HamCall"));
    fichaWeb_ = boton(QStringLiteral("FichaWeb"), QString());   // caption: the web service's name
    prefijo_ = caja(this, QStringLiteral("Prefijo"));
    continente_ = caja(this, QStringLiteral("Continente"));
    waz_ = caja(this, QStringLiteral("Waz"));
    itu_ = caja(this, QStringLiteral("Itu"));
    tituloEstadistica_ = new QLabel(this);
    tituloEstadistica_->setObjectName(QStringLiteral("TituloEstadistica"));
}

QStringList VentanaEstacion::cajasEstacion() const
{
    QStringList r;
    for (size_t i = 0; i < text2_.size(); ++i)
        r << derivados_[i].value_or(text2_[i]->text());
    return r;
}

void VentanaEstacion::marcaDerivado(int i, const QString &guardado)
{
    derivados_.at(size_t(i)) = guardado;
}

} // namespace qso
