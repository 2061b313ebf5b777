#include "qso/FocoEnMarcos.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QWidget>

namespace qso {

namespace {

Q_LOGGING_CATEGORY(lcFocoMarcos, "kz40.qso")

class PulsacionMarco : public QObject {
public:
    PulsacionMarco(QWidget &ventana, std::function<void()> colocaFoco)
        : QObject(&ventana), colocaFoco_(std::move(colocaFoco))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            colocaFoco_();
        return false;
    }

private:
    std::function<void()> colocaFoco_;
};

} // namespace

void ColocaFocoAlPulsarMarcos(QWidget &ventana, const QStringList &nombres, std::function<void()> colocaFoco)
{
    auto *filtro = new PulsacionMarco(ventana, std::move(colocaFoco));
    const QList<QWidget *> todos = ventana.findChildren<QWidget *>();
    for (const QString &nombre : nombres) {
        int hallados = 0;
        for (QWidget *w : todos)
            if (w->objectName() == nombre || w->objectName().startsWith(nombre + QLatin1Char('_'))) {
                w->installEventFilter(filtro);
                ++hallados;
            }
        if (hallados == 0)
            qCWarning(lcFocoMarcos) << ventana.objectName() << "has no frame" << nombre;
    }
}

} // namespace qso
