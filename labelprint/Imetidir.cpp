#include "labelprint/Imetidir.h"

#include "labelprint/ColaEtiquetas.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Ventanas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace etiquetas {

Imetidir::Imetidir(DatosImetidir datos, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), datos_(std::move(datos))
{
    setObjectName(QStringLiteral("Imetidir"));
    setWindowTitle(QStringLiteral("ETIQUETA DE DIRECCIÓN"));
    // Its own background only: the printing dialog and the designer it opens keep theirs.
    setStyleSheet(QStringLiteral("QDialog#Imetidir { background: rgb(128, 255, 255); }"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setBold(true);
    setFont(f);
    auto *raiz = new QHBoxLayout(this);
    auto *Frame3D1 = new QGroupBox(QStringLiteral("ALMACENAR DATOS DE ESTACION PARA IMPRESION DE ETIQUETA"), this);
    auto *l1 = new QVBoxLayout(Frame3D1);
    auto *Label1 = new QLabel(
        QStringLiteral("    Esta opción de utilizar ETIQUETAS autoadhesivas permite almacenar los datos de la ESTACION "
                       "para su impresión inmediata, o  impresión posterior en bloque, con la UTILIDAD 'IMPRIMIR "
                       "DIRECCIONES', de todas las etiquetas almacenadas. "),
        Frame3D1);
    Label1->setWordWrap(true);
    l1->addWidget(Label1);
    raiz->addWidget(Frame3D1, 3);
    auto *Frame3D5 = new QGroupBox(QStringLiteral("PENDIENTES DE IMPRIMIR"), this);
    auto *l5 = new QVBoxLayout(Frame3D5);
    NumEtiquetas_ = new QLabel(QStringLiteral("0"), Frame3D5);
    NumEtiquetas_->setObjectName(QStringLiteral("NumEtiquetas"));
    NumEtiquetas_->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    NumEtiquetas_->setAlignment(Qt::AlignCenter);
    NumEtiquetas_->setFrameShape(QFrame::Panel);
    NumEtiquetas_->setStyleSheet(QStringLiteral("background: white;"));
    auto *Label16 = new QLabel(QStringLiteral("ETIQUETAS"), Frame3D5);
    Label16->setAlignment(Qt::AlignCenter);
    Label16->setFrameShape(QFrame::Box);
    Label16->setStyleSheet(QStringLiteral("color: blue;"));
    l5->addWidget(NumEtiquetas_);
    l5->addWidget(Label16);
    raiz->addWidget(Frame3D5, 1);
    auto *botones = new QVBoxLayout;
    Aceptar_ = new QPushButton(QStringLiteral("&Almacenar"), this);
    Aceptar_->setObjectName(QStringLiteral("Aceptar"));
    Cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    Cancelar_->setObjectName(QStringLiteral("Cancelar"));
    Eliminar_ = new QPushButton(QStringLiteral("&Eliminar etiquetas almacenadas"), this);
    Eliminar_->setObjectName(QStringLiteral("Eliminar"));
    Imprimir_ = new QPushButton(QStringLiteral("&Imprimir etiquetas almacenadas"), this);
    Imprimir_->setObjectName(QStringLiteral("Imprimir"));
    Imprimir_->hide();
    for (QPushButton *b : {Aceptar_, Cancelar_, Eliminar_, Imprimir_}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones, 1);
    connect(Aceptar_, &QPushButton::clicked, this, &Imetidir::GuardaDatosDireccion);
    connect(Cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    // Closed from its frame, it leaves as Cancelar does: the queue is not touched.
    ui::cierraComo(this, Cancelar_);
    connect(Eliminar_, &QPushButton::clicked, this, &Imetidir::eliminar);
    connect(Imprimir_, &QPushButton::clicked, this, &Imetidir::imprimir);
    // With no current card there is nothing to store.
    Aceptar_->setEnabled(datos_.ficha && datos_.ficha().has_value());
    resize(12060 / 15, 2880 / 15);
    ui::fijaBorde(this);
}

Imetidir::~Imetidir() = default;

void Imetidir::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    MuestraNumEtiquetas();
}

void Imetidir::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        if (e->key() == Qt::Key_F12) {
            if (Aceptar_->isEnabled()) {
                Aceptar_->setFocus();
                GuardaDatosDireccion();
            }
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            if (Cancelar_->isEnabled()) {
                Cancelar_->setFocus();
                reject();
            }
            return;
        }
    } else if (e->key() == Qt::Key_Escape) {
        return;   // Esc with a modifier does not close the dialog
    }
    QDialog::keyPressEvent(e);
}

void Imetidir::MuestraNumEtiquetas()
{
    int n = 0;
    try {
        db::Database libro = db::Database::open(datos_.rutaLibro);
        n = cuentaCola(libro, ModoEtiquetas::Direcciones);
    } catch (const db::Error &) {
        n = 0;
    }
    Eliminar_->setEnabled(n > 0);
    NumEtiquetas_->setText(QString::number(n));
}

void Imetidir::GuardaDatosDireccion()
{
    const auto ficha = datos_.ficha ? datos_.ficha() : std::nullopt;
    if (!ficha)
        return;
    try {
        db::Database libro = db::Database::open(datos_.rutaLibro);
        guardaDireccion(libro, *ficha, datos_.paisPropio);
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se ha podido almacenar la etiqueta.\n\n") + e.message(), QStringLiteral("Error"),
                    ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return;
    }
    MuestraNumEtiquetas();
    Eliminar_->hide();
    Imprimir_->show();
}

void Imetidir::eliminar()
{
    try {
        db::Database libro = db::Database::open(datos_.rutaLibro);
        vaciaCola(libro, ModoEtiquetas::Direcciones);
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se han podido eliminar las etiquetas.\n\n") + e.message(), QStringLiteral("Error"),
                    ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
    }
    MuestraNumEtiquetas();
}

void Imetidir::imprimir()
{
    Imprimir_->hide();
    if (datos_.imprime)
        datos_.imprime(this);
    MuestraNumEtiquetas();
    // Labels the printing dialog left waiting can still be printed.
    const bool imprimir = TeclaDeCola(NumEtiquetas_->text().toInt()) == TeclaCola::Imprimir;
    Imprimir_->setVisible(imprimir);
    Eliminar_->setVisible(!imprimir);
}

} // namespace etiquetas
