// The upkeep utilities on a book of 100,000 QSOs, each beside a minimal
// reference in the same binary, compared by the median of their runs' CPU
// time (the thread's: the machine may be shared) and held to 3x of it, the
// statistics to 2.3x:
// - Rebuild of the statistics (target: at most 3 s), beside reading the
//   QSOs' fields it needs.
// - Renumbering with 5,000 award references (target: at most 5 s), beside one
//   UPDATE that numbers the QSOs with a window function.
// - Backup and restore of a 50 MB database (target: at least 50 MB/s for the
//   pair, on the wall clock), beside copying the file twice (shown) and
//   beside the same copies followed by the checks a restore must make of the
//   database it puts in place (held to 3x).
// Each run of one side is followed by an untimed run of the other, so that
// both meet the files, the caches and the machine in the same state.

#include "Comparacion.h"

#include "ownstation/CopiaSeguridad.h"
#include "ownstation/Estadisticas.h"
#include "ownstation/Renumeracion.h"

#include "qso/Avisador.h"

#include "platform/db/ColacionJet.h"
#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "LibroSintetico.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

namespace {

constexpr int kQsos = 100000;
constexpr int kReferencias = 5000;
constexpr int kVueltas = 5;

struct Libro {
    QTemporaryDir dir;
    QString libro = dir.filePath(QStringLiteral("Trevian.Mdb"));
    QString paises = dir.filePath(QStringLiteral("Pelsor.Mdb"));
    QString diplomas = dir.filePath(QStringLiteral("Diplomas.Mdb"));

    Libro()
    {
        sintetico::copiaPlantillas({{QStringLiteral("Trevian.Mdb"), libro},
                                    {QStringLiteral("Pelsor.Mdb"), paises},
                                    {QStringLiteral("Diplomas.Mdb"), diplomas}});
        db::Database b = db::Database::open(libro);
        b.beginTrans();
        for (int i = 0; i < kQsos; ++i) {
            const QString indicativo = sintetico::indicativo(i);
            b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, NumeralEnviado, "
                                     "Indicativo, Banda, Modo, FechaReciboQsl) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {kQsos - i, QDateTime(QDate(2000, 1, 1).addDays((i * 7919) % 9000), QTime()),
                       QStringLiteral("%1:%2").arg(i % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                       i % 500, indicativo, sintetico::banda(i), sintetico::modo(i),
                       i % 7 == 0 ? QVariant(QDateTime(QDate(2020, 1, 1), QTime())) : QVariant()});
        }
        b.commitTrans();
        db::Database d = db::Database::open(diplomas);
        d.beginTrans();
        for (int i = 0; i < kReferencias; ++i)
            d.execute(QStringLiteral("INSERT INTO ListaLog (NumeroDiploma, NumeroQso) VALUES (1, ?)"), {(i * 19) % kQsos + 1});
        d.commitTrans();
    }
};

Libro &libro()
{
    static Libro l;
    return l;
}


void estadisticas(Libro &l) { ownstation::ActualizaEstadisticas(l.libro, l.paises, {}); }

void estadisticasReferencia(Libro &l)
{
    db::Database b = db::Database::open(l.libro, db::OpenMode::ReadOnly);
    benchmark::DoNotOptimize(b.rows(QStringLiteral(
        "SELECT Indicativo, Barra, Banda, Modo, FechaReciboQsl, Dxcc FROM LibroGuardia ORDER BY rowid")));
}

void BM_Estadisticas(benchmark::State &state)
{
    Libro &l = libro();
    bench::vueltas(state, [&] { estadisticas(l); }, [&] { estadisticasReferencia(l); });
}

void BM_EstadisticasReferencia(benchmark::State &state)
{
    Libro &l = libro();
    bench::vueltas(state, [&] { estadisticasReferencia(l); }, [&] { estadisticas(l); });
}

void renumeracion(Libro &l) { ownstation::RenumeraLibro(l.libro, l.diplomas, 0); }

void renumeracionReferencia(Libro &l)
{
    db::Database b = db::Database::open(l.libro);
    b.execute(QStringLiteral(
        "UPDATE LibroGuardia SET NumeroQso = r.n FROM (SELECT rowid AS id, row_number() OVER "
        "(ORDER BY FechaQso, HoraQso, NumeralEnviado, rowid) AS n FROM LibroGuardia) AS r "
        "WHERE LibroGuardia.rowid = r.id"));
}

void BM_Renumeracion(benchmark::State &state)
{
    Libro &l = libro();
    bench::vueltas(state, [&] { renumeracion(l); }, [&] { renumeracionReferencia(l); });
}

void BM_RenumeracionReferencia(benchmark::State &state)
{
    Libro &l = libro();
    bench::vueltas(state, [&] { renumeracionReferencia(l); }, [&] { renumeracion(l); });
}

class SoporteGrande : public ownstation::SoporteCopia {
public:
    qint64 bytesLibres(const QString &) const override { return ownstation::kMaxBytesCabecera; }
    bool presente(const QString &) const override { return true; }
    bool protegido(const QString &) const override { return false; }
};

struct Copias {
    QTemporaryDir datos, medio;
    QString grande = datos.filePath(QStringLiteral("Grande.Mdb"));
    qint64 bytes = 0;
    qso::AvisadorGrabado avisos;
    SoporteGrande soporte;
    ownstation::ServiciosCopia s;

    Copias()
    {
        {
            db::Database b = db::Database::create(grande);
            b.execute(QStringLiteral("CREATE TABLE T (Dato LONGBINARY)"));
            b.beginTrans();
            const QByteArray bloque(64 * 1024, 'x');
            for (int i = 0; i < 800; ++i)
                b.execute(QStringLiteral("INSERT INTO T VALUES (?)"), {bloque});
            b.commitTrans();
        }
        bytes = QFile(grande).size();
        s.avisos = &avisos;
        s.soporte = &soporte;
    }

    // The backup onto the medium and the restore from it.
    bool copiaYRecupera()
    {
        if (!ownstation::SalvaFichero(grande, medio.path(), 4711, s))
            return false;
        const auto r = ownstation::PreparaRecuperacion(medio.path(), datos.path(), s);
        return r && ownstation::RecuperaFichero(*r, datos.path(), {}, datos.filePath(QStringLiteral("Trevian.Mdb")), s);
    }

    // The bare reference: the file copied to the medium and back.
    void copiaDosVeces()
    {
        const QString copia = medio.filePath(QStringLiteral("copia.bin"));
        QFile::remove(copia);
        QFile::copy(grande, copia);
        QFile::remove(grande + QStringLiteral(".b"));
        QFile::copy(copia, grande + QStringLiteral(".b"));
    }

    // The fuller reference: the same copies, then what a restore cannot
    // leave out before the copy takes the place of a database: its pages
    // checked whole and its schema read (a file from the medium is data; a
    // damaged one or one that would run code of its own is refused). Plain
    // SQLite C API.
    void copiaDosVecesYComprueba()
    {
        copiaDosVeces();
        sqlite3 *h = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(grande + QStringLiteral(".b")).constData(), &h,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
            sqlite3_create_collation(h, "JET", SQLITE_UTF8, nullptr, db::jetCollation);
            for (const char *sql : {"PRAGMA integrity_check", "SELECT type, name, sql FROM sqlite_master ORDER BY rowid"}) {
                sqlite3_stmt *st = nullptr;
                sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
                while (sqlite3_step(st) == SQLITE_ROW)
                    benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
                sqlite3_finalize(st);
            }
        }
        sqlite3_close(h);
    }
};

void BM_CopiaYRecuperacion(benchmark::State &state)
{
    Copias c;
    bool bien = true;
    double pared = 0;
    bench::vueltas(
        state,
        [&] {
            QElapsedTimer t;
            t.start();
            bien = c.copiaYRecupera() && bien;
            pared += double(t.nsecsElapsed());
        },
        [&] { c.copiaDosVeces(); });
    if (!bien)
        state.SkipWithError("la copia o la recuperación falló");
    // The throughput the operator sees, on the wall clock.
    state.counters["MB_por_segundo"] = double(c.bytes) / 1e6 / (pared / 1e9 / double(state.iterations()));
}

void BM_CopiaReferencia(benchmark::State &state)
{
    Copias c;
    bench::vueltas(state, [&] { c.copiaDosVeces(); }, [&] { c.copiaYRecupera(); });
}

void BM_CopiaReferenciaCompleta(benchmark::State &state)
{
    Copias c;
    bench::vueltas(state, [&] { c.copiaDosVecesYComprueba(); }, [&] { c.copiaYRecupera(); });
}

} // namespace

BENCHMARK(BM_Estadisticas)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);
BENCHMARK(BM_EstadisticasReferencia)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);
BENCHMARK(BM_Renumeracion)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);
BENCHMARK(BM_RenumeracionReferencia)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);
BENCHMARK(BM_CopiaYRecuperacion)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);
BENCHMARK(BM_CopiaReferencia)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);
BENCHMARK(BM_CopiaReferenciaCompleta)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::ejecuta(argc, argv,
                          {{"BM_Estadisticas", "BM_EstadisticasReferencia", 2.3},
                           {"BM_Renumeracion", "BM_RenumeracionReferencia", 3.0},
                           // The bare copies are shown for what they are; the bound holds
                           // against the copies with the restore's checks of the database.
                           {"BM_CopiaYRecuperacion", "BM_CopiaReferencia", 0},
                           {"BM_CopiaYRecuperacion", "BM_CopiaReferenciaCompleta", 3.0},
                           {"BM_CopiaReferenciaCompleta", "BM_CopiaReferencia", 0}});
}
