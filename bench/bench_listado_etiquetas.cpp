// The label listing of 5,000 queued QSL labels on sheet format 7 (target:
// under 0.5 s), beside a minimal reference: a plain copy of the queue into
// the listing table by one INSERT ... SELECT. The ratio is the price of the
// sheet positions and the composed lines.

#include "labelstore/ListadoEtiquetas.h"
#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kEtiquetas = 5000;

struct LibroCola {
    QTemporaryDir dir;
    db::Database libro;
    LibroCola() : libro(abre(dir))
    {
        libro.beginTrans();
        for (int i = 0; i < kEtiquetas; ++i)
            libro.execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoFecha, DatoHora, DatoRst, DatoBanda, "
                                         "DatoModo, DatoConcurso, DatoNumeralEnviado, DatoLiteralEnviado, "
                                         "DatoLiteralRecibido, DatoManager) VALUES (?, '05-03-24', '10:15', '599', '14', "
                                         "'SSB', ?, '12', 'TO', '3', ?)"),
                          {QStringLiteral("EA%1ZZ").arg(i / 3, 4, 10, QLatin1Char('0')),
                           i % 2 ? QStringLiteral("CQ WW") : QString(), i % 5 ? QString() : QStringLiteral("EA7XX")});
        libro.commitTrans();
    }
    static db::Database abre(const QTemporaryDir &dir)
    {
        const QString ruta = QDir(dir.path()).filePath(QStringLiteral("LibroDeEA4ZZ.Mdb"));
        QFile::copy(db::plantilla(QStringLiteral("KzLXX01")), ruta);
        QFile(ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return db::Database::open(ruta);
    }
};

double segundosReferencia = 0;

void BM_CopiaColaReferencia(benchmark::State &state)
{
    LibroCola l;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        l.libro.beginTrans();
        l.libro.execute(QStringLiteral("DELETE FROM ListadoEtiquetasQsl"));
        l.libro.execute(QStringLiteral("INSERT INTO ListadoEtiquetasQsl (DatoQso, DatoFecha, DatoHora, DatoRst, DatoBanda, "
                                       "DatoModo, DatoConcurso) SELECT DatoQso, DatoFecha, DatoHora, DatoRst, DatoBanda, "
                                       "DatoModo, DatoConcurso FROM DatosEtiquetasQsl ORDER BY DatoQso, DatoFecha"));
        l.libro.commitTrans();
        segundosReferencia = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
}
BENCHMARK(BM_CopiaColaReferencia)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ListadoFormato7(benchmark::State &state)
{
    LibroCola l;
    etiquetas::PeticionListado p;
    p.formato = 7;
    p.filaInicial = 2;
    p.ultimaFila = QStringLiteral("NO");
    p.nota = QStringLiteral("Tnx QSO 73");
    double segundos = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (etiquetas::llenaListado(l.libro, p) < kEtiquetas)
            state.SkipWithError("listado incompleto");
        segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["etiquetas"] = kEtiquetas;
    state.counters["segundos"] = segundos;
    if (segundosReferencia > 0)
        state.counters["razon_con_referencia"] = segundos / segundosReferencia;
}
BENCHMARK(BM_ListadoFormato7)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
