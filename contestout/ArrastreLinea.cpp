#include "contestout/ArrastreLinea.h"

#include "platform/ui/CampoTexto.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace contestout {

ArrastreLinea::ArrastreLinea(QObject *parent)
    : QObject(parent), inicia([](QDrag &d) { d.exec(Qt::MoveAction); })
{
}

QString ArrastreLinea::tipo() { return QStringLiteral("application/x-kz40-campo-linea"); }

void ArrastreLinea::arrastrable(ui::CampoTexto *campo)
{
    if (campo)
        campo->installEventFilter(this);
}

void ArrastreLinea::destino(QWidget *panel, std::function<void()> alSoltar)
{
    destino_ = panel;
    alSoltar_ = std::move(alSoltar);
    panel->setAcceptDrops(true);
    panel->installEventFilter(this);
}

bool ArrastreLinea::eventFilter(QObject *o, QEvent *e)
{
    if (o == destino_) {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *d = static_cast<QDragMoveEvent *>(e);
            if (d->mimeData() && d->mimeData()->hasFormat(tipo()))
                d->acceptProposedAction();
            else
                d->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *d = static_cast<QDropEvent *>(e);
            if (!d->mimeData() || !d->mimeData()->hasFormat(tipo())) {
                d->ignore();
                return true;
            }
            d->acceptProposedAction();
            if (alSoltar_)
                alSoltar_();
            return true;
        }
        default:
            return false;
        }
    }
    auto *campo = qobject_cast<ui::CampoTexto *>(o);
    if (!campo)
        return false;
    if (e->type() == QEvent::MouseButtonPress) {
        const auto *m = static_cast<QMouseEvent *>(e);
        pulsado_ = m->button() == Qt::LeftButton && campo->bloqueoRaton() ? campo : nullptr;
        inicio_ = m->position().toPoint();
    } else if (e->type() == QEvent::MouseButtonRelease) {
        pulsado_ = nullptr;
    } else if (e->type() == QEvent::MouseMove && pulsado_ == campo) {
        const auto *m = static_cast<QMouseEvent *>(e);
        if (!(m->buttons() & Qt::LeftButton) || !campo->bloqueoRaton()) {
            pulsado_ = nullptr;
            return false;
        }
        if ((m->position().toPoint() - inicio_).manhattanLength() < QApplication::startDragDistance())
            return false;
        pulsado_ = nullptr;
        auto *datos = new QMimeData;
        datos->setData(tipo(), campo->objectName().toUtf8());
        QPointer<QDrag> drag = new QDrag(campo);
        drag->setMimeData(datos);
        inicia(*drag);
        if (drag)
            drag->deleteLater();
        return true;
    }
    return false;
}

} // namespace contestout
