#include "imports/ImporLog.h"

#include "imports/SelectorFichero.h"

#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Teclado.h"
#include "platform/ui/Ventanas.h"
#include "shell/Sesion.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace imports {

ImporLog::ImporLog(shell::Sesion &sesion, const QStringList &unidades, const QString &inicio, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), sesion_(sesion)
{
    setObjectName(QStringLiteral("ImporLog"));
    setWindowTitle(QStringLiteral("Convertir versión"));
    auto *menu = new QGroupBox(QStringLiteral(" Este proceso convierte versiones anteriores a la actual"), this);
    menu->setObjectName(QStringLiteral("FrameMenu"));
    aceptar_ = new QPushButton(QStringLiteral("&Aceptar"), menu);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), menu);
    cancelar_->setObjectName(QStringLiteral("Cancelar"));
    auto *lm = new QHBoxLayout(menu);
    lm->addStretch();
    lm->addWidget(aceptar_);
    lm->addWidget(cancelar_);
    auto *panel = new QGroupBox(QStringLiteral("SELECCIONE VERSION ANTERIOR DE TREVIAN"), this);
    panel->setObjectName(QStringLiteral("PanelDbf"));
    selector_ = new SelectorFichero(unidades, EsLogAnterior, panel);
    (new QVBoxLayout(panel))->addWidget(selector_);
    panelProceso_ = new QGroupBox(QStringLiteral("PROCESO DE CONVERSION"), this);
    panelProceso_->setObjectName(QStringLiteral("PanelProceso"));
    panelCuentas_ = new QProgressBar(panelProceso_);
    panelCuentas_->setObjectName(QStringLiteral("PanelCuentas"));
    panelCuentas_->setRange(0, 100);
    (new QVBoxLayout(panelProceso_))->addWidget(panelCuentas_);
    auto *l = new QVBoxLayout(this);
    l->addWidget(menu);
    l->addWidget(panel);
    l->addWidget(panelProceso_);
    setMinimumSize(520, 380);

    connect(aceptar_, &QPushButton::clicked, this, &ImporLog::convierteVersionAnterior);
    connect(cancelar_, &QPushButton::clicked, this, &QWidget::close);
    // Closed from its frame, it leaves as Cancelar does, and not while the conversion goes on.
    ui::cierraComo(this, cancelar_);
    activacion_ = new ui::Activacion(this);
    connect(activacion_, &ui::Activacion::activacion, this, &ImporLog::activa);
    if (!selector_->fijaCarpeta(CarpetaVersionAnterior(inicio)))
        selector_->fijaCarpeta(QStringLiteral("/"));
    ui::quitaTabStops(this);   // Tab reaches no control
}

void ImporLog::activa()
{
    panelCuentas_->setValue(0);
    panelProceso_->setTitle(QStringLiteral("PROCESO DE CONVERSION"));
    aceptar_->setEnabled(true);
    cancelar_->setEnabled(true);
}

void ImporLog::convierteVersionAnterior()
{
    const QString fichero = selector_->ficheroElegido();
    if (fichero.isEmpty()) {
        ui::pitido();
        ui::mensaje(QStringLiteral("No se ha seleccionado Fichero de Trevian"), QStringLiteral("ERROR SELECCION TABLA"),
                    ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return;
    }
    aceptar_->setEnabled(false);
    cancelar_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ResultadoConversion r;
    try {
        const std::unique_ptr<OrigenVersionAnterior> origen = abreOrigen(fichero);
        if (origen->numeroFilas() > 0) {
            panelCuentas_->setValue(0);
            panelProceso_->setTitle(QStringLiteral("CONVIRTIENDO DATOS LIBRO DE GUARDIA"));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        r = ConvierteVersionAnterior(*origen, sesion_, [this](int p) {
            if (p != panelCuentas_->value()) {
                panelCuentas_->setValue(p);
                panelCuentas_->repaint();
            }
        });
    } catch (const std::exception &e) {
        r.error = QStringLiteral("No se puede leer el Libro de Guardia de %1:\n%2")
                      .arg(QDir::toNativeSeparators(fichero), MensajeError(e));
    }
    QApplication::restoreOverrideCursor();
    if (!r.correcta) {
        // Nothing was written: the operator may choose another file.
        ui::mensaje(r.error, QStringLiteral("ERROR EN CONVERSION"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
        aceptar_->setEnabled(true);
        cancelar_->setEnabled(true);
        return;
    }
    ui::mensaje(TextoFinConversion(r, fichero), QString(), ui::Icono::Informacion,
                ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
    cancelar_->setText(QStringLiteral("&Salir"));
    cancelar_->setEnabled(true);
}

void ImporLog::keyPressEvent(QKeyEvent *e)
{
    if ((e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
        if (e->key() == Qt::Key_F12 && aceptar_->isEnabled()) {
            aceptar_->setFocus();
            convierteVersionAnterior();
            return;
        }
        if (e->key() == Qt::Key_Escape && cancelar_->isEnabled()) {
            cancelar_->setFocus();
            close();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

} // namespace imports
