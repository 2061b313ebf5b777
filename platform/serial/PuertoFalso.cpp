#include "platform/serial/PuertoFalso.h"

namespace serie {

bool PuertoFalso::abre(const Ajustes &a, QString *error)
{
    if (!fallo.isEmpty()) {
        if (error)
            *error = fallo;
        return false;
    }
    ajustes = a;
    abierto_ = true;
    if (!sinLineas)
        dtr = rts = true;
    historia.append(QStringLiteral("abre"));
    return true;
}

void PuertoFalso::cierra()
{
    if (abierto_)
        historia.append(QStringLiteral("cierra"));
    abierto_ = false;
}

bool PuertoFalso::escribe(const QByteArray &bytes)
{
    if (!abierto_)
        return false;
    escritos.append(bytes);
    historia.append(QStringLiteral("escribe"));
    return true;
}

QByteArray PuertoFalso::lee()
{
    QByteArray r;
    r.swap(entrada);
    return r;
}

bool PuertoFalso::ponDtr(bool alto)
{
    lineas.append(QStringLiteral("DTR=%1").arg(alto ? 1 : 0));
    historia.append(lineas.last());
    if (sinLineas)
        return false;
    dtr = alto;
    return true;
}

bool PuertoFalso::ponRts(bool alto)
{
    lineas.append(QStringLiteral("RTS=%1").arg(alto ? 1 : 0));
    historia.append(lineas.last());
    if (sinLineas)
        return false;
    rts = alto;
    return true;
}

void PuertoFalso::pierde(const QString &motivo)
{
    if (!abierto_)
        return;
    abierto_ = false;
    emit perdido(motivo);
}

void PuertoFalso::recibe(const QByteArray &bytes)
{
    entrada.append(bytes);
    emit datos();
}

} // namespace serie
