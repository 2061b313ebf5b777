// The contest log on a book of 15,000 QSOs, 5,000 of them the contest's:
// opening it as the contest editor does, with the program's scoring bound as
// the composition binds it (the load, the scoring's look-ups, the first
// activation with the last page and the new line with its serial reserved,
// the close; target under 0.5 s) and Enter on a line's callsign (the station
// look-up, the repeat check, the scoring calls; target under 50 ms). Each
// beside its minimal reference, the bare queries of the same rows (shown for
// information: they leave out the window's own work), and beside a fuller
// one the ratio is held to: the same window on a contest without QSOs plus
// those queries. The empty contest does what any opening or any Enter must
// do whatever the log holds (the settings, the boxes, the station's card and
// country shown, the scoring's calls); the queries are the rows that grow
// with the log.

#include "Comparacion.h"

#include "contestlog/FLogConcurso.h"
#include "contestlog/PuntuacionMotores.h"

#include "contestdefs/AlmacenConcursos.h"
#include "contestdefs/EditorConcurso.h"

#include "qso/Avisador.h"
#include "qso/tests/EntornoQso.h"
#include "shell/Modulos.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

using namespace contestdefs;

namespace {

constexpr int kQsos = 5000;

struct Carpeta {
    QTemporaryDir dir{QDir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath())
                          .filePath(QStringLiteral("kz40-XXXXXX"))};
    shell::Sesion sesion;
    Concurso concurso;

    explicit Carpeta(bool conQsos = true)
    {
        db::instalaFaltantes(dir.path());
        sesion.rutas = shell::Rutas::porDefecto(dir.path());
        sesion.IndicativoLibro = QStringLiteral("EA4ZZ");
        sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
        db::Database concursos = db::Database::open(sesion.rutas.RutaConcursos);
        EditorConcurso e;
        e.iniciaAlta(0, QStringLiteral("IN80DK"), QStringLiteral("2026"));
        e.caja[pConcurso] = QStringLiteral("BENCH");
        e.caja[pModoTrabajo] = QStringLiteral("SSB");
        e.caja[pDesdeDia] = QStringLiteral("01-03-2026");
        e.caja[pDesdeHora] = QStringLiteral("0000");
        e.caja[pHastaDia] = QStringLiteral("02-03-2026");
        e.caja[pHastaHora] = QStringLiteral("2359");
        qso::AvisadorGrabado a;
        concurso = *e.reune(concursos.fields(QStringLiteral("Concursos")), a);
        contestlists::ListasConcurso l;
        AltaConcurso(concursos, concurso, {}, l);
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        libro.beginTrans();
        // Other QSOs of the book around the contest's.
        for (int i = 1; i <= (conQsos ? 3 * kQsos : 0); ++i)
            libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, "
                                         "Modo, RsEnviado, RsRecibido, NumeralEnviado, Concurso, Edicion, "
                                         "IndicativoPropio) VALUES (?, ?, '10:00', ?, '14', 'SSB', '59', '59', ?, ?, "
                                         "'2026', 'EA4ZZ')"),
                          {i, QDateTime(QDate(2026, 3, 1), QTime(10, 0)), QStringLiteral("EA%1Z%2").arg(i % 10).arg(i),
                           i / 3, i % 3 ? QStringLiteral("OTRO") : QStringLiteral("BENCH")});
        libro.execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {3 * kQsos});
        libro.commitTrans();
    }
    void traspaso()
    {
        auto &h = sesion.concursos;
        for (int i = 0; i < kPosiciones; ++i)
            h.CamposConcurso[i] = esPosicionTexto(i) ? concurso[i] : QString();
        h.ConcursoAbierto[0] = true;
        h.NumeroConcursoAbierto[0] = qint32(concurso.numero());
        h.IndiceConcursoAbierto = 0;
        h.NombreFormularioConcurso = QStringLiteral("FLogConcurso");
    }
};

using bench::mediana;

// The window opened and closed as the editor's F7 opens it; false when it
// did not open with `qsos` QSOs.
bool abreYCierra(Carpeta &c, int qsos)
{
    qso::AvisadorGrabado avisos;
    pruebasqso::SinDialogos dialogos;
    c.traspaso();
    contestlog::ServiciosFLogConcurso s;
    s.avisos = &avisos;
    s.dialogos = &dialogos;
    s.puntuacion = &contestlog::PuntuacionMotores::crea;
    QWidget *w = contestlog::abreFLogConcurso(shell::PeticionModulo{c.sesion, nullptr, QStringLiteral("0")}, s);
    auto *v = qobject_cast<contestlog::FLogConcurso *>(w);
    const bool bien = v && v->TotalQsosConcurso == qsos;
    if (w)
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return bien;
}

// The contest's QSOs counted and the last page's rows read.
void consultaUltimaPagina(Carpeta &c)
{
    db::Database libro = db::Database::open(c.sesion.rutas.RutaLibro);
    const int n = libro.scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia WHERE Concurso = ? AND Edicion = ?"),
                               {QStringLiteral("BENCH"), QStringLiteral("2026")})
                      .toInt();
    const auto filas = libro.rows(QStringLiteral("SELECT * FROM LibroGuardia WHERE Concurso = ? AND Edicion = ? "
                                                 "ORDER BY NumeroQso LIMIT 7 OFFSET ?"),
                                  {QStringLiteral("BENCH"), QStringLiteral("2026"), std::max(0, (n - 1) / 7 * 7)});
    benchmark::DoNotOptimize(filas);
}

void BM_AbreConcursoUltimaPagina(benchmark::State &state)
{
    Carpeta c;
    QElapsedTimer t;
    std::vector<double> ms;
    for (auto _ : state) {
        t.start();
        const bool bien = abreYCierra(c, kQsos);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!bien) {
            state.SkipWithError("el concurso no abrió con sus QSOs");
            return;
        }
    }
    state.counters["p50_ms"] = mediana(ms);
}
BENCHMARK(BM_AbreConcursoUltimaPagina)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();

// What any opening does whatever the log holds (the window on a contest
// without QSOs), plus the bare queries of the 5,000-QSO contest.
void BM_ReferenciaAbreVacioMasConsulta(benchmark::State &state)
{
    Carpeta vacia(false);
    Carpeta c;
    QElapsedTimer t;
    std::vector<double> ms;
    for (auto _ : state) {
        t.start();
        const bool bien = abreYCierra(vacia, 0);
        consultaUltimaPagina(c);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!bien) {
            state.SkipWithError("el concurso vacío no abrió");
            return;
        }
    }
    state.counters["p50_ms"] = mediana(ms);
}
BENCHMARK(BM_ReferenciaAbreVacioMasConsulta)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();

// Enter on the callsign of the open line with 5,000 QSOs in the contest: the
// station look-up with its country, the repeat check over the contest's QSOs
// (a worked station, so the panel shows) and the scoring calls.
// The window open on the folder's contest, its scoring bound as the
// composition binds it; null when it did not open.
contestlog::FLogConcurso *abreVentana(Carpeta &c, qso::AvisadorGrabado &avisos, pruebasqso::SinDialogos &dialogos)
{
    c.traspaso();
    contestlog::ServiciosFLogConcurso s;
    s.avisos = &avisos;
    s.dialogos = &dialogos;
    s.puntuacion = &contestlog::PuntuacionMotores::crea;
    return qobject_cast<contestlog::FLogConcurso *>(
        contestlog::abreFLogConcurso(shell::PeticionModulo{c.sesion, nullptr, QStringLiteral("0")}, s));
}

// Enter on the callsign of QSO n's station (every third QSO of the book is
// the contest's).
void enterEn(contestlog::FLogConcurso *v, int n)
{
    v->celdaActual(QStringLiteral("Indicativo"))->setText(QStringLiteral("EA%1Z%2").arg(n % 10).arg(n));
    v->enterIndicativo();
}

void cierra(QWidget *v)
{
    v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_EnterIndicativo(benchmark::State &state)
{
    Carpeta c;
    qso::AvisadorGrabado avisos;
    pruebasqso::SinDialogos dialogos;
    contestlog::FLogConcurso *v = abreVentana(c, avisos, dialogos);
    if (!v) {
        state.SkipWithError("el concurso no abrió");
        return;
    }
    int i = 0;
    for (auto _ : state)
        enterEn(v, 3 * (1 + (i++ * 7919) % kQsos));
    if (!v->panelRepeticion()->isVisibleTo(v))
        state.SkipWithError("no se vio la repetición");
    cierra(v);
}
BENCHMARK(BM_EnterIndicativo)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference Enter is held to: Enter on the same calls in the window of a
// contest without QSOs (the card, the country, the boxes, the scoring's calls:
// all an Enter does whatever the log holds), plus the bare query of the
// station's earlier QSOs in the 5,000-QSO contest.
void BM_ReferenciaEnterVacioMasConsulta(benchmark::State &state)
{
    Carpeta vacia(false);
    Carpeta c;
    qso::AvisadorGrabado avisos;
    pruebasqso::SinDialogos dialogos;
    contestlog::FLogConcurso *v = abreVentana(vacia, avisos, dialogos);
    if (!v) {
        state.SkipWithError("el concurso vacío no abrió");
        return;
    }
    db::Database libro = db::Database::open(c.sesion.rutas.RutaLibro);
    int i = 0;
    for (auto _ : state) {
        const int n = 3 * (1 + (i++ * 7919) % kQsos);
        enterEn(v, n);
        const auto filas = libro.rows(QStringLiteral("SELECT NumeroQso, FechaQso, HoraQso, Banda, Modo FROM LibroGuardia "
                                                     "WHERE Concurso = ? AND Edicion = ? AND Indicativo = ? ORDER BY NumeroQso"),
                                      {QStringLiteral("BENCH"), QStringLiteral("2026"), QStringLiteral("EA%1Z%2").arg(n % 10).arg(n)});
        benchmark::DoNotOptimize(filas);
    }
    cierra(v);
}
BENCHMARK(BM_ReferenciaEnterVacioMasConsulta)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference for Enter: the station's earlier QSOs of the contest read
// straight from the database.
void BM_ReferenciaQsosDeLaEstacion(benchmark::State &state)
{
    Carpeta c;
    db::Database libro = db::Database::open(c.sesion.rutas.RutaLibro);
    int i = 0;
    for (auto _ : state) {
        const int n = 3 * (1 + (i++ * 7919) % kQsos);
        const auto filas = libro.rows(QStringLiteral("SELECT NumeroQso, FechaQso, HoraQso, Banda, Modo FROM LibroGuardia "
                                                     "WHERE Concurso = ? AND Edicion = ? AND Indicativo = ? ORDER BY NumeroQso"),
                                      {QStringLiteral("BENCH"), QStringLiteral("2026"), QStringLiteral("EA%1Z%2").arg(n % 10).arg(n)});
        benchmark::DoNotOptimize(filas);
    }
}
BENCHMARK(BM_ReferenciaQsosDeLaEstacion)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the contest's QSOs counted and the last page's rows read.
void BM_ReferenciaConsultaUltimaPagina(benchmark::State &state)
{
    Carpeta c;
    for (auto _ : state)
        consultaUltimaPagina(c);
}
BENCHMARK(BM_ReferenciaConsultaUltimaPagina)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::ejecuta(argc, argv,
                          {{"BM_AbreConcursoUltimaPagina", "BM_ReferenciaAbreVacioMasConsulta", 3.0},
                           {"BM_AbreConcursoUltimaPagina", "BM_ReferenciaConsultaUltimaPagina", 0},
                           {"BM_EnterIndicativo", "BM_ReferenciaEnterVacioMasConsulta", 3.0},
                           {"BM_EnterIndicativo", "BM_ReferenciaQsosDeLaEstacion", 0}});
}
