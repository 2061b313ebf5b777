// escribeplantillasetiquetas <folder>: writes "<Name>.json" for the thirty
// label-sheet report templates into the folder (data/informes/).

#include "labelstore/PlantillasEtiquetas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "uso: escribeplantillasetiquetas <carpeta>\n");
        return 2;
    }
    const QDir carpeta(args.at(1));
    for (const etiquetas::PlantillaEtiquetas &p : etiquetas::plantillasEtiquetas()) {
        QFile f(carpeta.filePath(p.nombre + QStringLiteral(".json")));
        if (!f.open(QIODevice::WriteOnly) || f.write(p.json) != p.json.size()) {
            std::fprintf(stderr, "escribeplantillasetiquetas: no se puede escribir %s\n", qPrintable(f.fileName()));
            return 1;
        }
    }
    return 0;
}
