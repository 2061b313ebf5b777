#include "logbook/EstadosLibro.h"

namespace logbook {

namespace {

bool editaCaja(const QString &modo)
{
    return modo == estados::Alta || modo == estados::Modificar || modo == estados::Consulta;
}

} // namespace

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
    if (hayLista)
        c.encender |= lista;
    else
        c.apagar |= ConjuntoBotones({Cancelar, Estadistica});
    return c;
}

BotonesLibro BotonesApagables()
{
    return ~ConjuntoBotones({ModosDigitales, CatBoton49});
}

DestinoFoco FocoEnReposo(const QString &area, const QString &modo, bool cajaValida)
{
    if (area == areas::Qso) {
        if (modo.isEmpty())
            return DestinoFoco::AltaReg;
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
    if (editaCaja(modo))
        return cajaValida ? DestinoFoco::Caja : DestinoFoco::Ninguno;
    return modo == estados::Cluster ? DestinoFoco::Aceptar : DestinoFoco::AltaReg;
}

DestinoFoco FocoTrasFicha(const QString &area, const QString &modo, bool cajaValida)
{
    if (modo == estados::Cluster)
        return DestinoFoco::ListaCluster;
    if (area == areas::Contactos)
        return DestinoFoco::Fila;
    return area == areas::Qso && cajaValida ? DestinoFoco::Caja : DestinoFoco::Ninguno;
}

} // namespace logbook
