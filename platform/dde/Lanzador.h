#pragma once
// Starting the family and outside programs, and bringing a family program's
// window to the front. Windows take a Lanzador so that tests can put a
// LanzadorFalso in its place.

#include "platform/dde/Resultado.h"

#include <QString>
#include <QStringList>

namespace dde {

class Lanzador {
public:
    virtual ~Lanzador() = default;

    // Whether the program file is there (the original's test for "KzClusvar.Exe").
    virtual bool existe(const QString &programa) const = 0;

    // Starts the program file of the program folder, named without any folder
    // ("ClubKz.exe"), with its arguments as a list: nothing is read by a shell.
    // The program runs on its own; nothing waits for it. True when it really started.
    virtual bool arranca(const QString &programa, const QStringList &argumentos = {}) = 0;

    // Brings up the window of the family program with this title, which is the
    // name it serves its links under ("KzClusvar"). NoEjecuta when nobody answers.
    virtual Resultado activa(const QString &titulo) = 0;
};

} // namespace dde
