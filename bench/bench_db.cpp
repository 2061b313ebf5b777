// Inserts 100,000 log rows through the database layer in one transaction and
// reads them back by index, each beside plain SQLite C API code doing the same
// work: prepared statements, the same pragmas and the same collation.

#include "Comparacion.h"

#include "platform/db/ColacionJet.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <vector>

using namespace db;

namespace {
constexpr int kFilas = 100000;

// The inserts take some 400 ms a run: on a shared machine a run's caches and
// core are shared too, so each is run several times and compared by the
// median of its runs' CPU time (the thread's, system calls included).
constexpr int kVueltasInserta = 9;

using bench::cpuMs;
using bench::mediana;

const char *const kEsquema = R"(CREATE TABLE LibroGuardia ("NumeroQso" INTEGER, "Base" TEXT(10) COLLATE JET,
    "FechaQso" DATETIME, "HoraQso" TEXT(5) COLLATE JET, "Indicativo" TEXT(15) COLLATE JET,
    "Banda" TEXT(6) COLLATE JET, "Modo" TEXT(6) COLLATE JET, "RsEnviado" TEXT(3) COLLATE JET,
    "RsRecibido" TEXT(3) COLLATE JET, "Notas" LONGTEXT COLLATE JET, "KmDistancia" INTEGER,
    "Dxcc" TEXT(6) COLLATE JET);
    CREATE UNIQUE INDEX PrimaryKey ON LibroGuardia (NumeroQso);
    CREATE INDEX ClaveIndicativo ON LibroGuardia (Indicativo);)";

// The log record's shape: number, call, dates, texts and numbers.
void creaTabla(Database &d) { d.executeScript(QString::fromUtf8(kEsquema)); }

void llena(Database &d)
{
    Recordset rs = d.openDynaset("LibroGuardia", "0");
    d.beginTrans();
    const QDate dia(2024, 1, 1);
    for (int i = 1; i <= kFilas; ++i) {
        rs.addNew();
        rs.setValue(0, i);
        rs.setValue(2, dia.addDays(i % 365));
        rs.setValue(3, QStringLiteral("12:34"));
        rs.setValue(4, QStringLiteral("EA%1ABC").arg(i % 10));
        rs.setValue(5, QStringLiteral("20"));
        rs.setValue(6, QStringLiteral("SSB"));
        rs.setValue(7, QStringLiteral("59"));
        rs.setValue(8, QStringLiteral("59"));
        rs.setValue(10, i % 20000);
        rs.setValue(11, QStringLiteral("EA"));
        rs.update();
    }
    d.commitTrans();
}

// ---- the reference: the same file, pragmas, collation and rows in plain C API

sqlite3 *abreC(const QString &ruta)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(ruta.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_create_collation(h, "JET", SQLITE_UTF8, nullptr, db::jetCollation);
    sqlite3_exec(h, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    return h;
}

void llenaC(sqlite3 *h)
{
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, RsEnviado, "
                       "RsRecibido, KmDistancia, Dxcc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &s, nullptr);
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const QDate dia(2024, 1, 1);
    for (int i = 1; i <= kFilas; ++i) {
        // The same conversions a Qt program makes: a date and a call to text.
        const QDate d = dia.addDays(i % 365);
        char fecha[32];
        std::snprintf(fecha, sizeof fecha, "%04d-%02d-%02d 00:00:00", d.year(), d.month(), d.day());
        const QByteArray llamada = QStringLiteral("EA%1ABC").arg(i % 10).toUtf8();
        sqlite3_bind_int(s, 1, i);
        sqlite3_bind_text(s, 2, fecha, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, "12:34", 5, SQLITE_STATIC);
        sqlite3_bind_text(s, 4, llamada.constData(), int(llamada.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 5, "20", 2, SQLITE_STATIC);
        sqlite3_bind_text(s, 6, "SSB", 3, SQLITE_STATIC);
        sqlite3_bind_text(s, 7, "59", 2, SQLITE_STATIC);
        sqlite3_bind_text(s, 8, "59", 2, SQLITE_STATIC);
        sqlite3_bind_int(s, 9, i % 20000);
        sqlite3_bind_text(s, 10, "EA", 2, SQLITE_STATIC);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(s);
}

void BM_InsertaFilas(benchmark::State &state)
{
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Database d = Database::create(dir.filePath("LibroDeEA4ABC.Mdb"));
        creaTabla(d);
        state.ResumeTiming();
        const double t0 = cpuMs();
        llena(d);
        ms.push_back(cpuMs() - t0);
    }
    state.counters["filas/s"] = benchmark::Counter(double(kFilas) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["p50_ms"] = mediana(ms);
}
BENCHMARK(BM_InsertaFilas)->Unit(benchmark::kMillisecond)->Iterations(kVueltasInserta);

void BM_InsertaFilasReferencia(benchmark::State &state)
{
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        sqlite3 *h = abreC(dir.filePath("LibroDeEA4ABC.Mdb"));
        sqlite3_exec(h, kEsquema, nullptr, nullptr, nullptr);
        state.ResumeTiming();
        const double t0 = cpuMs();
        llenaC(h);
        ms.push_back(cpuMs() - t0);
        state.PauseTiming();
        sqlite3_close(h);
        state.ResumeTiming();
    }
    state.counters["p50_ms"] = mediana(ms);
}
BENCHMARK(BM_InsertaFilasReferencia)->Unit(benchmark::kMillisecond)->Iterations(kVueltasInserta);

void BM_LeePorIndice(benchmark::State &state)
{
    QTemporaryDir dir;
    Database d = Database::create(dir.filePath("LibroDeEA4ABC.Mdb"));
    creaTabla(d);
    llena(d);
    qint64 suma = 0;
    for (auto _ : state) {
        Recordset rs = d.openTable("LibroGuardia");
        rs.setIndex("PrimaryKey");
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            suma += rs.value(0).toInt() + rs.value(4).toString().size();
    }
    benchmark::DoNotOptimize(suma);
    state.counters["filas/s"] = benchmark::Counter(double(kFilas) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LeePorIndice)->Unit(benchmark::kMillisecond)->Iterations(5);

// The rows in key order through the index, the two values as a Qt program
// holds them (an int and a QString).
void BM_LeePorIndiceReferencia(benchmark::State &state)
{
    QTemporaryDir dir;
    {
        Database d = Database::create(dir.filePath("LibroDeEA4ABC.Mdb"));
        creaTabla(d);
        llena(d);
    }
    sqlite3 *h = abreC(dir.filePath("LibroDeEA4ABC.Mdb"));
    qint64 suma = 0;
    for (auto _ : state) {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(h, "SELECT * FROM LibroGuardia ORDER BY NumeroQso", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString llamada = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 4)),
                                                      sqlite3_column_bytes(s, 4));
            suma += sqlite3_column_int(s, 0) + llamada.size();
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(h);
    benchmark::DoNotOptimize(suma);
}
BENCHMARK(BM_LeePorIndiceReferencia)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return bench::ejecuta(argc, argv,
                          {{"BM_InsertaFilas", "BM_InsertaFilasReferencia", 1.3},
                           {"BM_LeePorIndice", "BM_LeePorIndiceReferencia", 1.3}});
}
