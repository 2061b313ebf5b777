#include "rig/PanelRig.h"

#include "rig/ConectarCat.h"

#include "platform/ui/EtiquetaPulsable.h"
#include "platform/ui/Ventanas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace rig {

namespace {

constexpr int kBotonTxDigital = 35;   // CatBoton(35), "&T TX"

class TemporizadorQt : public Temporizador {
public:
    explicit TemporizadorQt(std::function<void()> tick)
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(tick));
    }
    void arranca(int ms) override { timer_.start(ms); }
    void ponIntervalo(int ms) override { timer_.setInterval(ms); }
    void para() override { timer_.stop(); }

private:
    QTimer timer_;
};

QColor color(ColorRotulo c)
{
    switch (c) {
    case ColorRotulo::Azul: return QColor(0, 0, 255);
    case ColorRotulo::Rojo: return QColor(255, 0, 0);
    case ColorRotulo::Gris: return QColor(128, 128, 128);
    case ColorRotulo::Negro: break;
    }
    return QColor(0, 0, 0);
}

// The caption colour of an enabled button; a disabled one keeps the style's
// grey, so that a button that does nothing never looks as if it acted.
void ponColorRotulo(QPushButton *b, ColorRotulo c)
{
    QPalette pal = b->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        pal.setColor(g, QPalette::ButtonText, color(c));
    b->setPalette(pal);
}

} // namespace

PanelRig::PanelRig(MotorCat *motor, EnlaceVentana &enlace, QWidget *paginaBrujula, QWidget *paginaCluster,
                   bool concurso, QWidget *parent)
    : QFrame(parent), motor_(motor), enlace_(enlace), concurso_(concurso)
{
    setObjectName(QStringLiteral("PanelRig"));
    if (parent) {
        ventana_ = parent->window();
        ventana_->installEventFilter(this);
    }
    timer3Propio_ = std::make_unique<TemporizadorQt>([this] { tickTimer3(); });
    timer3_ = timer3Propio_.get();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);

    auto *selectores = new QHBoxLayout;
    const char *rotulos[] = {"&B Brújula", "&C CAT", "&L Cluster", "&D Digital"};
    for (int i = 24; i <= 27; ++i)
        selectores->addWidget(creaBoton(i, QString::fromUtf8(rotulos[i - 24]), this));
    v->addLayout(selectores);

    for (int i = 1; i <= 4; ++i) {
        auto *f = new QFrame(this);
        f->setObjectName(QStringLiteral("FrameMenu_%1").arg(i));
        f->setFrameShape(QFrame::StyledPanel);
        auto *l = new QVBoxLayout(f);
        l->setContentsMargins(2, 2, 2, 2);
        paginas_[size_t(i - 1)] = f;
        v->addWidget(f, 1);
    }
    if (paginaBrujula) {
        paginaBrujula->setParent(paginas_[0]);
        paginas_[0]->layout()->addWidget(paginaBrujula);
    }
    // The hidden "Reservado" button of the bearing page.
    creaBoton(17, QStringLiteral("Reservado"), paginas_[0])->setVisible(false);
    paginas_[1]->layout()->addWidget(creaPaginaRig());
    paginas_[2]->layout()->addWidget(creaBoton(23, QStringLiteral("Enviar SPOT (ALT + F9)"), paginas_[2]));
    if (paginaCluster) {
        paginaCluster->setParent(paginas_[2]);
        paginas_[2]->layout()->addWidget(paginaCluster);
    }
    // The digital page: the digital-mode controls (buttons 28 to 51) are the
    // digital panel's own and are placed there by the window.
    static_cast<QVBoxLayout *>(paginas_[3]->layout())->addStretch();
    botones_[15]->installEventFilter(this);
    botones_[16]->installEventFilter(this);
    for (int i : {0, 1, 2, 7, 8, 9}) {
        displays_[size_t(i)]->installEventFilter(this);
        displays_[size_t(i)]->setReadOnly(i != 0);
    }
    // Typing goes through the panel's rules: the display takes no key itself.
    displays_[0]->setReadOnly(true);
    displays_[0]->setFocusPolicy(Qt::StrongFocus);

    if (motor_)
        conexion_ = connect(motor_, &MotorCat::panelCambiado, this, [this](const QString &etiqueta) {
            if (etiqueta == enlace_.ventana().etiqueta)
                refresca();
        });
    refresca();
}

QPushButton *PanelRig::creaBoton(int i, const QString &rotulo, QWidget *padre)
{
    auto *b = new QPushButton(rotulo, padre);
    b->setObjectName(QStringLiteral("CatBoton_%1").arg(i));
    b->setProperty("indice", i);
    b->setFocusPolicy(i >= 24 && i <= 27 ? Qt::NoFocus : Qt::StrongFocus);
    botones_[size_t(i)] = b;
    connect(b, &QPushButton::clicked, this, [this, i] { pulsa(i); });
    return b;
}

QWidget *PanelRig::creaPaginaRig()
{
    auto *w = new QWidget(paginas_[1]);
    auto *g = new QGridLayout(w);
    g->setContentsMargins(2, 2, 2, 2);
    g->setSpacing(2);
    for (int i : {0, 1, 2, 7, 8, 9}) {
        auto *d = new QLineEdit(w);
        d->setObjectName(QStringLiteral("CatDisplay_%1").arg(i));
        d->setAlignment(i == 9 ? Qt::AlignCenter : Qt::AlignRight);
        displays_[size_t(i)] = d;
    }
    QFont grande = displays_[0]->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    displays_[0]->setFont(grande);
    displays_[0]->setMinimumWidth(150);
    displays_[9]->setReadOnly(true);

    // The frequency with its step marks under the MHz, kHz and Hz groups.
    g->addWidget(displays_[0], 0, 0, 1, 3);
    // The marks sit under the groups they name: the display is right
    // aligned, so they take its right end, a group's width each (ajustaMarcas).
    auto *marcas = new QHBoxLayout;
    marcas->setSpacing(0);
    marcas->addStretch(1);
    filaMarcas_ = marcas;
    for (int i = 0; i < 3; ++i) {
        auto *marca = new ui::EtiquetaPulsable(w);
        marca->setObjectName(QStringLiteral("Label48_%1").arg(i + 11));
        marca->setAlignment(Qt::AlignCenter);
        marca->setCursor(Qt::PointingHandCursor);
        connect(marca, &ui::EtiquetaPulsable::pulsada, this, [this, i] { pulsaMarca(i + 11); });
        marcas_[size_t(i)] = marca;
        marcas->addWidget(marca);
    }
    g->addLayout(marcas, 1, 0, 1, 3);
    g->addWidget(displays_[1], 2, 0, 1, 2);
    g->addWidget(displays_[7], 2, 2);
    g->addWidget(displays_[2], 3, 0);
    g->addWidget(displays_[9], 3, 1, 1, 2);
    g->addWidget(displays_[8], 4, 0, 1, 2);

    auto *teclado = new QGridLayout;
    teclado->setSpacing(1);
    const int filas[4][4] = {{7, 8, 9, 14}, {4, 5, 6, 15}, {1, 2, 3, 16}, {0, 10, 13, 11}};
    const char *rotulos[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "Intro", "Cancela", "<", ">",
                             "+", "-"};
    for (int f = 0; f < 4; ++f)
        for (int c = 0; c < 4; ++c) {
            const int i = filas[f][c];
            auto *b = creaBoton(i, QString::fromLatin1(rotulos[i]), w);
            b->setMinimumWidth(28);
            teclado->addWidget(b, f, c);
        }
    teclado->addWidget(creaBoton(12, QStringLiteral("Cancela"), w), 4, 2, 1, 2);
    teclado->addWidget(creaBoton(18, QStringLiteral("VFO"), w), 4, 0);
    teclado->addWidget(creaBoton(19, QStringLiteral("Modo"), w), 4, 1);
    g->addLayout(teclado, 0, 3, 5, 1);
    auto *abajo = new QHBoxLayout;
    abajo->addWidget(creaBoton(20, QStringLiteral("Conectar"), w));
    abajo->addWidget(creaBoton(PanelCat::kMemoria, QStringLiteral("Mem 1"), w));
    abajo->addWidget(creaBoton(22, QStringLiteral("VFO=>M"), w));
    g->addLayout(abajo, 5, 0, 1, 4);
    return w;
}

void PanelRig::enfoca(QWidget *w)
{
    if (w && w->isVisibleTo(window()) && w->isVisible() && w->isEnabled())
        w->setFocus();
}

AccionesPanelCat PanelRig::accionesEnUso()
{
    AccionesPanelCat a = acciones;
    if (!a.conectarCat && motor_)
        a.conectarCat = [this] {
            return AbreConectarCat(*motor_, SondeoPuertos{motor_->carpetaDatos()}, window());
        };
    if (!a.enviaSpot && motor_ && motor_->AbreEnviaSpot)
        a.enviaSpot = [this](const QString &dx, const QString &frecuencia) {
            motor_->SpotEstacionDx = dx;
            motor_->SpotFrecuencia = frecuencia;
            motor_->AbreEnviaSpot(window());
        };
    return a;
}

QLabel *PanelRig::label48(int i) const { return marcas_.at(size_t(i - 11)); }

void PanelRig::pulsaMarca(int etiqueta)
{
    if (!motor_)
        return;
    EligePasoSintonia(enlace_.panel(), etiqueta);
    emit motor_->panelCambiado(enlace_.ventana().etiqueta);
}

void PanelRig::pulsaRaton(int indice)
{
    if (motor_ && (indice == 15 || indice == 16) && botones_[size_t(indice)]->isEnabled())
        PulsaRepeticion(*motor_, indice, *timer3_);
}

void PanelRig::sueltaRaton(int indice)
{
    SueltaRepeticion(indice, *timer3_);
}

void PanelRig::tickTimer3()
{
    if (!motor_)
        return;
    const int boton = motor_->BotonRepeticionCat == 1 ? 15 : motor_->BotonRepeticionCat == 2 ? 16 : 0;
    RepiteSintonia(*motor_, enlace_.ventana(), *timer3_);
    // The band and mode options the step selects may take the focus, which
    // lets a button up: the key is still held, and its release must still
    // give the click's own step.
    if (boton)
        botones_[size_t(boton)]->setDown(true);
}

bool PanelRig::teclaDisplay(int tecla)
{
    if (!motor_)
        return false;
    const FocoTeclaCat foco =
        TeclaDisplayCat(*motor_, enlace_.ventana(), tecla, operacion ? operacion() : QString(), accionesEnUso());
    emit motor_->panelCambiado(enlace_.ventana().etiqueta);
    if (foco == FocoTeclaCat::Conectar)
        enfoca(botones_[PanelCat::kConectar]);
    else if (foco == FocoTeclaCat::Ventana && colocaFoco)
        colocaFoco();
    return tecla != 0;
}

bool PanelRig::eventFilter(QObject *o, QEvent *e)
{
    if (o == ventana_) {
        // The rig page's displays widen the window as the link opens (a
        // long model name, the frequency): it stays on the screen.
        if (e->type() == QEvent::Resize)
            ui::vuelveAPantalla(ventana_);
        return false;
    }
    if (o == botones_[15] || o == botones_[16]) {
        const int i = o == botones_[15] ? 15 : 16;
        if (e->type() == QEvent::MouseButtonPress)
            pulsaRaton(i);
        else if (e->type() == QEvent::MouseButtonRelease)
            sueltaRaton(i);
        return false;
    }
    if (!motor_)
        return QFrame::eventFilter(o, e);
    const int estado = motor_->EstadoTecladoCat;
    switch (e->type()) {
    case QEvent::KeyPress: {
        if (o != displays_[0])
            break;
        auto *k = static_cast<QKeyEvent *>(e);
        int tecla = 0;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            tecla = 13;
        else if (k->key() == Qt::Key_Backspace)
            tecla = 8;
        else if (k->text().size() == 1)
            tecla = k->text().at(0).unicode();
        if (tecla == 0)
            return false;   // arrows, Tab and the like move as usual
        teclaDisplay(tecla);
        return true;
    }
    case QEvent::MouseButtonPress:
        // While the rig answers, the log book pauses polling so that the
        // displays keep what is typed; without a rig the focus goes to the
        // link button in every window.
        if (!motor_->CatRespondiendo) {
            enfoca(botones_[PanelCat::kConectar]);
            return true;
        }
        if (enlace_.ventana().etiqueta == QLatin1String("FLibroG")) {
            motor_->TimerPolling().stop();
            motor_->VaciaColaCat();
        }
        break;
    case QEvent::FocusIn:
        if (estado == 1 || estado == 3 || estado == 4 || estado == 9)
            QTimer::singleShot(0, this, [this] { enfoca(botones_[22]); });
        break;
    case QEvent::FocusOut:
        // The log book's click paused the poll for typing that never came:
        // leaving the display lets it run again.
        if (o == displays_[0] && estado == 0)
            motor_->ReanudaSondeoCat(enlace_.ventana());
        break;
    default:
        break;
    }
    return QFrame::eventFilter(o, e);
}

void PanelRig::suelta()
{
    disconnect(conexion_);
    motor_ = nullptr;
}

void PanelRig::pulsa(int indice)
{
    if (!motor_)
        return;
    VentanaCat &v = enlace_.ventana();
    if (concurso_ && ((indice >= 0 && indice <= 20) || indice == 25) && motor_->CatConectado
        && motor_->FormularioCat != v.etiqueta) {
        if (colocaFoco)
            colocaFoco();
        return;
    }
    if (concurso_)
        motor_->sesion().formularioActivo = v.etiqueta;
    if (!(botonPropio && botonPropio(indice))) {
        const bool cluster = clusterEnPantalla && *clusterEnPantalla;
        if (clusterEnPantalla)
            *clusterEnPantalla = false;
        PulsaBotonCat(*motor_, v, indice, operacion ? operacion() : QString(),
                      estacionDx ? estacionDx() : QString(), accionesEnUso());
        if (clusterEnPantalla)
            *clusterEnPantalla = cluster;
        if (!motor_)
            return;   // the window let the link go while the button ran
        if (concurso_ && indice == PanelCat::kConectar)
            motor_->FormularioCat = v.etiqueta;
        if (trasBoton && trasBoton(indice))
            return;
        // The transmit button leaves the focus on the text being sent.
        if (indice == kBotonTxDigital)
            return;
    }
    if (motor_->EstadoTecladoCat == 2)
        enfoca(displays_[0]);
    else if (colocaFoco)
        colocaFoco();
}

// A display is at least as wide as the text it holds, so a long model name
// ("FT-1000MP MARK V") or mode takes its room from the keypad instead of being
// cut in a narrow window.
void PanelRig::ajustaAncho(QLineEdit *d)
{
    QStyleOptionFrame op;
    op.initFrom(d);
    op.rect = QRect(0, 0, 1000, d->height());
    op.lineWidth = d->hasFrame() ? d->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, d) : 0;
    const QRect dentro = d->style()->subElementRect(QStyle::SE_LineEditContents, &op, d);
    const QMargins m = d->textMargins();
    // The box keeps 2 px each side of the text and one more for the cursor.
    const int ancho = d->fontMetrics().horizontalAdvance(d->text()) + 2 * 2 + 1 + m.left() + m.right() +
                      (op.rect.width() - dentro.width());
    d->setMinimumWidth(std::max(ancho, d == displays_[0] ? 150 : 0));
}

void PanelRig::ajustaMarcas()
{
    QLineEdit *d = displays_[0];
    QStyleOptionFrame op;
    op.initFrom(d);
    op.rect = QRect(0, 0, 1000, d->height());
    op.lineWidth = d->hasFrame() ? d->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, d) : 0;
    const QRect dentro = d->style()->subElementRect(QStyle::SE_LineEditContents, &op, d);
    // A group and the point before it, in the display's own font; the line
    // edit keeps 2 px between its contents and the text.
    const int grupo = d->fontMetrics().horizontalAdvance(QStringLiteral(".000"));
    for (ui::EtiquetaPulsable *m : marcas_)
        m->setFixedWidth(grupo);
    filaMarcas_->setContentsMargins(0, 0, op.rect.right() - dentro.right() + 2 + d->textMargins().right(), 0);
}

void PanelRig::ponEspejos(const std::array<QLineEdit *, 3> &espejos)
{
    espejos_ = espejos;
    for (QLineEdit *e : espejos_)
        if (e)
            e->setVisible(true);
    refresca();
}

void PanelRig::refresca()
{
    const PanelCat &p = enlace_.panel();
    const int copias[] = {6, 10, 11};
    for (size_t i = 0; i < espejos_.size(); ++i)
        if (QLineEdit *e = espejos_[i]; e && e->text() != p.CatDisplay[size_t(copias[i])])
            e->setText(p.CatDisplay[size_t(copias[i])]);
    for (size_t i = 0; i < displays_.size(); ++i) {
        QLineEdit *d = displays_[i];
        if (!d)
            continue;
        if (d->text() != p.CatDisplay[i])
            d->setText(p.CatDisplay[i]);
        // Also after the window's scaling has set the boxes' minimum sizes.
        ajustaAncho(d);
        d->setVisible(i == 9 || p.DisplayVisible[i]);
    }
    for (int i = 0; i <= 22; ++i) {
        QPushButton *b = botones_[size_t(i)];
        if (!b)
            continue;
        const BotonCat &m = p.CatBoton[size_t(i)];
        // The link key and the memory key carry the engine's captions.
        if ((i == PanelCat::kConectar || i == PanelCat::kMemoria) && b->text() != m.rotulo)
            b->setText(m.rotulo);
        b->setEnabled(m.habilitado);
        ponColorRotulo(b, m.color);
    }
    botones_[22]->setVisible(p.DisplayVisible[8]);
    // The spot window is a module of its own: usable once it is registered.
    botones_[23]->setEnabled(acciones.enviaSpot || (motor_ && motor_->AbreEnviaSpot));
    for (int i = 24; i <= 27; ++i)
        ponColorRotulo(botones_[size_t(i)], p.CatBoton[size_t(i)].color);
    for (int i = 0; i < 3; ++i)
        marcas_[size_t(i)]->setText(p.Label48[size_t(i + 11)]);
    ajustaMarcas();
    // The page shown goes last: while two were shown at once the window
    // would grow by the one leaving.
    const int pagina = std::clamp(p.MenuVisible, 1, 4);
    for (int i = 1; i <= 4; ++i)
        if (i != pagina)
            paginas_[size_t(i - 1)]->setVisible(false);
    if (paginaOculta_ != pagina)
        paginaOculta_ = 0;
    paginas_[size_t(pagina - 1)]->setVisible(paginaOculta_ == 0);
}

void PanelRig::muestraMenuActual(bool visible)
{
    paginaOculta_ = visible ? 0 : std::clamp(enlace_.panel().MenuVisible, 1, 4);
    refresca();
}

} // namespace rig
