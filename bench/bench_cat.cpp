// The rig engine opens "KzCat.Mdb", reads one command row and closes it for
// every command sent and every reply: the median of that round must stay
// under 2 ms (a held tuning button repeats every 50 ms and sends two).
// Beside it, the same round on the bare SQLite C API as the reference.

#include "rig/BaseCat.h"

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

QString copia(QTemporaryDir &dir)
{
    const QString f = dir.filePath(QStringLiteral("KzCat.Mdb"));
    QFile::copy(db::plantilla(QStringLiteral("KzCat.Mdb")), f);
    QFile(f).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return f;
}

void ronda(const QString &f)
{
    const auto fila = rig::leeComando(f, 28, QStringLiteral("GET_INFO"));
    benchmark::DoNotOptimize(fila);
}

void referencia(const QByteArray &f)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(f.constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(h, "SELECT \"Cmd\", \"CmdTx\", \"CmdRx\" FROM \"Comandos\" WHERE \"IdEquipo\" = ? AND \"Cmd\" = ? LIMIT 1",
                       -1, &s, nullptr);
    sqlite3_bind_int(s, 1, 28);
    sqlite3_bind_text(s, 2, "GET_INFO", -1, SQLITE_STATIC);
    if (sqlite3_step(s) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_text(s, 2));
    sqlite3_finalize(s);
    sqlite3_close(h);
}

void BM_CatBuscaComando(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString f = copia(dir);
    for (auto _ : state)
        ronda(f);
}
BENCHMARK(BM_CatBuscaComando)->Unit(benchmark::kMicrosecond);

void BM_CatReferenciaSqlite(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray f = copia(dir).toLocal8Bit();
    for (auto _ : state)
        referencia(f);
}
BENCHMARK(BM_CatReferenciaSqlite)->Unit(benchmark::kMicrosecond);

template <typename F>
double mediana(F &&f, int veces)
{
    std::vector<qint64> t;
    t.reserve(size_t(veces));
    QElapsedTimer reloj;
    for (int i = 0; i < veces; ++i) {
        reloj.start();
        f();
        t.push_back(reloj.nsecsElapsed());
    }
    std::nth_element(t.begin(), t.begin() + veces / 2, t.end());
    return double(t[size_t(veces / 2)]) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    QTemporaryDir dir;
    const QString f = copia(dir);
    const QByteArray f8 = f.toLocal8Bit();
    const double cat = mediana([&] { ronda(f); }, 2000);
    const double ref = mediana([&] { referencia(f8); }, 2000);
    std::printf("KzCat.Mdb abrir, buscar una fila y cerrar: mediana %.3f ms (objetivo < 2 ms) %s\n", cat,
                cat < 2.0 ? "CUMPLE" : "NO CUMPLE");
    std::printf("Referencia SQLite: mediana %.3f ms; razón %.1f\n", ref, ref > 0 ? cat / ref : 0.0);
    return cat < 2.0 ? 0 : 1;
}
