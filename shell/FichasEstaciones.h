#pragma once
// Fixed corrections of cards of the shared stations guide, applied at start-up.

#include <QString>

#include <vector>

namespace shell {

// A card rewritten with fixed values, or added when missing. A card whose
// Operador already matches `marcaOperador` counts as corrected.
struct FichaCorregida {
    QString indicativo;
    QString marcaOperador;   // "*" stands for any run of characters; letter case counts
    QString operador;
    QString qraLocator;
    QString poblacion;
    QString codigoPostal;
    QString direccion;
    QString pais;
    QString provincia;
    QString codigoMunicipio;
};

// A card whose fields after the first are emptied when its condition holds.
// An absent card stays absent.
struct FichaVaciada {
    enum class Condicion { Siempre, OperadorIgual, OperadorComoMarca };
    QString indicativo;
    Condicion condicion = Condicion::Siempre;
    QString texto;           // the Operador text or marker the condition compares with
};

struct CorreccionesEstaciones {
    std::vector<FichaVaciada> vaciadas;    // run first
    std::vector<FichaCorregida> corregidas;
};

// The corrections the program ships. None is known to be needed today; the
// list is the place to add one.
CorreccionesEstaciones correccionesEstaciones();

// Whole-text match of a marker in which "*" stands for any run of characters;
// every other character matches itself, letter case counting.
bool coincideMarca(const QString &texto, const QString &marca);

} // namespace shell
