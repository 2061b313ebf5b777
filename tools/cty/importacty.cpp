// importacty <cty.csv> <countries database>
// Loads the Debian country file into a countries database just made from
// KzPXX02.sql (run by the build as the template's last step).

#include "tools/cty/ImportaCty.h"

#include "platform/db/Database.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: importacty <cty.csv> <base de países>\n");
        return 2;
    }
    try {
        const auto entidades = cty::leeFichero(args[1]);
        db::Database base = db::Database::open(args[2]);
        const cty::Recuento r = cty::importa(base, entidades);
        std::printf("importacty: %d países, %d prefijos, %d prefijos compartidos, %d distritos de zona, "
                    "%d indicativos enteros\n",
                    r.paises, r.prefijos, r.compartidos, r.regiones, r.indicativos);
    } catch (const cty::ErrorCty &e) {
        std::fprintf(stderr, "importacty: %s\n", qPrintable(e.mensaje));
        return 1;
    } catch (const db::Error &e) {
        std::fprintf(stderr, "importacty: %s: %s\n", qPrintable(args[2]), e.what());
        return 1;
    }
    return 0;
}
