// creamunicipios <municipios.tsv> <poblaciones.tsv> <Municip.mdb>
// Fills the freshly made Municip.mdb template with the rows of data/municipios.
// On any fault the database file is removed, so no half-filled template is left.

#include "tools/municipios/DatosMunicipios.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 4) {
        err << "Uso: creamunicipios <municipios.tsv> <poblaciones.tsv> <Municip.mdb>\n";
        return 2;
    }
    const QString destino = args[3];
    try {
        const auto municipios = municipios::leeLugares(args[1]);
        const auto lugares = municipios::leeLugares(args[2]);
        municipios::Recuento r;
        {
            db::Database base = db::Database::open(destino, db::OpenMode::Exclusive);
            r = municipios::grabaMunicipios(base, municipios, lugares);
        }
        QTextStream(stdout) << destino << ": " << r.municipios << " municipios, "
                            << r.poblaciones << " poblaciones\n";
        return 0;
    } catch (const municipios::ErrorDatos &e) {
        err << "creamunicipios: " << e.mensaje << "\n";
    } catch (const db::Error &e) {
        err << "creamunicipios: " << e.message() << "\n";
    }
    QFile::remove(destino);
    return 1;
}
