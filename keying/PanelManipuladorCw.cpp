#include "keying/PanelManipuladorCw.h"

#include "platform/ui/EtiquetaPulsable.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace keying {

namespace {

const QColor kRojo(255, 0, 0);
const QColor kVerde(0, 255, 0);

void pinta(QLabel *l, const QColor &fondo)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, fondo);
    l->setPalette(p);
}

QColor caraBoton(const QWidget *w)
{
    return w->palette().color(QPalette::Button);
}

bool esMemoria(int i)
{
    return (i >= 0 && i <= 8) || i == kMemoriaRespuesta;
}

} // namespace

PanelManipuladorCw::PanelManipuladorCw(ManipuladorCw &manipulador, QWidget *parent) : QFrame(parent), m_(manipulador)
{
    setObjectName(QStringLiteral("PanelManipuladorCw"));
    setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    const auto etiqueta = [this](EtiquetaPulsable *l, const QString &nombre, const QString &texto) {
        l->setObjectName(nombre);
        l->setText(texto);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Raised);
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        l->setMinimumWidth(62);
        l->setCursor(Qt::PointingHandCursor);
        return l;
    };
    int fila = 0, columna = 0;
    for (int i = 0; i < kMemorias; ++i) {
        if (!esMemoria(i))
            continue;
        auto *a = etiqueta(new EtiquetaPulsable(this), QStringLiteral("AltF_%1").arg(i), RotuloTecla(i));
        auto *t = new QLabel(i == kMemoriaRespuesta ? QStringLiteral("TX Qso") : QString(), this);
        t->setObjectName(QStringLiteral("TituloMem_%1").arg(i));
        t->setFrameShape(QFrame::Panel);
        t->setFrameShadow(QFrame::Sunken);
        t->setAutoFillBackground(true);
        t->setMinimumWidth(80);
        altF_[size_t(i)] = a;
        titulos_[size_t(i)] = t;
        g->addWidget(a, fila, columna * 2);
        g->addWidget(t, fila, columna * 2 + 1);
        connect(a, &EtiquetaPulsable::pulsada, this, [this, i] { pulsaMemoria(i); });
        if (++fila == 5) {
            fila = 0;
            ++columna;
        }
    }
    pinta(titulos_[kMemoriaRespuesta], kVerde);

    auto *velocidad = new QGridLayout;
    ppm_ = new QLabel(QStringLiteral("24"), this);
    ppm_->setObjectName(QStringLiteral("PPM"));
    ppm_->setAlignment(Qt::AlignCenter);
    ppm_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt; color: #0000ff"));
    label69_ = new QLabel(QStringLiteral("PPM"), this);
    label69_->setObjectName(QStringLiteral("Label69"));
    label69_->setAlignment(Qt::AlignCenter);
    masPpm_ = etiqueta(new EtiquetaPulsable(this), QStringLiteral("MasPPM"), QStringLiteral("+ PPM"));
    menosPpm_ = etiqueta(new EtiquetaPulsable(this), QStringLiteral("MenosPPM"), QStringLiteral("- PPM"));
    ctrlF10_ = etiqueta(new EtiquetaPulsable(this), QStringLiteral("CtrlF10"), QStringLiteral("Alt+F10"));
    ctrlF11_ = etiqueta(new EtiquetaPulsable(this), QStringLiteral("CtrlF11"), QStringLiteral("Alt+F11"));
    velocidad->addWidget(ctrlF10_, 0, 0);
    velocidad->addWidget(masPpm_, 0, 1);
    velocidad->addWidget(ppm_, 1, 0);
    velocidad->addWidget(label69_, 1, 1);
    velocidad->addWidget(ctrlF11_, 2, 0);
    velocidad->addWidget(menosPpm_, 2, 1);
    g->addLayout(velocidad, 0, 4, 3, 1);

    configurar_ = new QPushButton(QStringLiteral("Configurar"), this);
    configurar_->setObjectName(QStringLiteral("Configurar"));
    salirMorse_ = new QPushButton(QStringLiteral("TX OFF"), this);
    salirMorse_->setObjectName(QStringLiteral("SalirMorse"));
    for (QPushButton *b : {configurar_, salirMorse_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    salirMorse_->setEnabled(false);
    g->addWidget(configurar_, 3, 4);
    g->addWidget(salirMorse_, 4, 4);
    listaMemorias_ = new QListWidget(this);
    listaMemorias_->setObjectName(QStringLiteral("ListaMemorias"));
    listaMemorias_->setVisible(false);

    connect(masPpm_, &EtiquetaPulsable::pulsada, &m_, &ManipuladorCw::subePpm);
    connect(menosPpm_, &EtiquetaPulsable::pulsada, &m_, &ManipuladorCw::bajaPpm);
    connect(ctrlF10_, &EtiquetaPulsable::pulsada, this, &PanelManipuladorCw::subeCtrlF10);
    connect(ctrlF11_, &EtiquetaPulsable::pulsada, this, &PanelManipuladorCw::bajaCtrlF11);
    connect(configurar_, &QPushButton::clicked, this, &PanelManipuladorCw::configurarPulsado);
    connect(salirMorse_, &QPushButton::clicked, &m_, &ManipuladorCw::detener);
    connect(&m_, &ManipuladorCw::velocidad, this, [this](int v) { ppm_->setText(QString::number(v)); });
    connect(&m_, &ManipuladorCw::titulo, this, &PanelManipuladorCw::colorTitulo);
    connect(&m_, &ManipuladorCw::tecla, this, &PanelManipuladorCw::colorTecla);
    connect(&m_, &ManipuladorCw::empieza, this, [this] {
        salirMorse_->setEnabled(true);
        configurar_->setEnabled(false);
    });
    connect(&m_, &ManipuladorCw::termina, this, [this] {
        salirMorse_->setEnabled(false);
        configurar_->setEnabled(true);
        listaMemorias_->clear();
    });
}

QLabel *PanelManipuladorCw::altF(int i) const
{
    return altF_.at(size_t(i));
}

QLabel *PanelManipuladorCw::tituloMem(int i) const
{
    return titulos_.at(size_t(i));
}

void PanelManipuladorCw::aplicaAjustes(const AjustesCw &a)
{
    bool ok = false;
    const int v = a.ppm.toInt(&ok);
    m_.ponPpm(ok ? v : 24);
    ppm_->setText(a.ppm);
    m_.PuertoMorse = a.PuertoMorse;
    m_.DtrMorse = a.DtrMorse;
    m_.FwMorse = a.FwMorse;
    if (!a.fila)
        return;
    for (int n = 0; n <= 8; ++n) {
        titulos_[size_t(n)]->setText(a.titulos[size_t(n)]);
        m_.memoria(n) = a.memorias[size_t(n)];
        pinta(titulos_[size_t(n)], a.titulos[size_t(n)].isEmpty() ? caraBoton(this) : kVerde);
    }
    m_.RepetirMorse = a.RepetirMorse;
    m_.SegundosMorse = a.SegundosMorse;
    pinta(titulos_[kMemoriaRespuesta], kVerde);
}

void PanelManipuladorCw::ActivaMemoriasCw(bool activar)
{
    for (int i = 0; i < kMemorias; ++i)
        if (esMemoria(i)) {
            altF_[size_t(i)]->setEnabled(activar);
            titulos_[size_t(i)]->setEnabled(activar);
        }
    for (QWidget *w : std::initializer_list<QWidget *>{ctrlF10_, masPpm_, ctrlF11_, menosPpm_, configurar_, label69_,
                                                       ppm_, salirMorse_})
        w->setEnabled(activar);
}

bool PanelManipuladorCw::tecla(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int k = e->key();
    // Each key clicks its label, which runs the label's command while it is enabled.
    if (mods == Qt::ControlModifier && k >= Qt::Key_F1 && k <= Qt::Key_F9) {
        altF_[size_t(k - Qt::Key_F1)]->pulsa();
        return true;
    }
    if (mods == Qt::ControlModifier && k == Qt::Key_F12) {
        altF_[kMemoriaRespuesta]->pulsa();
        return true;
    }
    if ((mods == Qt::ControlModifier || mods == Qt::AltModifier) && (k == Qt::Key_F10 || k == Qt::Key_F11)) {
        (k == Qt::Key_F10 ? ctrlF10_ : ctrlF11_)->pulsa();
        return true;
    }
    return false;
}

void PanelManipuladorCw::pulsaMemoria(int i)
{
    m_.pulsaMemoria(i);
    listaMemorias_->clear();
    for (int q : m_.cola())
        listaMemorias_->addItem(QString::number(q));
}

void PanelManipuladorCw::subeCtrlF10()
{
    m_.subePpm();
    emit focoLinea();
}

void PanelManipuladorCw::bajaCtrlF11()
{
    m_.bajaPpm();
    emit focoLinea();
}

void PanelManipuladorCw::colorTitulo(int i, ColorTitulo c)
{
    if (!esMemoria(i))
        return;
    pinta(titulos_[size_t(i)], c == ColorTitulo::Rojo ? kRojo : c == ColorTitulo::Verde ? kVerde : caraBoton(this));
}

void PanelManipuladorCw::colorTecla(int i, bool roja, const QString &rotulo)
{
    if (!esMemoria(i))
        return;
    altF_[size_t(i)]->setText(rotulo);
    pinta(altF_[size_t(i)], roja ? kRojo : caraBoton(this));
}

} // namespace keying
