#include "labeldesign/PanelFuentes.h"

#include "labelstore/Medidas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace etiquetas {

PanelFuentes::PanelFuentes(QWidget *parent) : QGroupBox(QStringLiteral("Seleccione una fuente y sus tipos"), parent)
{
    setObjectName(QStringLiteral("PanelFuentes"));
    auto *l = new QGridLayout(this);
    fuentePara_ = new QLabel(QStringLiteral("Fuente para "), this);
    fuentePara_->setObjectName(QStringLiteral("FuentePara"));
    l->addWidget(fuentePara_, 0, 0, 1, 4);
    const auto lista = [&](Lista cual, const char *nombre, const char *titulo, int col, int ancho) {
        auto *w = new QListWidget(this);
        w->setObjectName(QString::fromUtf8(nombre));
        // Lists of their own width, not the views' default: the panel stands
        // where the dimensions stand, beside the rows, on a 1024-wide screen.
        w->setFixedWidth(ancho);
        w->setMinimumHeight(128);
        // A list always open under its edit line, which shows the entry
        // chosen; the two take the room the list alone took.
        auto *linea = new QLineEdit(this);
        linea->setObjectName(QString::fromUtf8(nombre) + QStringLiteral("Texto"));
        linea->setReadOnly(true);
        linea->setFocusPolicy(Qt::NoFocus);
        linea->setFixedWidth(ancho);
        w->setMaximumHeight(std::max(w->minimumHeight(), w->sizeHint().height() - linea->sizeHint().height()));
        auto *combo = new QVBoxLayout;
        combo->setSpacing(0);
        combo->addWidget(linea);
        combo->addWidget(w);
        l->addWidget(new QLabel(QString::fromUtf8(titulo), this), 1, col);
        l->addLayout(combo, 2, col);
        connect(w, &QListWidget::currentRowChanged, this, [this, cual, w, linea] {
            linea->setText(w->currentItem() ? w->currentItem()->text() : QString());
            if (eleccion)
                eleccion(cual, w->currentRow());
        });
        return w;
    };
    fuentes_ = lista(Lista::Fuente, "ListaFuentes", "Fuente", 0, 170);
    tipo_ = lista(Lista::Tipo, "ListaTipo", "Tipo", 1, 110);
    tamano_ = lista(Lista::Tamano, "ListaTamaño", "Tamaño", 2, 45);
    color_ = lista(Lista::Color, "ListaColor", "Color", 3, 125);
    aceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar_->setObjectName(QStringLiteral("AceptarFuente"));
    aceptar_->setAutoDefault(false);
    l->addWidget(aceptar_, 3, 3);
    hide();
}

void PanelFuentes::llena(const QStringList &fuentes, int tamanos)
{
    fuentes_->clear();
    fuentes_->addItems(fuentes);
    tipo_->addItems({QStringLiteral("Normal"), QStringLiteral("Negrita"), QStringLiteral("Cursiva"),
                     QStringLiteral("Negrita Cursiva")});
    for (const ColorPaleta &c : kPaleta)
        color_->addItem(QString::fromUtf8(c.nombre));
    for (int i = 0; i < tamanos; ++i)
        tamano_->addItem(QString::fromLatin1(kTamanosFuente[size_t(i)]));
}

void PanelFuentes::muestra(const PropiedadesItem &p, int estilo)
{
    fuentes_->setCurrentRow(p.fuente);
    tamano_->setCurrentRow(p.tamano);
    color_->setCurrentRow(p.color);
    tipo_->setCurrentRow(estilo);
}

} // namespace etiquetas
