// The stations window's query over a guide of 50,000 cards: the blank query
// (every card, in callsign order) and the ordering by country, each up to the
// first card's boxes, beside a plain statement that reads the first row in
// the same order. The counter "ratio" is query time / reference time.

#include "stations/ConsultasCd.h"
#include "stations/GuiaEstaciones.h"
#include "stations/ResultadoEstaciones.h"

#include "qso/Avisador.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "shell/Sesion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFichas = 50000;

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
double referencia(const QString &orden)
{
    QElapsedTimer t;
    t.start();
    db::Database &base = guia().guia.baseEstaciones();
    benchmark::DoNotOptimize(base.scalar(
        QStringLiteral("SELECT count(*) FROM (SELECT rowid FROM Estaciones ORDER BY ") + orden + QLatin1Char(')')));
    benchmark::DoNotOptimize(
        base.scalar(QStringLiteral("SELECT Indicativo FROM Estaciones ORDER BY ") + orden + QStringLiteral(" LIMIT 1")));
    return double(t.nsecsElapsed());
}

void mide(benchmark::State &state, const QString &campoOrden, const QString &ordenReferencia)
{
    Guia &g = guia();
    qso::AvisadorGrabado avisos;
    double total = 0, ref = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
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
        if (r.NumeroEstaciones != kFichas)
            state.SkipWithError("faltan fichas");
        total += double(t.nsecsElapsed());
        ref += referencia(ordenReferencia);
    }
    state.counters["ms_primera_ficha"] = total / double(state.iterations()) / 1e6;
    state.counters["ms_referencia"] = ref / double(state.iterations()) / 1e6;
    state.counters["ratio"] = total / ref;
}

void BM_ConsultaEnBlanco(benchmark::State &state)
{
    mide(state, {}, QStringLiteral("Indicativo"));
}
BENCHMARK(BM_ConsultaEnBlanco)->Unit(benchmark::kMillisecond)->Iterations(5);

// The query and then the ordering, as the window runs them.
void BM_OrdenPorPais(benchmark::State &state)
{
    mide(state, QStringLiteral("Pais"), QStringLiteral("Pais, Indicativo"));
}
BENCHMARK(BM_OrdenPorPais)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
