#include "digital/CanalDigital.h"

#include "digital/ControlesDigitales.h"
#include "digital/EstadoDigital.h"
#include "platform/modem/AFCLvl.h"
#include "platform/modem/Mmvari.h"
#include "platform/modem/XMMVLvl.h"
#include "platform/modem/XMMVView.h"
#include "callsigns/ConversionTextos.h"
#include "qso/VentanaRegistro.h"
#include "rig/PanelCat.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QTextEdit>

namespace digital {

CanalDigital::CanalDigital(int canal, EstadoDigital &estado)
    : canal_(canal), estado_(estado)
{
    setObjectName(QStringLiteral("CanalDigital%1").arg(canal));
    setWindowTitle(QStringLiteral("Canal digital %1").arg(canal));
    RxDigital = new QTextEdit(this);
    RxDigital->setObjectName(QStringLiteral("RxDigital"));
    RxDigital->setReadOnly(true);
    CBmode = new QComboBox(this);
    CBmode->setObjectName(QStringLiteral("CBmode"));
    CBSpeed = new QComboBox(this);
    CBSpeed->setObjectName(QStringLiteral("CBSpeed"));
    XMMVView = new mmvari::XMMVView(this);
    XMMVView->setCanal(canal);
    XMMVLvl = new mmvari::XMMVLvl(this);
    XMMVLvl->setCanal(canal);
    XMMVLvl->setFixedWidth(14);
    AFCLvl = new mmvari::AFCLvl(this);
    AFCLvl->hide();   // lies outside the visible area
    auto *r = new QGridLayout(this);
    r->addWidget(XMMVView, 0, 0, 1, 2);
    r->addWidget(XMMVLvl, 0, 2);
    r->addWidget(CBmode, 1, 0);
    r->addWidget(CBSpeed, 1, 1);
    r->addWidget(RxDigital, 2, 0, 1, 3);
    resize(420, 300);
    // No title bar: the owner's button opens and closes it. A tool window,
    // so that it stands over the logging window it is given to.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // The receive box never keeps the keyboard focus; a click still picks a word.
    RxDigital->setFocusPolicy(Qt::NoFocus);
    XMMVLvl->setFocusPolicy(Qt::StrongFocus);
    RxDigital->viewport()->installEventFilter(this);

    connect(CBmode, &QComboBox::activated, this, [this] {
        if (ControlesDigitales *c = propietario())
            c->MMVARI->setStrMode(canal_, CBmode->currentText());
    });
    connect(CBSpeed, &QComboBox::activated, this, [this] {
        if (ControlesDigitales *c = propietario())
            c->MMVARI->setDblSpeed(canal_, callsigns::ConvierteTextoADoble(CBSpeed->currentText()));
    });
}

ControlesDigitales *CanalDigital::propietario() const
{
    qso::VentanaRegistro *v = estado_.ventanaActiva();
    return v ? v->controlesDigitales() : nullptr;
}

bool CanalDigital::eventFilter(QObject *o, QEvent *e)
{
    if (o == RxDigital->viewport() && e->type() == QEvent::MouseButtonRelease) {
        XMMVLvl->setFocus();
        ControlesDigitales *c = propietario();
        if (c && c->rxDigital)
            c->rxDigital(RxDigital);
    }
    return QWidget::eventFilter(o, e);
}

void CanalDigital::closeEvent(QCloseEvent *e)
{
    {
        if (ControlesDigitales *c = propietario()) {
            c->MMVARI->setBRxEnabled(canal_, false);
            rig::BotonCat &b = c->CatBoton(ControlesDigitales::kCanal1 + canal_ - 1);
            b.color = rig::ColorRotulo::Azul;
            b.rotulo = QStringLiteral("Canal %1 ON").arg(canal_);
            c->refresca();
        }
    }
    estado_.CanalDigitalAbierto.at(size_t(canal_ - 1)) = false;
    QWidget::closeEvent(e);
}

} // namespace digital
