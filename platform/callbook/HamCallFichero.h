#pragma once
// The HamCall library over a plain exported file in the medium's data folder:
// <root>/HAM0/Hamcall.txt, tag "KZ40-HAMCALL 1", markers 181 to 255 as field
// codes (see README.md).

#include "platform/callbook/BibliotecaHamCall.h"

#include <QString>

namespace callbook {

inline constexpr char kEtiquetaHamCall[] = "KZ40-HAMCALL 1";

class HamCallFichero : public BibliotecaHamCall {
public:
    qint16 LookupCallSign(const QByteArray &carpeta, const QByteArray &indicativo, qint16 longitud,
                          QByteArray &respuesta) override;

    static QString fichero(const QString &carpeta);
};

// Text as the HamCall reply can carry it: accents dropped (Ñ gives N), control
// bytes dropped and any other byte above 180 turned into "?", so that no text
// byte reads as a marker.
QByteArray textoHamCall(const QString &texto);

} // namespace callbook
