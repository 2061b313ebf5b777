#include "nets/DisposicionRuedas.h"

#include <QEvent>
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

} // namespace

QSize TamanoDisenoRuedas()
{
    return QSize(kAnchoTwipsRuedas / kTwipsPorPixelRuedas, kAltoTwipsRuedas / kTwipsPorPixelRuedas);
}

void SigueVisibilidad(QWidget *guia, QWidget *seguidor)
{
    new SeguidorVisibilidad(guia, seguidor);
}

} // namespace nets
