#pragma once
// The new country the record-writer tests register when a commit asks for
// one: island "ISLA dxcc" in Oceania, zones 31 and 61, typed into the
// registration dialog and accepted.

#include "callsigns/AltaPais.h"
#include "geo/FAltaPais.h"

#include "platform/ui/CampoTexto.h"

#include <QPushButton>
#include <QString>

#include <utility>

namespace pantalla {

inline void registraIsla(geo::FAltaPais *d, const QString &dxcc)
{
    using callsigns::CampoAltaPais;
    const std::pair<CampoAltaPais, QString> cajas[] = {
        {CampoAltaPais::Prefijo, dxcc},         {CampoAltaPais::Pais, QStringLiteral("ISLA ") + dxcc},
        {CampoAltaPais::Dxcc, dxcc},            {CampoAltaPais::Continente, QStringLiteral("OC")},
        {CampoAltaPais::Waz, QStringLiteral("31")}, {CampoAltaPais::Itu, QStringLiteral("61")},
        {CampoAltaPais::Latitud, QStringLiteral("10")}, {CampoAltaPais::Longitud, QStringLiteral("-20")}};
    for (const auto &[caja, t] : cajas)
        d->caja(caja)->setText(t);
    d->botonAceptar()->click();
}

} // namespace pantalla
