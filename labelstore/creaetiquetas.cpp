// creaetiquetas <book.Mdb>: adds the missing label tables, with their sample
// layouts, to a log database (the book template at build time).

#include "labelstore/TablasEtiquetas.h"
#include "platform/db/Database.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "uso: creaetiquetas <libro.Mdb>\n");
        return 2;
    }
    try {
        db::Database libro = db::Database::open(args.at(1));
        etiquetas::creaTablasEtiquetas(libro);
    } catch (const db::Error &e) {
        std::fprintf(stderr, "creaetiquetas: %s: %s\n", qPrintable(args.at(1)), e.what());
        return 1;
    }
    return 0;
}
