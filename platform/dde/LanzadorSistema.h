#pragma once
// The real launcher: programs of the program folder, windows over the local links.

#include "platform/dde/Lanzador.h"

namespace dde {

class LanzadorSistema : public Lanzador {
public:
    explicit LanzadorSistema(const QString &carpetaPrograma, int tiempoActivacion = 2000);

    bool existe(const QString &programa) const override;
    bool arranca(const QString &programa, const QStringList &argumentos = {}, FormaVentana forma = {}) override;
    Resultado activa(const QString &titulo) override;

    // Absolute path of the program file inside the folder, or empty when the
    // name holds a folder, the file is missing or not executable, or it leads
    // out of the folder (through a symbolic link). The letter case of the name
    // does not matter, and "Nombre.exe" also finds a file "Nombre".
    QString ruta(const QString &programa) const;

private:
    QString carpeta_;
    int tiempoActivacion_;
};

} // namespace dde
