/*
 * Builds the digital modes panel of a window, joins it to the modem and keeps the channel windows
 * placed by their owner. CreaControlesDigitales makes the widgets, connects the modem's reports
 * and the operator's actions to procedures that take the window, and registers the window in the
 * shared EstadoDigital; ColocaPanelDigital then puts the hidden panel into the window's layout.
 * Captions, colours and enabling live in the PanelCat buttons, and refresca copies them to the
 * widgets. The ControlesDigitales object watches its window's moves, sizes and states, to note the
 * frame margins and move the channels along. The shared state may end before the window, so it is
 * checked through a weak token first.
 */
#include "digital/ControlesDigitales.h"

#include "digital/BotonesDigitales.h"
#include "digital/CanalDigital.h"
#include "digital/ConfiguracionDigital.h"
#include "digital/EstadoDigital.h"
#include "digital/LugarCanal.h"
#include "digital/MemoriasVentana.h"
#include "digital/TransmisionDigital.h"
#include "platform/modem/AFCLvl.h"
#include "platform/modem/Mmvari.h"
#include "platform/modem/XMMVLvl.h"
#include "platform/modem/XMMVView.h"
#include "platform/ui/Ventanas.h"
#include "qso/VentanaRegistro.h"
#include "rig/PanelCat.h"
#include "rig/PanelRig.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <vector>

namespace digital {

namespace {

// The typed keys of TxDigital reach TeclaTextoDigital before the box takes them.
class FiltroTeclas : public QObject {
public:
    FiltroTeclas(qso::VentanaRegistro &v, QObject *padre)
        : QObject(padre), v_(v)
    {
    }

protected:
    // Return and Enter are passed as 13 and Backspace as 8, other keys as the first UTF-16 unit of
    // their text. Keys without text, such as the arrows or Shift, leave the code at 0 and are not
    // reported.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        int codigo = 0;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            codigo = 13;
        else if (k->key() == Qt::Key_Backspace)
            codigo = 8;
        else if (!k->text().isEmpty())
            codigo = k->text().at(0).unicode();
        if (codigo)
            TeclaTextoDigital(v_, codigo);
        // The key is not consumed: the box still handles it after the procedure has seen it.
        return false;
    }

private:
    qso::VentanaRegistro &v_;
};

// A click in a receive box hands the box, its caret where the click put it,
// to the window's word pick.
class FiltroClicRx : public QObject {
public:
    FiltroClicRx(ControlesDigitales &c, QTextEdit *caja)
        : QObject(caja), c_(c), caja_(caja)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Waits for the release, because the press is what moves the caret. rxDigital is the
        // window's callback and may be unset; RxDigital is the box.
        if (e->type() == QEvent::MouseButtonRelease && c_.rxDigital)
            c_.rxDigital(caja_);
        return false;
    }

private:
    ControlesDigitales &c_;
    QTextEdit *caja_;
};

QComboBox *lista(QWidget *padre, const QString &nombre, const QStringList &elementos)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->addItems(elementos);
    // A list starts disabled, since it has nothing to act on until the modem is in use.
    c->setEnabled(false);
    return c;
}

} // namespace

// The window is the parent, so this object goes with it. estadoVigente_ watches the lifetime of
// the state without prolonging it.
ControlesDigitales::ControlesDigitales(qso::VentanaRegistro &v, EstadoDigital &e, rig::PanelCat &p)
    : QObject(&v), ventana(v), estado(e), panel(p), estadoVigente_(e.vigente)
{
    v.installEventFilter(this);
}

// Qt sends WindowStateChange after the state has changed, so the earlier state is taken from the
// event. On a move, resize or show the margins are noted before the channels are placed. The base
// result is returned so that the window still receives the event.
bool ControlesDigitales::eventFilter(QObject *o, QEvent *e)
{
    if (o == &ventana) {
        // Leaving the normal state, the frame is still the normal one.
        if (e->type() == QEvent::WindowStateChange &&
            static_cast<QWindowStateChangeEvent *>(e)->oldState() == Qt::WindowNoState)
            anotaMargenes(true);
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show) {
            anotaMargenes(false);
            colocaCanales();
        }
    }
    return QObject::eventFilter(o, e);
}

// Moves the frame's top left corner to the given point and keeps it there for about a second, as a
// frame added late by the window system would shift it. A further call replaces the target and
// starts the count again on the same timer.
void ControlesDigitales::llevaMarcoA(QPoint esquina)
{
    esquinaPedida_ = esquina;
    ventana.move(esquina);
    // A new frame raises no event of the window: it is watched for.
    if (!vigiaMarco_) {
        vigiaMarco_ = new QTimer(this);
        vigiaMarco_->setInterval(50);
        connect(vigiaMarco_, &QTimer::timeout, this, [this] {
            // With 50 ms between rounds, rounds 1 to 20 correct the position and the 21st stops
            // the watch. Hiding the window stops it sooner.
            if (++vueltasVigia_ > 20 || !esquinaPedida_ || !ventana.isVisible()) {
                vigiaMarco_->stop();
                esquinaPedida_.reset();
                return;
            }
            // A maximised or minimised window is not moved; the round still counts.
            if (ventana.windowState() != Qt::WindowNoState)
                return;
            if (ventana.frameGeometry().topLeft() != *esquinaPedida_)
                ventana.move(*esquinaPedida_);
            // Done on each round even when the corner was right, because the frame's height may
            // have changed without an event.
            colocaCanales();
        });
    }
    vueltasVigia_ = 0;
    vigiaMarco_->start();
}

// Lays out the open channels that belong to this window. The token is tested first because the
// lines below read the shared state.
void ControlesDigitales::colocaCanales()
{
    if (estadoVigente_.expired() || !ventana.isVisible() || ventana.windowState() != Qt::WindowNoState)
        return;
    const QRect zona = ZonaCanales(estado, ventana);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A frame of top 100 and
    // height 600 has bottom 699; with the zone starting at 130 the height is 700 - 130 = 570.
    const int altoMarco = ventana.frameGeometry().bottom() + 1 - zona.top();
    for (int n = 1; n <= 3; ++n) {
        // A channel owned by another window is left to that window, and a closed or hidden one is
        // not touched.
        CanalDigital *canal = estado.canales[size_t(n - 1)].get();
        if (!canal || !estado.CanalDigitalAbierto[size_t(n - 1)] || canal->dueno() != &ventana ||
            !canal->isVisible())
            continue;
        // Without a place for channel n its window stays where it is, and a window already in
        // place is not set again.
        if (const std::optional<QRect> lugar = LugarCanal(n, zona, altoMarco); lugar && canal->geometry() != *lugar)
            canal->setGeometry(*lugar);
    }
}

// Equal frame and client rectangles mean that no frame is known yet, and such zero margins must
// not replace good ones. dejaNormal admits the moment of leaving the normal state, when
// windowState() already gives the new one.
void ControlesDigitales::anotaMargenes(bool dejaNormal)
{
    if (ventana.isVisible() && (dejaNormal || ventana.windowState() == Qt::WindowNoState) &&
        ventana.frameGeometry() != ventana.geometry())
        margenesNormales_ = ui::margenesMarco(&ventana);
}

// Prefers the live frame, then the last margins noted, then a stand-by of 8 at the left, right and
// bottom and 32 at the top, so that callers always get a usable value.
QMargins ControlesDigitales::margenesNormales() const
{
    if (ventana.windowState() == Qt::WindowNoState && ventana.frameGeometry() != ventana.geometry())
        return ui::margenesMarco(&ventana);
    return margenesNormales_.value_or(QMargins(8, 32, 8, 8));
}

rig::BotonCat &ControlesDigitales::CatBoton(int i)
{
    return panel.boton(i);
}

// The connection is read from the caption of the connect button: any text other than "Conectar"
// counts as connected. Whoever changes that caption changes this answer too, and an empty caption
// also reads as connected, so the captions must be filled in first.
bool ControlesDigitales::modemConectado() const
{
    return panel.boton(kConectar).rotulo != QLatin1String("Conectar");
}

void ControlesDigitales::enlazaModosDigitales(QPushButton *modos)
{
    ModosDigitales = modos;
    // Sets the button once, from the connection as it stands at this moment.
    modos->setEnabled(modemConectado());
}

// Gives null for a number without a button here, such as 41 in a contest log, so callers must
// check.
QPushButton *ControlesDigitales::botonCat(int i) const
{
    const auto it = botones_.find(i);
    return it == botones_.end() ? nullptr : it->second;
}

// The PanelCat model wins: text, enabling or style set directly on a button is lost at the next
// call. Change the model, then call this.
void ControlesDigitales::refresca()
{
    for (const auto &[i, b] : botones_) {
        const rig::BotonCat &m = panel.boton(i);
        b->setText(m.rotulo);
        b->setEnabled(m.habilitado);
        const char *color = m.color == rig::ColorRotulo::Azul   ? "blue"
                            : m.color == rig::ColorRotulo::Rojo  ? "red"
                            : m.color == rig::ColorRotulo::Gris  ? "rgb(128, 128, 128)"
                                                                 : "black";
        // The colour is the caption of a live button: one that does not act
        // is greyed as any disabled button, or it would look pressable.
        b->setStyleSheet(QStringLiteral("QPushButton:enabled { color: %1 }").arg(QLatin1String(color)));
    }
}

// The window's own maximum is saved on the first call alone; a second hold before the release
// would otherwise save the held size as the original. Qt also shrinks a window larger than its new
// maximum.
void ControlesDigitales::sujetaSobreCanales(QSize tamano)
{
    if (!maximoPropio_)
        maximoPropio_ = ventana.maximumSize();
    ventana.setMaximumSize(tamano);
}

// Without a hold in force this changes nothing; clearing the saved size lets the next hold save
// afresh.
void ControlesDigitales::sueltaSobreCanales()
{
    if (maximoPropio_)
        ventana.setMaximumSize(*maximoPropio_);
    maximoPropio_.reset();
}

// Touches rig pages 1 to 3 and leaves out the fourth, which carries the digital page and its
// transmit and receive buttons.
void ControlesDigitales::habilitaDuranteTx(bool si)
{
    if (rig::PanelRig *pr = ventana.panelRig())
        for (int i = 1; i <= 3; ++i)
            pr->frameMenu(i)->setEnabled(si);
    if (habilitaMenus)
        habilitaMenus(si);
}

ControlesDigitales *CreaControlesDigitales(qso::VentanaRegistro &v, EstadoDigital &estado, rig::PanelCat &panel)
{
    auto *c = new ControlesDigitales(v, estado, panel);
    c->PanelDigital = new QFrame(&v);
    c->PanelDigital->setObjectName(QStringLiteral("PanelDigital"));
    c->PanelDigital->setFrameShape(QFrame::StyledPanel);
    // Stays hidden through the building; ColocaPanelDigital gives it its place in the window.
    c->PanelDigital->hide();
    QWidget *p = c->PanelDigital;

    c->MMVARI = new mmvari::Mmvari(estado.fabricaAudio, c);
    c->XMMVView = new mmvari::XMMVView(p);
    c->XMMVView->setObjectName(QStringLiteral("XMMVView"));
    c->XMMVLvl = new mmvari::XMMVLvl(p);
    c->AFCLvl = new mmvari::AFCLvl(p);
    c->RxDigital = new QTextEdit(p);
    c->RxDigital->setObjectName(QStringLiteral("RxDigital"));
    c->RxDigital->setReadOnly(true);
    c->TxDigital = new QTextEdit(p);
    c->TxDigital->setObjectName(QStringLiteral("TxDigital"));
    c->TxDigital->setAcceptRichText(false);
    c->TxDigital->installEventFilter(new FiltroTeclas(v, c));
    c->CBmode = lista(p, QStringLiteral("CBmode"), {});
    c->CBSpeed = lista(p, QStringLiteral("CBSpeed"), {});
    c->CBRX = lista(p, QStringLiteral("CBRX"), {"1200", "1500", "1750", "2000"});
    c->CBTX = lista(p, QStringLiteral("CBTX"), {"1200", "1500", "1750", "2000"});
    c->AnchoBanda = lista(p, QStringLiteral("AnchoBanda"), {"500", "1000", "2000", "3000"});
    c->TipoFiltro = lista(p, QStringLiteral("TipoFiltro"), {"Ancho", "Medio", "Estrecho", "Ultra-Estr."});
    c->FormaOnda = lista(p, QStringLiteral("FormaOnda"), {"Espectro", "Cascada"});
    // The speed and carrier lists also show values the modem reports that
    // are not among their entries (a rounded speed, a carrier the AFC moved).
    for (QComboBox *b : {c->CBSpeed, c->CBRX, c->CBTX})
        b->setEditable(true);
    c->Timer5 = new QTimer(c);
    c->Timer5->setObjectName(QStringLiteral("Timer5"));

    // The panel's buttons with their design captions.
    const std::pair<int, const char *> disenos[] = {
        {ControlesDigitales::kTx, "&T TX"},           {ControlesDigitales::kRx, "&R RX"},
        {ControlesDigitales::kConectar, "Conectar"},  {ControlesDigitales::kConfigurar, "Configurar"},
        {ControlesDigitales::kRxIgualTx, "RX=TX"},    {ControlesDigitales::kAfc, "AFC"},
        {ControlesDigitales::kCanal1, "Canal 1 ON"}, {ControlesDigitales::kCanal2, "Canal 2 ON"},
        {ControlesDigitales::kCanal3, "Canal 3 ON"}, {ControlesDigitales::kFijar, "Fijar ==>"},
    };
    // Button 49 sits on the window's main menu frame when the window has one
    // there (the log book); elsewhere it joins the other panel buttons.
    auto *propio49 = v.findChild<QPushButton *>(QStringLiteral("CatBoton_49"));
    std::vector<QPushButton *> botonesPagina;
    for (const auto &[i, rotulo] : disenos) {
        rig::BotonCat &m = panel.boton(i);
        // A caption already in the model is kept; the design text fills an empty one.
        if (m.rotulo.isEmpty())
            m.rotulo = i == ControlesDigitales::kFijar && v.esLogConcurso()
                           ? QStringLiteral("Fijar ==> Ventana Modos Digitales")
                           : QString::fromUtf8(rotulo);
        // Connecting and configuring must work before there is a modem connection, so these two
        // start enabled; the other buttons in this list keep the model's state.
        if (i == ControlesDigitales::kConectar || i == ControlesDigitales::kConfigurar) {
            m.habilitado = true;
            m.color = rig::ColorRotulo::Azul;
        }
        // The window's own button enters botones_ like the rest, so refresca and the dispatcher
        // serve it, but it stays out of the page's grid.
        if (i == ControlesDigitales::kFijar && propio49) {
            c->botones_[i] = propio49;
            continue;
        }
        auto *b = new QPushButton(p);
        b->setObjectName(QStringLiteral("CatBoton_%1").arg(i));
        // Without focus on click, the keyboard stays with the box in which the operator is typing.
        b->setFocusPolicy(Qt::NoFocus);
        botonesPagina.push_back(b);
        c->botones_[i] = b;
    }

    // The memory buttons (28 .. 34; the log book and nets windows also 41 ..
    // 45 and the bank buttons 50 and 51), captioned from the settings.
    const bool concurso = v.esLogConcurso();
    // Seven to a row, so that the panel is no wider than its window's column.
    auto *filaMemorias = new QGridLayout;
    filaMemorias->setSpacing(2);
    constexpr int kMemoriasPorFila = 7;
    std::vector<std::pair<int, QString>> memorias;
    // The design captions, shown until the settings give the memories' names.
    const char *rotulosConcurso[] = {"&1 SuQra?", "&2 Men2", "&3 Men3", "&4 Men4", "&5 Men5", "&6 Men6", "&Q TX_QSO"};
    const bool ruedas = v.objectName() == QLatin1String("FQsos");
    for (int i = 28; i <= 34; ++i) {
        // Button 28 is memory 1 and button 34 memory 7; in the second group below, 41 - 33 = 8
        // continues the numbering.
        const int n = i - 27;
        memorias.push_back({i, concurso ? QString::fromLatin1(rotulosConcurso[i - 28])
                               : n == 1 && ruedas ? QStringLiteral("&1 SuQra?")
                                                  : QStringLiteral("&%1 Mem%1").arg(n)});
    }
    if (!concurso) {
        for (int i = 41; i <= 44; ++i)
            memorias.push_back({i, QStringLiteral("&%1 Mem%1").arg(i - 33)});
        memorias.push_back({45, QStringLiteral("&Q TX_QSO")});
        memorias.push_back({ControlesDigitales::kBanco1, QStringLiteral("Set 1 Mem")});
        memorias.push_back({ControlesDigitales::kBanco2, QStringLiteral("Set 2 Mem")});
    }
    for (const auto &[i, rotulo] : memorias) {
        rig::BotonCat &m = panel.boton(i);
        if (m.rotulo.isEmpty())
            m.rotulo = rotulo;
        m.habilitado = true;
        // Blue marks the bank in use. With bank 1 active, its button compares true with true and
        // turns blue, and the other compares false with true and turns grey; with bank 2 active
        // both results swap.
        if (i == ControlesDigitales::kBanco1 || i == ControlesDigitales::kBanco2)
            m.color = (i == ControlesDigitales::kBanco1) == estado.BancoMacrosDigital1 ? rig::ColorRotulo::Azul
                                                                                       : rig::ColorRotulo::Gris;
        auto *b = new QPushButton(p);
        b->setObjectName(QStringLiteral("CatBoton_%1").arg(i));
        b->setFocusPolicy(Qt::NoFocus);
        // The count before adding is the index of the new button: 7 falls in row 1, column 0. A
        // contest log has 7 buttons in one row, the other windows 14 in two.
        const int n = filaMemorias->count();
        filaMemorias->addWidget(b, n / kMemoriasPorFila, n % kMemoriasPorFila);
        c->botones_[i] = b;
    }

    // The modem's views, its lists and the buttons 35 .. 40 and 46 .. 49
    // make the digital page: the rig panel's fourth page when the window
    // carries the rig panel, else the top of PanelDigital. PanelDigital
    // holds the two text boxes and the memory buttons.
    auto *pagina = new QWidget(p);
    pagina->setObjectName(QStringLiteral("PaginaDigital"));
    auto *rejillaPagina = new QGridLayout(pagina);
    rejillaPagina->setContentsMargins(0, 0, 0, 0);
    rejillaPagina->setSpacing(3);
    auto *vistas = new QHBoxLayout;
    vistas->addWidget(c->XMMVView, 1);
    vistas->addWidget(c->XMMVLvl);
    rejillaPagina->addLayout(vistas, 0, 0);
    rejillaPagina->addWidget(c->AFCLvl, 1, 0);
    auto *listas = new QGridLayout;
    listas->setSpacing(2);
    int columna = 0;
    for (QComboBox *b : {c->CBmode, c->CBSpeed, c->CBRX, c->CBTX, c->AnchoBanda, c->TipoFiltro, c->FormaOnda}) {
        // Four lists to a row: the fifth, AnchoBanda, has index 4 and opens row 1.
        listas->addWidget(b, columna / 4, columna % 4);
        ++columna;
    }
    rejillaPagina->addLayout(listas, 2, 0);
    auto *rejillaBotones = new QGridLayout;
    rejillaBotones->setSpacing(2);
    // Five to a row, which makes two rows both with ten buttons and with nine, when the window
    // supplies its own 49.
    for (size_t k = 0; k < botonesPagina.size(); ++k)
        rejillaBotones->addWidget(botonesPagina[k], int(k / 5), int(k % 5));
    rejillaPagina->addLayout(rejillaBotones, 3, 0);
    rejillaPagina->setRowStretch(0, 1);

    auto *rejilla = new QGridLayout(p);
    rejilla->setContentsMargins(3, 3, 3, 3);
    rejilla->setSpacing(3);
    int fila = 0;
    if (rig::PanelRig *pr = v.panelRig()) {
        // The page moves from PanelDigital to the rig panel's frame, which must already have a
        // layout. In a box layout it goes first and takes the spare height.
        QFrame *menu4 = pr->frameMenu(4);
        pagina->setParent(menu4);
        if (auto *l = qobject_cast<QBoxLayout *>(menu4->layout()))
            l->insertWidget(0, pagina, 1);
        else
            menu4->layout()->addWidget(pagina);
    } else {
        // fila advances only when the page sits here, so the boxes below start at row 1 in this
        // case and at row 0 when the rig panel holds the page.
        rejilla->addWidget(pagina, fila, 0, 1, 2);
        rejilla->setRowStretch(fila++, 3);
    }
    rejilla->addWidget(c->RxDigital, fila, 0, 1, 2);
    rejilla->setRowStretch(fila++, 3);
    rejilla->addWidget(c->TxDigital, fila, 0, 1, 2);
    rejilla->setRowStretch(fila++, 1);
    rejilla->addLayout(filaMemorias, fila, 0, 1, 2);
    // Received text keeps four lines in view, typed text two.
    c->RxDigital->setMinimumHeight(c->RxDigital->fontMetrics().lineSpacing() * 4 + 8);
    c->TxDigital->setMinimumHeight(c->TxDigital->fontMetrics().lineSpacing() * 2 + 8);
    c->XMMVLvl->setFixedWidth(14);
    c->XMMVView->setMinimumHeight(90);
    c->AFCLvl->setFixedHeight(10);
    // Runs once the models have their captions and colours, as the new buttons have no text of
    // their own until now.
    c->refresca();

    // The modem's reports, each passed on with the window to its procedure.
    mmvari::Mmvari *m = c->MMVARI;
    qso::VentanaRegistro *w = &v;
    // In these connections c is the context object, so they end with it and the window pointer
    // they hold is not used afterwards.
    QObject::connect(m, &mmvari::Mmvari::pideCaracter, c, [w](int) { TransmiteTextoDigital(*w); });
    QObject::connect(m, &mmvari::Mmvari::cambiaEstadoTx, c, [w](int e) { CambiaEstadoTxDigital(*w, e); });
    QObject::connect(m, &mmvari::Mmvari::recibeCaracter, c,
                     [w](int canal, const QString &t, int) { RecibeCaracterDigital(*w, canal, t); });
    QObject::connect(m, &mmvari::Mmvari::cambiaModo, c,
                     [w](int canal, int modo, const QString &) { MuestraModoDigital(*w, canal, modo); });
    QObject::connect(m, &mmvari::Mmvari::cambiaVelocidad, c,
                     [w](int canal, double b) { MuestraVelocidadDigital(*w, canal, b); });
    QObject::connect(m, &mmvari::Mmvari::cambiaPortadoraRx, c,
                     [w](int canal, int f) { MuestraPortadoraRx(*w, canal, f); });
    QObject::connect(m, &mmvari::Mmvari::cambiaPortadoraTx, c, [w](int f) { MuestraPortadoraTx(*w, f); });
    QObject::connect(m, &mmvari::Mmvari::cambiaRxIgualTx, c, [w](int f) { ActivaRxIgualTx(*w, f != 0); });
    QObject::connect(m, &mmvari::Mmvari::redibujaVistas, c, [w](int, int) { DibujaNivelesDigital(*w); });
    QObject::connect(m, &mmvari::Mmvari::redibujaOnda, c, [w](int, int, int) { DibujaOndaDigital(*w); });

    // The operator's choice in each list sets the modem.
    const std::pair<QComboBox *, void (*)(qso::VentanaRegistro &)> ajustes[] = {
        {c->CBmode, AjustaModoDigital},        {c->CBSpeed, AjustaVelocidadDigital},
        {c->CBRX, AjustaPortadoraRx},          {c->CBTX, AjustaPortadoraTx},
        {c->AnchoBanda, AjustaAnchoEspectro},  {c->TipoFiltro, AjustaFiltroDigital},
        {c->FormaOnda, AjustaFormaOnda},
    };
    // Then the focus goes back where the operator was working.
    for (const auto &[l, ajusta] : ajustes) {
        const auto aplica = [w, c, f = ajusta] {
            f(*w);
            if (c->colocaFoco)
                c->colocaFoco();
        };
        // activated is raised by the operator's choice and not by a change made in code, so
        // showing a value the modem reports does not send it back to the modem.
        QObject::connect(l, &QComboBox::activated, c, aplica);
        // The editable lists also accept a typed value, which Return applies.
        if (l->isEditable())
            QObject::connect(l->lineEdit(), &QLineEdit::returnPressed, c, aplica);
    }

    // Every button of the panel goes to the one dispatcher, then the focus
    // goes back where the operator was working.
    for (const auto &[i, b] : c->botones_)
        QObject::connect(b, &QPushButton::clicked, c, [w, i = i] { PulsaBotonDigital(*w, i); });
    QObject::connect(c->Timer5, &QTimer::timeout, c, [w] { RepiteLlamadaDigital(*w); });
    // A QTextEdit receives its mouse events on the viewport, so a filter on the box itself would
    // miss the clicks.
    c->RxDigital->viewport()->installEventFilter(new FiltroClicRx(*c, c->RxDigital));

    // The channel windows find their owner by its tag.
    estado.ventanas[v.etiqueta()] = &v;
    // Runs while the window is being torn down, so the tag was copied beforehand and w is compared
    // but never dereferenced. The weak token covers a state that ended first, when the captured
    // reference may no longer be used.
    QObject::connect(c, &QObject::destroyed,
                     [&estado, vigente = std::weak_ptr<const bool>(estado.vigente), w, etiqueta = v.etiqueta()] {
        if (vigente.expired())
            return;
        const auto it = estado.ventanas.find(etiqueta);
        // A newer window may have registered under the same tag; its entry must survive the end of
        // the older one.
        if (it != estado.ventanas.end() && it->second == w)
            estado.ventanas.erase(it);
        // The channel windows go with the window whose modem fed them.
        for (auto &canal : estado.canales) {
            if (!canal || canal->dueno() != w)
                continue;
            // The owner is cleared before closing, so that the channel does not reach for a window
            // that is going away.
            canal->ponDueno(nullptr);
            canal->close();
        }
    });

    // Handed over last, when the widgets, layouts and connections are complete.
    v.ponControlesDigitales(c);
    return c;
}

namespace {

// Searches depth first for the layout that holds the widget directly, not just through a nested
// one. Items that are not layouts give null, which the first test turns away.
QLayout *contiene(QLayout *l, QWidget *w)
{
    if (!l)
        return nullptr;
    if (l->indexOf(w) >= 0)
        return l;
    for (int i = 0; i < l->count(); ++i)
        if (QLayout *r = contiene(l->itemAt(i)->layout(), w))
            return r;
    return nullptr;
}

// Climbs from the parent upwards, searching the whole layout tree of each ancestor. A null widget,
// or one in no layout, gives null.
QLayout *disposicionDe(QWidget *w)
{
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (QLayout *l = contiene(p->layout(), w))
            return l;
    return nullptr;
}

} // namespace

// Puts the panel into the same grid cells as the anchor, with the same spans, so the two overlap
// if both are visible. If the anchor is not in a grid the result is false and nothing has been
// moved.
bool ColocaPanelDigital(ControlesDigitales &c, QWidget *ancla, QWidget *boton, QWidget *vecino)
{
    auto *rejilla = qobject_cast<QGridLayout *>(disposicionDe(ancla));
    if (!rejilla)
        return false;
    int fila = 0, columna = 0, filas = 1, columnas = 1;
    rejilla->getItemPosition(rejilla->indexOf(ancla), &fila, &columna, &filas, &columnas);
    c.PanelDigital->setParent(rejilla->parentWidget());
    rejilla->addWidget(c.PanelDigital, fila, columna, filas, columnas);
    // Optional step: the button goes right after its neighbour in a box layout, or one row below
    // it in a grid. With the neighbour in neither, the button stays where it was and the result is
    // still true, as that speaks for the panel.
    if (boton && vecino) {
        if (auto *caja = qobject_cast<QBoxLayout *>(disposicionDe(vecino)))
            caja->insertWidget(caja->indexOf(vecino) + 1, boton);
        else if (auto *g = qobject_cast<QGridLayout *>(disposicionDe(vecino))) {
            g->getItemPosition(g->indexOf(vecino), &fila, &columna, &filas, &columnas);
            g->addWidget(boton, fila + 1, columna);
        }
    }
    return true;
}

} // namespace digital
