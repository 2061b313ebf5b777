// Contest scoring on a data folder made from the shipped templates, with a
// definition that counts country, CQ zone, prefix and district per band:
//  - the re-score of a 3,000-QSO contest log (target: under 3 s), beside the
//    reference of reading the same rows and writing each once in one
//    transaction;
//  - one entry line's GestionarMult + GestionarPuntos against 5,000 stored
//    QSOs (target: under 20 ms), as the window scores while a QSO is typed
//    (its look-ups kept from line to line) and as the first line after the
//    window opens, beside the reference of reading the contest's QSOs once.
// Each prints the median of its timed operations beside its reference. The folder is /dev/shm when
// there is one, so the figures are the engine's and not the disk's.

#include "scoring/EntornoPuntuacion.h"
#include "scoring/LineaConcurso.h"
#include "scoring/MotorMultiplicador.h"
#include "scoring/MotorPuntos.h"
#include "scoring/RegistroPuntuacion.h"
#include "scoring/QsosConcurso.h"
#include "scoring/Repuntuacion.h"

#include "contestdefs/Concurso.h"
#include "qso/Avisador.h"

#include "platform/db/Database.h"
#include "platform/db/LecturaAgrupada.h"
#include "platform/db/Plantillas.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "Comparacion.h"

#include "scoring/TotalesConcurso.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using contestdefs::Opcion;

struct Pais {
    const char *prefijo, *dxcc, *continente, *zona;
};
// Prefixes the shipped countries database resolves to these countries.
constexpr Pais kPaises[] = {
    {"EA1", "EA", "EU", "14"}, {"EA3", "EA", "EU", "14"}, {"EA4", "EA", "EU", "14"}, {"EA7", "EA", "EU", "14"},
    {"F5", "F", "EU", "14"},   {"DL1", "DL", "EU", "14"}, {"DL7", "DL", "EU", "14"}, {"G4", "G", "EU", "14"},
    {"I2", "I", "EU", "15"},   {"OK1", "OK", "EU", "15"}, {"SP9", "SP", "EU", "15"}, {"HA5", "HA", "EU", "15"},
    {"W1", "K", "NA", "05"},   {"K6", "K", "NA", "03"},   {"VE3", "VE", "NA", "04"}, {"JA1", "JA", "AS", "25"},
    {"VK2", "VK", "OC", "30"}, {"PY2", "PY", "SA", "11"}, {"LU1", "LU", "SA", "13"}, {"ZS6", "ZS", "AF", "38"},
    {"CT1", "CT", "EU", "14"}, {"ON4", "ON", "EU", "14"}, {"EA8", "EA8", "AF", "33"}, {"9A2", "9A", "EU", "15"},
};
constexpr const char *kBandas[] = {"3.5", "7", "14", "21", "28"};

QString carpetaBase()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

struct Concurso {
    QTemporaryDir dir{carpetaBase() + QStringLiteral("/kz40-puntuacion-XXXXXX")};
    bool instalada = (db::instalaFaltantes(dir.path()), true);
    db::Database libro = db::Database::open(dir.filePath(QStringLiteral("Trevian.Mdb")));
    db::Database concursos = db::Database::open(dir.filePath(QStringLiteral("Concurso.Mdb")));
    db::Database paises = db::Database::open(dir.filePath(QStringLiteral("Pelsor.Mdb")));
    contestdefs::Concurso c;
    qso::AvisadorGrabado avisos;

    explicit Concurso(int qsos)
    {
        c[contestdefs::pNumeroOrden] = QStringLiteral("1");
        c[contestdefs::pConcurso] = QStringLiteral("CONCURSO DE PRUEBA");
        c[contestdefs::pEdicion] = QStringLiteral("2026");
        c[contestdefs::pRecibeLocator] = QStringLiteral("NO");
        c[contestdefs::pPuntosMismoPais] = QStringLiteral("-1");
        for (int s = 61; s <= 78; ++s)
            c[s] = (s % 2) ? QStringLiteral("1") : QStringLiteral("3");
        for (Opcion o : {Opcion::CadaBanda, Opcion::CadaPais, Opcion::PaisPorBanda, Opcion::CadaCq, Opcion::CqPorBanda,
                         Opcion::CadaPrefijo, Opcion::PrefijoPorBanda, Opcion::CadaDistrito, Opcion::DistritoPorBanda})
            c.o(o) = true;
        concursos.beginTrans();
        for (const Pais &p : kPaises)
            concursos.execute(QStringLiteral("INSERT INTO ListaDistritos VALUES (1, ?, 0)"),
                              {QString::fromLatin1(p.dxcc) + QLatin1Char('*')});
        concursos.commitTrans();

        libro.beginTrans();
        const QString ins = QStringLiteral(
            "INSERT INTO LibroGuardia (NumeroQso, Concurso, Edicion, FechaQso, HoraQso, Indicativo, Banda, Modo, "
            "RsEnviado, RsRecibido, Dxcc, Continente, Waz) VALUES (?, ?, ?, ?, '12:00', ?, ?, 'CW', '599', ?, ?, ?, ?)");
        for (int i = 1; i <= qsos; ++i)
            guarda(ins, i);
        libro.commitTrans();
    }

    void guarda(const QString &ins, int i)
    {
        const Pais &p = kPaises[(i * 7) % std::size(kPaises)];
        const QString indicativo = QString::fromLatin1(p.prefijo) + QString::number(i, 36).toUpper().rightJustified(3, QLatin1Char('A'));
        libro.execute(ins, {i, c[1], c[2], QDate(2026, 3, 14 + (i % 2)), indicativo, QString::fromLatin1(kBandas[i % 5]),
                            QStringLiteral("599") + QString::fromLatin1(p.zona), QString::fromLatin1(p.dxcc),
                            QString::fromLatin1(p.continente), QString::fromLatin1(p.zona)});
    }

    scoring::EntornoPuntuacion entorno()
    {
        return scoring::EntornoPuntuacion{c, {QStringLiteral("EA"), QStringLiteral("EU"), QStringLiteral("14")},
                                          libro, concursos, paises, avisos};
    }
};

// The re-score and its references take tens of milliseconds a run: on a
// shared machine the median of a few runs still moves, so each is run this
// many times.
constexpr int kVueltasRepuntuacion = 9;

using bench::mediana;

void BM_ReferenciaRepuntuacion(benchmark::State &state)
{
    Concurso k(3000);
    QElapsedTimer t;
    std::vector<double> ms;
    for (auto _ : state) {
        t.start();
        const auto filas = k.libro.rows(QStringLiteral("SELECT rowid, Multiplicador FROM LibroGuardia "
                                                       "WHERE Concurso = ? AND Edicion = ? ORDER BY NumeroQso"),
                                        {k.c[1], k.c[2]});
        k.libro.beginTrans();
        for (const QVariantList &f : filas)
            k.libro.execute(QStringLiteral("UPDATE LibroGuardia SET Multiplicador = ? WHERE rowid = ?"), {1, f[0]});
        k.libro.commitTrans();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    state.counters["p50_ms"] = mediana(ms);
}
BENCHMARK(BM_ReferenciaRepuntuacion)->Unit(benchmark::kMillisecond)->Iterations(kVueltasRepuntuacion)->UseRealTime();

// The same bare reading and writing with the columns a re-score must read
// (every column the engines and the totals look at) and write back (the
// reports, the five multiplier references, the count and both points), so
// that what is left of the ratio is the engines' work.
void BM_ReferenciaRepuntuacionColumnas(benchmark::State &state)
{
    Concurso k(3000);
    QElapsedTimer t;
    std::vector<double> ms;
    for (auto _ : state) {
        t.start();
        const auto filas = k.libro.rows(
            QStringLiteral("SELECT rowid, NumeroQso, FechaQso, HoraQso, Indicativo, Barra, Banda, Modo, RsRecibido, "
                           "LiteralRecibido, QraLocatorRecibido, Duplicado, Dxcc, Continente, Waz, RsEnviado, "
                           "LiteralEnviado, QraLocatorEnviado, PuntosRecibidos, PuntosEnviados, Multiplicador, "
                           "PuntosRecibidos, Multiplicador, KmDistancia FROM LibroGuardia "
                           "WHERE Concurso = ? AND Edicion = ? ORDER BY NumeroQso, rowid"),
            {k.c[1], k.c[2]});
        k.libro.beginTrans();
        for (const QVariantList &f : filas)
            k.libro.execute(QStringLiteral("UPDATE LibroGuardia SET RsEnviado = ?, RsRecibido = ?, MultPais = ?, "
                                           "MultPrefijo = ?, MultZona = ?, MultReferencia = ?, MultNuevo = ?, "
                                           "MultReserva = ?, Multiplicador = ?, PuntosRecibidos = ?, "
                                           "PuntosEnviados = ? WHERE rowid = ?"),
                            {f[15], f[8], f[12], QString(), QString(), QString(), QString(), QString(), 1, 1, 1,
                             f[0]});
        k.libro.commitTrans();
        benchmark::DoNotOptimize(
            k.libro.rows(QStringLiteral("SELECT PuntosRecibidos, Multiplicador, KmDistancia FROM LibroGuardia "
                                        "WHERE Concurso = ? AND Edicion = ?"),
                         {k.c[1], k.c[2]}));
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    state.counters["p50_ms"] = mediana(ms);
}
BENCHMARK(BM_ReferenciaRepuntuacionColumnas)->Unit(benchmark::kMillisecond)->Iterations(kVueltasRepuntuacion)->UseRealTime();

// F9 on 3,000 QSOs, run by run with nothing remembered from the last run;
// `antes` runs before each one, outside the timing.
void repuntuaCadaVuelta(benchmark::State &state, Concurso &k, const std::function<void()> &antes)
{
    QElapsedTimer t;
    std::vector<double> ms;
    for (auto _ : state) {
        if (antes)
            antes();
        scoring::EntornoPuntuacion e = k.entorno();
        t.start();
        const scoring::ResultadoRepuntuacion r = scoring::Repuntua(e);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!r.correcto || r.qsos != 3000) {
            state.SkipWithError("repuntuación fallida");
            return;
        }
        state.counters["multiplicadores"] = double(r.totales.multiplicadores);
    }
    state.counters["p50_ms"] = mediana(ms);
}

void BM_Repuntuacion3000(benchmark::State &state)
{
    Concurso k(3000);
    repuntuaCadaVuelta(state, k, {});
}
BENCHMARK(BM_Repuntuacion3000)->Unit(benchmark::kMillisecond)->Iterations(kVueltasRepuntuacion)->UseRealTime();

// The same when every row's scores change: the stored scores are cleared
// before each run (outside the timing), so each run writes every row, where
// a re-score of a log already scored writes only the rows whose scores moved.
void BM_Repuntuacion3000TodasCambian(benchmark::State &state)
{
    Concurso k(3000);
    repuntuaCadaVuelta(state, k, [&k] {
        k.libro.execute(QStringLiteral("UPDATE LibroGuardia SET MultPais = NULL, MultPrefijo = NULL, MultZona = NULL, "
                                       "MultReferencia = NULL, MultNuevo = NULL, Multiplicador = NULL, "
                                       "PuntosRecibidos = NULL, PuntosEnviados = NULL"));
    });
}
BENCHMARK(BM_Repuntuacion3000TodasCambian)->Unit(benchmark::kMillisecond)->Iterations(kVueltasRepuntuacion)->UseRealTime();

// The 3,000 QSOs of a contest held in memory, `cuerpo` run over them run by
// run with nothing remembered from the last run, and timed.
using CuerpoMotores = std::function<int(Concurso &, scoring::EntornoPuntuacion &,
                                        const std::vector<scoring::QsoConcurso> &)>;
void sobreQsosEnMemoria(benchmark::State &state, const CuerpoMotores &cuerpo)
{
    Concurso k(3000);
    const std::vector<scoring::QsoConcurso> qsos =
        scoring::CargaQsosConcurso(k.libro, k.c[1], k.c[2], scoring::Columnas::Todas);
    QElapsedTimer t;
    std::vector<double> ms;
    for (auto _ : state) {
        scoring::EntornoPuntuacion e = k.entorno();
        t.start();
        const int multiplicadores = cuerpo(k, e, qsos);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(multiplicadores);
    }
    state.counters["p50_ms"] = mediana(ms);
}

// The engines' part of the re-score alone: each of the 3,000 QSOs scored by
// the multiplier and points engines against the QSOs before it, in memory,
// with nothing read or written, the earlier QSOs' keys kept from QSO to QSO
// as the re-score keeps them.
void BM_MotoresRepuntuacion3000(benchmark::State &state)
{
    sobreQsosEnMemoria(state, [&state](Concurso &k, scoring::EntornoPuntuacion &e,
                                       const std::vector<scoring::QsoConcurso> &qsos) {
        // The lists and countries read under one lock each, as the re-score reads them.
        db::LecturaAgrupada listas(k.concursos), paises(k.paises);
        // The earlier QSOs' keys kept as the re-score keeps them.
        scoring::IndiceAnteriores indice(e);
        int multiplicadores = 0;
        for (size_t i = 0; i < qsos.size(); ++i) {
            scoring::RegistroPuntuacion r = scoring::RegistroDeQso(qsos[i]);
            const scoring::QsosAnteriores anteriores(qsos.data(), i);
            while (indice.cuantos() < i)
                indice.anade(qsos[indice.cuantos()]);
            scoring::CalculaMultiplicador(e, r, anteriores, scoring::OpcionesMultiplicador{false, &indice});
            scoring::CalculaPuntos(e, r, anteriores);
            multiplicadores += r.Multiplicador.toInt();
        }
        state.counters["multiplicadores"] = multiplicadores;
        return multiplicadores;
    });
}
BENCHMARK(BM_MotoresRepuntuacion3000)->Unit(benchmark::kMillisecond)->Iterations(kVueltasRepuntuacion)->UseRealTime();

// Its reference: the same kinds (band, country, zone, prefix, district, each
// plain and per band) asked of the QSOs before each one by a bare scan over
// keys worked out once per QSO, as an index would hold them.
void BM_ReferenciaMotores(benchmark::State &state)
{
    sobreQsosEnMemoria(state, [](Concurso &, scoring::EntornoPuntuacion &e,
                                 const std::vector<scoring::QsoConcurso> &qsos) {
        struct Claves {
            QString banda, pais, zona, prefijo, distrito;
        };
        std::vector<Claves> claves;
        claves.reserve(qsos.size());
        int multiplicadores = 0;
        for (const scoring::QsoConcurso &q : qsos) {
            const auto &p = e.prefijo(q.Indicativo);
            Claves c{q.Banda, q.Dxcc, q.RsRecibido.right(2), p.prefijo, p.distrito};
            auto nuevo = [&](auto campo, bool porBanda) {
                for (const Claves &a : claves)
                    if ((!porBanda || a.banda == c.banda) && a.*campo == c.*campo)
                        return false;
                return true;
            };
            for (auto campo : {&Claves::banda, &Claves::pais, &Claves::zona, &Claves::prefijo, &Claves::distrito})
                multiplicadores += int(nuevo(campo, false)) + int(nuevo(campo, true));
            claves.push_back(std::move(c));
        }
        return multiplicadores;
    });
}
BENCHMARK(BM_ReferenciaMotores)->Unit(benchmark::kMillisecond)->Iterations(kVueltasRepuntuacion)->UseRealTime();

void BM_ReferenciaLinea(benchmark::State &state)
{
    Concurso k(5000);
    QElapsedTimer t;
    std::vector<double> ms;
    for (auto _ : state) {
        t.start();
        benchmark::DoNotOptimize(scoring::CargaQsosConcurso(k.libro, k.c[1], k.c[2]));
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    state.counters["p50_ms"] = mediana(ms);
}
BENCHMARK(BM_ReferenciaLinea)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

scoring::LineaPuntuacion linea(int i)
{
    scoring::LineaPuntuacion l;
    l.FechaQso = QStringLiteral("15-03-2026");
    l.HoraQso = QStringLiteral("13:00");
    l.Indicativo = QStringLiteral("DL9") + QString::number(i, 36).toUpper().rightJustified(3, QLatin1Char('Z'));
    l.Banda = QStringLiteral("14");
    l.Modo = QStringLiteral("CW");
    l.RsEnviado = QStringLiteral("599");
    l.RsRecibido = QStringLiteral("59914");
    l.Prefijo = QStringLiteral("DL");
    l.Continente = QStringLiteral("EU");
    return l;
}

enum class Estado { Caliente, TrasGrabar, Primera };

// Caliente: the window's look-ups and QSO set kept from earlier lines.
// TrasGrabar: a QSO stored the way the window stores one (the kept set told
// before and after), then the totals the window shows and the next line.
// Primera: the first line after the window opens, with what the opening
// prepares (PreparaPuntuacion, timed apart as ms_apertura).
void lineaEntrada(benchmark::State &state, Estado estado)
{
    const bool calientes = estado != Estado::Primera;
    Concurso k(5000);
    scoring::EntornoPuntuacion ventana = k.entorno();
    if (calientes) {
        scoring::LineaPuntuacion l = linea(0);
        scoring::MarcasMultiplicador m;
        scoring::GestionarMult(ventana, l, m);
    }
    const QString ins = QStringLiteral(
        "INSERT INTO LibroGuardia (NumeroQso, Concurso, Edicion, FechaQso, HoraQso, Indicativo, Banda, Modo, "
        "RsEnviado, RsRecibido, Dxcc, Continente, Waz, PuntosRecibidos, Multiplicador) "
        "VALUES (?, ?, ?, ?, '13:00', ?, '14', 'CW', '599', '59914', 'DL', 'EU', '14', 1, 1)");
    QElapsedTimer t;
    std::vector<double> ms;
    qint64 apertura = 0;
    int i = 0;
    for (auto _ : state) {
        scoring::EntornoPuntuacion fresco = k.entorno();
        scoring::EntornoPuntuacion &e = calientes ? ventana : fresco;
        if (!calientes) {
            t.start();
            scoring::PreparaPuntuacion(fresco);
            apertura += t.nsecsElapsed();
        }
        scoring::LineaPuntuacion l = linea(++i);
        scoring::MarcasMultiplicador m;
        t.start();
        if (estado == Estado::TrasGrabar) {
            const quint64 antes = k.libro.changeStamp();
            k.libro.execute(ins, {10000 + i, k.c[1], k.c[2], QDate(2026, 3, 15),
                                  QStringLiteral("DL8") + QString::number(i, 36).toUpper()});
            e.qsos->anotaAltas(k.libro, e.nombre(), e.edicion(), antes);
            t.start();  // the store itself is the database's, timed in bench_alta_qso
            benchmark::DoNotOptimize(
                scoring::TotalesDeSumas(e.qsos->sumas(k.libro, e.nombre(), e.edicion()), k.c, e.ajustes));
        }
        scoring::GestionarMult(e, l, m);
        scoring::GestionarPuntos(e, l);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(l);
    }
    state.counters["p50_ms"] = mediana(ms);
    if (!calientes)
        state.counters["ms_apertura"] = double(apertura) / 1e6 / double(state.iterations());
}

void BM_LineaEntrada5000(benchmark::State &state) { lineaEntrada(state, Estado::Caliente); }
BENCHMARK(BM_LineaEntrada5000)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

void BM_LineaTrasGrabar5000(benchmark::State &state) { lineaEntrada(state, Estado::TrasGrabar); }
BENCHMARK(BM_LineaTrasGrabar5000)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void BM_PrimeraLineaEntrada5000(benchmark::State &state) { lineaEntrada(state, Estado::Primera); }
BENCHMARK(BM_PrimeraLineaEntrada5000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The line after a store must stay within the reading of the contest's
    // QSOs (under 3 ms at 5,000); the re-score does the engines' work on
    // every QSO against those before it, beside a read and one write per row,
    // beside the same with the columns it must read and write, and the
    // engines alone beside a bare scan of the same kinds.
    return bench::ejecuta(argc, argv,
                          {{"BM_LineaTrasGrabar5000", "BM_ReferenciaLinea", 1.0},
                           {"BM_LineaEntrada5000", "BM_ReferenciaLinea", 1.0},
                           {"BM_PrimeraLineaEntrada5000", "BM_ReferenciaLinea", 3.0},
                           // The bare read of two columns and write of one is shown for what
                           // it is; the bound holds against the columns a re-score must move.
                           {"BM_Repuntuacion3000", "BM_ReferenciaRepuntuacion", 0},
                           {"BM_Repuntuacion3000", "BM_ReferenciaRepuntuacionColumnas", 3.0},
                           // What the bare reference leaves out alone: the columns a re-score
                           // must read and write, beside the bare reading and writing.
                           {"BM_ReferenciaRepuntuacionColumnas", "BM_ReferenciaRepuntuacion", 0},
                           {"BM_Repuntuacion3000TodasCambian", "BM_ReferenciaRepuntuacion", 0},
                           {"BM_MotoresRepuntuacion3000", "BM_ReferenciaMotores", 3.0}});
}
