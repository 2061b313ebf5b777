#pragma once
// The module windows the main menu can open, by name ("FLibroG", "FBase" …).
// app/ registers an opener for each module window that exists; a menu option
// whose module has no opener is shown disabled.
//
// An opener builds the window (shown or not) and gives it back; the menu owns
// it from then on: it deletes the window when it closes and then shows itself
// again, counting that as an activation. A module the menu shows modally must
// be a QDialog (or a window that closes itself).

#include "shell/Sesion.h"

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace shell {

struct PeticionModulo {
    Sesion &sesion;
    QWidget *menu;        // the main window
    QString parametro;    // what the option opens it for ("REPARAR", "QSL", "4" …), or empty
};

using AbreModulo = std::function<QWidget *(const PeticionModulo &)>;

class Modulos {
public:
    void registra(const QString &nombre, AbreModulo abre) { abridores_.insert(nombre, std::move(abre)); }
    bool tiene(const QString &nombre) const { return abridores_.contains(nombre); }
    // The module's window, or nullptr when the module is not registered.
    QWidget *abre(const QString &nombre, const PeticionModulo &peticion) const
    {
        const auto it = abridores_.constFind(nombre);
        return it == abridores_.constEnd() ? nullptr : (*it)(peticion);
    }

    // The main window's load scans for the callbook media and the detail maps
    // (BuscaUnidadesExternas) once the current book is located; the scan sets
    // the session's media flags and shows its one message.
    void fijaExploracionUnidades(std::function<void(Sesion &, QWidget *)> explora) { explora_ = std::move(explora); }
    void exploraUnidades(Sesion &sesion, QWidget *padre) const
    {
        if (explora_)
            explora_(sesion, padre);
    }

private:
    QHash<QString, AbreModulo> abridores_;
    std::function<void(Sesion &, QWidget *)> explora_;
};

} // namespace shell
