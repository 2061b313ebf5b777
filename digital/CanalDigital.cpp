#include "digital/CanalDigital.h"

#include "digital/ControlesDigitales.h"
#include "digital/EstadoDigital.h"
#include "digital/LugarCanal.h"
#include "platform/modem/AFCLvl.h"
#include "platform/modem/Mmvari.h"
#include "platform/modem/XMMVLvl.h"
#include "platform/modem/XMMVView.h"
#include "platform/ui/ReglaCierre.h"
#include "callsigns/ConversionTextos.h"
#include "qso/VentanaRegistro.h"
#include "rig/PanelCat.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QTextEdit>

#include <algorithm>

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
    // As low as the lists beside them: a channel window is a strip.
    XMMVView->setMinimumSize(0, 0);
    XMMVLvl->setMinimumSize(0, 0);
    AFCLvl = new mmvari::AFCLvl(this);
    AFCLvl->hide();   // lies outside the visible area
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.4);
    const auto rotulo = [this](const QString &nombre, const QString &texto, const QFont &fuente) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(nombre);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        l->setFont(fuente);
        return l;
    };
    Label38Modo = rotulo(QStringLiteral("Label38_13"), QStringLiteral("Modo%1").arg(canal), arial);
    QFont arial9(QStringLiteral("Arial"), 9);
    Label38Velocidad = rotulo(QStringLiteral("Label38_12"), QStringLiteral("Vel %1").arg(canal), arial9);
    CBmode->setFont(arial);
    CBSpeed->setFont(arial);
    resize(TamanoDisenoCanal(canal));
    // No title bar: the owner's button opens and closes it. A tool window,
    // so that it stands over the logging window it is given to.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // No control box: its owner's channel button and the modem's disconnection close it.
    ui::sinCierre(this);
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

void CanalDigital::resizeEvent(QResizeEvent *e)
{
    // The row of lists and views as designed (5028 twips wide, 348 high),
    // in pixels: the two lists a few pixels wider than their twips, so that
    // "rtty-U" and "15,625" show whole at their font beside the list's
    // arrow, the spectrum view giving up that width. The received text
    // under it, the window's height less 400 twips high.
    struct Lugar {
        QWidget *w;
        int x, y, ancho, alto;
    };
    const Lugar fila[] = {
        {Label38Modo, 0, 2, 42, 21},      {CBmode, 42, 2, 56, 22},  {Label38Velocidad, 98, 2, 31, 21},
        {CBSpeed, 130, 2, 61, 22},        {XMMVLvl, 191, 0, 29, 23}, {XMMVView, 220, 0, 115, 23},
    };
    for (const Lugar &l : fila)
        l.w->setGeometry(l.x, l.y, l.ancho, l.alto);
    const int arriba = PixelesDeTwips(360);
    RxDigital->setGeometry(0, arriba, width(), std::max(0, height() - kAltoCanalSinRecepcion));
    QWidget::resizeEvent(e);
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
    // The last channel gone, its logging window may take the whole screen again.
    const bool alguno = std::find(estado_.CanalDigitalAbierto.begin(), estado_.CanalDigitalAbierto.end(), true) !=
                        estado_.CanalDigitalAbierto.end();
    if (!alguno && dueno_ && dueno_->controlesDigitales())
        dueno_->controlesDigitales()->sueltaSobreCanales();
    QWidget::closeEvent(e);
}

} // namespace digital
