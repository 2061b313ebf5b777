/*
 * Works out, without touching a widget, which controls each operation state turns on or off and
 * where the focus goes next. Keys are handled as bit sets indexed by BotonLibro, and ponNombres
 * turns a set into named entries of a state row through kMenuLibro. The focus functions are plain
 * decisions on area, state and whether the current box exists.
 */
#include "logbook/EstadosLibro.h"

namespace logbook {

namespace {

bool editaCaja(const QString &modo)
{
    return modo == estados::Alta || modo == estados::Modificar || modo == estados::Consulta;
}

} // namespace

// Both tables are read by position, so a new BotonLibro value needs its entry at the same place in
// each: Aceptar is 9 and finds "Aceptar" here and "F12" below. An entry too few still compiles and
// leaves null pointers at the end.
const std::array<std::pair<const char *, const char *>, kBotones> kMenuLibro = {{
    {"AltaReg", "Altas"},        {"ConsultaReg", "Consulta "}, {"ModificarReg", "Modifica"},
    {"BorrarReg", "Borra"},      {"Qsl", "Imp. QSL"},          {"RecibirQsl", "Rec. QSL"},
    {"Amplia", "Ver QSO "},      {"Listar", "Imp. Libro"},     {"Ordenar", "Ordenar"},
    {"Aceptar", "Aceptar"},      {"Cancelar", "Cancelar"},     {"FinClientes", "Salir"},
    {"Estadistica", "&Estadist."}, {"ModosDigitales", "Ventana Modos Digitales"},
    {"CatBoton_49", "Fijar ==>"}}};
const std::array<const char *, kBotones> kTeclasMenuLibro = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
                                                             "F9", "F12", "Esc", "", "", "", ""};

BotonesLibro ConjuntoBotones(std::initializer_list<BotonLibro> botones)
{
    BotonesLibro b;
    for (BotonLibro x : botones)
        b.set(size_t(x));
    return b;
}

CambioBotones BotonesEnReposo(bool hayLista)
{
    CambioBotones c;
    c.encender = ConjuntoBotones({AltaReg, ConsultaReg, FinClientes});
    c.apagar = ConjuntoBotones({Aceptar});
    const BotonesLibro lista =
        ConjuntoBotones({Amplia, ModificarReg, BorrarReg, Qsl, RecibirQsl, Listar, Estadistica, Ordenar, Cancelar});
    // Without a list only the cancel and the statistics are turned off. The other keys of the set,
    // such as Amplia or BorrarReg, are then in neither half of the change and keep their state.
    if (hayLista)
        c.encender |= lista;
    else
        c.apagar |= ConjuntoBotones({Cancelar, Estadistica});
    return c;
}

BotonesLibro BotonesApagables()
{
    // The complement covers the whole enum, so a key added to it is turned off by every state
    // built with inicio unless it is named here.
    return ~ConjuntoBotones({ModosDigitales, CatBoton49});
}

namespace {

// The names of `botones` turned on or off.
void ponNombres(qso::FilaEstado &f, const BotonesLibro &botones, bool activo)
{
    for (int b = 0; b < kBotones; ++b)
        if (botones.test(size_t(b)))
            f.controles.push_back({QString::fromLatin1(kMenuLibro[size_t(b)].first), activo});
}

qso::FilaEstado reposo(const QString &estado, bool hayLista)
{
    qso::FilaEstado f{estado, {}};
    const CambioBotones c = BotonesEnReposo(hayLista);
    ponNombres(f, c.apagar, false);
    ponNombres(f, c.encender, true);
    // The cluster panel opens only over an empty list; the address label needs a row.
    f.pon({"ClusterON"}, !hayLista);
    if (hayLista)
        f.pon({"Direccion"}, true);
    f.pon({"Option3D3_4"}, true);
    return f;
}

// DesactivaBotonesLibro, then `encendidos`.
qso::FilaEstado inicio(const QString &estado, BotonesLibro encendidos)
{
    qso::FilaEstado f{estado, {}};
    ponNombres(f, BotonesApagables(), false);
    f.pon({"Direccion", "Option3D3_4", "ClusterON"}, false);
    // Must come after the entries that turn keys off: a key offered by the state is in the row
    // twice, and the later entry is the one meant to hold.
    ponNombres(f, encendidos, true);
    return f;
}

} // namespace

qso::FilaEstado PanelesCambioBase(bool activos)
{
    qso::FilaEstado f{activos ? QStringLiteral("FIN CAMBIAR BASE") : QStringLiteral("CAMBIAR BASE"), {}};
    f.pon({"FrameMenu_1-4", "PanelEstadistica", "PanelDigital"}, activos);
    return f;
}

qso::FilaEstado EnCajaIndicativo(bool dentro)
{
    qso::FilaEstado f{QStringLiteral("CAJA INDICATIVO"), {}};
    f.pon({"Estadistica"}, !dentro);
    return f;
}

qso::TablaEstados TablaEstadosLibro(bool hayLista)
{
    const BotonesLibro editar = ConjuntoBotones({Aceptar, Cancelar});
    qso::TablaEstados t;
    t.push_back(reposo(QString(), hayLista));
    // Qsl is turned on even with no list on show, where the rest row leaves it alone.
    t.push_back(reposo(estados::Qsl, hayLista).pon({"Qsl"}, true));
    t.push_back(inicio(estados::Alta, editar | ConjuntoBotones({Estadistica})));
    t.push_back(inicio(estados::Consulta, editar));
    t.push_back(inicio(estados::Modificar, editar).pon({"VerBandasModos_0-2"}, true));
    t.push_back(inicio(estados::Borrar, editar));
    t.push_back(inicio(estados::VerMasDatos, ConjuntoBotones({Aceptar})));
    t.push_back(inicio(QStringLiteral("LEERPAGINA"), editar));
    t.push_back(inicio(estados::EnviarQsl, editar));
    t.push_back(inicio(QStringLiteral("DEFINIR BANDA"), editar));
    t.push_back(inicio(QStringLiteral("DEFINIR MODO"), editar));
    // "Portable en": only the portable boxes, the user modes, the vias and
    // the QRP box stay usable beside the commit and the cancel.
    t.push_back(inicio(QStringLiteral("CAMBIAR BASE"), editar)
                    .pon({"Option3D3_0-4", "Option3D1_0-13", "Option3D2_0-11", "FinClientes"}, false)
                    .sigue(PanelesCambioBase(false))
                    .pon({"TextBase", "MiLocatorPortable"}, true));
    t.push_back(inicio(estados::Cluster, editar | ConjuntoBotones({Estadistica})).pon({"ClusterOFF"}, true));
    return t;
}

DestinoFoco FocoEnReposo(const QString &area, const QString &modo, bool cajaValida)
{
    if (area == areas::Qso) {
        if (modo.isEmpty())
            return DestinoFoco::AltaReg;
        // The box needs both an editing state and a valid CampoActual. In this area BORRAR, for
        // one, leaves the focus where it is.
        return editaCaja(modo) && cajaValida ? DestinoFoco::Caja : DestinoFoco::Ninguno;
    }
    if (area == areas::Contactos) {
        if (modo.isEmpty())
            return DestinoFoco::Fila;
        return modo == estados::Borrar || modo == estados::VerMasDatos ? DestinoFoco::Aceptar : DestinoFoco::Ninguno;
    }
    return area == areas::Cluster ? DestinoFoco::Aceptar : DestinoFoco::Ninguno;
}

DestinoFoco FocoTrasRig(const QString &modo, bool cajaValida)
{
    // While editing without a valid box the focus stays put, rather than falling through to the
    // new-QSO key as the rest state does.
    if (editaCaja(modo))
        return cajaValida ? DestinoFoco::Caja : DestinoFoco::Ninguno;
    return modo == estados::Cluster ? DestinoFoco::Aceptar : DestinoFoco::AltaReg;
}

DestinoFoco FocoTrasFicha(const QString &area, const QString &modo, bool cajaValida)
{
    // The cluster state is tested before the area, so it wins even when the area is still
    // CONTACTOS. Past this point the state no longer counts: a valid box takes the focus in the
    // QSO area even at rest.
    if (modo == estados::Cluster)
        return DestinoFoco::ListaCluster;
    if (area == areas::Contactos)
        return DestinoFoco::Fila;
    return area == areas::Qso && cajaValida ? DestinoFoco::Caja : DestinoFoco::Ninguno;
}

} // namespace logbook
