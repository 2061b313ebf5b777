#include "shell/FichasEstaciones.h"

#include <QRegularExpression>
#include <QStringList>

namespace shell {

CorreccionesEstaciones correccionesEstaciones()
{
    return {};
}

bool coincideMarca(const QString &texto, const QString &marca)
{
    QStringList trozos = marca.split(QLatin1Char('*'));
    for (QString &t : trozos)
        t = QRegularExpression::escape(t);
    const QRegularExpression re(QRegularExpression::anchoredPattern(trozos.join(QStringLiteral(".*"))),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(texto).hasMatch();
}

} // namespace shell
