#include "platform/serial/Puerto.h"

namespace serie {

std::optional<Ajustes> Ajustes::lee(const QString &texto, int control)
{
    const QStringList partes = texto.split(QLatin1Char(','));
    if (partes.size() != 4)
        return std::nullopt;
    Ajustes a;
    bool ok = false;
    a.baudios = partes[0].trimmed().toInt(&ok);
    if (!ok || a.baudios <= 0)
        return std::nullopt;
    const QString p = partes[1].trimmed().toUpper();
    if (p.size() != 1 || !QStringLiteral("EMNOS").contains(p))
        return std::nullopt;
    a.paridad = p[0].toLatin1();
    a.bits = partes[2].trimmed().toInt(&ok);
    if (!ok || a.bits < 4 || a.bits > 8)
        return std::nullopt;
    a.bitsParada = partes[3].trimmed();
    if (a.bitsParada != QLatin1String("1") && a.bitsParada != QLatin1String("1.5") && a.bitsParada != QLatin1String("2"))
        return std::nullopt;
    if (control < 0 || control > 3)
        return std::nullopt;
    a.control = Control(control);
    return a;
}

double Ajustes::bitsPorCaracter() const
{
    const double parada = bitsParada == QLatin1String("1.5") ? 1.5 : bitsParada == QLatin1String("2") ? 2.0 : 1.0;
    return 1 + bits + (paridad == 'N' ? 0 : 1) + parada;
}

bool Puerto::abreConLineas(const Ajustes &ajustes, Lineas lineas, QString *error)
{
    if (!abre(ajustes, error))
        return false;
    if (!lineas.dtr)
        ponDtr(false);
    if (!lineas.rts)
        ponRts(false);
    if (lineas.dtr)
        ponDtr(true);
    if (lineas.rts)
        ponRts(true);
    return true;
}

} // namespace serie
