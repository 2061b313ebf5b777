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
