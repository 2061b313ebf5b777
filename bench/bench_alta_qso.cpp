// Storing QSOs through AltaQso, as the log book's commit does, into a log
// that already holds 100,000 QSOs: the checks, the row, the country mark, the
// station card and Control, each QSO in its own transaction.
//
// The databases live in memory-backed /dev/shm when there is one, so the
// figure is the engine's: on a disk every QSO waits for the flushes of its
// three commits (log, countries, stations), which is the disk's speed, not
// ours. KZ40_CARPETA_BENCH names another folder (a disk) to measure that.
//
// BM_AltaQso gives the CPU time of one QSO (p50) in memory; its reference
// replays, with the plain SQLite C API on copies of the same files, the very
// statements the program ran for each QSO (caught with sqlite3_trace_v2):
// the same rows and commits, nothing else. The program is held within 3x of
// it.
//
// BM_AltaQsoDisco stores QSOs one by one on a disk (the system's temporary
// folder, or KZ40_CARPETA_DISCO) and gives the time of one QSO (p50, p99) and the
// syncs it asks of the disk, beside the same replay on the disk: the disk's
// waits count, so the comparison holds the program's commits to the
// reference's (within 3x as well).

#include "qso/RegistroVentana.h"
#include "qso/tests/EntornoQso.h"

#include "platform/db/ColacionJet.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include "bench/Comparacion.h"
#include "bench/ContadorSync.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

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
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        pruebasqso::EntornoQso e(carpeta());
        llenaLibro(*e.contexto->baseLibro);
        auto v = pruebasqso::creaVentana();
        state.ResumeTiming();
        for (int i = 1; i <= altas(); ++i) {
            pruebasqso::tecleaQso(*v, kLibro + i, indicativo(kLibro + i));
            v->prefijo()->setText(QString());
            const double t0 = bench::cpuMs();
            const bool bien = qso::AltaQso(*v, *e.contexto, e.avisos);
            ms.push_back(bench::cpuMs() - t0);
            if (!bien) {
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
    state.counters["p50_ms"] = bench::mediana(ms);
}
BENCHMARK(BM_AltaQso)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// ------------------------------------------------------------ on a disk

constexpr int kAltasDisco = 200;

QString carpetaDisco()
{
    const QString elegida = qEnvironmentVariable("KZ40_CARPETA_DISCO");
    return elegida.isEmpty() ? QDir::tempPath() : elegida;
}

double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void ponPercentiles(benchmark::State &state, const std::vector<double> &ms)
{
    state.counters["p50_ms"] = percentil(ms, 0.50);
    state.counters["p99_ms"] = percentil(ms, 0.99);
}

// What one QSO ran: per database file, its statements in order.
using Sentencias = std::vector<std::pair<std::string, std::string>>; // file, SQL

int traza(unsigned, void *ctx, void *p, void *x)
{
    auto *destino = static_cast<std::pair<std::string, Sentencias *> *>(ctx);
    auto *st = static_cast<sqlite3_stmt *>(p);
    const char *sql = static_cast<const char *>(x);
    if (sql && std::strncmp(sql, "--", 2) == 0)
        return 0; // a trigger's own statement: replayed by its trigger
    char *expandida = sqlite3_expanded_sql(st);
    if (expandida && destino->second)
        destino->second->emplace_back(destino->first, expandida);
    sqlite3_free(expandida);
    return 0;
}

void BM_AltaQsoDisco(benchmark::State &state)
{
    bench::instalaContador();
    for (auto _ : state) {
        state.PauseTiming();
        pruebasqso::EntornoQso e(carpetaDisco());
        llenaLibro(*e.contexto->baseLibro);
        auto v = pruebasqso::creaVentana();
        std::vector<double> tiempos;
        const long syncs0 = bench::cuentas().syncs, aperturas0 = bench::cuentas().aperturas;
        for (int i = 1; i <= kAltasDisco; ++i) {
            pruebasqso::tecleaQso(*v, kLibro + i, indicativo(kLibro + i));
            v->prefijo()->setText(QString());
            QElapsedTimer t;
            t.start();
            const bool bien = qso::AltaQso(*v, *e.contexto, e.avisos);
            tiempos.push_back(t.nsecsElapsed() / 1e6);
            if (!bien) {
                state.SkipWithError("alta rechazada");
                return;
            }
        }
        ponPercentiles(state, tiempos);
        state.counters["syncs/qso"] = double(bench::cuentas().syncs - syncs0) / kAltasDisco;
        state.counters["aperturas/qso"] = double(bench::cuentas().aperturas - aperturas0) / kAltasDisco;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AltaQsoDisco)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// What the replay of `n` QSOs gave.
struct Repeticion {
    std::vector<double> ms;   // each QSO's replay, CPU or wall
    double syncsPorQso = 0;
    double sentenciasPorQso = 0;
    long fallidas = 0;
};

// Stores `n` QSOs through AltaQso on a book in memory, catching the
// statements of each, then replays them with the plain C API on copies of
// the starting files in `destino`.
Repeticion repite(const QString &destino, int n, bool cpu)
{
    Repeticion r;
    // Catch the statements in memory, from a copy of the starting files.
    pruebasqso::EntornoQso e(QStringLiteral("/dev/shm"));
    llenaLibro(*e.contexto->baseLibro);
    QTemporaryDir copia(destino + QStringLiteral("/kz40-ref-XXXXXX"));
    std::map<std::string, std::string> rutas; // file name -> path of the copy
    for (const QString &f : QDir(e.dir.path()).entryList(QDir::Files)) {
        QFile::copy(e.fichero(f), copia.filePath(f));
        rutas[f.toStdString()] = copia.filePath(f).toStdString();
    }
    std::vector<Sentencias> porQso(static_cast<size_t>(n));
    std::vector<std::unique_ptr<std::pair<std::string, Sentencias *>>> contextos;
    auto engancha = [&](db::Database &d) {
        contextos.push_back(std::make_unique<std::pair<std::string, Sentencias *>>(
            QFileInfo(d.path()).fileName().toStdString(), nullptr));
        sqlite3_trace_v2(d.connection()->h, SQLITE_TRACE_STMT, traza, contextos.back().get());
    };
    engancha(*e.contexto->baseLibro);
    engancha(*e.paises.basePaises);
    engancha(e.estaciones->base);
    auto v = pruebasqso::creaVentana();
    for (int i = 1; i <= n; ++i) {
        pruebasqso::tecleaQso(*v, kLibro + i, indicativo(kLibro + i));
        v->prefijo()->setText(QString());
        for (auto &c : contextos)
            c->second = &porQso[size_t(i - 1)];
        qso::AltaQso(*v, *e.contexto, e.avisos);
        for (auto &c : contextos)
            c->second = nullptr;
    }
    // Replay them on the copies.
    std::map<std::string, sqlite3 *> conexiones;
    for (const auto &[nombre, ruta] : rutas) {
        sqlite3 *h = nullptr;
        sqlite3_open_v2(ruta.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_create_collation(h, "JET", SQLITE_UTF8, nullptr, db::jetCollation);
        sqlite3_exec(h, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        conexiones[nombre] = h;
    }
    const long syncs0 = bench::cuentas().syncs;
    for (const Sentencias &qso : porQso) {
        QElapsedTimer t;
        t.start();
        const double t0 = bench::cpuMs();
        for (const auto &[fichero, sql] : qso) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(conexiones[fichero], sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
                ++r.fallidas;
                continue;
            }
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
            sqlite3_finalize(st);
        }
        r.ms.push_back(cpu ? bench::cpuMs() - t0 : t.nsecsElapsed() / 1e6);
    }
    r.syncsPorQso = double(bench::cuentas().syncs - syncs0) / n;
    r.sentenciasPorQso = porQso.empty() ? 0 : double(porQso.front().size());
    for (auto &[f, h] : conexiones)
        sqlite3_close(h);
    return r;
}

void ponRepeticion(benchmark::State &state, const Repeticion &r)
{
    ponPercentiles(state, r.ms);
    state.counters["syncs/qso"] = r.syncsPorQso;
    state.counters["sentencias/qso"] = r.sentenciasPorQso;
    state.counters["fallidas"] = double(r.fallidas);
    if (r.fallidas > 0)
        state.SkipWithError("sentencias que no se pudieron repetir");
}

void BM_AltaQsoDiscoReferencia(benchmark::State &state)
{
    bench::instalaContador();
    for (auto _ : state) {
        state.PauseTiming();
        ponRepeticion(state, repite(carpetaDisco(), kAltasDisco, false));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AltaQsoDiscoReferencia)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The replay in memory, of the first QSOs of BM_AltaQso: each QSO's CPU.
constexpr int kAltasReferencia = 2000;

void BM_AltaQsoReferencia(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString destino = carpeta().isEmpty() ? QDir::tempPath() : carpeta();
        ponRepeticion(state, repite(destino, std::min(altas(), kAltasReferencia), true));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AltaQsoReferencia)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::ejecuta(argc, argv,
                          {{"BM_AltaQso", "BM_AltaQsoReferencia", 3.0},
                           {"BM_AltaQsoDisco", "BM_AltaQsoDiscoReferencia", 3.0}});
}
