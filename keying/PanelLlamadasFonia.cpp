#include "keying/PanelLlamadasFonia.h"

#include "keying/ConfiguracionCw.h"

#include "platform/ui/EtiquetaPulsable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace keying {

void ColorMemoriaCq(QLabel *memoria, bool enCurso)
{
    memoria->setStyleSheet(enCurso ? QStringLiteral("background: #ff0000; color: white; padding: 2px")
                                   : QStringLiteral("background: #00ff00; color: black; padding: 2px"));
}

PanelLlamadasFonia::PanelLlamadasFonia(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelLLamadasFonia"));
    setFrameShape(QFrame::StyledPanel);
    auto *fila = new QHBoxLayout(this);
    ctrlF1_ = new EtiquetaPulsable(QStringLiteral("Alt+F1"), this);
    ctrlF1_->setObjectName(QStringLiteral("CtrlF1"));
    ctrlF1_->setStyleSheet(QStringLiteral("color: #0000ff; font-weight: bold"));
    ctrlF1_->setCursor(Qt::PointingHandCursor);
    memoriaCq_ = new QLabel(kGenericoVextrel, this);
    memoriaCq_->setObjectName(QStringLiteral("MemoriaCq"));
    memoriaCq_->setMinimumWidth(260);
    cqOff_ = new QPushButton(QStringLiteral("C&Q OFF"), this);
    cqOff_->setObjectName(QStringLiteral("CqOff"));
    configurarCq_ = new QPushButton(QStringLiteral("Con&figurar"), this);
    configurarCq_->setObjectName(QStringLiteral("ConfigurarCq"));
    for (QPushButton *b : {cqOff_, configurarCq_}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    cqOff_->setEnabled(false);
    fila->addWidget(ctrlF1_);
    fila->addWidget(memoriaCq_, 1);
    fila->addWidget(cqOff_);
    fila->addWidget(configurarCq_);
    colorMemoria(false);
}

void PanelLlamadasFonia::colorMemoria(bool enCurso)
{
    ColorMemoriaCq(memoriaCq_, enCurso);
}

} // namespace keying
