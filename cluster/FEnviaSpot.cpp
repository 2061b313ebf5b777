#include "cluster/FEnviaSpot.h"

#include "rig/PlanBandas.h"
#include "shell/Modulos.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cluster {

namespace {

const QChar kSeparador = QLatin1Char('\t');

void pintaFondo(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

} // namespace

QString ParametroEnviaSpot(const QString &estacionDx, const QString &frecuenciaRig)
{
    return estacionDx + kSeparador + frecuenciaRig;
}

FEnviaSpot::FEnviaSpot(const QString &estacionDx, const QString &frecuenciaRig, QWidget *parent, int tiempoMaximo)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), enviador_(tiempoMaximo)
{
    setObjectName(QStringLiteral("FEnviaSpot"));
    setWindowTitle(QStringLiteral("Enviar SPOT"));
    setModal(true);

    auto *marco = new QGroupBox(QStringLiteral("ENVIAR \"SPOT\" AL CLUSTER"), this);
    auto *g = new QGridLayout(marco);
    const auto caja = [marco](const char *nombre, int largo, bool mayusculas) {
        auto *c = new ui::CampoTexto(marco);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setMaxLength(largo);
        c->setMayusculas(mayusculas);
        c->setColoresFoco(false);
        QFont f(QStringLiteral("Arial"), 9);
        f.setBold(true);
        c->setFont(f);
        return c;
    };
    estacionDx_ = caja("EstacionDx", 10, true);
    frecuencia_ = caja("Frecuencia", 10, true);
    comentario_ = caja("Comentario", 32, false);
    g->addWidget(new QLabel(QStringLiteral("Estacion DX:"), marco), 0, 0);
    g->addWidget(estacionDx_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Frecuencia:"), marco), 1, 0);
    g->addWidget(frecuencia_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Comentario:"), marco), 2, 0);
    g->addWidget(comentario_, 2, 1, 1, 2);
    auto *label4 = new QLabel(
        QStringLiteral("La frecuencia debe ser introducida de la forma 21234.3, es decir, con un solo punto separando la "
                       "parte entera de la decimal, en caso contrario el \"SPOT\" sería rechazado por el CLUSTER. El "
                       "comentario es opcional."),
        marco);
    label4->setObjectName(QStringLiteral("Label4"));
    label4->setWordWrap(true);
    auto *label5 = new QLabel(QStringLiteral("El KzClusvar deberá estar ejecutándose y con un CLUSTER CONECTADO, en "
                                             "caso contrario no podrá ser enviado el \"SPOT\"."),
                              marco);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setWordWrap(true);
    g->addWidget(label4, 3, 0, 1, 3);
    g->addWidget(label5, 4, 0, 1, 3);
    aceptar_ = new QPushButton(QStringLiteral("&Enviar SPOT"), marco);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    cancelar_ = new QPushButton(QStringLiteral("&Cancelar y SALIR"), marco);
    cancelar_->setObjectName(QStringLiteral("Cancelar"));
    aceptar_->setAutoDefault(false);
    cancelar_->setAutoDefault(false);
    g->addWidget(aceptar_, 5, 1);
    g->addWidget(cancelar_, 5, 2);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(marco);
    resize(485, 300);

    for (ui::CampoTexto *c : {estacionDx_, frecuencia_, comentario_})
        c->installEventFilter(this);
    connect(aceptar_, &QPushButton::clicked, this, &FEnviaSpot::envia);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    // Closed from its frame, it leaves as Cancelar does.
    ui::cierraComo(this, cancelar_);

    // Load: the hand-over without its blanks, the rig display in kHz.
    estacionDx_->setText(estacionDx.trimmed());
    QString f = frecuenciaRig.trimmed();
    rig::NormalizaFrecuencia(f);
    frecuencia_->setText(f);
}

void FEnviaSpot::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    move(0, 0);
    if (activado_)
        return;
    activado_ = true;
    // Activation: the first empty field takes the focus.
    for (ui::CampoTexto *c : {estacionDx_, frecuencia_, comentario_}) {
        if (c->text().isEmpty()) {
            c->setFocus();
            break;
        }
    }
}

bool FEnviaSpot::eventFilter(QObject *o, QEvent *e)
{
    auto *c = qobject_cast<ui::CampoTexto *>(o);
    if (!c)
        return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn) {
        pintaFondo(c, Qt::cyan);
    } else if (e->type() == QEvent::FocusOut) {
        pintaFondo(c, Qt::white);
        c->setText(c->text().trimmed());
    } else if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            ui::CampoTexto *siguiente = c == estacionDx_ ? frecuencia_ : c == frecuencia_ ? comentario_ : estacionDx_;
            siguiente->setFocus();
            return true;
        }
        if ((k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0 &&
            (k->key() == Qt::Key_F12 || k->key() == Qt::Key_Escape)) {
            keyPressEvent(k);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void FEnviaSpot::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        e->ignore();
        return;
    }
    QPushButton *b = e->key() == Qt::Key_F12 ? aceptar_ : e->key() == Qt::Key_Escape ? cancelar_ : nullptr;
    if (b && b->isEnabled()) {
        b->setFocus();
        b->click();
    }
    e->accept();
}

void FEnviaSpot::envia()
{
    const QString titulo = QStringLiteral("Verificar indicativo");
    if (estacionDx_->text().trimmed().isEmpty()) {
        ui::mensaje(QStringLiteral("Falta el INDICATIVO de la Estacion DX"), titulo, ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        estacionDx_->setFocus();
        return;
    }
    if (frecuencia_->text().trimmed().isEmpty()) {
        ui::mensaje(QStringLiteral("Falta la FRECUENCIA de la Estacion DX"), titulo, ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        frecuencia_->setFocus();
        return;
    }
    const ResultadoEnvio r =
        enviador_.envia(TextoSpot(estacionDx_->text().trimmed(), frecuencia_->text().trimmed(),
                                  comentario_->text().trimmed()));
    (r.enviado ? aceptar_ : cancelar_)->setFocus();
    ui::mensaje(r.mensaje, QStringLiteral("Kz40"), ui::Icono::Ninguno, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
}

QWidget *abreFEnviaSpot(const shell::PeticionModulo &peticion)
{
    const int corte = peticion.parametro.indexOf(kSeparador);
    const QString estacion = corte < 0 ? peticion.parametro : peticion.parametro.left(corte);
    const QString frecuencia = corte < 0 ? QString() : peticion.parametro.mid(corte + 1);
    auto *d = new FEnviaSpot(estacion, frecuencia, peticion.menu);
    d->setAttribute(Qt::WA_DeleteOnClose);
    return d;
}

} // namespace cluster
