#include "imports/SelBases.h"

#include "imports/Equival.h"
#include "imports/ImportacionDbase.h"
#include "imports/SelectorFichero.h"

#include "platform/db/Database.h"
#include "platform/dbase/TablaDbase.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Teclado.h"
#include "shell/Sesion.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace imports {

SelBases::SelBases(shell::Sesion &sesion, int versionDbase, const QStringList &unidades, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), sesion_(sesion),
      version_(versionDbase)
{
    setObjectName(QStringLiteral("SelBases"));
    setWindowTitle(QStringLiteral("Seleccionar Base de Datos"));
    auto *panel = new QGroupBox(QStringLiteral("SELECCIONE FICHERO DBASE"), this);
    panel->setObjectName(QStringLiteral("PanelDbf"));
    textDbase_ = new QLineEdit(QStringLiteral("*.DBF"), panel);
    textDbase_->setObjectName(QStringLiteral("TextDbase"));
    selector_ = new SelectorFichero(
        unidades, [](const QString &n) { return n.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive); }, panel);
    auto *lp = new QVBoxLayout(panel);
    lp->addWidget(textDbase_);
    lp->addWidget(selector_);

    auto *atencion = new QLabel(QStringLiteral("¡ ATENCION !"), this);
    QFont f = atencion->font();
    f.setBold(true);
    atencion->setFont(f);
    auto *aviso = new QLabel(QStringLiteral("     Estas Utilidades son potencialmente peligrosas para la estabilidad de "
                                            "la Base de Datos. Antes de ejecutarlas obtenga una copia de seguridad de "
                                            "los ficheros Trevian.mdb y Estacion.Mdb. "),
                             this);
    aviso->setWordWrap(true);
    aceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar_->setObjectName(QStringLiteral("Cancelar"));
    for (QPushButton *b : {aceptar_, cancelar_})
        b->setAutoDefault(false);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar_);
    botones->addWidget(cancelar_);
    auto *l = new QVBoxLayout(this);
    l->addWidget(panel);
    l->addWidget(atencion);
    l->addWidget(aviso);
    l->addLayout(botones);
    setMinimumSize(520, 380);

    connect(aceptar_, &QPushButton::clicked, this, &SelBases::seleccionaTablaDbase);
    connect(cancelar_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // Closed from its frame, it leaves as Cancelar does.
    ui::cierraComo(this, cancelar_);
    if (!selector_->fijaCarpeta(QDir::currentPath()))
        selector_->fijaCarpeta(QDir::homePath());
    ui::quitaTabStops(this);   // Tab reaches no control
}

void SelBases::seleccionaTablaDbase()
{
    const QString fichero = selector_->ficheroElegido();
    if (fichero.isEmpty()) {
        ui::pitido();
        ui::mensaje(QStringLiteral("No se ha seleccionado la tabla Dbase"), QStringLiteral("ERROR SELECCION TABLA"),
                    ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return;
    }
    std::optional<dbase::TablaDbase> tabla;
    QStringList destinos;
    try {
        tabla = dbase::TablaDbase::abre(fichero);
    } catch (const dbase::ErrorDbase &e) {
        ui::pitido();
        ui::mensaje(QStringLiteral("No se puede importar %1:\n%2").arg(QFileInfo(fichero).fileName(), e.mensaje()),
                    QStringLiteral("ERROR EN FICHERO DBASE"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
        return;
    }
    try {
        // The targets must open before the pairs are made.
        db::Database libro = db::Database::open(sesion_.rutas.RutaLibro);
        destinos = CamposDestino(libro);
        db::Database::open(sesion_.rutas.estaciones()).fields(QStringLiteral("Estaciones"));
        db::Database::open(sesion_.rutas.RutaPaises, db::OpenMode::ReadOnly);
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se pueden abrir las bases de datos del Libro de Guardia:\n") + e.message(),
                    QStringLiteral("ERROR SELECCION TABLA"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
        return;
    }
    Equival equival(sesion_, std::move(*tabla), destinos, this);
    if (alAbrirEquival)
        alAbrirEquival(equival);
    equival.exec();
}

void SelBases::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F12 && (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0 &&
        aceptar_->isEnabled()) {
        aceptar_->setFocus();
        seleccionaTablaDbase();
        return;
    }
    QDialog::keyPressEvent(e);
}

void SelBases::reject()
{
    if (cancelar_->isEnabled())
        done(QDialog::Rejected);
}

} // namespace imports
