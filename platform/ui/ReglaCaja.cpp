#include "platform/ui/ReglaCaja.h"

#include "platform/caracteres/TextoImprimible.h"
#include "platform/ui/CampoTexto.h"

#include <algorithm>

namespace ui {

QString ReglaCaja::filtra(const QString &texto) const
{
    return caracteres::SoloImprimible(texto);
}

QValidator::State ReglaCaja::validate(QString &texto, int &posicion) const
{
    QString hecho = filtra(texto);
    if (hecho != texto) {
        posicion = std::clamp(int(filtra(texto.left(posicion)).size()), 0, int(hecho.size()));
        texto = std::move(hecho);
    }
    return Acceptable;
}

QString TextoTecleado(const QLineEdit *caja, const QString &texto)
{
    QString t = caracteres::SoloImprimible(texto);
    if (const auto *c = qobject_cast<const CampoTexto *>(caja); c && c->mayusculas())
        t = mayusculas(t);
    if (const auto *regla = dynamic_cast<const ReglaCaja *>(caja->validator()))
        t = regla->filtra(t);
    return t;
}

void LimitaACampo(QLineEdit *caja, int tamano)
{
    if (tamano > 0 && caja->maxLength() > tamano)
        caja->setMaxLength(tamano);
}

} // namespace ui
