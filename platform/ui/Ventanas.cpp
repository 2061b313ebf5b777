#include "platform/ui/Ventanas.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QEvent>

namespace ui {

Activacion::Activacion(QWidget *ventana) : QObject(ventana), ventana_(ventana)
{
    ventana->installEventFilter(this);
}

void Activacion::vuelve()
{
    // The window that closed leaves the keyboard to nobody: the window
    // shown again asks for it, or its first key would be lost.
    if (ventana_ && ventana_->isVisible()) {
        ventana_->raise();
        ventana_->activateWindow();
    }
    if (!primera_)
        emit activacion(false);
}

namespace {

// The message boxes and the toolkit's own dialogs are no window of ours.
bool esDelToolkit(const QWidget *w)
{
    for (const char *c : {"QMessageBox", "QFileDialog", "QColorDialog", "QFontDialog", "QInputDialog",
                          "QProgressDialog", "QPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog"})
        if (w->inherits(c))
            return true;
    return false;
}

} // namespace

bool Activacion::eventFilter(QObject *o, QEvent *e)
{
    if (o != ventana_)
        return false;
    if (e->type() == QEvent::Show && primera_) {
        primera_ = false;
        emit activacion(true);
    } else if (modales_ && e->type() == QEvent::WindowBlocked) {
        const QWidget *modal = QApplication::activeModalWidget();
        porModalPropia_ = modal && modal != ventana_ && !esDelToolkit(modal);
    } else if (modales_ && e->type() == QEvent::WindowUnblocked && porModalPropia_) {
        porModalPropia_ = false;
        if (!primera_ && ventana_->isVisible())
            emit vueltaDeModal();
    }
    return false;
}

namespace {

QMargins margenesPropios(const QWidget *w)
{
    const QRect marco = w->frameGeometry(), dentro = w->geometry();
    return QMargins(dentro.left() - marco.left(), dentro.top() - marco.top(), marco.right() - dentro.right(),
                    marco.bottom() - dentro.bottom());
}

} // namespace

QMargins margenesMarco(const QWidget *ventana)
{
    if (ventana->frameGeometry() != ventana->geometry())
        return margenesPropios(ventana);
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w != ventana && w->isVisible() && w->frameGeometry() != w->geometry())
            return margenesPropios(w);
    return QMargins(8, 32, 8, 8);
}

void colocaMarco(QWidget *ventana, QPoint esquina)
{
    // The window's own geometry leaves the frame out, framed or not yet.
    const QMargins m = margenesMarco(ventana);
    ventana->setGeometry(QRect(esquina + QPoint(m.left(), m.top()), ventana->size()));
}

void vuelveAPantalla(QWidget *ventana)
{
    if (!ventana || !ventana->isVisible() || (ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QScreen *s = ventana->screen();
    if (!s)
        return;
    const QRect libre = s->availableGeometry();
    const QRect marco = ventana->frameGeometry();
    int dx = 0, dy = 0;
    if (marco.right() > libre.right())
        dx = libre.right() - marco.right();
    if (marco.left() + dx < libre.left())
        dx = libre.left() - marco.left();
    if (marco.bottom() > libre.bottom())
        dy = libre.bottom() - marco.bottom();
    if (marco.top() + dy < libre.top())
        dy = libre.top() - marco.top();
    if (dx != 0 || dy != 0)
        ventana->move(ventana->pos() + QPoint(dx, dy));
}

void ajustaAPantalla(QWidget *ventana, QSize pantalla)
{
    QRect zona;
    if (const QScreen *s = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen())
        zona = s->availableGeometry();
    if (!pantalla.isValid())
        pantalla = zona.size();
    // Room for the frame the window manager adds.
    const QSize cabe = pantalla - QSize(16, 40);
    const QSize necesita = ventana->minimumSizeHint().expandedTo(ventana->minimumSize());
    const QSize preferido = ventana->sizeHint().expandedTo(necesita).expandedTo(ventana->size());
    if ((necesita.width() > cabe.width() || necesita.height() > cabe.height()) && ventana->layout() &&
        !ventana->findChild<QScrollArea *>(QStringLiteral("PaginaDesplazable"), Qt::FindDirectChildrenOnly)) {
        auto *pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("Pagina"));
        // The window's own layout and every child move to the page; the ones shown stay shown.
        const QList<QWidget *> hijos = ventana->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        pagina->setLayout(ventana->layout());
        for (QWidget *h : hijos) {
            if (h->isWindow() || h->parentWidget() == pagina)
                continue;
            const bool visible = !h->isHidden();
            h->setParent(pagina);
            h->setVisible(visible);
        }
        auto *desplazable = new QScrollArea(ventana);
        desplazable->setObjectName(QStringLiteral("PaginaDesplazable"));
        desplazable->setFrameShape(QFrame::NoFrame);
        desplazable->setWidgetResizable(true);
        desplazable->setWidget(pagina);
        auto *l = new QVBoxLayout(ventana);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(desplazable);
        ventana->setMinimumSize(0, 0);
    }
    ventana->resize(preferido.boundedTo(cabe));
    // Centred with its frame: the title bar and borders count, so the frame's
    // edges stay on the screen too.
    if (zona.isValid()) {
        const QMargins m = margenesMarco(ventana);
        const QSize marco = ventana->size().grownBy(m);
        colocaMarco(ventana, QPoint(zona.x() + std::max(0, (zona.width() - marco.width()) / 2),
                                    zona.y() + std::max(0, (zona.height() - marco.height()) / 2)));
    }
}

void fijaBorde(QWidget *ventana)
{
    ventana->setFixedSize(ventana->size());
}

void sinTitulo(QWidget *ventana)
{
    // All at once: Qt gives a title bar back to a window left with any of
    // its buttons.
    ventana->setWindowFlags((ventana->windowFlags() | Qt::CustomizeWindowHint) &
                            ~(Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                              Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
    // An empty title is no title for Qt: it puts the program's name there.
    ventana->setWindowTitle(QStringLiteral(" "));
}

void desconectaControles(QWidget *ventana)
{
    for (QObject *control : ventana->findChildren<QObject *>())
        QObject::disconnect(control, nullptr, ventana, nullptr);
}

} // namespace ui
