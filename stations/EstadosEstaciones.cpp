#include "stations/EstadosEstaciones.h"

namespace stations {

qso::FilaEstado BotonesEnReposo(int estaciones, bool conQsos)
{
    qso::FilaEstado f{QString(), {}};
    f.pon({"AltaReg", "ConsultaReg"}, true);
    if (estaciones != 0) {
        f.pon({"ModificarReg", "Direccion", "BorrarReg", "Ordenar", "Mapas"}, true);
        if (conQsos)
            f.pon({"Qsl", "RecibirQsl"}, true);
        if (estaciones > 1)
            f.pon({"SigReg", "AntReg"}, true);
    }
    f.pon({"Aceptar", "Cancelar"}, false);
    return f;
}

qso::FilaEstado BotonesApagados()
{
    qso::FilaEstado f{QStringLiteral("APAGADOS"), {}};
    f.pon({"AltaReg", "ConsultaReg", "ModificarReg", "Direccion", "BorrarReg", "Qsl", "RecibirQsl", "SigReg",
           "AntReg", "Ordenar", "Mapas"},
          false);
    return f;
}

qso::TablaEstados TablaEstadosEstaciones(int estaciones, bool conQsos)
{
    qso::TablaEstados t;
    t.push_back(BotonesApagados().sigue(BotonesEnReposo(estaciones, conQsos)));
    t.back().estado.clear();
    for (const char *estado : {"ALTA", "CONSULTA", "MODIFICAR", "BORRAR"}) {
        t.push_back(BotonesApagados().pon({"Aceptar", "Cancelar"}, true));
        t.back().estado = QLatin1String(estado);
    }
    return t;
}

} // namespace stations
