#include "qsl/VistaTarjeta.h"

#include "platform/ui/Ventanas.h"
#include "platform/ui/ReglaCierre.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace qsl {

VistaTarjeta::VistaTarjeta(const etiquetas::PaginaQsl &pagina, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), pagina_(pagina)
{
    setObjectName(QStringLiteral("FImpQsl"));
    ui::sinTitulo(this);
    setFixedSize(qRound(pagina_.ancho * kPxPorTwip), qRound(pagina_.alto * kPxPorTwip));
    // Closed from outside (Alt+F4), the preview ends as its double click ends it.
    new ui::ReglaCierre(this, [this] { return ui::SalidaDeEstado{ui::Salida::Directa, [this] { accept(); }}; });
    // CentraFormulario: the card in the middle of the screen (it has no
    // frame, so its size is all there is to centre).
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

bool VistaTarjeta::sobreRotulo(const QPoint &p) const
{
    const QPointF t(p.x() / kPxPorTwip, p.y() / kPxPorTwip);
    for (const etiquetas::RotuloQsl &r : pagina_.rotulos)
        if (r.visible && QRectF(r.izquierda, r.arriba, r.ancho(), r.alto()).contains(t))
            return true;
    return false;
}

void VistaTarjeta::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    etiquetas::pintaPaginaQsl(p, pagina_, kPxPorTwip);
}

void VistaTarjeta::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (!sobreRotulo(e->position().toPoint()))
        accept();
}

void VistaTarjeta::keyPressEvent(QKeyEvent *e)
{
    // Only the double click ends the preview.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

} // namespace qsl
