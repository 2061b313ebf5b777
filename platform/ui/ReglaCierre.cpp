#include "platform/ui/ReglaCierre.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace ui {

namespace {

// The window whose boxes an input reaches: a list that drops down from a
// box belongs to the box's window.
QWidget *ventanaDe(QWidget *w)
{
    QWidget *v = w ? w->window() : nullptr;
    while (v && v->windowType() == Qt::Popup && v->parentWidget())
        v = v->parentWidget()->window();
    return v;
}

void anadeModelo(QStringList &v, const QString &quien, const QAbstractItemModel *m, const QModelIndex &padre = {})
{
    v << quien + QStringLiteral(" filas %1x%2").arg(m->rowCount(padre)).arg(m->columnCount(padre));
    for (int f = 0; f < m->rowCount(padre); ++f)
        for (int c = 0; c < m->columnCount(padre); ++c) {
            const QModelIndex i = m->index(f, c, padre);
            v << quien + QStringLiteral("[%1,%2] ").arg(f).arg(c) + m->data(i, Qt::EditRole).toString() +
                     QLatin1Char('|') + m->data(i, Qt::CheckStateRole).toString();
            if (c == 0 && m->hasChildren(i))
                anadeModelo(v, quien + QStringLiteral("[%1]").arg(f), m, i);
        }
}

} // namespace

// Takes the window's values before the first input of the operator reaches
// it after it showed: what a close request would drop is what differs from them.
class VigiaEntradas : public QObject {
public:
    using QObject::QObject;

    static void instala()
    {
        static QPointer<VigiaEntradas> vigia;
        if (!vigia && qApp) {
            vigia = new VigiaEntradas(qApp);
            qApp->installEventFilter(vigia);
        }
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
            if (o->isWidgetType())
                if (ReglaCierre *r = ReglaCierre::de(ventanaDe(static_cast<QWidget *>(o))))
                    r->antesDeEntrada();
            break;
        default:
            break;
        }
        return false;
    }
};

SalidaDeEstado salidaPor(QAbstractButton *boton, Salida tipo)
{
    if (!boton || !boton->isVisible() || !boton->isEnabled())
        return {};
    return {tipo, [b = QPointer<QAbstractButton>(boton)] {
                if (b && b->isVisible() && b->isEnabled())
                    b->click();
            }};
}

ReglaCierre::ReglaCierre(QWidget *ventana, std::function<SalidaDeEstado()> estado)
    : QObject(ventana), ventana_(ventana), estado_(std::move(estado))
{
    setObjectName(QStringLiteral("ReglaCierre"));
    ventana->installEventFilter(this);
    VigiaEntradas::instala();
}

ReglaCierre *ReglaCierre::de(const QWidget *ventana)
{
    return ventana ? ventana->findChild<ReglaCierre *>(QStringLiteral("ReglaCierre"), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

void ReglaCierre::antesDeEntrada()
{
    if (conFoto_ || !ventana_ || !ventana_->isVisible())
        return;
    foto_ = valores_ ? valores_() : valoresEditables(ventana_);
    conFoto_ = true;
}

bool ReglaCierre::hayTecleado() const
{
    return conFoto_ && ventana_ && (valores_ ? valores_() : valoresEditables(ventana_)) != foto_;
}

bool ReglaCierre::eventFilter(QObject *o, QEvent *e)
{
    if (o != ventana_)
        return false;
    if (e->type() == QEvent::Show) {
        conFoto_ = false;
        foto_.clear();
        return false;
    }
    // Only the window system's requests: the window's own closes (its
    // buttons, its owner, the program's end) come as plain close events.
    if (e->type() != QEvent::Close || !e->spontaneous())
        return false;
    e->ignore();
    const SalidaDeEstado s = estado_ ? estado_() : SalidaDeEstado{};
    const bool sale = s.sal && (s.tipo == Salida::Directa || (s.tipo == Salida::Descarta && !hayTecleado()));
    // The way out runs once the request has been answered: the window
    // cannot close from inside the close it is refusing.
    if (sale)
        QTimer::singleShot(0, ventana_, s.sal);
    return true;
}

ReglaCierre *cierraComo(QWidget *ventana, QAbstractButton *boton, Salida tipo)
{
    return new ReglaCierre(ventana, [b = QPointer<QAbstractButton>(boton), tipo] { return salidaPor(b, tipo); });
}

ReglaCierre *sinCierre(QWidget *ventana)
{
    return new ReglaCierre(ventana, [] { return SalidaDeEstado{}; });
}

QStringList valoresEditables(const QWidget *ventana, const std::function<bool(const QWidget *)> &salvo)
{
    QStringList v;
    if (!ventana)
        return v;
    for (const QWidget *w : ventana->findChildren<QWidget *>()) {
        if (w->window() != ventana || (salvo && salvo(w)))
            continue;
        const QString quien = QLatin1String(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() +
                              QLatin1String(": ");
        if (const auto *c = qobject_cast<const QLineEdit *>(w))
            v << quien + c->text();
        else if (const auto *t = qobject_cast<const QTextEdit *>(w))
            v << quien + t->toPlainText();
        else if (const auto *p = qobject_cast<const QPlainTextEdit *>(w))
            v << quien + p->toPlainText();
        else if (const auto *s = qobject_cast<const QAbstractSpinBox *>(w))
            v << quien + s->text();
        else if (const auto *cb = qobject_cast<const QComboBox *>(w))
            v << quien + QString::number(cb->currentIndex()) + QLatin1Char(' ') + cb->currentText();
        else if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
            if (b->isCheckable())
                v << quien + (b->isChecked() ? QLatin1String("1") : QLatin1String("0"));
        } else if (const auto *l = qobject_cast<const QListWidget *>(w))
            anadeModelo(v, quien, l->model());
        else if (const auto *tw = qobject_cast<const QTableWidget *>(w))
            anadeModelo(v, quien, tw->model());
        else if (const auto *tr = qobject_cast<const QTreeWidget *>(w))
            anadeModelo(v, quien, tr->model());
        else if (const auto *vista = qobject_cast<const QAbstractItemView *>(w)) {
            if (const auto *m = qobject_cast<const QStandardItemModel *>(vista->model()))
                anadeModelo(v, quien, m);
        }
    }
    return v;
}

} // namespace ui
