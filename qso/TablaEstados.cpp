#include "qso/TablaEstados.h"

#include <QRegularExpression>

namespace qso {

FilaEstado &FilaEstado::pon(std::initializer_list<const char *> nombres, bool encendido)
{
    static const QRegularExpression serie(QStringLiteral("^(.*_)(\\d+)-(\\d+)$"));
    for (const char *n : nombres) {
        const QString nombre = QString::fromLatin1(n);
        const QRegularExpressionMatch m = serie.match(nombre);
        if (!m.hasMatch()) {
            controles.push_back({nombre, encendido});
            continue;
        }
        for (int i = m.captured(2).toInt(), fin = m.captured(3).toInt(); i <= fin; ++i)
            controles.push_back({m.captured(1) + QString::number(i), encendido});
    }
    return *this;
}

FilaEstado &FilaEstado::sigue(const FilaEstado &otra)
{
    controles.insert(controles.end(), otra.controles.begin(), otra.controles.end());
    return *this;
}

std::optional<bool> FilaEstado::activo(QStringView control) const
{
    for (auto it = controles.rbegin(); it != controles.rend(); ++it)
        if (it->control == control)
            return it->activo;
    return std::nullopt;
}

const FilaEstado *FilaDe(const TablaEstados &tabla, QStringView estado)
{
    for (const FilaEstado &f : tabla)
        if (f.estado == estado)
            return &f;
    return nullptr;
}

} // namespace qso
