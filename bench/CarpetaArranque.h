#pragma once
// What the benchmarks of the start share: a data folder with a registered
// book of `qsos` synthetic QSOs, every file the start opens and checks, and
// SQLite's own quick check of those files as the bare reference.

#include "LibroSintetico.h"

#include "shell/FicherosDanados.h"
#include "shell/RegistroLibros.h"
#include "shell/Sesion.h"

#include "platform/db/ColacionJet.h"
#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

struct CarpetaArranque {
    QTemporaryDir dir;
    shell::Sesion sesion;
    QStringList ficheros;   // every file the start checks

    explicit CarpetaArranque(int qsos)
    {
        db::instalaFaltantes(dir.path());
        sesion.rutas = shell::rutasLibro(dir.path(), QStringLiteral("EA4ZZ"));
        sintetico::copiaPlantillas({{QStringLiteral("KzLXX01"), sesion.rutas.RutaLibro},
                                    {QStringLiteral("KzPXX02"), sesion.rutas.RutaPaises},
                                    {QStringLiteral("KzDXX03"), sesion.rutas.RutaDiplomas},
                                    {QStringLiteral("KzCXX04"), sesion.rutas.RutaConcursos}});
        shell::CreaBaseLibrosGuardia(sesion.rutas);
        db::Database b = db::Database::open(sesion.rutas.RutaLibro);
        b.beginTrans();
        b.execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo, QraLocator) VALUES ('EA4ZZ', 'IN80DK')"));
        for (int i = 0; i < qsos; ++i)
            b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                                     "Notas) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {i + 1, QDateTime(QDate(2015, 1, 1).addDays(i / 8), QTime()),
                       QStringLiteral("%1:%2").arg(i % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                       sintetico::indicativo(i), sintetico::banda(i), sintetico::modo(i),
                       i % 3 ? QVariant() : QStringLiteral("QSL vía buró, tarjeta %1").arg(i)});
        b.execute(QStringLiteral("UPDATE Control SET UltimoQso = ?, LibroPrincipal = 'EA4ZZ'"), {qsos});
        b.commitTrans();
        b.close();
        shell::GuardaLibroActual(sesion.rutas.registro(), QStringLiteral("EA4ZZ"));
        shell::RegistraLibroGuardia(sesion.rutas, QStringLiteral("EA4ZZ"));
        for (const shell::FicheroArranque &f : shell::FicherosArranque(sesion.rutas))
            ficheros << f.ruta;
        // A damaged file would time another path: every one passes.
        shell::Sesion s = sesion;
        if (!shell::RevisaFicherosArranque(s).empty()) {
            std::fprintf(stderr, "los ficheros de la prueba están dañados\n");
            std::exit(1);
        }
    }
};

// SQLite's own quick check of each file: the bare reference.
inline void compruebaConSqlite(const CarpetaArranque &d)
{
    for (const QString &f : d.ficheros) {
        sqlite3 *h = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(f).constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
            == SQLITE_OK) {
            sqlite3_create_collation(h, "JET", SQLITE_UTF8, nullptr, db::jetCollation);
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(h, "PRAGMA quick_check", -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(h);
    }
}

} // namespace bench
