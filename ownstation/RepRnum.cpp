#include "ownstation/RepRnum.h"

#include "ownstation/Renumeracion.h"

#include "qso/AvisadorVentana.h"

#include "platform/db/Error.h"
#include "platform/ui/BarraAvance.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ownstation {

namespace {
const QColor kAmarilloClaro(255, 255, 0);   // colour 14: the box with the focus
const QColor kBlanco(255, 255, 255);        // colour 15

void fondo(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}
} // namespace

QWidget *abreRepRnum(const shell::PeticionModulo &peticion)
{
    // The repair is what a damaged file is for; the renumbering writes the
    // log and its award references.
    if (peticion.parametro == QLatin1String("RENUMERAR")
        && ui::ventanaSobreFicheroDanado(QStringLiteral("Renumerar Libro de Guardia"),
                                         {peticion.sesion.rutas.RutaLibro, peticion.sesion.rutas.RutaDiplomas}, peticion.menu))
        return nullptr;
    return new RepRnum(peticion.sesion, peticion.parametro, peticion.menu);
}

RepRnum::RepRnum(shell::Sesion &sesion, const QString &modo, QWidget *parent)
    : QDialog(parent), ModoOperacion(modo), sesion_(sesion)
{
    setObjectName(QStringLiteral("RepRnum"));
    setWindowTitle(QStringLiteral("Renumerar Libro de Guardia"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);

    auto *atencion = new QGroupBox(QStringLiteral("¡ ATENCIÓN !"));
    atencion->setObjectName(QStringLiteral("SSFrame1"));
    auto *aviso = new QLabel(QStringLiteral("     Esta Utilidad es peligrosa para la estabilidad de la Base de Datos. Antes "
                                            "de ejecutarla obtenga una copia de seguridad del fichero que intenta reparar "
                                            "o renumerar. "));
    aviso->setWordWrap(true);
    (new QVBoxLayout(atencion))->addWidget(aviso);

    panelMdb_ = new QGroupBox(QStringLiteral("SELECCIONE FICHERO"));
    panelMdb_->setObjectName(QStringLiteral("PanelMdb"));
    file2_ = new QListWidget;
    file2_->setObjectName(QStringLiteral("File2"));
    file2_->setMinimumHeight(150);
    textMdb_ = new QLineEdit(QStringLiteral("*.MDB"));
    textMdb_->setObjectName(QStringLiteral("TextMdb"));
    textMdb_->setReadOnly(true);
    aceptar_ = new QPushButton(QStringLiteral("&Aceptar"));
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"));
    cancelar_->setObjectName(QStringLiteral("Cancelar"));
    aceptar_->setAutoDefault(false);
    cancelar_->setAutoDefault(false);
    auto *mdb = new QGridLayout(panelMdb_);
    mdb->addWidget(file2_, 0, 0, 3, 1);
    mdb->addWidget(textMdb_, 0, 1);
    mdb->addWidget(aceptar_, 1, 1);
    mdb->addWidget(cancelar_, 2, 1);

    panelRenumerar_ = new QGroupBox(QStringLiteral("RENUMERAR"));
    panelRenumerar_->setObjectName(QStringLiteral("PanelRenumerar"));
    numeroQso_ = new QLineEdit;
    numeroQso_->setObjectName(QStringLiteral("NumeroQso"));
    numeroQso_->installEventFilter(this);
    numeroActual_ = new QLineEdit;
    numeroActual_->setObjectName(QStringLiteral("NumeroActual"));
    numeroActual_->setReadOnly(true);
    numeroActual_->setFocusPolicy(Qt::NoFocus);
    auto *ren = new QGridLayout(panelRenumerar_);
    ren->addWidget(new QLabel(QStringLiteral("ÚLTIMO QSO")), 0, 0);
    ren->addWidget(new QLabel(QStringLiteral("RENUMERANDO QSO")), 0, 1);
    ren->addWidget(numeroQso_, 1, 0);
    ren->addWidget(numeroActual_, 1, 1);
    panelRenumerar_->hide();

    panelReparar_ = new QGroupBox(QStringLiteral("REPARAR BASE DE DATOS"));
    panelReparar_->setObjectName(QStringLiteral("PanelReparar"));
    labelReparar_ = new QLabel(QStringLiteral("Seleccione la Base de Datos y pulse aceptar"));
    labelReparar_->setObjectName(QStringLiteral("LabelReparar"));
    (new QVBoxLayout(panelReparar_))->addWidget(labelReparar_);
    panelReparar_->hide();

    panelRenumeracion_ = new QGroupBox(QStringLiteral("&REALIZANDO EL PROCESO DE RENUMERACION "));
    panelRenumeracion_->setObjectName(QStringLiteral("PanelRenumeracion"));
    panelCuentaRenum_ = new QProgressBar;
    panelCuentaRenum_->setObjectName(QStringLiteral("PanelCuentaRenum"));
    panelCuentaRenum_->setRange(0, 100);
    panelCuentaRenum_->setValue(0);
    (new QVBoxLayout(panelRenumeracion_))->addWidget(panelCuentaRenum_);
    panelRenumeracion_->hide();

    auto *l = new QVBoxLayout(this);
    l->addWidget(atencion);
    l->addWidget(panelMdb_);
    l->addWidget(panelRenumerar_);
    l->addWidget(panelReparar_);
    l->addWidget(panelRenumeracion_);

    if (ModoOperacion == QLatin1String("RENUMERAR")) {
        panelRenumerar_->show();
        panelRenumeracion_->show();
    } else if (ModoOperacion == QLatin1String("REPARAR")) {
        panelReparar_->show();
    }
    connect(aceptar_, &QPushButton::clicked, this, &RepRnum::aceptarClick);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    // Closed from its frame, it leaves as Cancelar does, and not while a run goes on.
    ui::cierraComo(this, cancelar_);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));   // light grey
    setPalette(pal);
    adjustSize();
    QGuiApplication::restoreOverrideCursor();
}

void RepRnum::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!activada_) {
        activada_ = true;
        activa();
    }
}

void RepRnum::activa()
{
    if (ModoOperacion == QLatin1String("REPARAR")) {
        file2_->clear();
        file2_->addItems(BasesDeCarpeta(sesion_.rutas.datos));
        cancelar_->setFocus();
    } else if (ModoOperacion == QLatin1String("RENUMERAR")) {
        panelMdb_->setTitle(QString());
        textMdb_->setText(QFileInfo(sesion_.rutas.RutaLibro).fileName());
        file2_->hide();
        numeroQso_->setFocus();
    }
}

void RepRnum::aceptarClick()
{
    if (!aceptar_->isEnabled())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (ModoOperacion == QLatin1String("RENUMERAR"))
        renumeraLibro();
    else if (ModoOperacion == QLatin1String("REPARAR"))
        reparaBaseDatos();
    QGuiApplication::restoreOverrideCursor();
}

void RepRnum::renumeraLibro()
{
    qso::AvisadorVentana avisos(this);
    const std::optional<qint32> inicio = InicioRenumeracion(numeroQso_->text(), avisos);
    if (!inicio) {
        numeroQso_->setFocus();
        return;
    }
    if (numeroQso_->text().trimmed().isEmpty())
        numeroQso_->setText(QStringLiteral("0"));
    aceptar_->setEnabled(false);
    cancelar_->setEnabled(false);
    panelCuentaRenum_->setValue(0);
    numeroActual_->setText(numeroQso_->text().trimmed());
    ui::repinta();
    try {
        const ResultadoRenumeracion r =
            RenumeraLibro(sesion_.rutas.RutaLibro, sesion_.rutas.RutaDiplomas, *inicio, ui::avanceEnBarra(panelCuentaRenum_),
                          [this](qint32 n) { numeroActual_->setText(QString::number(n)); });
        numeroActual_->setText(QString::number(r.ultimo));
        ui::pitido();
        // A run that found no QSO says so and names the log it read, so it is
        // never taken for a book renumbered.
        if (r.qsos == 0)
            ui::mensaje(QStringLiteral("No se ha renumerado ningún QSO: el Libro de Guardia %1 no tiene QSOs.\n\n"
                                       "El último QSO queda en %2.")
                            .arg(QFileInfo(sesion_.rutas.RutaLibro).fileName())
                            .arg(r.ultimo),
                        QStringLiteral("INFORMACIÓN"), ui::Icono::Informacion, ui::Botones::Aceptar,
                        ui::Respuesta::Aceptar, this);
        else
            ui::mensaje(QStringLiteral("El proceso de RENUMERACION ha finalizado"), QString(), ui::Icono::Informacion,
                        ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
    } catch (const db::Error &e) {
        numeroActual_->clear();
        ui::mensaje(QStringLiteral("No se ha podido renumerar el Libro de Guardia. No se ha cambiado ningún número.\n\n")
                        + e.message(),
                    QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        reintenta();
        return;
    }
    termina();
}

void RepRnum::reparaBaseDatos()
{
    if (!file2_->currentItem() || !file2_->currentItem()->isSelected()) {
        ui::pitido();
        ui::mensaje(QStringLiteral("No se ha seleccionado la base Trevian"), QStringLiteral("ERROR SELECCION TREVIAN"),
                    ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return;
    }
    aceptar_->setEnabled(false);
    cancelar_->setEnabled(false);
    labelReparar_->setText(QStringLiteral("REPARANDO BASE DE DATOS.- Espere por favor"));
    ui::repinta();
    const QString fichero = QDir(sesion_.rutas.datos).filePath(file2_->currentItem()->text());
    try {
        const ResultadoReparacion r = ReparaBaseDatos(fichero, [this] {
            labelReparar_->setText(QStringLiteral("COMPACTANDO BASE DE DATOS.- Espere por favor"));
            ui::pitido();
            ui::repinta();
        });
        // The main window reads it again when the window closes.
        sesion_.FicherosReparados << fichero;
        ui::pitido();
        bool aviso = false;
        const QString texto = TextoReparacion(r, QFileInfo(fichero).fileName(), &aviso);
        ui::mensaje(texto, QString(), aviso ? ui::Icono::Advertencia : ui::Icono::Informacion, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se ha podido reparar %1. El fichero no se ha modificado.\n\n")
                            .arg(QFileInfo(fichero).fileName())
                        + e.message(),
                    QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        labelReparar_->clear();
        reintenta();
        return;
    }
    labelReparar_->clear();
    termina();
}

// A run that failed changed nothing: the window is as before it, ready to
// run again once the cause is gone.
void RepRnum::reintenta()
{
    aceptar_->setEnabled(true);
    cancelar_->setEnabled(true);
    aceptar_->setFocus();
}

// One run per opening: Aceptar stays disabled, Cancelar becomes "&Salir".
void RepRnum::termina()
{
    cancelar_->setText(QStringLiteral("&Salir"));
    cancelar_->setEnabled(true);
    cancelar_->setFocus();
}

bool RepRnum::eventFilter(QObject *o, QEvent *e)
{
    if (o == numeroQso_) {
        if (e->type() == QEvent::FocusIn)
            fondo(numeroQso_, kAmarilloClaro);
        else if (e->type() == QEvent::FocusOut)
            fondo(numeroQso_, kBlanco);
    }
    return QDialog::eventFilter(o, e);
}

void RepRnum::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return QDialog::keyPressEvent(e);
    if (e->key() == Qt::Key_F12) {
        if (aceptar_->isEnabled()) {
            aceptar_->setFocus();
            aceptarClick();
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
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

void RepRnum::closeEvent(QCloseEvent *e)
{
    if (!cancelar_->isEnabled())
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void RepRnum::reject()
{
    if (cancelar_->isEnabled())
        QDialog::reject();
}

} // namespace ownstation
