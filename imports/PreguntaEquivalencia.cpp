#include "imports/PreguntaEquivalencia.h"

#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Teclado.h"
#include "platform/ui/Ventanas.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace imports {

PreguntaEquivalencia::PreguntaEquivalencia(const QString &aviso, const QString &etiqueta, const QString &nombreLista,
                                           const QString &foraneo, const QStringList &captions, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("EL PROGRAMA MANIFIESTA"));
    // Aceptar, the answer, is its only way out.
    ui::sinCierre(this);
    auto *l = new QVBoxLayout(this);
    auto *a = new QLabel(aviso, this);
    a->setWordWrap(true);
    l->addWidget(a);
    l->addWidget(new QLabel(etiqueta, this));
    texto_ = new QLineEdit(foraneo, this);
    texto_->setObjectName(QStringLiteral("Text1"));
    l->addWidget(texto_);
    lista_ = new QListWidget(this);
    lista_->setObjectName(nombreLista);
    lista_->addItems(captions);
    l->addWidget(lista_);
    aceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    aceptar_->setAutoDefault(false);
    l->addWidget(aceptar_);
    connect(aceptar_, &QPushButton::clicked, this, &PreguntaEquivalencia::acepta);
    setMinimumWidth(360);
    ui::quitaTabStops(this);   // Tab reaches no control
    adjustSize();
    ui::fijaBorde(this);   // no maximise button
}

void PreguntaEquivalencia::acepta()
{
    const QListWidgetItem *i = lista_->currentItem();
    elegida_ = i && i->isSelected() ? lista_->row(i) : -1;
    saliendo_ = true;
    accept();
}

void PreguntaEquivalencia::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F12 && (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0 &&
        aceptar_->isEnabled()) {
        aceptar_->setFocus();
        acepta();
        return;
    }
    QDialog::keyPressEvent(e);
}

void PreguntaEquivalencia::closeEvent(QCloseEvent *e)
{
    if (!saliendo_)
        e->ignore();
}

} // namespace imports
