#include "nets/DisposicionRuedas.h"

#include "qso/ControlesRegistro.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QWidget>

namespace nets {

namespace {

constexpr int kTwipsPorPixelRuedas = 15;
constexpr int kAnchoTwipsRuedas = 12048;
constexpr int kAltoTwipsRuedas = 8688;

class SeguidorVisibilidad : public QObject {
public:
    SeguidorVisibilidad(QWidget *guia, QWidget *seguidor) : QObject(guia), seguidor_(seguidor)
    {
        guia->installEventFilter(this);
        seguidor->setVisible(!guia->isHidden());
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (!seguidor_)
            return false;
        if (e->type() == QEvent::ShowToParent)
            seguidor_->setVisible(true);
        else if (e->type() == QEvent::HideToParent)
            seguidor_->setVisible(false);
        return false;
    }

private:
    QPointer<QWidget> seguidor_;
};

// Removes `w` from `l` or from the layout inside it that holds it.
bool quitaDeDisposicion(QLayout *l, QWidget *w)
{
    if (!l)
        return false;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *item = l->itemAt(i);
        if (item->widget() == w) {
            delete l->takeAt(i);
            return true;
        }
        if (quitaDeDisposicion(item->layout(), w))
            return true;
    }
    return false;
}

} // namespace

QSize TamanoDisenoRuedas()
{
    return QSize(kAnchoTwipsRuedas / kTwipsPorPixelRuedas, kAltoTwipsRuedas / kTwipsPorPixelRuedas);
}

void SigueVisibilidad(QWidget *guia, QWidget *seguidor)
{
    new SeguidorVisibilidad(guia, seguidor);
}

void ColocaEnFilaDe(QWidget *caja, int columna, int columnas, std::initializer_list<QWidget *> controles)
{
    QGridLayout *g = qso::RejillaConMiembro(caja);
    if (!g)
        return;
    int fila = 0, col = 0, filas = 1, cols = 1;
    g->getItemPosition(g->indexOf(caja), &fila, &col, &filas, &cols);
    auto *juntos = new QHBoxLayout;
    juntos->setSpacing(2);
    for (QWidget *w : controles) {
        if (QWidget *p = w->parentWidget())
            quitaDeDisposicion(p->layout(), w);
        juntos->addWidget(w);
    }
    g->addLayout(juntos, fila, columna, 1, columnas);
}

} // namespace nets
