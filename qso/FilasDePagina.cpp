#include "qso/FilasDePagina.h"

#include "platform/ui/Avisador.h"

namespace qso {

void FilasDePagina::avisa(ui::Avisador &avisos) const
{
    const QString texto = ilegibles_.aviso(QStringLiteral("de los QSO de esta página de la lista"),
                                           QStringLiteral("se dejan fuera (en blanco)"));
    if (!texto.isEmpty())
        avisos.mensaje(texto, QStringLiteral("ERROR"), ui::Icono::Error);
}

} // namespace qso
