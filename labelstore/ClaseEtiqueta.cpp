#include "labelstore/ClaseEtiqueta.h"

namespace etiquetas {

const TablasClase &tablas(ClaseEtiqueta clase)
{
    static const TablasClase kTablas[] = {
        {ClaseEtiqueta::Qsl, QStringLiteral("EtiquetasUsuario"), QStringLiteral("ControlEtiquetas"),
         QStringLiteral("PropiedadesEtiquetas"), 32, 15,
         {{QStringLiteral("Titulo"), 10}, {QStringLiteral("Dato"), 10}, {QStringLiteral("Nota"), 3}}},
        {ClaseEtiqueta::Direcciones, QStringLiteral("EtiquetasDirec"), QStringLiteral("ControlEtiquetasDirec"),
         QStringLiteral("PropiedadesEtiquetasDirec"), 55, 11, {{QStringLiteral("Dato"), 10}}},
        {ClaseEtiqueta::VariosQso, QStringLiteral("EtiquetasVariosQso"), QStringLiteral("ControlEtiquetasVariosQso"),
         QStringLiteral("PropiedadesEtiquetasVariosQso"), 55, 11, {{QStringLiteral("Dato"), 7}}},
    };
    return kTablas[int(clase)];
}

const std::vector<ClaseEtiqueta> &clases()
{
    static const std::vector<ClaseEtiqueta> kClases{ClaseEtiqueta::Qsl, ClaseEtiqueta::Direcciones,
                                                   ClaseEtiqueta::VariosQso};
    return kClases;
}

} // namespace etiquetas
