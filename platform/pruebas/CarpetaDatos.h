#pragma once
// A temporary data folder with fresh copies of the shipped databases, removed
// when the test ends.

#include <QString>
#include <QTemporaryDir>

namespace pruebas {

class CarpetaDatos {
public:
    // Copies every default and shared database of the templates folder.
    CarpetaDatos();
    const QString &ruta() const { return ruta_; }
    QString fichero(const QString &nombre) const;
    // Copies a shipped template (a book template, say) under another name.
    QString copiaPlantilla(const QString &plantilla, const QString &nombre) const;

private:
    QTemporaryDir dir_;
    QString ruta_;
};

// Source folder of the repository (for test data under <folder>/tests/datos).
QString fuentes();

} // namespace pruebas
