// The rig engine opens "KzCat.Mdb", reads one command row and closes it for
// every command sent and every reply: the median of that round must stay
// under 2 ms (a held tuning button repeats every 50 ms and sends two).
// Beside it, the same round on the bare SQLite C API as the reference: the
// file opened read-only, the JET collation registered (the command column
// declares it, so a query on it cannot even be prepared without it), the
// same query on the same row and its seven texts read, and the file closed.
// It is all database work, so the round is held to 1.3x of the reference,
// compared by the median of many rounds' CPU time (the thread's).

#include "Comparacion.h"

#include "rig/BaseCat.h"

#include "platform/db/ColacionJet.h"
#include "platform/db/Plantillas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRondas = 2000;

using bench::cpuMs;
using bench::mediana;

QString copia(QTemporaryDir &dir)
{
    const QString f = dir.filePath(QStringLiteral("KzCat.Mdb"));
    QFile::copy(db::plantilla(QStringLiteral("KzCat.Mdb")), f);
    QFile(f).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return f;
}

bool ronda(const QString &f)
{
    const auto fila = rig::leeComando(f, 28, QStringLiteral("GET_INFO"));
    benchmark::DoNotOptimize(fila);
    return fila.has_value();
}

bool referencia(const QByteArray &f)
{
    sqlite3 *h = nullptr;
    bool hallada = false;
    if (sqlite3_open_v2(f.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        sqlite3_create_collation(h, "JET", SQLITE_UTF8, nullptr, db::jetCollation);
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(h,
                               "SELECT \"Cmd\", \"CmdTx\", \"CmdRx\", \"CmdRxOK\", \"CmdRxNG1\", \"CmdRxNG2\", "
                               "\"CmdRxNG3\" FROM \"Comandos\" WHERE \"IdEquipo\" = ? AND \"Cmd\" = ? "
                               "ORDER BY rowid LIMIT 1",
                               -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_int(s, 1, 28);
            sqlite3_bind_text(s, 2, "GET_INFO", -1, SQLITE_STATIC);
            if (sqlite3_step(s) == SQLITE_ROW) {
                hallada = true;
                for (int c = 0; c < 7; ++c) {
                    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)),
                                                            sqlite3_column_bytes(s, c));
                    benchmark::DoNotOptimize(texto);
                }
            }
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(h);
    return hallada;
}

// Each round timed alone, the other side's round run untimed after it, so
// that both meet the machine in the same state (a shared machine's load
// comes and goes); the median of one side's CPU times is what is compared.
template <typename F, typename G>
void rondas(benchmark::State &state, F &&medida, G &&otra)
{
    std::vector<double> ms;
    ms.reserve(kRondas);
    for (auto _ : state) {
        const double t0 = cpuMs();
        const bool hallada = medida();
        ms.push_back(cpuMs() - t0);
        if (!hallada || !otra())
            state.SkipWithError("no se encuentra el comando");
    }
    state.counters["p50_ms"] = mediana(ms);
}

struct Ficheros {
    QTemporaryDir dir;
    QString f = copia(dir);
    QByteArray f8 = f.toLocal8Bit();
};

void BM_CatBuscaComando(benchmark::State &state)
{
    Ficheros x;
    rondas(state, [&] { return ronda(x.f); }, [&] { return referencia(x.f8); });
}
BENCHMARK(BM_CatBuscaComando)->Unit(benchmark::kMicrosecond)->Iterations(kRondas);

void BM_CatReferenciaSqlite(benchmark::State &state)
{
    Ficheros x;
    rondas(state, [&] { return referencia(x.f8); }, [&] { return ronda(x.f); });
}
BENCHMARK(BM_CatReferenciaSqlite)->Unit(benchmark::kMicrosecond)->Iterations(kRondas);

// The absolute target, on the wall clock: disk waits count for the rig.
double medianaPared(const QString &f)
{
    std::vector<double> t;
    t.reserve(kRondas);
    QElapsedTimer reloj;
    for (int i = 0; i < kRondas; ++i) {
        reloj.start();
        ronda(f);
        t.push_back(double(reloj.nsecsElapsed()) / 1e6);
    }
    return mediana(t);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeComparado informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    const bool cumple = informe.imprime({{"BM_CatBuscaComando", "BM_CatReferenciaSqlite", 1.3}});
    benchmark::Shutdown();

    QTemporaryDir dir;
    const double cat = medianaPared(copia(dir));
    std::printf("KzCat.Mdb abrir, buscar una fila y cerrar: mediana %.3f ms (objetivo < 2 ms) %s\n", cat,
                cat < 2.0 ? "CUMPLE" : "NO CUMPLE");
    return cat < 2.0 && cumple ? 0 : 1;
}
