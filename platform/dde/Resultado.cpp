/*
 * Turns the outcome of a link operation into a Spanish sentence for the user, through one switch
 * with a case per outcome.
 */
#include "platform/dde/Resultado.h"

namespace dde {

QString textoResultado(Resultado r)
{
    switch (r) {
    case Resultado::Ok:
        return QStringLiteral("Correcto");
    case Resultado::NoEjecuta:
        return QStringLiteral("El programa no se está ejecutando");
    case Resultado::TemaDesconocido:
        return QStringLiteral("El programa no atiende ese tema");
    case Resultado::ItemDesconocido:
        return QStringLiteral("El tema no tiene ese elemento");
    case Resultado::TextoDemasiadoLargo:
        return QStringLiteral("El texto es demasiado largo para el enlace");
    case Resultado::TiempoAgotado:
        return QStringLiteral("El programa no ha contestado a tiempo");
    case Resultado::Rechazado:
        return QStringLiteral("El programa ha rechazado el enlace");
    }
    // Reached just by a value outside the enumeration; without a default case, compilers can warn
    // about an outcome that lacks its text.
    return {};
}

} // namespace dde
