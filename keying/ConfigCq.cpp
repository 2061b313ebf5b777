#include "keying/ConfigCq.h"

#include "platform/db/Database.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Ventanas.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Teclado.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace keying {

namespace {

const QColor kCianClaro(0xC0, 0xFF, 0xFF);

void fondo(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

} // namespace

ConfigCq::ConfigCq(AperturaConfigCq apertura, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), a_(std::move(apertura)),
      v_(Variante(a_.dialogo))
{
    setObjectName(a_.dialogo == DialogoCq::ConfigCq ? QStringLiteral("ConfigCq") : QStringLiteral("ConfCqN"));
    if (v_.titulo.isEmpty())
        ui::sinTitulo(this);
    else
        setWindowTitle(v_.titulo);
    setModal(true);
    construye();
    // Load: Label1 (ConfigCq), centred, the wave list.
    if (!v_.label1CadaActivacion)
        labels_[1]->setText(Label1ConfigCq());
    listaWav_->addItems(ListaWav(a_.carpeta));
    listaWav_->setCurrentRow(-1);
    adjustSize();
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

QLabel *ConfigCq::label(int n) const
{
    return n >= 0 && n < 8 ? labels_[n] : nullptr;
}

void ConfigCq::construye()
{
    auto *raiz = new QVBoxLayout(this);
    auto *ssFrame1 = new QFrame(this);
    ssFrame1->setObjectName(QStringLiteral("SSFrame1"));
    ssFrame1->setFrameShape(QFrame::StyledPanel);
    raiz->addWidget(ssFrame1);
    auto *g = new QGridLayout(ssFrame1);

    const auto ayuda = [this, ssFrame1](int n) {
        auto *l = new QLabel(ssFrame1);
        l->setObjectName(QStringLiteral("Label%1").arg(n));
        l->setWordWrap(true);
        l->setMaximumWidth(560);
        labels_[n] = l;
        return l;
    };

    auto *ssFrame2 = new QGroupBox(QStringLiteral("Seleccionar puerto COM para PTT"), ssFrame1);
    ssFrame2->setObjectName(QStringLiteral("SSFrame2"));
    auto *f2 = new QHBoxLayout(ssFrame2);
    auto *label5 = new QLabel(QStringLiteral("Puerto COM"), ssFrame2);
    label5->setObjectName(QStringLiteral("Label5"));
    puerto_ = new QComboBox(ssFrame2);
    puerto_->setObjectName(QStringLiteral("Puerto"));
    puerto_->setMinimumWidth(170);
    f2->addWidget(label5);
    f2->addWidget(puerto_);

    ssFrame3_ = new QGroupBox(v_.marcoLinea, ssFrame1);
    ssFrame3_->setObjectName(QStringLiteral("SSFrame3"));
    auto *f3 = new QHBoxLayout(ssFrame3_);
    QWidget *lineas = ssFrame3_;
    if (v_.marcoInterior) {
        auto *ssFrame5 = new QFrame(ssFrame3_);
        ssFrame5->setObjectName(QStringLiteral("SSFrame5"));
        ssFrame5->setFrameShape(QFrame::StyledPanel);
        f3->addWidget(ssFrame5);
        f3 = new QHBoxLayout(ssFrame5);
        lineas = ssFrame5;
    }
    auto *label17 = new QLabel(QStringLiteral("PTT por"), lineas);
    label17->setObjectName(QStringLiteral("Label17"));
    rtsCq_ = new QRadioButton(QStringLiteral("RTS"), lineas);
    rtsCq_->setObjectName(QStringLiteral("RtsCq"));
    dtrCq_ = new QRadioButton(QStringLiteral("DTR"), lineas);
    dtrCq_->setObjectName(QStringLiteral("DtrCq"));
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(rtsCq_);
    grupo->addButton(dtrCq_);
    rtsCq_->setChecked(true);
    f3->addWidget(label17);
    f3->addWidget(rtsCq_);
    f3->addWidget(dtrCq_);

    auto *repeticion = new QHBoxLayout;
    repetirCq_ = new QCheckBox(QStringLiteral("Repetir Cada"), ssFrame1);
    repetirCq_->setObjectName(QStringLiteral("RepetirCq"));
    segundosCq_ = new QLineEdit(QStringLiteral("0"), ssFrame1);
    segundosCq_->setObjectName(QStringLiteral("SegundosCq"));
    segundosCq_->setFixedWidth(48);
    segundosCq_->installEventFilter(this);
    auto *label16 = new QLabel(QStringLiteral("Segundos"), ssFrame1);
    label16->setObjectName(QStringLiteral("Label16"));
    repeticion->addWidget(repetirCq_);
    repeticion->addWidget(segundosCq_);
    repeticion->addWidget(label16);
    repeticion->addStretch(1);

    auto *wav = new QVBoxLayout;
    textoWav_ = new QLineEdit(ssFrame1);
    textoWav_->setObjectName(QStringLiteral("ListaWavTexto"));
    listaWav_ = new QListWidget(ssFrame1);
    listaWav_->setObjectName(QStringLiteral("ListaWav"));
    listaWav_->setMinimumHeight(110);
    wav->addWidget(textoWav_);
    wav->addWidget(listaWav_);
    // A simple combo: choosing an entry writes its text; typing leaves no entry chosen.
    connect(listaWav_, &QListWidget::currentTextChanged, this, [this](const QString &t) {
        if (listaWav_->currentRow() >= 0)
            textoWav_->setText(t);
    });
    connect(textoWav_, &QLineEdit::textEdited, this, [this] { listaWav_->setCurrentRow(-1); });

    aceptar_ = new QPushButton(QStringLiteral("&Aceptar cambios y SALIR"), ssFrame1);
    aceptar_->setObjectName(QStringLiteral("AceptarCq"));
    cancelar_ = new QPushButton(QStringLiteral("&Cancelar cambios y SALIR"), ssFrame1);
    cancelar_->setObjectName(QStringLiteral("CancelarCq"));
    for (QPushButton *b : {aceptar_, cancelar_})
        b->setAutoDefault(false);

    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(ssFrame2);
    izquierda->addWidget(ssFrame3_);
    izquierda->addLayout(repeticion);
    izquierda->addLayout(wav);
    izquierda->addWidget(aceptar_);
    izquierda->addWidget(cancelar_);
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(ayuda(1));
    derecha->addWidget(ayuda(2));
    derecha->addWidget(ayuda(3));
    derecha->addWidget(ayuda(4));
    labels_[2]->setText(v_.label2.arg(QDir::toNativeSeparators(a_.carpeta)));
    labels_[3]->setText(v_.label3);
    labels_[4]->setText(v_.label4);
    if (v_.ayudaCat) {
        derecha->addWidget(ayuda(6));
        derecha->addWidget(ayuda(7));
        labels_[6]->setText(Label6ConfCqN());
        labels_[7]->setText(Label7ConfCqN());
    }
    derecha->addStretch(1);
    g->addLayout(izquierda, 0, 0);
    g->addLayout(derecha, 0, 1);

    connect(puerto_, &QComboBox::currentIndexChanged, this, &ConfigCq::puertoClic);
    connect(repetirCq_, &QCheckBox::toggled, this, &ConfigCq::repetirClic);
    connect(aceptar_, &QPushButton::clicked, this, &ConfigCq::aceptarCq);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    // Closed from its frame, it leaves as Cancelar does while nothing is typed.
    ui::cierraComo(this, cancelar_, ui::Salida::Descarta);
}

void ConfigCq::keyPressEvent(QKeyEvent *e)
{
    // No keys of its own, only its buttons' access keys: Esc does not throw
    // away what was chosen; the operator leaves with "Cancelar cambios y SALIR".
    if (ui::esTeclaDeCierre(*e)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ConfigCq::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        activacion();
}

void ConfigCq::activacion()
{
    if (v_.label1CadaActivacion)
        labels_[1]->setText(Label1ConfigCq());
    CargaPuertosCom();
    try {
        LeeConfiguracionCq();
    } catch (const db::Error &err) {
        ui::mensaje(QStringLiteral("No se puede leer la configuración de la llamada de fonía.\n\n") + err.message(),
                    QStringLiteral("ERROR EN CONFIGURACION"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
    }
}

void ConfigCq::CargaPuertosCom()
{
    const QSignalBlocker b(puerto_);
    rig::CargaPuertosCom(*puerto_, v_.primeraLinea, a_.sondeo);
    puerto_->setCurrentIndex(-1);
    ssFrame3_->setEnabled(false);
}

void ConfigCq::LeeConfiguracionCq()
{
    std::optional<FilaConfigCq> fila;
    {
        db::Database b = db::Database::open(a_.base);
        fila = LeeFilaConfigCq(b, a_.dialogo, a_.clave);
    }
    rtsCq_->setChecked(true);
    repetirCq_->setChecked(false);
    repetirClic(false);
    segundosCq_->setText(QStringLiteral("0"));
    if (!fila)
        return;
    const DatosConfigCq d = ControlesDeFila(fila, a_.dialogo);
    puerto_->setCurrentIndex(d.puerto < puerto_->count() ? d.puerto : -1);
    puertoClic();
    (d.rts ? rtsCq_ : dtrCq_)->setChecked(true);
    repetirCq_->setChecked(d.repetir);
    repetirClic(d.repetir);
    segundosCq_->setText(d.segundos);
    const QList<QListWidgetItem *> iguales = listaWav_->findItems(d.wav, Qt::MatchExactly | Qt::MatchCaseSensitive);
    listaWav_->setCurrentRow(iguales.isEmpty() ? -1 : listaWav_->row(iguales.first()));
    if (iguales.isEmpty())
        listaWav_->clearSelection();
}

void ConfigCq::puertoClic()
{
    ssFrame3_->setEnabled(puerto_->currentIndex() > 0);
}

void ConfigCq::repetirClic(bool marcado)
{
    segundosCq_->setEnabled(marcado);
    if (!marcado)
        segundosCq_->setText(QStringLiteral("0"));
}

bool ConfigCq::VerificarConfigCq()
{
    QString s = segundosCq_->text();
    const std::optional<QString> rechazo = keying::VerificarConfigCq(s, repetirCq_->isChecked());
    segundosCq_->setText(s);
    if (!rechazo)
        return true;
    ui::mensaje(*rechazo, QStringLiteral("ERROR EN CONFIGURACION"), ui::Icono::Error, ui::Botones::Aceptar,
                ui::Respuesta::Aceptar, this);
    segundosCq_->setFocus();
    return false;
}

bool ConfigCq::aceptarCq()
{
    if (!VerificarConfigCq())
        return false;
    try {
        GrabaConfiguracionCq();
    } catch (const db::Error &err) {
        ui::mensaje(QStringLiteral("No se puede guardar la configuración de la llamada de fonía.\n\n") + err.message(),
                    QStringLiteral("ERROR EN CONFIGURACION"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
        return false;
    }
    accept();
    return true;
}

void ConfigCq::GrabaConfiguracionCq()
{
    DatosConfigCq d;
    d.puerto = puerto_->currentIndex();
    d.rts = rtsCq_->isChecked();
    d.repetir = repetirCq_->isChecked();
    d.segundos = segundosCq_->text();
    QListWidgetItem *elegido = listaWav_->currentRow() >= 0 ? listaWav_->currentItem() : nullptr;
    d.wav = elegido && elegido->text() == textoWav_->text() ? elegido->text() : QString();
    db::Database b = db::Database::open(a_.base);
    GrabaFilaConfigCq(b, a_.dialogo, a_.clave, d);
    segundosCq_->setText(d.segundos);
}

bool ConfigCq::eventFilter(QObject *o, QEvent *e)
{
    if (o == segundosCq_) {
        if (e->type() == QEvent::FocusIn) {
            fondo(segundosCq_, kCianClaro);
        } else if (e->type() == QEvent::FocusOut) {
            segundosCq_->setText(segundosCq_->text().trimmed());
            fondo(segundosCq_, Qt::white);
        } else if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                listaWav_->setFocus();
                return true;
            }
            const QString t = k->text();
            const bool digito = t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
            const bool movimiento = k->key() == Qt::Key_Left || k->key() == Qt::Key_Right ||
                                    k->key() == Qt::Key_Home || k->key() == Qt::Key_End || k->key() == Qt::Key_Tab ||
                                    k->key() == Qt::Key_Backtab;
            if (k->key() != Qt::Key_Backspace && !digito && !movimiento) {
                QApplication::beep();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace keying
