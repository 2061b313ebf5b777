#include "platform/db/Error.h"

#include <sqlite3.h>

namespace db {

QString textoErrorSqlite(int code)
{
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
        return QStringLiteral("La base de datos está dañada");
    case SQLITE_NOTADB:
        return QStringLiteral("El fichero no es una base de datos o está dañado");
    case SQLITE_READONLY:
        return QStringLiteral("La base de datos es de solo lectura: no se puede modificar");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("La base de datos está bloqueada por otro programa o por otra copia de Kz40");
    case SQLITE_FULL:
        return QStringLiteral("El disco está lleno");
    case SQLITE_IOERR:
        return QStringLiteral("Error de lectura o escritura en el disco");
    case SQLITE_CANTOPEN:
        return QStringLiteral("No se puede abrir el fichero de la base de datos");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("No hay permiso para acceder a la base de datos");
    case SQLITE_NOMEM:
        return QStringLiteral("No hay memoria suficiente");
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        return QStringLiteral("La operación con la base de datos se ha interrumpido");
    case SQLITE_PROTOCOL:
        return QStringLiteral("No se ha podido bloquear la base de datos");
    case SQLITE_TOOBIG:
        return QStringLiteral("Un dato es demasiado grande para la base de datos");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("Un dato no cumple las reglas de la base de datos");
    case SQLITE_MISMATCH:
        return QStringLiteral("Un dato no es del tipo del campo");
    case SQLITE_SCHEMA:
        return QStringLiteral("La estructura de la base de datos ha cambiado");
    case SQLITE_NOLFS:
        return QStringLiteral("La base de datos es demasiado grande para este sistema");
    default:
        return QStringLiteral("Error en la base de datos");
    }
}

} // namespace db

namespace db {

bool filaIlegible(const Error &e)
{
    const int primario = e.code() & 0xFF;
    return primario == SQLITE_CORRUPT || primario == SQLITE_NOTADB;
}

bool bloqueada(const Error &e)
{
    const int primario = e.code() & 0xFF;
    return primario == SQLITE_BUSY || primario == SQLITE_LOCKED;
}

} // namespace db
