#pragma once
// Starting the family and outside programs, and bringing a family program's
// window to the front. Windows take a Lanzador so that tests can put a
// LanzadorFalso in its place.

#include "platform/dde/Resultado.h"

#include <QString>
#include <QStringList>

namespace dde {

// How a started program shows its main window, and whether that window takes
// the focus. The program gets it in its environment: KZ40_VENTANA "normal",
// "maximizada" or "minimizada" and KZ40_FOCO "1" or "0"; a program that does
// not read them shows itself as it always does.
enum class EstadoVentana { Normal, Maximizada, Minimizada };

struct FormaVentana {
    EstadoVentana estado = EstadoVentana::Normal;
    bool foco = true;
    friend bool operator==(const FormaVentana &, const FormaVentana &) = default;
};

inline constexpr char kVariableVentana[] = "KZ40_VENTANA";
inline constexpr char kVariableFoco[] = "KZ40_FOCO";

// The values of the two variables.
inline QString TextoEstadoVentana(EstadoVentana estado)
{
    switch (estado) {
    case EstadoVentana::Maximizada:
        return QStringLiteral("maximizada");
    case EstadoVentana::Minimizada:
        return QStringLiteral("minimizada");
    case EstadoVentana::Normal:
        break;
    }
    return QStringLiteral("normal");
}

inline QString TextoFoco(bool foco)
{
    return foco ? QStringLiteral("1") : QStringLiteral("0");
}

class Lanzador {
public:
    virtual ~Lanzador() = default;

    // Whether the program file is there (the original's test for "KzClusvar.Exe").
    virtual bool existe(const QString &programa) const = 0;

    // Starts the program file of the program folder, named without any folder
    // ("ClubKz.exe"), with its arguments as a list: nothing is read by a shell,
    // its window shown as `forma` says. The program runs on its own; nothing
    // waits for it. True when it really started.
    virtual bool arranca(const QString &programa, const QStringList &argumentos = {}, FormaVentana forma = {}) = 0;

    // Brings up the window of the family program with this title, which is the
    // name it serves its links under ("KzClusvar"). NoEjecuta when nobody answers.
    virtual Resultado activa(const QString &titulo) = 0;
};

} // namespace dde
