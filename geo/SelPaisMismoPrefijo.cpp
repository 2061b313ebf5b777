#include "geo/SelPaisMismoPrefijo.h"

#include "callsigns/PrefijoCompartido.h"

#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Teclado.h"
#include "platform/ui/Ventanas.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace geo {

SelPaisMismoPrefijo::SelPaisMismoPrefijo(const QString &rutaPaises, const QString &prefijoBuscado,
                                         const QString &dxccElegido, QWidget *parent)
    : QDialog(parent), rutaPaises_(rutaPaises), prefijoBuscado_(prefijoBuscado), dxccElegido_(dxccElegido)
{
    setObjectName(QStringLiteral("SelPaisMismoPrefijo"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ui::sinTitulo(this);
    setModal(true);

    const QString salto = QStringLiteral("\r\n");
    label1_ = new QLabel(QStringLiteral("NO se ha podido determinar el País de la estación ") + prefijoBuscado_
                             + QStringLiteral(" por ser varios paises los que comparten el prefijo. ") + salto
                             + QStringLiteral(" SELECCIONE uno de los paises de la lista y pulse ACEPTAR.") + salto
                             + salto
                             + QStringLiteral("Si DESCONOCE el País pulse CANCELAR pero en este caso es posible que el "
                                              "prefijo NO SEA ASIGNADO a ningún Pais .")
                             + salto + salto,
                         this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setWordWrap(true);
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("ListaPaisesMismoPrefijo"));
    label2_ = new QLabel(QStringLiteral("Se REQUIERE que seleccione un PAÍS"), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setStyleSheet(QStringLiteral("color: red;"));
    label2_->hide();
    auto *aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("Aceptar"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    aceptar->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    connect(aceptar, &QPushButton::clicked, this, &SelPaisMismoPrefijo::aceptar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Closed from outside (Alt+F4), it leaves as Cancelar does: nothing is stored.
    ui::cierraComo(this, cancelar);
    connect(lista_, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila >= 0 && fila < listaPrefijos_.size())
            dxccElegido_ = listaPrefijos_[fila];
    });

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(label1_);
    l->addWidget(lista_);
    l->addWidget(label2_);
    l->addLayout(botones);
    ui::quitaTabStops(this);

    VerPaisesMismoPrefijo();
}

void SelPaisMismoPrefijo::VerPaisesMismoPrefijo()
{
    for (const auto &[codigo, pais] : callsigns::PaisesMismoPrefijo(rutaPaises_, dxccElegido_)) {
        lista_->addItem(pais);
        listaPrefijos_ << codigo;
    }
}

void SelPaisMismoPrefijo::aceptar()
{
    if (lista_->currentRow() < 0 || lista_->selectedItems().isEmpty()) {
        ui::pitido();
        label2_->show();
        return;
    }
    callsigns::GrabaPaisMismoPrefijo(rutaPaises_, prefijoBuscado_, dxccElegido_);
    accept();
}

void SelPaisMismoPrefijo::keyPressEvent(QKeyEvent *e)
{
    // Neither F12 nor Esc: the operator answers with the buttons.
    if (ui::esTeclaDeCierre(*e)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace geo
