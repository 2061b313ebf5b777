#include "ownstation/ActEstad.h"

#include "ownstation/Estadisticas.h"

#include "platform/db/Error.h"
#include "platform/ui/BarraAvance.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ownstation {

namespace {
const QColor kRojo(128, 0, 0);        // colour 4 of the 16-colour palette
const QColor kAzul(0, 0, 128);        // 1
const QColor kRojoClaro(255, 0, 0);   // 12
} // namespace

QWidget *abreActEstad(const shell::PeticionModulo &peticion) { return new ActEstad(peticion.sesion, peticion.menu); }

ActEstad::ActEstad(shell::Sesion &sesion, QWidget *parent) : QDialog(parent), sesion_(sesion)
{
    setObjectName(QStringLiteral("ActEstad"));
    // No caption buttons: a run cannot be closed half-way.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 255, 255));   // light cyan
    setPalette(pal);

    label1_ = new QLabel;
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setFrameStyle(QFrame::Box | QFrame::Plain);
    label1_->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    label1_->setMinimumWidth(360);
    label1_->setAutoFillBackground(true);
    panel3D1_ = new QProgressBar;
    panel3D1_->setObjectName(QStringLiteral("Panel3D1"));
    panel3D1_->setRange(0, 100);
    panel3D1_->setValue(0);
    aceptar_ = new QPushButton(QStringLiteral("&Aceptar"));
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"));
    cancelar_->setObjectName(QStringLiteral("Cancelar"));
    aceptar_->setAutoDefault(false);
    cancelar_->setAutoDefault(false);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar_);
    botones->addWidget(cancelar_);
    botones->addStretch();
    auto *l = new QVBoxLayout(this);
    l->addWidget(label1_);
    l->addWidget(panel3D1_);
    l->addLayout(botones);

    connect(aceptar_, &QPushButton::clicked, this, &ActEstad::actualiza);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    // Closed from its frame, it leaves as Cancelar does, and not while the rebuild goes on.
    ui::cierraComo(this, cancelar_);
    adjustSize();
}

void ActEstad::estado(const QString &texto, const QColor &color)
{
    label1_->setText(texto);
    QPalette p = label1_->palette();
    p.setColor(QPalette::WindowText, color);
    label1_->setPalette(p);
}

void ActEstad::actualiza()
{
    if (!aceptar_->isEnabled())
        return;
    aceptar_->setEnabled(false);
    cancelar_->setEnabled(false);
    panel3D1_->setValue(0);
    estado(QStringLiteral("ELIMINANDO ESTADÍSTICAS ANTERIORES"), kRojo);
    ui::repinta();
    try {
        ActualizaEstadisticas(
            sesion_.rutas.RutaLibro, sesion_.rutas.RutaPaises,
            [this](FaseEstadisticas f) {
                if (f == FaseEstadisticas::Generando) {
                    estado(QStringLiteral("GENERANDO NUEVAS ESTADÍSTICAS"), kAzul);
                    panel3D1_->setValue(0);
                    ui::repinta();
                }
            },
            ui::avanceEnBarra(panel3D1_));
        estado(QStringLiteral("ESTADISTICAS ACTUALIZADAS"), kRojoClaro);
        cancelar_->setEnabled(true);
        ui::repinta();
        ui::pitido();
    } catch (const db::Error &e) {
        estado(QStringLiteral("NO SE HAN ACTUALIZADO LAS ESTADISTICAS"), kRojo);
        // Nothing was changed: the rebuild can be run again.
        aceptar_->setEnabled(true);
        cancelar_->setEnabled(true);
        ui::mensaje(QStringLiteral("No se han podido actualizar las estadísticas; las anteriores se conservan.\n\n")
                        + e.message(),
                    QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
    }
}

void ActEstad::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return QDialog::keyPressEvent(e);
    if (e->key() == Qt::Key_F12) {
        if (aceptar_->isEnabled()) {
            aceptar_->setFocus();
            actualiza();
        }
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        if (cancelar_->isEnabled()) {
            cancelar_->setFocus();
            reject();
        }
        return;
    }
    QDialog::keyPressEvent(e);
}

void ActEstad::closeEvent(QCloseEvent *e)
{
    if (!cancelar_->isEnabled())
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void ActEstad::reject()
{
    if (cancelar_->isEnabled())
        QDialog::reject();
}

} // namespace ownstation
