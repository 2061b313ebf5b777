// Inserts 100,000 log rows through the database layer in one transaction and
// reads them back by index.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace db;

namespace {
constexpr int kFilas = 100000;

void creaTabla(Database &d)
{
    // The log record's shape: number, call, dates, texts and numbers.
    d.executeScript(R"(CREATE TABLE LibroGuardia ("NumeroQso" INTEGER, "Base" TEXT(10) COLLATE JET,
        "FechaQso" DATETIME, "HoraQso" TEXT(5) COLLATE JET, "Indicativo" TEXT(15) COLLATE JET,
        "Banda" TEXT(6) COLLATE JET, "Modo" TEXT(6) COLLATE JET, "RsEnviado" TEXT(3) COLLATE JET,
        "RsRecibido" TEXT(3) COLLATE JET, "Notas" LONGTEXT COLLATE JET, "KmDistancia" INTEGER,
        "Dxcc" TEXT(6) COLLATE JET);
        CREATE UNIQUE INDEX PrimaryKey ON LibroGuardia (NumeroQso);
        CREATE INDEX ClaveIndicativo ON LibroGuardia (Indicativo);)");
}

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
} // namespace

static void BM_InsertaFilas(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Database d = Database::create(dir.filePath("LibroDeEA4ABC.Mdb"));
        creaTabla(d);
        state.ResumeTiming();
        llena(d);
    }
    state.counters["filas/s"] = benchmark::Counter(double(kFilas) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InsertaFilas)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_LeePorIndice(benchmark::State &state)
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
BENCHMARK(BM_LeePorIndice)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
