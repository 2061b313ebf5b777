#include "qso/PanelOrdenar.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qso {

PanelOrdenar CreaPanelOrdenar(QWidget *padre, const QString &nota, const QString &continuar)
{
    PanelOrdenar p;
    p.panel = new QFrame(padre);
    p.panel->setObjectName(QStringLiteral("PanelOrdenar"));
    auto *v = new QVBoxLayout(p.panel);
    v->setContentsMargins(4, 2, 4, 2);
    p.nota = new QLabel(nota, p.panel);
    p.nota->setObjectName(QStringLiteral("Label69"));
    p.nota->setWordWrap(true);
    v->addWidget(p.nota);
    auto *fila = new QHBoxLayout;
    p.combo = new QComboBox(p.panel);
    p.combo->setObjectName(QStringLiteral("ComboOrdenar"));
    fila->addWidget(p.combo);
    p.continuar = new QPushButton(continuar, p.panel);
    p.continuar->setObjectName(QStringLiteral("Continuar"));
    fila->addWidget(p.continuar);
    fila->addStretch();
    v->addLayout(fila);
    v->addStretch();
    p.panel->setVisible(false);
    return p;
}

} // namespace qso
