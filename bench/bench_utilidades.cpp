// The upkeep utilities on a book of 100,000 QSOs, each beside a minimal
// reference; the counter "ratio" is utility time / reference time.
// - Rebuild of the statistics (target: at most 3 s), beside reading the
//   QSOs' fields it needs.
// - Renumbering with 5,000 award references (target: at most 5 s), beside one
//   UPDATE that numbers the QSOs with a window function.
// - Backup and restore of a 50 MB database (target: at least 50 MB/s for the
//   pair), beside copying the file twice.

#include "ownstation/CopiaSeguridad.h"
#include "ownstation/Estadisticas.h"
#include "ownstation/Renumeracion.h"

#include "qso/Avisador.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "LibroSintetico.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kQsos = 100000;
constexpr int kReferencias = 5000;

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

void informa(benchmark::State &state, double total, double ref)
{
    state.counters["segundos"] = total / 1e9 / double(state.iterations());
    state.counters["ratio"] = ref > 0 ? total / ref : 0;
}

void Estadisticas(benchmark::State &state)
{
    Libro &l = libro();
    double total = 0, ref = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        ownstation::ActualizaEstadisticas(l.libro, l.paises, {});
        total += double(t.nsecsElapsed());
        t.start();
        db::Database b = db::Database::open(l.libro, db::OpenMode::ReadOnly);
        benchmark::DoNotOptimize(b.rows(QStringLiteral(
            "SELECT Indicativo, Barra, Banda, Modo, FechaReciboQsl, Dxcc FROM LibroGuardia ORDER BY rowid")));
        ref += double(t.nsecsElapsed());
    }
    informa(state, total, ref);
}

void Renumeracion(benchmark::State &state)
{
    Libro &l = libro();
    double total = 0, ref = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        ownstation::RenumeraLibro(l.libro, l.diplomas, 0);
        total += double(t.nsecsElapsed());
        t.start();
        db::Database b = db::Database::open(l.libro);
        b.execute(QStringLiteral(
            "UPDATE LibroGuardia SET NumeroQso = r.n FROM (SELECT rowid AS id, row_number() OVER "
            "(ORDER BY FechaQso, HoraQso, NumeralEnviado, rowid) AS n FROM LibroGuardia) AS r "
            "WHERE LibroGuardia.rowid = r.id"));
        ref += double(t.nsecsElapsed());
    }
    informa(state, total, ref);
}

class SoporteGrande : public ownstation::SoporteCopia {
public:
    qint64 bytesLibres(const QString &) const override { return ownstation::kMaxBytesCabecera; }
    bool presente(const QString &) const override { return true; }
    bool protegido(const QString &) const override { return false; }
};

void CopiaYRecuperacion(benchmark::State &state)
{
    QTemporaryDir datos, medio;
    const QString grande = datos.filePath(QStringLiteral("Grande.Mdb"));
    {
        db::Database b = db::Database::create(grande);
        b.execute(QStringLiteral("CREATE TABLE T (Dato LONGBINARY)"));
        b.beginTrans();
        const QByteArray bloque(64 * 1024, 'x');
        for (int i = 0; i < 800; ++i)
            b.execute(QStringLiteral("INSERT INTO T VALUES (?)"), {bloque});
        b.commitTrans();
    }
    const qint64 bytes = QFile(grande).size();
    qso::AvisadorGrabado avisos;
    SoporteGrande soporte;
    ownstation::ServiciosCopia s;
    s.avisos = &avisos;
    s.soporte = &soporte;
    double total = 0, ref = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!ownstation::SalvaFichero(grande, medio.path(), 4711, s))
            state.SkipWithError("backup failed");
        const auto r = ownstation::PreparaRecuperacion(medio.path(), datos.path(), s);
        if (!r || !ownstation::RecuperaFichero(*r, datos.path(), {}, datos.filePath(QStringLiteral("Trevian.Mdb")), s))
            state.SkipWithError("restore failed");
        total += double(t.nsecsElapsed());
        t.start();
        const QString copia = medio.filePath(QStringLiteral("copia.bin"));
        QFile::remove(copia);
        QFile::copy(grande, copia);
        QFile::remove(grande + QStringLiteral(".b"));
        QFile::copy(copia, grande + QStringLiteral(".b"));
        ref += double(t.nsecsElapsed());
    }
    informa(state, total, ref);
    state.counters["MB_por_segundo"] = double(bytes) / 1e6 / (total / 1e9 / double(state.iterations()));
}

} // namespace

BENCHMARK(Estadisticas)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Renumeracion)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CopiaYRecuperacion)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
