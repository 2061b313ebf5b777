#include "qso/FilaMenu.h"

#include <QFrame>
#include <QGridLayout>
#include <QPushButton>

namespace qso {

FilaMenu CreaFilaMenu(QWidget &ventana, std::span<const std::pair<const char *, const char *>> botones,
                      std::span<const char *const> teclas, const std::function<QPushButton *(int)> &propio,
                      std::span<QPushButton *> salida)
{
    FilaMenu fila;
    fila.marco = new QFrame(&ventana);
    fila.marco->setObjectName(QStringLiteral("FrameMenu_0"));
    fila.marco->setFrameShape(QFrame::StyledPanel);
    fila.rejilla = new QGridLayout(fila.marco);
    fila.rejilla->setContentsMargins(3, 2, 3, 2);
    fila.rejilla->setSpacing(2);
    for (size_t i = 0; i < botones.size(); ++i) {
        const QString texto = QString::fromUtf8(botones[i].second);
        QPushButton *b = propio ? propio(int(i)) : nullptr;
        if (!b)
            b = new QPushButton(texto, fila.marco);
        b->setParent(fila.marco);
        b->setText(texto);
        b->setObjectName(QString::fromLatin1(botones[i].first));
        b->setAutoDefault(false);
        b->setVisible(true);
        if (i < teclas.size() && *teclas[i])
            b->setToolTip(QString::fromLatin1(teclas[i]));
        salida[i] = b;
    }
    return fila;
}

} // namespace qso
