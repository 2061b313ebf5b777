/*
 * Shows a small dialog whose only button runs the update of the Diplomas database and then closes
 * it. The constructor builds the window and keeps the paths and the new version; a click leads to
 * aceptar, which does the work in the same thread and reports a database error in a message. The
 * dialog ends as accepted in both cases, so its result says that it has finished, not that the
 * update succeeded.
 */
#include "shell/ActDiplo.h"

#include "shell/ActualizacionDiplomas.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Error.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

ActDiplo::ActDiplo(const QString &rutaDiplomas, const QString &carpetaPlantillas, const QString &nuevaVersion,
                   QWidget *parent)
    : ui::Dialogo(parent), rutaDiplomas_(rutaDiplomas), carpetaPlantillas_(carpetaPlantillas), nuevaVersion_(nuevaVersion)
{
    setObjectName(QStringLiteral("ActDiplo"));
    // CustomizeWindowHint drops the default title bar buttons, leaving just the title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // No control box: it ends with the update it runs.
    ui::sinCierre(this);
    setWindowTitle(QStringLiteral("Diplomas"));
    auto *raiz = new QVBoxLayout(this);
    auto *marco = new QGroupBox(QStringLiteral("Actualización de la Base de Datos de Diplomas"), this);
    marco->setObjectName(QStringLiteral("Frame3D4"));
    auto *l = new QVBoxLayout(marco);
    auto *label4 = new QLabel(QStringLiteral("Actualizando Base de Datos de Diplomas a ") + nuevaVersion_, marco);
    label4->setObjectName(QStringLiteral("Label4"));
    l->addWidget(label4);
    aceptarBoton_ = new QPushButton(QStringLiteral("Aceptar"), marco);
    aceptarBoton_->setObjectName(QStringLiteral("Aceptar"));
    connect(aceptarBoton_, &QPushButton::clicked, this, &ActDiplo::aceptar);
    l->addWidget(aceptarBoton_, 0, Qt::AlignCenter);
    espere_ = new QLabel(QStringLiteral("Espere por Favor"), marco);
    espere_->setObjectName(QStringLiteral("Label5"));
    espere_->setStyleSheet(QStringLiteral("color: red;"));
    espere_->hide();
    l->addWidget(espere_, 0, Qt::AlignCenter);
    raiz->addWidget(marco);
    // A fixed dialog, with room kept for the notice that shows while it
    // works: its size is its layout's, and no other.
    QSizePolicy espera = espere_->sizePolicy();
    // sizePolicy returns a copy, so the changed policy has to be set back on the label.
    espera.setRetainSizeWhenHidden(true);
    espere_->setSizePolicy(espera);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
}

void ActDiplo::aceptar()
{
    // Keeps the update from running twice, since processEvents below can deliver another click
    // that was already waiting.
    if (!aceptarBoton_->isEnabled())
        return;
    aceptarBoton_->setEnabled(false);
    espere_->show();
    // The update blocks the event loop; without this call the notice would not be painted before
    // the work starts.
    QCoreApplication::processEvents();
    try {
        ActualizaBaseDiplomas(rutaDiplomas_, carpetaPlantillas_, nuevaVersion_);
    } catch (const db::Error &e) {
        // A damaged file's message ends with the way out.
        const QString texto = QStringLiteral("No se ha podido actualizar la Base de Datos de Diplomas; queda como "
                                             "estaba:\n%1")
                                  .arg(e.message());
        ui::mensaje(texto, QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar,
                    this);
    }
    accept();
}

} // namespace shell
