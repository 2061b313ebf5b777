#include "keying/ConfigCw.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Teclado.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace keying {

namespace {

const QColor kBlanco(255, 255, 255);
const QColor kGris(192, 192, 192);
const QColor kCian(192, 255, 255);   // &HFFFFC0

void fondo(QWidget *w, const QColor &c, const QColor &texto = Qt::black)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Text, texto);
    w->setPalette(p);
}

// Every box of the dialog is light cyan while it has the focus, white (or
// its own ground) again when it loses it, its text trimmed.
void cianAlFoco(ui::CampoTexto *c, const QColor &suelo = kBlanco)
{
    c->setColoresFoco(false);
    QObject::connect(c, &ui::CampoTexto::focoRecibido, c, [c] { fondo(c, kCian, c->palette().color(QPalette::Text)); });
    QObject::connect(c, &ui::CampoTexto::focoPerdido, c, [c, suelo] {
        c->setText(c->text().trimmed());
        fondo(c, suelo, c->palette().color(QPalette::Text));
    });
}

QLabel *nota(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setWordWrap(true);
    // Room for two lines whatever width the legend gets.
    l->setMinimumHeight(2 * l->fontMetrics().lineSpacing() + 2);
    return l;
}

const char *const kAyuda =
    "MEMORIAS\n\nHay nueve memorias programables que se inician con Ctrl+F1 a Ctrl+F9. Cada una tiene un nombre, "
    "un texto y un comentario; el nombre aparece junto al título de la función [Ctrl+Fx] en la pantalla de "
    "entrada de QSO.\n\n¿COMO SE USAN?\n\nEl envío empieza con un clic en el título o con la tecla. La memoria que "
    "se está enviando parpadea en rojo con los puntos y las rayas. Las memorias se pueden encadenar: se envían en "
    "el orden en que se iniciaron, orden que se ve en el título de la función. Cada concurso trae un juego más o "
    "menos estándar que puede adaptar (por ejemplo, pedir el locator en vez de la provincia). Las memorias "
    "configuradas se ven con fondo verde. El envío se detiene con el botón \"TX OFF\" o con la tecla Esc. "
    "Alt+F10 y Alt+F11 suben y bajan la velocidad mientras trabaja. Ctrl+F12 está reservada y envía el "
    "intercambio (RST, número, letras). La memoria de Ctrl+F1 puede repetirse cada cierto número de segundos, "
    "para las llamadas CQ.\n\nEn modos digitales hay seis memorias que se inician con ALT y su número; ALT+1 "
    "puede repetirse del mismo modo y ALT+7 está reservada para enviar el intercambio.";

} // namespace

ConfigCw::ConfigCw(AperturaConfigCw apertura, QWidget *parent) : QDialog(parent), a_(std::move(apertura))
{
    setWindowTitle(QStringLiteral("Configuración CW"));
    setObjectName(QStringLiteral("ConfigCw"));
    construye();
    // Load: centred on the screen.
    cargando_ = true;
    adjustSize();
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void ConfigCw::construye()
{
    auto *raiz = new QVBoxLayout(this);
    configuracionMorse_ = new QFrame(this);
    configuracionMorse_->setObjectName(QStringLiteral("ConfiguracionMorse"));
    raiz->addWidget(configuracionMorse_);
    auto *g = new QGridLayout(configuracionMorse_);

    auto *marcoPuerto = new QGroupBox(QStringLiteral("Seleccionar puerto COM"), configuracionMorse_);
    auto *fp = new QHBoxLayout(marcoPuerto);
    fp->addWidget(new QLabel(QStringLiteral("Puerto"), marcoPuerto));
    puerto_ = new QComboBox(marcoPuerto);
    puerto_->setObjectName(QStringLiteral("Puerto"));
    puerto_->setMinimumWidth(170);
    fp->addWidget(puerto_);
    g->addWidget(marcoPuerto, 0, 0);

    auto *marcoLineas = new QGroupBox(QStringLiteral("Configurar señales RTS y CTS"), configuracionMorse_);
    auto *fl = new QGridLayout(marcoLineas);
    manipuladorPor_ = new QLabel(QStringLiteral("Manipulador CW por"), marcoLineas);
    pttPor_ = new QLabel(QStringLiteral("PTT por"), marcoLineas);
    dtrCw_ = new QRadioButton(QStringLiteral("DTR"), marcoLineas);
    rtsCw_ = new QRadioButton(QStringLiteral("RTS"), marcoLineas);
    dtrPtt_ = new QRadioButton(QStringLiteral("DTR"), marcoLineas);
    rtsPtt_ = new QRadioButton(QStringLiteral("RTS"), marcoLineas);
    dtrCw_->setObjectName(QStringLiteral("DtrCw"));
    rtsCw_->setObjectName(QStringLiteral("RtsCw"));
    dtrPtt_->setObjectName(QStringLiteral("DtrPtt"));
    rtsPtt_->setObjectName(QStringLiteral("RtsPtt"));
    auto *grupoCw = new QButtonGroup(this);
    grupoCw->addButton(dtrCw_);
    grupoCw->addButton(rtsCw_);
    auto *grupoPtt = new QButtonGroup(this);
    grupoPtt->addButton(dtrPtt_);
    grupoPtt->addButton(rtsPtt_);
    fl->addWidget(manipuladorPor_, 0, 0);
    fl->addWidget(dtrCw_, 0, 1);
    fl->addWidget(rtsCw_, 0, 2);
    fl->addWidget(pttPor_, 1, 0);
    fl->addWidget(dtrPtt_, 1, 1);
    fl->addWidget(rtsPtt_, 1, 2);
    dtrCw_->setChecked(true);
    rtsPtt_->setChecked(true);
    // Keying and push-to-talk always on opposite lines.
    connect(dtrCw_, &QRadioButton::toggled, this, [this](bool on) { if (on) rtsPtt_->setChecked(true); });
    connect(rtsCw_, &QRadioButton::toggled, this, [this](bool on) { if (on) dtrPtt_->setChecked(true); });
    connect(dtrPtt_, &QRadioButton::toggled, this, [this](bool on) { if (on) rtsCw_->setChecked(true); });
    connect(rtsPtt_, &QRadioButton::toggled, this, [this](bool on) { if (on) dtrCw_->setChecked(true); });
    g->addWidget(marcoLineas, 0, 1);

    auto *marcoPpm = new QGroupBox(QStringLiteral("Palabras por minuto (solo CW)"), configuracionMorse_);
    auto *fv = new QGridLayout(marcoPpm);
    ppm_ = new ui::CampoTexto(marcoPpm);
    ppm_->setObjectName(QStringLiteral("Ppm"));
    ppm_->setMaxLength(3);
    ppm_->setFixedWidth(48);
    cianAlFoco(ppm_);
    fw_ = new QCheckBox(QStringLiteral("FW"), marcoPpm);
    fw_->setObjectName(QStringLiteral("FW"));
    fv->addWidget(new QLabel(QStringLiteral("PPM"), marcoPpm), 0, 0);
    fv->addWidget(ppm_, 0, 1);
    fv->addWidget(fw_, 0, 2);
    fv->addWidget(nota(QStringLiteral("La transmisión se efectúa a la velocidad programada pero se aumenta la "
                                      "separación entre letras "),
                       marcoPpm),
                  1, 0, 1, 3);
    g->addWidget(marcoPpm, 0, 2);

    auto *marcoNum = new QGroupBox(QStringLiteral("Números"), configuracionMorse_);
    auto *fn = new QVBoxLayout(marcoNum);
    numNormal_ = new QRadioButton(QStringLiteral("Núm. Normal"), marcoNum);
    numAbreviada_ = new QRadioButton(QStringLiteral("Núm. abreviada"), marcoNum);
    numNormal_->setObjectName(QStringLiteral("NumNormal"));
    numAbreviada_->setObjectName(QStringLiteral("NumAbreviada"));
    numAbreviada_->setChecked(true);
    fn->addWidget(numNormal_);
    fn->addWidget(numAbreviada_);
    fn->addWidget(nota(QStringLiteral("En Abreviada el RTS se enviará como 5NN y en normal como 599."), marcoNum));
    g->addWidget(marcoNum, 0, 3);

    // The memories.
    auto *memorias = new QWidget(configuracionMorse_);
    auto *fm = new QGridLayout(memorias);
    fm->setVerticalSpacing(2);
    fm->addWidget(new QLabel(QStringLiteral("Función"), memorias), 0, 0);
    fm->addWidget(new QLabel(QStringLiteral("Nombre"), memorias), 0, 1);
    fm->addWidget(new QLabel(QStringLiteral("Texto"), memorias), 0, 2);
    const auto caja = [this, memorias](const QString &nombre, int largo, bool gris) {
        auto *c = new ui::CampoTexto(memorias);
        c->setObjectName(nombre);
        c->setMayusculas(false);
        c->setMaxLength(largo);
        fondo(c, gris ? kGris : kBlanco, gris ? QColor(0, 0, 255) : QColor(Qt::black));
        cianAlFoco(c, gris ? kGris : kBlanco);
        c->installEventFilter(this);
        return c;
    };
    for (int i = 0; i <= 8; ++i) {
        label4_[size_t(i)] = new QLabel(QStringLiteral("Ctrl + F%1").arg(i + 1), memorias);
        label4_[size_t(i)]->setObjectName(QStringLiteral("Label4_%1").arg(i));
        nombre_[size_t(i)] = caja(QStringLiteral("Nombre_%1").arg(i), 10, false);
        nombre_[size_t(i)]->setFixedWidth(110);
        mem_[size_t(i)] = caja(QStringLiteral("Mem_%1").arg(i), 80, false);
        mem_[size_t(i)]->setMinimumWidth(360);
        fm->addWidget(label4_[size_t(i)], i + 1, 0);
        fm->addWidget(nombre_[size_t(i)], i + 1, 1);
        fm->addWidget(mem_[size_t(i)], i + 1, 2);
        if (i > 0) {
            info_[size_t(i)] = caja(QStringLiteral("Info_%1").arg(i), 40, true);
            info_[size_t(i)]->setMinimumWidth(260);
            fm->addWidget(info_[size_t(i)], i + 1, 3);
        }
    }
    auto *filaRepetir = new QWidget(memorias);
    auto *fr = new QHBoxLayout(filaRepetir);
    fr->setContentsMargins(0, 0, 0, 0);
    repetir_ = new QCheckBox(QStringLiteral("Repetir"), filaRepetir);
    repetir_->setObjectName(QStringLiteral("Repetir"));
    segundos_ = new ui::CampoTexto(filaRepetir);
    segundos_->setObjectName(QStringLiteral("Segundos"));
    segundos_->setMaxLength(5);
    segundos_->setFixedWidth(48);
    cianAlFoco(segundos_);
    segundos_->installEventFilter(this);
    fr->addWidget(repetir_);
    fr->addWidget(new QLabel(QStringLiteral("Cada"), filaRepetir));
    fr->addWidget(segundos_);
    fr->addWidget(new QLabel(QStringLiteral("Segundos"), filaRepetir));
    fm->addWidget(filaRepetir, 1, 3);
    ppm_->installEventFilter(this);
    connect(repetir_, &QCheckBox::clicked, this, [this] {
        if (!cargando_)
            reglaRepetir();
    });
    g->addWidget(memorias, 1, 0, 1, 4);

    panelDig_ = new QFrame(configuracionMorse_);
    panelDig_->setObjectName(QStringLiteral("PanelDig"));
    panelDig_->setFrameShape(QFrame::StyledPanel);
    auto *fd = new QVBoxLayout(panelDig_);
    fd->addWidget(nota(QStringLiteral("Panel digital: ALT + T transmitir, ALT + R recibir; ancho de la pantalla y "
                                      "selector de modo digital; filtro activo y velocidad del modo; indicador AFC, "
                                      "azul con el control automático de frecuencia; conectar o desconectar los "
                                      "sistemas digitales; portadora de transmisión; portadora de recepción, azul "
                                      "cuando coinciden las de transmisión y recepción; forma de la pantalla, "
                                      "espectro o cascada; nivel de señal y posición del squelch."),
                       panelDig_));
    panelDig_->setVisible(false);
    g->addWidget(panelDig_, 2, 0, 1, 4);

    auto *leyenda = new QGridLayout;
    leyenda->addWidget(nota(QStringLiteral("El nombre de la memoria le recuerda su contenido en la pantalla de "
                                           "entrada de QSO. Los textos pueden llevar variables que empiezan por "
                                           "\"$\":"),
                            configuracionMorse_),
                       0, 0, 1, 2);
    const std::pair<const char *, const char *> variables[] = {
        {"$MiQra", "En su lugar se envía mi indicativo"},
        {"$SuQra", "En su lugar se envía el indicativo del corresponsal"},
        {"$MiRst", "En su lugar se envía mi RST"},
        {"$Concurso", "En su lugar se envía el nombre o siglas del concurso"},
        {"$MiNum", "En su lugar se envía mi número serie"},
        {"$MiLocator", "En su lugar se envía mi Locator"},
        {"$MiControl", "En su lugar se envía mis Letras o control"},
        {"Otros", "$NumQSO, $ERROR, $SOS, $AS, $AR, $SK"}};
    int f = 1;
    for (const auto &[v, e] : variables) {
        auto *lv = new QLabel(QString::fromUtf8(v), configuracionMorse_);
        lv->setStyleSheet(QStringLiteral("color: #0000ff; font-weight: bold"));
        leyenda->addWidget(lv, f, 0);
        leyenda->addWidget(new QLabel(QString::fromUtf8(e), configuracionMorse_), f, 1);
        ++f;
    }
    leyenda->addWidget(nota(QStringLiteral("Algunas memorias vienen programadas para fines concretos; puede cambiar "
                                           "su contenido y su uso. Ctrl+F12 (en modos digitales ALT con un número) "
                                           "envía automáticamente los datos del QSO y el intercambio."),
                            configuracionMorse_),
                       f, 0, 1, 2);
    g->addLayout(leyenda, 3, 0, 1, 3);

    auto *botones = new QVBoxLayout;
    auto *aceptar = new QPushButton(QStringLiteral("&Aceptar cambios y SALIR"), configuracionMorse_);
    aceptar->setObjectName(QStringLiteral("AceptarMorse"));
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar cambios y SALIR"), configuracionMorse_);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    auto *ayuda = new QPushButton(QStringLiteral("&?   Ayuda"), configuracionMorse_);
    ayuda->setObjectName(QStringLiteral("Ayuda"));
    auto *esquemas = new QPushButton(QStringLiteral("&Esquemas de interfaces"), configuracionMorse_);
    esquemas->setObjectName(QStringLiteral("Esquemas"));
    for (QPushButton *b : {aceptar, cancelar, ayuda, esquemas}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    g->addLayout(botones, 3, 3);
    connect(aceptar, &QPushButton::clicked, this, [this] {
        if (aceptarMorse())
            accept();
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Closed from its frame, it leaves as "Cancelar cambios y SALIR" does while nothing is typed.
    ui::cierraComo(this, cancelar, ui::Salida::Descarta);

    const auto panel = [this, raiz](const QString &nombre, const QString &texto, const QString &boton) {
        auto *p = new QFrame(this);
        p->setObjectName(nombre);
        auto *l = new QVBoxLayout(p);
        l->addWidget(nota(texto, p));
        auto *b = new QPushButton(boton, p);
        b->setAutoDefault(false);
        l->addWidget(b, 0, Qt::AlignRight);
        p->setVisible(false);
        raiz->addWidget(p);
        connect(b, &QPushButton::clicked, this, [this, p] {
            p->setVisible(false);
            configuracionMorse_->setVisible(true);
        });
        return p;
    };
    panelAyuda_ = panel(QStringLiteral("PanelAyuda"), QString::fromUtf8(kAyuda), QStringLiteral("&Aceptar y SALIR"));
    panelInterfaces_ = panel(QStringLiteral("PanelInterfaces"),
                             QStringLiteral("Dos circuitos manipulan el CW o conmutan el PTT desde la línea DTR o "
                                            "RTS: uno con transistores corrientes y otro con optoacopladores. El "
                                            "segundo aísla el ordenador del transceptor y por eso es más seguro "
                                            "frente a cortocircuitos."),
                             QStringLiteral("&Aceptar y SALIR"));
    connect(ayuda, &QPushButton::clicked, this, [this] {
        configuracionMorse_->setVisible(false);
        panelAyuda_->setVisible(true);
    });
    connect(esquemas, &QPushButton::clicked, this, [this] {
        configuracionMorse_->setVisible(false);
        panelInterfaces_->setVisible(true);
    });
}

void ConfigCw::keyPressEvent(QKeyEvent *e)
{
    // Enter alone has a role here, in the boxes: Esc does not throw away the
    // memories being edited; the operator leaves with "Cancelar cambios y SALIR".
    if (ui::esTeclaDeCierre(*e)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ConfigCw::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!activada_) {
        activada_ = true;
        activa();
        // The wrapped notes need more height at the dialog's width than the
        // size hint counts: without it their second lines are cut.
        if (layout()->hasHeightForWidth()) {
            const int alto = layout()->heightForWidth(width());
            if (alto > height())
                resize(width(), alto);
        }
    }
}

void ConfigCw::activa()
{
    activada_ = true;
    cargando_ = false;
    puerto_->clear();
    puerto_->addItems(a_.puertos);
    puerto_->setCurrentIndex(-1);
    dtrCw_->setChecked(true);
    ppm_->setText(QStringLiteral("24"));
    fw_->setChecked(false);
    // No number option chosen until a row says which.
    numAbreviada_->setAutoExclusive(false);
    numNormal_->setAutoExclusive(false);
    numAbreviada_->setChecked(false);
    numNormal_->setChecked(false);
    numAbreviada_->setAutoExclusive(true);
    numNormal_->setAutoExclusive(true);
    std::optional<DatosConfigCw> d;
    try {
        db::Database b = db::Database::open(a_.rutaConcursos);
        d = LeeFilaConfigCw(b, a_.numero);
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se puede leer la configuración CW del concurso.\n\n") + e.message(),
                    QStringLiteral("ERROR EN CONFIGURACION"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
    }
    if (d)
        ponCajas(*d);
    ppm_->setText(a_.ppmVentana);
    if (!a_.digital) {
        for (QWidget *w : std::initializer_list<QWidget *>{rtsPtt_, dtrPtt_, pttPor_})
            w->setVisible(false);
    } else {
        for (int i = 6; i <= 8; ++i)
            for (QWidget *w : std::initializer_list<QWidget *>{nombre_[size_t(i)], mem_[size_t(i)], info_[size_t(i)],
                                                               label4_[size_t(i)]})
                w->setVisible(false);
        for (int k = 0; k <= 5; ++k)
            label4_[size_t(k)]->setText(QStringLiteral("ALT + %1").arg(k + 1));
        for (QWidget *w : std::initializer_list<QWidget *>{manipuladorPor_, dtrCw_, rtsCw_})
            w->setVisible(false);
        panelDig_->setVisible(true);
    }
}

void ConfigCw::ponCajas(const DatosConfigCw &d)
{
    puerto_->setCurrentIndex(d.puerto >= 0 && d.puerto < puerto_->count() ? d.puerto : 0);
    if (d.rtsCw && !d.dtrCw)
        rtsCw_->setChecked(true);
    else
        dtrCw_->setChecked(true);
    ppm_->setText(d.ppm);
    fw_->setChecked(d.fw);
    if (d.numAbreviada.value_or(true))
        numAbreviada_->setChecked(true);
    else
        numNormal_->setChecked(true);
    nombre_[0]->setText(d.nombres[0]);
    mem_[0]->setText(d.memorias[0]);
    repetir_->setChecked(d.repetir);
    reglaRepetir();
    segundos_->setText(d.segundos);
    for (int i = 1; i <= 8; ++i) {
        nombre_[size_t(i)]->setText(d.nombres[size_t(i)]);
        mem_[size_t(i)]->setText(d.memorias[size_t(i)]);
        info_[size_t(i)]->setText(d.infos[size_t(i)]);
    }
}

void ConfigCw::reglaRepetir()
{
    if (nombre_[0]->text().isEmpty()) {
        repetir_->setChecked(false);
        enfoca(nombre_[0]);
    } else if (mem_[0]->text().isEmpty()) {
        repetir_->setChecked(false);
        enfoca(mem_[0]);
    } else if (repetir_->isChecked()) {
        segundos_->setEnabled(true);
        enfoca(segundos_);
    } else {
        segundos_->setEnabled(false);
        segundos_->setText(QStringLiteral("0"));
    }
}

void ConfigCw::enfoca(QWidget *w)
{
    if (w->isVisible() || !isVisible())
        w->setFocus();
}

DatosConfigCw ConfigCw::leeCajas() const
{
    DatosConfigCw d;
    d.puerto = std::max(0, puerto_->currentIndex());
    // In digital mode the push-to-talk pair is the one shown; keying goes on the other line.
    d.dtrCw = dtrCw_->isChecked();
    d.rtsCw = rtsCw_->isChecked();
    d.ppm = ppm_->text().trimmed();
    d.fw = fw_->isChecked();
    if (numAbreviada_->isChecked())
        d.numAbreviada = true;
    else if (numNormal_->isChecked())
        d.numAbreviada = false;
    for (int i = 0; i <= 8; ++i) {
        d.nombres[size_t(i)] = nombre_[size_t(i)]->text().trimmed();
        d.memorias[size_t(i)] = mem_[size_t(i)]->text().trimmed();
        if (i > 0)
            d.infos[size_t(i)] = info_[size_t(i)]->text().trimmed();
    }
    d.repetir = repetir_->isChecked();
    d.segundos = segundos_->text().trimmed();
    return d;
}

bool ConfigCw::aceptarMorse()
{
    DatosConfigCw d = leeCajas();
    const std::optional<RechazoConfigCw> r = VerificaConfiguracionCw(d, a_.digital);
    // The tidying the checks did shows in the boxes.
    for (int i = 1; i <= 8; ++i)
        info_[size_t(i)]->setText(d.infos[size_t(i)]);
    repetir_->setChecked(d.repetir);
    segundos_->setText(d.segundos);
    ppm_->setText(d.ppm);
    if (r) {
        ui::mensaje(r->texto, QStringLiteral("ERROR EN CONFIGURACION"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
        QWidget *foco = r->campo == CampoConfigCw::Puerto    ? static_cast<QWidget *>(puerto_)
                        : r->campo == CampoConfigCw::Nombre   ? nombre_[size_t(r->memoria)]
                        : r->campo == CampoConfigCw::Memoria  ? mem_[size_t(r->memoria)]
                        : r->campo == CampoConfigCw::Segundos ? segundos_
                                                              : ppm_;
        if (foco->isHidden())
            ui::mensaje(QStringLiteral("La memoria %1 está incompleta; complétela en el modo CW.").arg(r->memoria),
                        QStringLiteral("ERROR EN CONFIGURACION"), ui::Icono::Error, ui::Botones::Aceptar,
                        ui::Respuesta::Aceptar, this);
        else
            foco->setFocus();
        return false;
    }
    try {
        db::Database b = db::Database::open(a_.rutaConcursos);
        GrabaConfiguracionCw(b, a_.numero, d);
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se ha podido guardar la configuración CW del concurso.\n\n") + e.message(),
                    QStringLiteral("ERROR EN CONFIGURACION"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
        return false;
    }
    segundos_->setText(d.segundos);
    return true;
}

bool ConfigCw::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    const int k = static_cast<QKeyEvent *>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (o == ppm_ || o == segundos_) {
        if (enter) {
            nombre_[0]->setFocus();
            return true;
        }
        const QString t = static_cast<QKeyEvent *>(e)->text();
        if (k == Qt::Key_Backspace || (t.size() == 1 && t.at(0).isDigit() && t.at(0).unicode() < 128))
            return false;
        ui::pitido();
        return true;
    }
    if (!enter)
        return QDialog::eventFilter(o, e);
    for (int i = 0; i <= 8; ++i) {
        if (o == nombre_[size_t(i)]) {
            mem_[size_t(i)]->setFocus();
            return true;
        }
        if (o == mem_[size_t(i)]) {
            if (i == 0)
                (repetir_->isChecked() ? static_cast<QWidget *>(segundos_) : nombre_[0])->setFocus();
            else
                info_[size_t(i)]->setFocus();
            return true;
        }
        if (i > 0 && o == info_[size_t(i)]) {
            nombre_[size_t(i)]->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace keying
