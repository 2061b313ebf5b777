// The log book's ADIF export of a 100,000-QSO log: the writer alone (records
// in memory to a file) and the whole export from the log database.

#include "logbook/ExportaAdif.h"
#include "logbook/tests/LibroPrueba.h"
#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kQsos = 100000;

void BM_EscribeAdif(benchmark::State &state)
{
    std::vector<logbook::QsoAdif> qsos;
    qsos.reserve(kQsos);
    for (int i = 1; i <= kQsos; ++i)
        qsos.push_back(prueba::qsoSintetico(i));
    QTemporaryDir dir;
    const QString ruta = QDir(dir.path()).filePath(QStringLiteral("LGuardia.Adi"));
    for (auto _ : state) {
        QFile f(ruta);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const auto r = logbook::escribeAdif(f, prueba::estacionFija(), qsos, prueba::servicios());
        if (r.qsos != kQsos)
            state.SkipWithError("exportación incompleta");
    }
    state.counters["qsos"] = kQsos;
}
BENCHMARK(BM_EscribeAdif)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportaLibroAdif(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString ruta = QDir(dir.path()).filePath(QStringLiteral("LibroDeEA4ZZ.Mdb"));
    QFile::copy(db::plantilla(QStringLiteral("KzLXX01")), ruta);
    QFile(ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    db::Database libro = db::Database::open(ruta);
    {
        db::Recordset tabla = libro.openDynaset(QStringLiteral("LibroGuardia"), QStringLiteral("0"));
        libro.beginTrans();
        for (int i = 1; i <= kQsos; ++i)
            prueba::anadeQso(tabla, i, prueba::qsoSintetico(i));
        libro.commitTrans();
    }

    for (auto _ : state) {
        db::Recordset consulta = libro.openDynaset(QStringLiteral("LibroGuardia"), {}, {},
                                                   QStringLiteral("NumeroQso"));
        const auto r = logbook::exportaLibroAdif(consulta, dir.path(), prueba::estacionFija(),
                                                 prueba::servicios());
        if (r.qsos != kQsos)
            state.SkipWithError(r.mensaje.toStdString().c_str());
    }
    state.counters["qsos"] = kQsos;
}
BENCHMARK(BM_ExportaLibroAdif)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
