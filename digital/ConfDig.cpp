#include "digital/ConfDig.h"

#include "digital/ConfiguracionDigital.h"
#include "digital/ControlesDigitales.h"
#include "digital/EstadoDigital.h"
#include "digital/MemoriasVentana.h"
#include "qso/VentanaRegistro.h"
#include "shell/Sesion.h"
#include "platform/db/Error.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Teclado.h"
#include "platform/ui/Ventanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace digital {

namespace {

constexpr int kMaximoTexto = 512;
const QString kTituloError = QStringLiteral("ERROR EN CONFIGURACION");

enum class Color { Sistema, Azul, Gris };

void colorea(QPushButton *b, Color c)
{
    b->setStyleSheet(c == Color::Azul   ? QStringLiteral("color: rgb(0, 0, 255)")
                     : c == Color::Gris ? QStringLiteral("color: rgb(128, 128, 128)")
                                        : QString());
}

bool soloDigitos(const QString &t)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(t).hasMatch();
}

QString deTabla(const QVariant &v)
{
    return db::isNull(v) ? QString() : v.toString();
}

// Memo texts keep CR LF line ends in the table; the boxes show plain lines,
// printable characters only, as they are stored.
QString aCaja(const QVariant &v) { return TextoMemoriaTabla(deTabla(v)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
QString aTabla(const QString &t) { return TextoMemoriaTabla(t); }

void error(QWidget *padre, const QString &texto)
{
    ui::mensaje(texto, kTituloError, ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, padre);
}

QLabel *etiqueta(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setWordWrap(true);
    return l;
}

} // namespace

ConfDig::ConfDig(QString rutaLibro, rig::SondeoPuertos sondeo, QWidget *parent)
    : QDialog(parent), rutaLibro_(std::move(rutaLibro)), sondeo_(std::move(sondeo))
{
    setObjectName(QStringLiteral("ConfDig"));
    setWindowTitle(QStringLiteral("Configuración Digitales"));
    setModal(true);
    construye();
    auto *a = new ui::Activacion(this);
    connect(a, &ui::Activacion::activacion, this, [this](bool) { activacion(); });
    ui::ajustaAPantalla(this);
}

void ConfDig::construye()
{
    auto *raiz = new QVBoxLayout(this);

    // ---- the memories
    auto *memorias = new QGridLayout;
    memorias->addWidget(new QLabel(QStringLiteral("Memorias"), this), 0, 0);
    memorias->addWidget(new QLabel(QStringLiteral("Nombre"), this), 1, 0);
    for (int j = 1; j <= kMemoriasBanco; ++j) {
        auto *b = new QPushButton(j == kMemoriasBanco ? QStringLiteral("ALT + A") : QStringLiteral("ALT + %1").arg(j - 1),
                                  this);
        b->setObjectName(QStringLiteral("BotonMem_%1").arg(j));
        b->setAutoDefault(false);
        // As narrow as the caption: the eleven keys in one row on a 1024-wide screen.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 16);
        botonMem_[size_t(j - 1)] = b;
        memorias->addWidget(b, 0, j);
        connect(b, &QPushButton::clicked, this, [this, j] { muestraMemoria(j); });
    }
    auto *textos = new QGridLayout;
    for (int k = 1; k <= kMemorias; ++k) {
        auto *n = new QLineEdit(this);
        n->setObjectName(QStringLiteral("Nombre_%1").arg(k));
        n->setMaxLength(10);   // the field's size
        nombre_[size_t(k - 1)] = n;
        memorias->addWidget(n, 1, (k - 1) % kMemoriasBanco + 1);
        auto *t = new QPlainTextEdit(this);
        t->setObjectName(QStringLiteral("Texto_%1").arg(k));
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setMinimumHeight(90);
        connect(t, &QPlainTextEdit::textChanged, this, [t] {
            if (t->toPlainText().size() > kMaximoTexto)
                t->setPlainText(t->toPlainText().left(kMaximoTexto));
        });
        texto_[size_t(k - 1)] = t;
        textos->addWidget(t, 0, 0);
        auto *i = new QLineEdit(this);
        i->setObjectName(QStringLiteral("Info_%1").arg(k));
        i->setMaxLength(100);
        info_[size_t(k - 1)] = i;
        textos->addWidget(i, 1, 0);
    }
    setMem1_ = new QPushButton(QStringLiteral("Set 1 Mem"), this);
    setMem1_->setObjectName(QStringLiteral("SetMem1"));
    setMem2_ = new QPushButton(QStringLiteral("Set 2 Mem"), this);
    setMem2_->setObjectName(QStringLiteral("SetMem2"));
    for (QPushButton *b : {setMem1_, setMem2_})
        b->setAutoDefault(false);
    colorea(setMem1_, Color::Azul);
    colorea(setMem2_, Color::Gris);
    connect(setMem1_, &QPushButton::clicked, this, [this] { muestraSet(true); });
    connect(setMem2_, &QPushButton::clicked, this, [this] { muestraSet(false); });

    panelRepetir_ = new QFrame(this);
    panelRepetir_->setObjectName(QStringLiteral("PanelRepetir"));
    panelRepetir_->setFrameShape(QFrame::StyledPanel);
    auto *rep = new QHBoxLayout(panelRepetir_);
    repetirDig_ = new QCheckBox(QStringLiteral("Repetir"), panelRepetir_);
    repetirDig_->setObjectName(QStringLiteral("RepetirDig"));
    segundosDig_ = new QLineEdit(panelRepetir_);
    segundosDig_->setObjectName(QStringLiteral("SegundosDig"));
    segundosDig_->setMaximumWidth(50);
    rep->addWidget(repetirDig_);
    rep->addWidget(new QLabel(QStringLiteral("Cada"), panelRepetir_));
    rep->addWidget(segundosDig_);
    rep->addWidget(new QLabel(QStringLiteral("Segundos"), panelRepetir_));

    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(setMem1_);
    izquierda->addWidget(setMem2_);
    izquierda->addWidget(panelRepetir_);
    izquierda->addStretch();
    auto *centro = new QHBoxLayout;
    centro->addLayout(izquierda);
    centro->addLayout(textos, 1);
    raiz->addLayout(memorias);
    raiz->addLayout(centro);

    // ---- help texts and the legend of the variables
    raiz->addWidget(etiqueta(
        QStringLiteral("   Hay 2 juegos de memorias: el SET 1 y el SET 2, en cada juego se dispone de 11 memorias por "
                       "lo que podemos programar hasta 22 memorias. Es aconsejable utilizar el Set 1 para textos en "
                       "español y el Set 2 para textos en ingles. Pulse el botón 'Set 1 Mem' o 'Set 2 Mem' para "
                       "seleccionar uno de ellos."),
        this));
    raiz->addWidget(etiqueta(
        QStringLiteral("   El NOMBRE de la memoria va a servir para recordarnos su contenido en la pantalla de "
                       "introducción de QSO. Para facilitar la operación en la TX  el usuario puede utilizar palabras "
                       "comodines en el texto de las memorias. Estas palabras comenzaran siempre con el signo $ "
                       "(dolar) y son las siguientes:"),
        this));
    auto *leyenda = new QGridLayout;
    const std::pair<const char *, const char *> variables[] = {
        {"$MiQra", "Se envía mi indicativo"},        {"$MiRst", "Se envía su control RST"},
        {"$MiQth", "Se envía Población y Prov."},    {"$MiEquipo", "Se envía mis condiciones"},
        {"$MiLocator", "Se envía mi Locator"},       {"$MiNombre", "Se envía mi nombre"},
        {"$SuQra", "Se envía el indicativo del corresponsal"},
        {"$SuNombre", "Se envía el nombre del corresponsal"},
        {"$FechaGMT", "Se envía fecha y hora GMT"},
    };
    int n = 0;
    for (const auto &[variable, rotulo] : variables) {
        auto *v = new QLabel(QString::fromUtf8(variable), this);
        v->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255)"));
        leyenda->addWidget(v, n / 3, (n % 3) * 2);
        leyenda->addWidget(new QLabel(QString::fromUtf8(rotulo), this), n / 3, (n % 3) * 2 + 1);
        ++n;
    }
    leyenda->addWidget(new QLabel(QStringLiteral("Otros"), this), 3, 0);
    leyenda->addWidget(new QLabel(QStringLiteral("$NumQso, $ERROR, $SOS, $AS, $AR, $SK"), this), 3, 1, 1, 5);
    raiz->addLayout(leyenda);
    raiz->addWidget(etiqueta(
        QStringLiteral("   Aprovechando estas posibilidades se han programado algunas memorias para propósitos "
                       "específicos, no obstante el usuario puede variar el contenido y uso de las memorias para "
                       "adaptarlas a su gusto personal. La función ALT + 12  envía automáticamente los datos y "
                       "controles del QSO al corresponsal."),
        this));

    // ---- the help panel: what the parts of the modem panel do
    auto *panelDig = new QFrame(this);
    panelDig->setObjectName(QStringLiteral("PanelDig"));
    panelDig->setFrameShape(QFrame::StyledPanel);
    auto *ayuda = new QGridLayout(panelDig);
    const char *partes[] = {
        "Nivel de señal y posición del squelch",
        "Forma de visualización: espectro o cascada",
        "Portadoras de RX y TX: en azul cuando son iguales",
        "AFC activado en azul",
        "Filtro activo y velocidad del modo",
        "Ancho de banda de la visualización y elección del modo digital",
        "Conexión y desconexión del sistema digital",
        "ALT + T para transmitir y ALT + R para recibir",
        "Configurar: acceso a esta configuración digital",
    };
    n = 0;
    for (const char *p : partes) {
        ayuda->addWidget(new QLabel(QStringLiteral("▸ ") + QString::fromUtf8(p), panelDig), n / 3, n % 3);
        ++n;
    }
    raiz->addWidget(panelDig);

    // ---- port, line and numbers
    auto *fila = new QHBoxLayout;
    auto *marcoPuerto = new QGroupBox(QStringLiteral("Puerto COM para PTT"), this);
    auto *lp = new QVBoxLayout(marcoPuerto);
    lp->addWidget(new QLabel(QStringLiteral("Puerto COM"), marcoPuerto));
    puerto_ = new QComboBox(marcoPuerto);
    puerto_->setObjectName(QStringLiteral("Puerto"));
    lp->addWidget(puerto_);
    pttVox_ = new QLabel(QStringLiteral("PTT activado por VOX"), marcoPuerto);
    pttVox_->setObjectName(QStringLiteral("PttVox"));
    pttVox_->setStyleSheet(QStringLiteral("color: red"));
    pttVox_->setVisible(false);
    lp->addWidget(pttVox_);
    connect(puerto_, &QComboBox::currentIndexChanged, this, [this](int i) { pttVox_->setVisible(i == 0); });

    auto *marcoLinea = new QGroupBox(QStringLiteral("Línea del PTT"), this);
    auto *ll = new QHBoxLayout(marcoLinea);
    ll->addWidget(new QLabel(QStringLiteral("PTT por"), marcoLinea));
    dtrDig_ = new QRadioButton(QStringLiteral("DTR"), marcoLinea);
    dtrDig_->setObjectName(QStringLiteral("DtrDig"));
    rtsDig_ = new QRadioButton(QStringLiteral("RTS"), marcoLinea);
    rtsDig_->setObjectName(QStringLiteral("RtsDig"));
    ll->addWidget(dtrDig_);
    ll->addWidget(rtsDig_);

    auto *marcoNumeros = new QGroupBox(QStringLiteral("Números"), this);
    auto *ln = new QVBoxLayout(marcoNumeros);
    numAbreviada_ = new QRadioButton(QStringLiteral("Núm. abreviada"), marcoNumeros);
    numAbreviada_->setObjectName(QStringLiteral("NumAbreviada"));
    numNormal_ = new QRadioButton(QStringLiteral("Núm. Normal"), marcoNumeros);
    numNormal_->setObjectName(QStringLiteral("NumNormal"));
    ln->addWidget(numAbreviada_);
    ln->addWidget(numNormal_);
    ln->addWidget(etiqueta(QStringLiteral("Abreviada: el control se envía como 5NN; normal: como 599"), marcoNumeros));
    fila->addWidget(marcoPuerto);
    fila->addWidget(marcoLinea);
    fila->addWidget(marcoNumeros);
    raiz->addLayout(fila);

    auto *botones = new QHBoxLayout;
    aceptarDig_ = new QPushButton(QStringLiteral("&Aceptar cambios y SALIR"), this);
    aceptarDig_->setObjectName(QStringLiteral("AceptarDig"));
    cancelarDig_ = new QPushButton(QStringLiteral("&Cancelar cambios y SALIR"), this);
    cancelarDig_->setObjectName(QStringLiteral("CancelarDig"));
    for (QPushButton *b : {aceptarDig_, cancelarDig_})
        b->setAutoDefault(false);
    botones->addWidget(aceptarDig_);
    botones->addWidget(cancelarDig_);
    raiz->addLayout(botones);
    connect(aceptarDig_, &QPushButton::clicked, this, &ConfDig::aceptar);
    connect(cancelarDig_, &QPushButton::clicked, this, &QDialog::reject);
    // Closed from its frame, it leaves as "Cancelar cambios y SALIR" does while nothing is typed.
    ui::cierraComo(this, cancelarDig_, ui::Salida::Descarta);

    for (int k = 12; k <= kMemorias; ++k) {
        nombre(k)->setVisible(false);
        nombre(k)->setEnabled(false);
        texto(k)->setVisible(false);
        info(k)->setVisible(false);
    }
}

void ConfDig::CargaPuertosCom()
{
    rig::CargaPuertosCom(*puerto_, QString(), sondeo_);
    puerto_->setCurrentIndex(-1);
}

void ConfDig::activacion()
{
    CargaPuertosCom();
    set1Activo_ = false;
    muestraSet(true);
    LeeConfiguracionDigital();
    muestraMemoria(1);
}

void ConfDig::muestraSet(bool set1)
{
    if (set1Activo_ == set1)
        return;
    set1Activo_ = set1;
    colorea(setMem1_, set1 ? Color::Azul : Color::Gris);
    colorea(setMem2_, set1 ? Color::Gris : Color::Azul);
    const int otro = set1 ? kMemoriasBanco : 0;
    const int este = set1 ? 0 : kMemoriasBanco;
    for (int j = 1; j <= kMemoriasBanco; ++j) {
        texto(otro + j)->setVisible(false);
        info(otro + j)->setVisible(false);
        nombre(otro + j)->setVisible(false);
        nombre(otro + j)->setEnabled(false);
        nombre(este + j)->setVisible(true);
    }
    muestraMemoria(1);
}

void ConfDig::muestraMemoria(int j)
{
    const int base = set1Activo_ ? 0 : kMemoriasBanco;
    for (int i = 1; i <= kMemoriasBanco; ++i) {
        texto(base + i)->setVisible(false);
        info(base + i)->setVisible(false);
        nombre(base + i)->setEnabled(false);
        colorea(botonMem(i), Color::Sistema);
    }
    texto(base + j)->setVisible(true);
    info(base + j)->setVisible(true);
    nombre(base + j)->setEnabled(true);
    colorea(botonMem(j), Color::Azul);
    panelRepetir_->setVisible(set1Activo_ && j == 1);
}

void ConfDig::LeeConfiguracionDigital()
{
    std::optional<FilaDigital> f;
    try {
        db::Database b = db::Database::open(rutaLibro_, db::OpenMode::ReadOnly);
        f = LeeFilaDigital(b);
    } catch (const db::Error &e) {
        error(this, QStringLiteral("No se puede leer la configuración digital:\n%1").arg(QString::fromUtf8(e.what())));
        return;
    }
    if (!f)
        return;
    if (!db::isNull(f->PuertoDig)) {
        const int p = f->PuertoDig.toInt();
        puerto_->setCurrentIndex(p >= 0 && p < puerto_->count() ? p : -1);
    }
    dtrDig_->setChecked(f->DtrDig.toBool());
    rtsDig_->setChecked(f->RtsDig.toBool());
    repetirDig_->setChecked(f->RepetirDig.toBool());
    segundosDig_->setText(db::isNull(f->SegundosDig) ? QString() : QString::number(f->SegundosDig.toInt()));
    if (!db::isNull(f->NumAbreviadaDig) && !f->NumAbreviadaDig.toBool())
        numNormal_->setChecked(true);
    else
        numAbreviada_->setChecked(true);
    for (int k = 1; k <= kMemorias; ++k) {
        const size_t i = size_t(k - 1);
        QString n = deTabla(f->Nombre[i]);
        if (k >= 4 && k <= kMemoriasBanco && n == QStringLiteral("Mem %1").arg(k - 1))
            n = QStringLiteral("M%1 Set 1").arg(k - 1);   // the old default names
        if (k > kMemoriasBanco && n.isEmpty())
            n = QStringLiteral("M%1 Set 2").arg(k - 12);
        nombre(k)->setText(n);
        texto(k)->setPlainText(aCaja(f->Mem[i]));
        info(k)->setText(deTabla(f->Info[i]));
    }
}

bool ConfDig::VerificaConfiguracionDigital()
{
    for (int k = 1; k <= kMemoriasBanco; ++k)
        if (nombre(k)->text().isEmpty() && texto(k)->toPlainText().isEmpty())
            info(k)->clear();
    if (nombre(1)->text().isEmpty() && texto(1)->toPlainText().isEmpty()) {
        repetirDig_->setChecked(false);
        segundosDig_->setText(QStringLiteral("0"));
    }
    for (int k = 1; k <= kMemoriasBanco; ++k) {
        if (texto(k)->toPlainText().isEmpty() || !nombre(k)->text().isEmpty())
            continue;
        error(this, QStringLiteral("Falta el nombre para el texto de esta memoria"));
        muestraSet(true);   // set 2 on display: set 1 comes into view first
        muestraMemoria(k);
        nombre(k)->setFocus();
        return false;
    }
    if (segundosDig_->text().isEmpty())
        segundosDig_->setText(QStringLiteral("0"));
    if (!repetirDig_->isChecked())
        return true;
    if (!soloDigitos(segundosDig_->text())) {
        error(this, QStringLiteral("Solo son válidos dígitos del 0 a 9"));
        segundosDig_->setFocus();
        return false;
    }
    if (segundosDig_->text().toLongLong() == 0) {
        error(this, QStringLiteral("Falta el número de segundos para repetición"));
        segundosDig_->setFocus();
        return false;
    }
    return true;
}

bool ConfDig::GrabaConfiguracionDigital()
{
    QString s = segundosDig_->text();
    if (s.isEmpty() || !soloDigitos(s))
        s = QStringLiteral("0");   // with the repeat off the check let it through
    else if (s.toLongLong() > 60)
        s = QStringLiteral("60");
    segundosDig_->setText(s);

    FilaDigital f;
    f.PuertoDig = puerto_->currentIndex();
    f.DtrDig = dtrDig_->isChecked();
    f.RtsDig = rtsDig_->isChecked();
    f.RepetirDig = repetirDig_->isChecked();
    f.NumAbreviadaDig = numAbreviada_->isChecked();
    f.SegundosDig = s.toInt();
    for (int k = 1; k <= kMemorias; ++k) {
        const size_t i = size_t(k - 1);
        f.Nombre[i] = nombre(k)->text();
        f.Mem[i] = aTabla(texto(k)->toPlainText());
        f.Info[i] = info(k)->text();
    }
    try {
        db::Database b = db::Database::open(rutaLibro_);
        GrabaFilaDigital(b, f);
    } catch (const db::Error &e) {
        error(this, QStringLiteral("No se puede guardar la configuración digital:\n%1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    return true;
}

void ConfDig::keyPressEvent(QKeyEvent *e)
{
    // No keys of its own: Esc does not throw away what was typed, the
    // operator leaves with "Cancelar cambios y SALIR".
    if (ui::esTeclaDeCierre(*e)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ConfDig::aceptar()
{
    if (VerificaConfiguracionDigital() && GrabaConfiguracionDigital())
        accept();
}

void ConfiguraDigital(qso::VentanaRegistro &v)
{
    ControlesDigitales *c = v.controlesDigitales();
    if (!c || !c->sesion)
        return;
    const shell::Sesion &s = *c->sesion;
    EstadoDigital &e = c->estado;
    const EstadoDigital::EnlaceCat cat = e.enlaceCat ? e.enlaceCat() : EstadoDigital::EnlaceCat{};
    rig::SondeoPuertos sondeo;
    sondeo.carpetaDatos = s.rutas.datos;
    sondeo.catConectado = cat.puerto != 0;
    sondeo.puertoCat = cat.puerto;
    v.hide();
    {
        ConfDig dialogo(s.rutas.RutaLibro, sondeo, &v);
        dialogo.exec();
    }
    v.show();
    CargaConfiguracionDigital(v);
}

} // namespace digital
