#include "contestlog/EstadosConcurso.h"

namespace contestlog {

namespace filas {

qso::FilaEstado Reposo(bool hayQsos)
{
    qso::FilaEstado f{QStringLiteral("REPOSO"), {}};
    f.pon({"ModificarReg", "BorrarReg", "Libro", "ActMult"}, hayQsos);
    f.pon({"Volver", "FechaActual"}, true);
    f.pon({"Aceptar", "Cancelar"}, false);
    return f;
}

qso::FilaEstado EdicionApagada()
{
    qso::FilaEstado f{QStringLiteral("EDICION"), {}};
    f.pon({"ModificarReg", "BorrarReg", "Volver", "ActMult", "Libro", "FechaActual"}, false);
    return f;
}

qso::FilaEstado Paneles(bool activos)
{
    qso::FilaEstado f{QStringLiteral("PANELES"), {}};
    f.pon({"PanelImprimirQSL", "PanelFormatoLog", "PanelLLamadasFonia", "PanelManipuladorCw", "PanelDigital"},
          activos);
    return f;
}

qso::FilaEstado Menus(bool activos)
{
    qso::FilaEstado f{QStringLiteral("MENUS"), {}};
    f.pon({"Mapas", "FrameMenu_1-4"}, activos);
    return f;
}

qso::FilaEstado EnIndicativo(bool dentro)
{
    qso::FilaEstado f{QStringLiteral("INDICATIVO"), {}};
    f.pon({"Aceptar", "Libro"}, !dentro);
    return f;
}

} // namespace filas

qso::TablaEstados TablaEstadosConcurso(bool hayQsos)
{
    qso::TablaEstados t;
    t.push_back(filas::Reposo(hayQsos).sigue(filas::Paneles(true)));
    t.back().estado.clear();
    for (const char *estado : {"ALTA", "MODIFICAR", "BORRAR"}) {
        const bool linea = QLatin1String(estado) == QLatin1String("ALTA");
        t.push_back(filas::EdicionApagada().sigue(filas::Paneles(linea)).pon({"Aceptar", "Cancelar"}, true));
        t.back().estado = QLatin1String(estado);
    }
    return t;
}

const qso::FilaEstado *FilaEstadoConcurso(const QString &estado, bool hayQsos)
{
    static const qso::TablaEstados conQsos = TablaEstadosConcurso(true);
    static const qso::TablaEstados sinQsos = TablaEstadosConcurso(false);
    return qso::FilaDe(hayQsos ? conQsos : sinQsos, estado);
}

} // namespace contestlog
