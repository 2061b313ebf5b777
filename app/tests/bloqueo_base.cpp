// The other program of the locked-database tests: opens a database file,
// takes its write lock ("BEGIN IMMEDIATE"; with a second argument
// "exclusivo" the lock that keeps readers out too, "BEGIN EXCLUSIVE"), says
// "listo" on its standard output and holds the lock until a line or the end
// of its standard input.

#include "platform/db/Database.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: bloqueo_base FICHERO [exclusivo]\n");
        return 2;
    }
    try {
        db::Database base = db::Database::open(QString::fromLocal8Bit(argv[1]));
        const bool exclusivo = argc > 2 && std::string(argv[2]) == "exclusivo";
        base.execute(exclusivo ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE"));
        std::puts("listo");
        std::fflush(stdout);
        std::string linea;
        std::getline(std::cin, linea);
        base.execute(QStringLiteral("ROLLBACK"));
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
