#include "imports/Equival.h"

#include "imports/ImportacionDbase.h"
#include "imports/PreguntaBanda.h"
#include "imports/PreguntaModo.h"

#include "platform/db/Error.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Teclado.h"
#include "platform/ui/Ventanas.h"
#include "shell/Sesion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace imports {

namespace {

QPushButton *boton(const QString &texto, const QString &nombre, QWidget *padre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

QListWidget *lista(const QString &nombre, QWidget *padre)
{
    auto *l = new QListWidget(padre);
    l->setObjectName(nombre);
    return l;
}

template <typename D>
Pregunta preguntaCon(QWidget *padre)
{
    return [padre](const QString &texto, const QStringList &captions) {
        D d(texto, captions, padre);
        d.exec();
        return d.elegida();
    };
}

} // namespace

Equival::Equival(shell::Sesion &sesion, dbase::TablaDbase origen, const QStringList &destinos, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      sesion_(sesion), origen_(std::move(origen))
{
    setObjectName(QStringLiteral("Equival"));
    setWindowTitle(QStringLiteral("Equivaler Campos"));
    preguntaBanda = preguntaCon<PreguntaBanda>(this);
    preguntaModo = preguntaCon<PreguntaModo>(this);

    auto *marcoDbf = new QGroupBox(QStringLiteral("CAMPOS DBASE"), this);
    listDbf_ = lista(QStringLiteral("ListDbf"), marcoDbf);
    (new QVBoxLayout(marcoDbf))->addWidget(listDbf_);
    auto *marcoPares = new QGroupBox(QStringLiteral("CAMPOS EQUIVALENTES"), this);
    pares_ = lista(QStringLiteral("Equivalencia"), marcoPares);
    equivaler_ = boton(QStringLiteral("&Equivaler"), QStringLiteral("Equivaler"), marcoPares);
    anular_ = boton(QStringLiteral("A&nular"), QStringLiteral("Anular"), marcoPares);
    auto *lp = new QVBoxLayout(marcoPares);
    lp->addWidget(pares_);
    lp->addWidget(equivaler_);
    lp->addWidget(anular_);
    auto *marcoMdb = new QGroupBox(QStringLiteral("CAMPOS KZ40"), this);
    listMdb_ = lista(QStringLiteral("ListMdb"), marcoMdb);
    (new QVBoxLayout(marcoMdb))->addWidget(listMdb_);
    aceptar_ = boton(QStringLiteral("&Aceptar"), QStringLiteral("Aceptar"), this);
    cancelar_ = boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this);
    label1_ = new QLabel(
        QStringLiteral("Seleccione un campo de la lista de DBase, busque el equivalente en la lista de campos de Kz40 y "
                       "pulse EQUIVALER. Deberá realizar esta operación con cada uno de los campos que puedan ser "
                       "equivalentes. En la ventana central se irán reflejando las equivalencias realizadas. En caso de "
                       "error se puede seleccionar una equivalencia de la ventana central y eliminarla pulsando  F4 "
                       "(ANULAR)"),
        this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    panelProceso_ = new QGroupBox(QStringLiteral("REALIZANDO EL PROCESO DE CONVERSION"), this);
    panelProceso_->setObjectName(QStringLiteral("PanelProceso"));
    panelCuentas_ = new QProgressBar(panelProceso_);
    panelCuentas_->setObjectName(QStringLiteral("PanelCuentas"));
    panelCuentas_->setRange(0, 100);
    (new QVBoxLayout(panelProceso_))->addWidget(panelCuentas_);
    panelProceso_->hide();

    auto *g = new QGridLayout(this);
    g->addWidget(marcoDbf, 0, 0);
    g->addWidget(marcoPares, 0, 1);
    g->addWidget(marcoMdb, 0, 2);
    g->addWidget(label1_, 1, 0, 1, 3);
    g->addWidget(panelProceso_, 2, 0, 1, 3);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar_);
    botones->addWidget(cancelar_);
    g->addLayout(botones, 3, 0, 1, 3);
    setMinimumSize(640, 420);

    // Filled once: a return to this window adds no second copy of the names.
    listDbf_->addItems(origen_.nombres());
    listMdb_->addItems(destinos);

    // Each activation: no operation under way, and the window may not close but through Cancelar.
    connect(new ui::Activacion(this), &ui::Activacion::activacion, this, [this] {
        ModoOperacion.clear();
        PermitirSalida = false;
    });
    connect(equivaler_, &QPushButton::clicked, this, &Equival::equivaler);
    connect(anular_, &QPushButton::clicked, this, &Equival::anular);
    connect(aceptar_, &QPushButton::clicked, this, &Equival::aceptar);
    connect(cancelar_, &QPushButton::clicked, this, &Equival::cancelar);
    // Only Cancelar ends it: a close from its frame or Alt+F4 is refused.
    ui::sinCierre(this);
    ui::quitaTabStops(this);   // Tab reaches no control
    adjustSize();
    ui::fijaBorde(this);
}

bool Equival::existeEquivalencia()
{
    const QString fuente = listDbf_->currentItem()->text();
    const QString destino = listMdb_->currentItem()->text();
    for (int i = 0; i < pares_->count(); ++i) {
        QString o, d;
        SeparaEquivalencia(pares_->item(i)->text(), o, d);
        const QString *titulo = o == fuente ? &fuente : d == destino ? &destino : nullptr;
        if (titulo) {
            ui::pitido();
            ui::mensaje(QStringLiteral("Ya existe Equivalencia para este Campo"), *titulo, ui::Icono::Error,
                        ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
            return true;
        }
    }
    return false;
}

void Equival::equivaler()
{
    const QListWidgetItem *f = listDbf_->currentItem();
    const QListWidgetItem *d = listMdb_->currentItem();
    if (!f || !d || !f->isSelected() || !d->isSelected()) {
        ui::pitido();
        return;
    }
    if (existeEquivalencia())
        return;
    pares_->addItem(f->text() + QLatin1Char('=') + d->text());
}

void Equival::anular()
{
    QListWidgetItem *i = pares_->currentItem();
    if (!i || !i->isSelected()) {
        ui::pitido();
        return;
    }
    delete pares_->takeItem(pares_->row(i));
    pares_->clearSelection();
    pares_->setCurrentItem(nullptr);
}

void Equival::habilita(bool si)
{
    for (QPushButton *b : {aceptar_, cancelar_, anular_, equivaler_})
        b->setEnabled(si);
}

void Equival::aceptar()
{
    habilita(false);
    if (pares_->count() == 0) {
        ui::pitido();
        ui::mensaje(QStringLiteral("No hay Campos equivalentes"), QStringLiteral("ERROR EN EQUIVALENCIAS"),
                    ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        habilita(true);
        return;
    }
    label1_->hide();
    panelCuentas_->setValue(0);
    ModoOperacion = QStringLiteral("PROCESO");
    panelProceso_->show();

    QStringList pares;
    for (int i = 0; i < pares_->count(); ++i)
        pares << pares_->item(i)->text();
    ServiciosImportacion s;
    s.preguntaBanda = preguntaBanda;
    s.preguntaModo = preguntaModo;
    s.confirmaLibro = [this] {
        return ui::mensaje(QStringLiteral("¿ Se actualiza el LIBRO de GUARDIA con estos datos ?"), QString(),
                           ui::Icono::Pregunta, ui::Botones::SiNo, ui::Respuesta::Si, this) == ui::Respuesta::Si;
    };
    int ultimo = -1;
    s.progreso = [this, &ultimo](const QString &titulo, int porcentaje) {
        if (panelProceso_->title() != titulo) {
            panelProceso_->setTitle(titulo);
            panelCuentas_->setValue(porcentaje);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        } else if (porcentaje != ultimo) {
            panelCuentas_->setValue(porcentaje);
            panelCuentas_->repaint();
        }
        ultimo = porcentaje;
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ResultadoImportacion r;
    QString error;
    try {
        r = ImportaDbase(sesion_, origen_, pares, s);
    } catch (const db::Error &e) {
        error = e.message();
    }
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty()) {
        ui::mensaje(QStringLiteral("No se ha podido realizar la importación:\n") + error,
                    QStringLiteral("ERROR EN IMPORTACION"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
        panelProceso_->hide();
        label1_->show();
        habilita(true);
        return;
    }
    if (r.libroActualizado) {
        ui::pitido();
        ui::mensaje(r.mensajeFinal, QString(), ui::Icono::Informacion, ui::Botones::Aceptar, ui::Respuesta::Aceptar,
                    this);
    }
    cancelar_->setText(QStringLiteral("&Salir"));
    cancelar_->setEnabled(true);
}

void Equival::cancelar()
{
    PermitirSalida = true;
    done(QDialog::Rejected);
}

void Equival::reject()
{
    if (cancelar_->isEnabled())
        cancelar();
}

void Equival::keyPressEvent(QKeyEvent *e)
{
    if ((e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
        auto pulsa = [](QPushButton *b, void (Equival::*accion)(), Equival *w) {
            if (b->isEnabled()) {
                b->setFocus();
                (w->*accion)();
            }
        };
        switch (e->key()) {
        case Qt::Key_F1: pulsa(equivaler_, &Equival::equivaler, this); return;
        case Qt::Key_F4: pulsa(anular_, &Equival::anular, this); return;
        case Qt::Key_F12: pulsa(aceptar_, &Equival::aceptar, this); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

void Equival::closeEvent(QCloseEvent *e)
{
    if (!PermitirSalida)
        e->ignore();
}

} // namespace imports
