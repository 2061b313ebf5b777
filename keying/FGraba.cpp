#include "keying/FGraba.h"

#include "keying/BarraTitulo.h"

#include "platform/sound/DispositivoOnda.h"
#include "platform/sound/RelojSonido.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Teclado.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace keying {

namespace {

constexpr int kIntervaloMs = 50;
// Rew red, Play green, Pause yellow, Stop red, Record red.
const char *const kColores[FGraba::kBotones] = {"#ff0000", "#00ff00", "#ffff00", "#ff0000", "#ff0000"};
const char *const kNombres[FGraba::kBotones] = {"Rew", "Play", "Pausa", "Stop", "Record"};
const char *const kLuces[FGraba::kBotones] = {"LuzRew", "LuzPlay", "LuzPausa", "LuzStop", "LuzRecord"};

QLabel *contador(QWidget *padre, const char *nombre)
{
    auto *l = new QLabel(QStringLiteral("0"), padre);
    l->setObjectName(QLatin1String(nombre));
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(90);
    l->setStyleSheet(QStringLiteral("background: black; color: #00ff00; font: bold 14pt monospace; padding: 3px"));
    return l;
}

} // namespace

QString SegundosGrabadora(qint64 ms)
{
    qint64 s = ms / 1000;
    const qint64 resto = ms % 1000;
    if (resto > 500 || (resto == 500 && (s % 2) == 1))
        ++s;
    return QStringLiteral("%1.00").arg(s, 2, 10, QLatin1Char('0'));
}

// Its design has a title and no button in it: the window draws its own title
// bar (BarraTitulo). A modal recorder minimised by the manager's button would
// leave the nets window locked behind nothing.
FGraba::FGraba(sonido::DispositivoOnda &dispositivo, sonido::RelojSonido &reloj, QString fichero, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      d_(dispositivo), reloj_(reloj), fichero_(std::move(fichero))
{
    setObjectName(QStringLiteral("FGraba"));
    setWindowTitle(QStringLiteral("Grabadora"));
    setModal(true);
    construye();
    connect(&d_, &sonido::DispositivoOnda::fallo, this, &FGraba::sinTarjeta);
    setFixedSize(773, 280);   // 11592 x 4200 twips, title and border included
    // Load: centred on the screen.
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

FGraba::~FGraba()
{
    if (tic_)
        reloj_.cancela(tic_);
}

void FGraba::construye()
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 255, 255));   // &H00FFFF00
    setPalette(p);

    // The fixed single border, the title bar and the recorder inside.
    auto *exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    auto *marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("Marco"));
    marco->setFrameShape(QFrame::Box);
    exterior->addWidget(marco);
    auto *dentroMarco = new QVBoxLayout(marco);
    dentroMarco->setContentsMargins(0, 0, 0, 0);
    dentroMarco->setSpacing(0);
    dentroMarco->addWidget(new BarraTitulo(this));
    auto *raiz = new QVBoxLayout;
    dentroMarco->addLayout(raiz);
    auto *panel = new QFrame(marco);
    panel->setObjectName(QStringLiteral("PanelGrabadora"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    raiz->addWidget(panel);
    auto *dentro = new QVBoxLayout(panel);
    auto *gris = new QFrame(panel);
    gris->setAutoFillBackground(true);
    QPalette pg = gris->palette();
    pg.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    gris->setPalette(pg);
    gris->setFrameShape(QFrame::StyledPanel);
    dentro->addWidget(gris);
    auto *g = new QGridLayout(gris);

    for (int i = 0; i < kBotones; ++i) {
        auto *titulo = new QLabel(QLatin1String(kNombres[i]), gris);
        titulo->setAlignment(Qt::AlignCenter);
        auto *luz = new QLabel(gris);
        luz->setObjectName(QLatin1String(kLuces[i]));
        luz->setFixedSize(10, 10);
        luz->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px").arg(QLatin1String(kColores[i])));
        luz->setVisible(false);
        auto *b = new QPushButton(QLatin1String(kNombres[i]), gris);
        b->setObjectName(QStringLiteral("MMControl1_") + QLatin1String(kNombres[i]));
        b->setAutoDefault(false);
        b->setMinimumWidth(64);
        connect(b, &QPushButton::clicked, this, [this, i] { pulsa(Boton(i)); });
        g->addWidget(titulo, 0, i, Qt::AlignCenter);
        g->addWidget(luz, 1, i, Qt::AlignCenter);
        g->addWidget(b, 2, i);
        botones_[size_t(i)] = b;
        luces_[size_t(i)] = luz;
    }
    tiempoPosicion_ = contador(gris, "TiempoPosicion");
    tiempoGrabado_ = contador(gris, "TiempoGrabado");
    const auto columna = [gris, g](const char *arriba, QLabel *c, int col) {
        g->addWidget(new QLabel(QString::fromUtf8(arriba), gris), 0, col, Qt::AlignCenter);
        g->addWidget(c, 1, col, 2, 1);
        g->addWidget(new QLabel(QStringLiteral("Segundos"), gris), 3, col, Qt::AlignCenter);
    };
    columna("Posición", tiempoPosicion_, kBotones);
    columna("Grabado", tiempoGrabado_, kBotones + 1);
    // Placed below the visible area: it only stops the device.
    command1_ = new QPushButton(QStringLiteral("Command1"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setVisible(false);
    connect(command1_, &QPushButton::clicked, this, [this] { d_.detiene(); });

    off_ = new QPushButton(QStringLiteral("OFF"), this);
    off_->setObjectName(QStringLiteral("Off"));
    off_->setAutoDefault(false);
    connect(off_, &QPushButton::clicked, this, &QDialog::close);
    // Closed from outside (Alt+F4), it leaves as OFF does.
    ui::cierraComo(this, off_);
    raiz->addWidget(off_, 0, Qt::AlignRight);
}

void FGraba::keyPressEvent(QKeyEvent *e)
{
    // No keys of its own: the recorder is left with OFF alone.
    if (ui::esTeclaDeCierre(*e)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FGraba::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        activacion();
}

void FGraba::activacion()
{
    d_.Notify = false;
    if (d_.modo() != sonido::ModoOnda::NoAbierto)
        d_.cierra();
    // Without "Graba.wav" the device opens empty, ready to record.
    if (!d_.abre(fichero_))
        d_.abre(sonido::OndaPcm{sonido::FormatoGrabacion(), {}}, fichero_);
    tiempoPosicion_->setText(SegundosGrabadora(0));
    tiempoGrabado_->setText(SegundosGrabadora(0));
    OrdenGrabadora.clear();
    ApagaLuces();
    if (!tic_)
        tic_ = reloj_.programa(kIntervaloMs, [this] { actualiza(); });
}

void FGraba::actualiza()
{
    tic_ = reloj_.programa(kIntervaloMs, [this] { actualiza(); });
    switch (d_.modo()) {
    case sonido::ModoOnda::Reproduciendo:
        tiempoPosicion_->setText(SegundosGrabadora(d_.posicion()));
        break;
    case sonido::ModoOnda::Grabando:
        tiempoPosicion_->setText(SegundosGrabadora(d_.posicion()));
        tiempoGrabado_->setText(SegundosGrabadora(d_.posicion()));
        break;
    default:
        break;
    }
}

// The play or the recording asked for could not run: its lamp goes out and
// the operator is told, as the modem panel tells it.
void FGraba::sinTarjeta()
{
    if (!isVisible())
        return;
    const bool grabando = !luces_[Record]->isHidden();
    if (!grabando && luces_[Play]->isHidden())
        return;
    ApagaLuces();
    OrdenGrabadora.clear();
    ui::mensaje(QStringLiteral("No se puede abrir la tarjeta de sonido:\n%1")
                    .arg(grabando ? QStringLiteral("no se puede grabar.")
                                  : QStringLiteral("no se puede reproducir la grabación.")),
                QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
}

void FGraba::ApagaLuces()
{
    for (QLabel *l : luces_)
        l->setVisible(false);
}

void FGraba::enciende(Boton b)
{
    luces_[size_t(b)]->setVisible(true);
}

void FGraba::pulsa(Boton b)
{
    switch (b) {
    case Rew:
        ApagaLuces();
        OrdenGrabadora.clear();
        tiempoPosicion_->setText(SegundosGrabadora(0));
        enciende(Rew);
        d_.rebobina();
        break;
    case Play:
        ApagaLuces();
        OrdenGrabadora = QStringLiteral("PLAY");
        enciende(Play);
        if (d_.modo() == sonido::ModoOnda::Pausado)
            d_.detiene();
        d_.reproduce();
        break;
    case Pausa:
        if (!luces_[Pausa]->isHidden()) {
            luces_[Pausa]->setVisible(false);
            if (OrdenGrabadora == QLatin1String("PLAY"))
                enciende(Play);
            else if (OrdenGrabadora == QLatin1String("RECORD"))
                enciende(Record);
        } else {
            ApagaLuces();
            enciende(Pausa);
        }
        d_.pausa();
        break;
    case Stop:
        ApagaLuces();
        enciende(Stop);
        OrdenGrabadora.clear();
        d_.detiene();
        break;
    case Record:
        if (luces_[Pausa]->isHidden()) {
            // A fresh recording from the start.
            d_.detiene();
            d_.ponDesde(0);
            tiempoPosicion_->setText(SegundosGrabadora(0));
            tiempoGrabado_->setText(SegundosGrabadora(0));
            OrdenGrabadora = QStringLiteral("RECORD");
        }
        ApagaLuces();
        enciende(Record);
        if (d_.modo() == sonido::ModoOnda::Pausado)
            d_.detiene();
        d_.graba();
        break;
    case kBotones:
        break;
    }
}

void FGraba::closeEvent(QCloseEvent *e)
{
    // Unload: the device closes and an unsaved recording is gone.
    if (tic_) {
        reloj_.cancela(tic_);
        tic_ = 0;
    }
    d_.Notify = false;
    d_.cierra();
    QDialog::closeEvent(e);
}

} // namespace keying
