// Storing QSOs through AltaQso, as the log book's commit does, into a log
// that already holds 100,000 QSOs: the checks, the row, the country mark, the
// station card and Control, each QSO in its own transaction.
//
// The databases live in memory-backed /dev/shm when there is one, so the
// figure is the engine's: on a disk every QSO waits for the flushes of its
// three commits (log, countries, stations), which is the disk's speed, not
// ours. KZ40_CARPETA_BENCH names another folder (a disk) to measure that.

#include "qso/RegistroVentana.h"
#include "qso/tests/EntornoQso.h"

#include "platform/db/Database.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLibro = 100000;
constexpr int kAltas = 10000;

// KZ40_ALTAS shortens the run when profiling.
int altas()
{
    const int n = qEnvironmentVariableIntValue("KZ40_ALTAS");
    return n > 0 ? n : kAltas;
}

QString carpeta()
{
    const QString elegida = qEnvironmentVariable("KZ40_CARPETA_BENCH");
    if (!elegida.isEmpty())
        return elegida;
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QString();
}

// Calls of several countries, so the marks and cards vary.
QString indicativo(int i)
{
    static const char *const prefijos[] = {"EA4", "F5", "DL1", "G4", "K1", "EA8", "9A2"};
    return QString::fromLatin1(prefijos[i % 7]) + QString::number(i / 7, 36).toUpper().rightJustified(3, QLatin1Char('A'));
}

void llenaLibro(db::Database &libro)
{
    libro.beginTrans();
    const QString ins = QStringLiteral(
        "INSERT INTO LibroGuardia (NumeroQso, Base, FechaQso, HoraQso, Indicativo, Banda, Modo, QsoVia, Dxcc, "
        "IndicativoPropio) VALUES (?, 'FIJA', ?, '12:30', ?, '14', 'SSB', 'N', 'EA', 'EA4ZZ')");
    const QDateTime fecha(QDate(2008, 3, 5), QTime(0, 0));
    for (int i = 1; i <= kLibro; ++i)
        libro.execute(ins, {i, fecha, indicativo(i)});
    libro.execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {kLibro});
    libro.commitTrans();
}

void BM_AltaQso(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        pruebasqso::EntornoQso e(carpeta());
        llenaLibro(*e.contexto->baseLibro);
        auto v = pruebasqso::creaVentana();
        state.ResumeTiming();
        for (int i = 1; i <= altas(); ++i) {
            pruebasqso::tecleaQso(*v, kLibro + i, indicativo(kLibro + i));
            v->prefijo()->setText(QString());
            if (!qso::AltaQso(*v, *e.contexto, e.avisos)) {
                state.SkipWithError(e.avisos.avisos.empty() ? "alta rechazada"
                                                            : qPrintable(e.avisos.avisos.back().texto));
                return;
            }
        }
        state.PauseTiming();
        if (e.contexto->baseLibro->scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia")).toInt()
            != kLibro + altas())
            state.SkipWithError("faltan QSOs");
        state.ResumeTiming();
    }
    state.counters["qsos_por_segundo"] =
        benchmark::Counter(double(altas()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AltaQso)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Latency of storing one QSO on disk as the operator waits for it: each
// AltaQso timed alone (its three durable commits: log, countries, stations),
// beside the reference of one bare one-row commit on the same disk. The
// folder is the system's temporary folder (a disk here) or KZ40_CARPETA_DISCO.
QString carpetaDisco()
{
    const QString elegida = qEnvironmentVariable("KZ40_CARPETA_DISCO");
    return elegida.isEmpty() ? QDir::tempPath() : elegida;
}

constexpr int kMuestras = 300;

double percentil(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void ponPercentiles(benchmark::State &state, const std::vector<double> &ms)
{
    state.counters["p50_ms"] = percentil(ms, 0.50);
    state.counters["p99_ms"] = percentil(ms, 0.99);
}

double referenciaP50 = 0;

void BM_LatenciaCommitMinimo(benchmark::State &state)
{
    QTemporaryDir dir(carpetaDisco() + QStringLiteral("/kz40-bench-XXXXXX"));
    db::Database d = db::Database::create(dir.filePath(QStringLiteral("Referencia.Mdb")));
    d.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    d.execute(QStringLiteral("PRAGMA synchronous=FULL"));
    d.createTable(QStringLiteral("T"), {db::FieldInfo::of(QStringLiteral("N"), db::FieldType::Long)});
    std::vector<double> ms;
    for (auto _ : state) {
        for (int i = 0; i < kMuestras; ++i) {
            QElapsedTimer t;
            t.start();
            d.beginTrans();
            d.execute(QStringLiteral("INSERT INTO T VALUES (?)"), {i});
            d.commitTrans();
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }
    ponPercentiles(state, ms);
    referenciaP50 = percentil(ms, 0.50);
}
BENCHMARK(BM_LatenciaCommitMinimo)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_LatenciaAltaQsoEnDisco(benchmark::State &state)
{
    QTemporaryDir dir(carpetaDisco() + QStringLiteral("/kz40-bench-XXXXXX"));
    pruebasqso::EntornoQso e(dir.path());
    llenaLibro(*e.contexto->baseLibro);
    auto v = pruebasqso::creaVentana();
    std::vector<double> ms;
    for (auto _ : state) {
        for (int i = 1; i <= kMuestras; ++i) {
            pruebasqso::tecleaQso(*v, kLibro + i, indicativo(kLibro + i));
            v->prefijo()->setText(QString());
            QElapsedTimer t;
            t.start();
            if (!qso::AltaQso(*v, *e.contexto, e.avisos)) {
                state.SkipWithError("alta rechazada");
                return;
            }
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }
    ponPercentiles(state, ms);
    if (referenciaP50 > 0)
        state.counters["p50_frente_a_referencia"] = percentil(ms, 0.50) / referenciaP50;
}
BENCHMARK(BM_LatenciaAltaQsoEnDisco)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
