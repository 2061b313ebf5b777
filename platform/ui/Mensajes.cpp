#include "platform/ui/Mensajes.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/RevisionFichero.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <deque>

namespace ui {

namespace {
Respondedor &respondedor()
{
    static Respondedor r;
    return r;
}
std::vector<Aviso> &avisos()
{
    static std::vector<Aviso> v;
    return v;
}
std::deque<Respuesta> &enOrden()
{
    static std::deque<Respuesta> q;
    return q;
}
int &cuentaPitidos()
{
    static int n = 0;
    return n;
}

QMessageBox::Icon iconoQt(Icono i)
{
    switch (i) {
    case Icono::Ninguno: return QMessageBox::NoIcon;
    case Icono::Informacion: return QMessageBox::Information;
    case Icono::Advertencia: return QMessageBox::Warning;
    case Icono::Error: return QMessageBox::Critical;
    case Icono::Pregunta: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The room a frame's title bar takes besides its text: the window icon and
// the minimise, maximise and close buttons, with their spacing.
constexpr int kMarcoTitulo = 110;

// The least width of a box whose frame shows `titulo` whole.
int anchoParaTitulo(const QString &titulo, const QFont &fuente)
{
    if (titulo.isEmpty())
        return 0;
    QFont negrita = fuente;
    negrita.setBold(true);
    return QFontMetrics(negrita).horizontalAdvance(titulo) + kMarcoTitulo;
}

Respuesta muestraCaja(const Aviso &a, QWidget *padre)
{
    QMessageBox box(iconoQt(a.icono), a.titulo, a.texto, QMessageBox::NoButton, padre);
    struct Boton { Respuesta r; QString texto; QMessageBox::ButtonRole rol; };
    std::vector<Boton> botones;
    switch (a.botones) {
    case Botones::Aceptar: botones = {{Respuesta::Aceptar, QStringLiteral("Aceptar"), QMessageBox::AcceptRole}}; break;
    case Botones::AceptarCancelar:
        botones = {{Respuesta::Aceptar, QStringLiteral("Aceptar"), QMessageBox::AcceptRole},
                   {Respuesta::Cancelar, QStringLiteral("Cancelar"), QMessageBox::RejectRole}};
        break;
    case Botones::SiNo:
        botones = {{Respuesta::Si, QStringLiteral("Sí"), QMessageBox::YesRole},
                   {Respuesta::No, QStringLiteral("No"), QMessageBox::NoRole}};
        break;
    case Botones::SiNoCancelar:
        botones = {{Respuesta::Si, QStringLiteral("Sí"), QMessageBox::YesRole},
                   {Respuesta::No, QStringLiteral("No"), QMessageBox::NoRole},
                   {Respuesta::Cancelar, QStringLiteral("Cancelar"), QMessageBox::RejectRole}};
        break;
    case Botones::ReintentarCancelar:
        botones = {{Respuesta::Reintentar, QStringLiteral("Reintentar"), QMessageBox::AcceptRole},
                   {Respuesta::Cancelar, QStringLiteral("Cancelar"), QMessageBox::RejectRole}};
        break;
    }
    std::vector<std::pair<QAbstractButton *, Respuesta>> mapa;
    for (const Boton &b : botones) {
        QPushButton *p = box.addButton(b.texto, b.rol);
        mapa.emplace_back(p, b.r);
        if (b.r == a.defecto)
            box.setDefaultButton(p);
        if (b.rol == QMessageBox::RejectRole || (a.botones == Botones::SiNo && b.r == Respuesta::No))
            box.setEscapeButton(p);
    }
    // The window manager writes the title in bold beside its icon and its
    // buttons: the box is never narrower than that, so the title shows whole.
    if (auto *g = qobject_cast<QGridLayout *>(box.layout()))
        g->addItem(new QSpacerItem(anchoParaTitulo(a.titulo, box.font()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                   g->rowCount(), 0, 1, g->columnCount());
    box.exec();
    for (const auto &[boton, r] : mapa)
        if (box.clickedButton() == boton)
            return r;
    return a.botones == Botones::Aceptar ? Respuesta::Aceptar
                                         : (a.botones == Botones::SiNo ? Respuesta::No : Respuesta::Cancelar);
}
} // namespace

// Gives the activation and the focus back to the window the operator was in
// when a box closes: a box answered with the mouse leaves it to the window
// manager, and until it hands the activation back the first keys are lost.
class DevuelveFoco {
public:
    DevuelveFoco(QWidget *padre)
        : ventana_(padre ? padre->window() : QApplication::activeWindow()), foco_(QApplication::focusWidget())
    {
    }
    ~DevuelveFoco()
    {
        if (!ventana_ || !ventana_->isVisible() || QApplication::activeModalWidget() ||
            QApplication::activeWindow() == ventana_)
            return;
        ventana_->activateWindow();
        QApplication::setActiveWindow(ventana_);
        if (foco_ && foco_->window() == ventana_ && foco_->isVisible() && foco_->isEnabled())
            foco_->setFocus();
    }

private:
    QPointer<QWidget> ventana_;
    QPointer<QWidget> foco_;
};

Respuesta mensaje(const Aviso &aviso, QWidget *padre)
{
    avisos().push_back(aviso);
    if (!enOrden().empty()) {
        const Respuesta r = enOrden().front();
        enOrden().pop_front();
        return r;
    }
    DevuelveFoco devuelve(padre);
    if (respondedor())
        return respondedor()(aviso);
    return muestraCaja(aviso, padre ? padre : QApplication::activeWindow());
}

bool ventanaSobreFicheroDanado(const QString &ventana, const QStringList &ficheros, QWidget *padre)
{
    for (const QString &f : ficheros)
        if (const QString dano = db::danoAnotado(f); !dano.isEmpty()) {
            mensaje(db::mensajeFicheroDanado(f, dano, QStringLiteral("La ventana %1 no se abre.").arg(ventana)),
                    QStringLiteral("ERROR"), Icono::Error, Botones::Aceptar, Respuesta::Aceptar, padre);
            return true;
        }
    return false;
}

Respuesta mensaje(const QString &texto, const QString &titulo, Icono icono, Botones botones, Respuesta defecto,
                  QWidget *padre)
{
    return mensaje(Aviso{texto, titulo, icono, botones, defecto}, padre);
}

bool pregunta(const QString &texto, const QString &titulo, QWidget *padre)
{
    return mensaje(texto, titulo, Icono::Pregunta, Botones::SiNo, Respuesta::No, padre) == Respuesta::Si;
}

void pitido()
{
    ++cuentaPitidos();
    if (!respondedor())
        QApplication::beep();
}

void instalaRespondedor(Respondedor r) { respondedor() = std::move(r); }
const std::vector<Aviso> &avisosMostrados() { return avisos(); }
void borraAvisos()
{
    avisos().clear();
    enOrden().clear();
}
int pitidos() { return cuentaPitidos(); }
void borraPitidos() { cuentaPitidos() = 0; }
void respondeEnOrden(std::vector<Respuesta> respuestas)
{
    enOrden().assign(respuestas.begin(), respuestas.end());
}

} // namespace ui
