#pragma once
// The rig database "KzCat.Mdb": the operator's choice (Control), the rigs
// (Equipos), their modes (Modos) and every CAT command by name (Comandos).
// Each routine opens the file, reads what it needs and closes it again:
// nothing keeps it open. Values always go in as bound parameters.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace rig {

struct ControlCat {
    QString MarcaActual, ModeloActual;
    int Puerto = 0;
    bool RTS = false, DTR = false;
    std::array<QString, 13> MemCat{};   // 1 .. 12; empty = none stored
};

struct EquipoCat {
    int IdEquipo = 0;
    QString Marca, Modelo, MaxFrecuencia, MinFrecuencia, TipoControl, Direccion;
    QString Baudios, Bits, Paridad, BitStop, ControlFlujo;
};

struct FilaComando {
    QString Cmd, CmdTx, CmdRx, CmdRxOK, CmdRxNG1, CmdRxNG2, CmdRxNG3;
};

struct ModoCat {
    QString Modo, CmdRxModo;
};

// A reply matches a pattern when it begins with a match of it ("?" any
// character, "#" a digit, "[..]" one of a list).
bool coincide(const QString &respuesta, const QString &patron);

// Each throws db::Error when the file or the table cannot be read.
// The single row of Control; nullopt when the table is empty.
std::optional<ControlCat> leeControl(const QString &fichero);
// The first Equipos row of the make and model.
std::optional<EquipoCat> leeEquipo(const QString &fichero, const QString &marca, const QString &modelo);
// The rig's modes in table order, at most 17.
std::vector<ModoCat> leeModos(const QString &fichero, int idEquipo);
// The first Comandos row of the rig and name.
std::optional<FilaComando> leeComando(const QString &fichero, int idEquipo, const QString &cmd);
// All Comandos rows of the rig, in table order.
std::vector<FilaComando> leeComandos(const QString &fichero, int idEquipo);

// Every Equipos row, in table order (the settings dialog's lists).
std::vector<EquipoCat> leeEquipos(const QString &fichero);

// ---- writers (the settings dialog and the memory key); each throws
// db::Error when the file cannot be written.
// The operator's choice into the Control row: make, model, port, lines and
// the twelve memories.
void guardaControl(const QString &fichero, const ControlCat &control);
// MemCat<n> of the Control row (n 1 .. 12).
void guardaMemoriaCat(const QString &fichero, int n, const QString &texto);
// The serial parameters and the ICOM address of the first row of the make
// and model; false when there is no such row.
bool guardaParametrosEquipo(const QString &fichero, const EquipoCat &parametros);

// Adds MemCat1 .. MemCat12 to Control unless it has MemCat1.
void CreaCamposMemoriasCat(const QString &fichero);

} // namespace rig
