// The stations window's query over a guide of 50,000 cards: the blank query
// (every card, in callsign order) and the ordering by country, each up to the
// first card's boxes, beside a plain statement that reads every key and the
// first row in the same order. Times are the thread's CPU, the median of
// several runs; the query is held within 3x of its statement.

#include "stations/ConsultasCd.h"
#include "stations/GuiaEstaciones.h"
#include "stations/ResultadoEstaciones.h"

#include "qso/Avisador.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "shell/Sesion.h"

#include "bench/Comparacion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using bench::cpuMs;
using bench::mediana;

constexpr int kFichas = 50000;
constexpr int kVueltas = 7;

struct Guia {
    QTemporaryDir dir;
    shell::Sesion sesion;
    stations::ConsultasCd cd{sesion, nullptr, nullptr, {}};
    stations::GuiaEstaciones guia{sesion, cd};

    Guia()
    {
        const QString ruta = QDir(dir.path()).filePath(QStringLiteral("Estacion.Mdb"));
        QFile::copy(db::plantilla(QStringLiteral("Estacion.Mdb")), ruta);
        QFile(ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const char *paises[] = {"ESPAÑA", "FRANCIA", "ALEMANIA", "ITALIA", "PORTUGAL", "JAPON", "BRASIL"};
        {
            db::Database base = db::Database::open(ruta);
            base.beginTrans();
            for (int i = 0; i < kFichas; ++i)
                base.execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, Pais, Codigo_Postal) "
                                            "VALUES (?, ?, ?, ?)"),
                             {QStringLiteral("EA%1Z%2").arg(i % 10).arg(i, 5, 36, QLatin1Char('0')).toUpper(),
                              QStringLiteral("OPERADOR %1").arg(i), QString::fromUtf8(paises[(i * 7919) % 7]),
                              QStringLiteral("%1-POBLACION").arg(10000 + i % 40000)});
            base.commitTrans();
        }
        guia.abre(ruta);
    }
};

Guia &guia()
{
    static Guia g;
    return g;
}

// The plain statement: every key read in order, which any result that can be
// browsed both ways must do, and the first row's callsign.
void referencia(const QString &orden)
{
    db::Database &base = guia().guia.baseEstaciones();
    benchmark::DoNotOptimize(base.scalar(
        QStringLiteral("SELECT count(*) FROM (SELECT rowid FROM Estaciones ORDER BY ") + orden + QLatin1Char(')')));
    benchmark::DoNotOptimize(
        base.scalar(QStringLiteral("SELECT Indicativo FROM Estaciones ORDER BY ") + orden + QStringLiteral(" LIMIT 1")));
}

void mide(benchmark::State &state, const QString &campoOrden)
{
    Guia &g = guia();
    qso::AvisadorGrabado avisos;
    std::vector<double> ms;
    for (auto _ : state) {
        const double t0 = cpuMs();
        stations::ResultadoEstaciones r(g.guia);
        int caja = 0;
        QStringList cajas;
        for (int i = 0; i < stations::kCajasEstacion; ++i)
            cajas << QString();
        if (r.ejecuta(cajas, avisos, caja) != stations::ResultadoEstaciones::Consulta::Encontradas)
            state.SkipWithError("consulta vacía");
        if (!campoOrden.isEmpty())
            r.ordena(campoOrden);
        const QStringList primera = r.cajas();
        benchmark::DoNotOptimize(primera);
        ms.push_back(cpuMs() - t0);
        if (r.NumeroEstaciones != kFichas)
            state.SkipWithError("faltan fichas");
    }
    state.counters["p50_ms"] = mediana(ms);
}

void mideReferencia(benchmark::State &state, const QString &orden)
{
    guia();
    std::vector<double> ms;
    for (auto _ : state) {
        const double t0 = cpuMs();
        referencia(orden);
        ms.push_back(cpuMs() - t0);
    }
    state.counters["p50_ms"] = mediana(ms);
}

void BM_ConsultaEnBlanco(benchmark::State &state)
{
    mide(state, {});
}
BENCHMARK(BM_ConsultaEnBlanco)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

void BM_ConsultaEnBlancoReferencia(benchmark::State &state)
{
    mideReferencia(state, QStringLiteral("Indicativo"));
}
BENCHMARK(BM_ConsultaEnBlancoReferencia)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

// The query and then the ordering, as the window runs them.
void BM_OrdenPorPais(benchmark::State &state)
{
    mide(state, QStringLiteral("Pais"));
}
BENCHMARK(BM_OrdenPorPais)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

void BM_OrdenPorPaisReferencia(benchmark::State &state)
{
    mideReferencia(state, QStringLiteral("Pais, Indicativo"));
}
BENCHMARK(BM_OrdenPorPaisReferencia)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

} // namespace

int main(int argc, char **argv)
{
    return bench::ejecuta(argc, argv,
                          {{"BM_ConsultaEnBlanco", "BM_ConsultaEnBlancoReferencia", 3.0},
                           {"BM_OrdenPorPais", "BM_OrdenPorPaisReferencia", 3.0}});
}
