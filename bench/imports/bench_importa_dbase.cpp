// The dBase import of a 20,000-record dBase IV log with memos, both passes,
// on disk, beside two references:
// - reading the same file alone (the records decoded from their code page
//   through Qt's codec), shown only: the import must also write every record
//   twice;
// - reading it and writing what the import must write, with the plain SQLite
//   C API: one station card per record (looked up by its call, then inserted
//   or updated) and one QSO row per record, each pass in one transaction
//   through statements prepared once. The import is held within 3x of this.
// Times are the thread's CPU, the median of five runs. Target: the import
// under 10 s.

#include "imports/ImportacionDbase.h"
#include "platform/db/ColacionJet.h"
#include "platform/db/Plantillas.h"
#include "platform/db/Texto.h"
#include "platform/dbase/TablaDbase.h"
#include "shell/Sesion.h"

#include "bench/Comparacion.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

using bench::cpuMs;
using bench::mediana;

constexpr int kRegistros = 20000;
constexpr int kVueltas = 5;

void le32(QByteArray &b, int pos, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[pos + i] = char((v >> (8 * i)) & 0xFF);
}

// A dBase IV table (0x8B) with a memo per record in 512-byte blocks. About
// 6,700 calls, most of them three times, as a log holds them: the station
// pass makes a card for each call and updates it for the others.
void escribeLog(const QString &ruta)
{
    struct Campo {
        const char *nombre;
        char tipo;
        int largo;
    };
    const Campo campos[] = {{"CALL", 'C', 12}, {"FECHA", 'D', 8}, {"HORA", 'C', 4}, {"BANDA", 'C', 8},
                            {"MODO", 'C', 5},  {"QTH", 'C', 12},  {"NOMBRE", 'C', 20}, {"NOTAS", 'M', 10}};
    const char *bandas[] = {"14.250", "7", "3.750", "28.500", "144.300", "160m", "21"};
    const char *modos[] = {"usb", "lsb", "CW", "FM", "RTTY"};
    const char *calls[] = {"EA%1ABC", "F%1XYZ", "G%1AAA", "DL%1QQ", "EA8/K%1ZZ", "I%1MM/P"};
    const char *qth[] = {"M", "B", "", "V", "", ""};
    int largo = 1;
    for (const Campo &c : campos)
        largo += c.largo;
    QByteArray dbf(32, '\0');
    dbf[0] = char(0x8B);
    le32(dbf, 4, kRegistros);
    const int cab = 32 + 32 * 8 + 1;
    dbf[8] = char(cab & 0xFF);
    dbf[9] = char(cab >> 8);
    dbf[10] = char(largo);
    dbf[29] = 0x03;
    for (const Campo &c : campos) {
        QByteArray d(32, '\0');
        d.replace(0, int(qstrlen(c.nombre)), c.nombre);
        d[11] = c.tipo;
        d[16] = char(c.largo);
        dbf += d;
    }
    dbf += '\r';
    QByteArray dbt(512, '\0');
    dbt[20] = 0;
    dbt[21] = 2;   // 512
    for (int i = 0; i < kRegistros; ++i) {
        const int k = i % 6;
        QByteArray r = " ";
        r += QString::fromLatin1(calls[k]).arg((i / 6) % 1117).toLatin1().leftJustified(12, ' ');
        r += QByteArray::number(19900101 + (i % 28) + 100 * (i % 12));
        r += QByteArray::number(1000 + i % 1300).left(4);
        r += QByteArray(bandas[i % 7]).leftJustified(8, ' ');
        r += QByteArray(modos[i % 5]).leftJustified(5, ' ');
        r += QByteArray(qth[k]).leftJustified(12, ' ');
        r += QByteArray("OPERADOR ") .append(QByteArray::number(i)).leftJustified(20, ' ');
        const QByteArray nota = db::encode(QStringLiteral("Comunicado nº %1, señal buena").arg(i), "windows-1252");
        r += QByteArray::number(dbt.size() / 512).rightJustified(10, ' ');
        QByteArray bloque = QByteArray("\xff\xff\x08\x00", 4) + QByteArray(4, '\0') + nota;
        le32(bloque, 4, quint32(8 + nota.size()));
        bloque = bloque.leftJustified(512, '\x1f');
        dbt += bloque;
        dbf += r;
    }
    dbf += '\x1a';
    le32(dbt, 0, quint32(dbt.size() / 512));
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(dbf);
    QFile m(QString(ruta).replace(QStringLiteral(".dbf"), QStringLiteral(".dbt")));
    m.open(QIODevice::WriteOnly);
    m.write(dbt);
}

struct Entorno {
    Entorno()
    {
        escribeLog(dir.filePath(QStringLiteral("log.dbf")));
    }
    QTemporaryDir dir;
};

Entorno &entorno()
{
    static Entorno e;
    return e;
}

QString rutaLog() { return entorno().dir.filePath(QStringLiteral("log.dbf")); }

void BM_LeeDbase(benchmark::State &state)
{
    const QString ruta = rutaLog();
    std::vector<double> ms;
    for (auto _ : state) {
        const double t0 = cpuMs();
        const dbase::TablaDbase tabla = dbase::TablaDbase::abre(ruta);
        benchmark::DoNotOptimize(tabla.numeroRegistros());
        ms.push_back(cpuMs() - t0);
    }
    state.counters["registros"] = kRegistros;
    state.counters["p50_ms"] = mediana(ms);
}
BENCHMARK(BM_LeeDbase)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

// ------------------------------------------------------------ the fuller reference

sqlite3 *abreC(const QString &ruta)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(ruta.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_create_collation(h, "JET", SQLITE_UTF8, nullptr, db::jetCollation);
    sqlite3_create_collation(h, "JETSINACENTOS", SQLITE_UTF8, nullptr, db::jetCollationSinAcentos);
    sqlite3_exec(h, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    return h;
}

sqlite3_stmt *prepara(sqlite3 *h, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &s, nullptr);
    return s;
}

// A record's text value (Null for a blank field), bound as UTF-8.
void enlazaTexto(sqlite3_stmt *s, int i, const QVariant &v, bool recorta = true)
{
    if (v.isNull()) {
        sqlite3_bind_null(s, i);
        return;
    }
    const QByteArray u = (recorta ? v.toString().trimmed() : v.toString()).toUtf8();
    sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// One run of the reference on a fresh data folder: its CPU ms, and the rows
// it wrote added to `escritas`.
double referencia(long &escritas)
{
    QTemporaryDir datos;
    db::instalaFaltantes(datos.path());
    const shell::Rutas rutas = shell::Rutas::porDefecto(datos.path());
    sqlite3 *estaciones = abreC(rutas.estaciones());
    sqlite3 *libro = abreC(rutas.RutaLibro);
    const double t0 = cpuMs();
    const dbase::TablaDbase tabla = dbase::TablaDbase::abre(rutaLog());
    const int cCall = tabla.posicion(QStringLiteral("CALL")), cFecha = tabla.posicion(QStringLiteral("FECHA")),
              cHora = tabla.posicion(QStringLiteral("HORA")), cBanda = tabla.posicion(QStringLiteral("BANDA")),
              cModo = tabla.posicion(QStringLiteral("MODO")), cQth = tabla.posicion(QStringLiteral("QTH")),
              cNombre = tabla.posicion(QStringLiteral("NOMBRE")), cNotas = tabla.posicion(QStringLiteral("NOTAS"));

    // Station cards: one look-up by call, then an insert or an update.
    sqlite3_exec(estaciones, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *busca = prepara(estaciones, "SELECT rowid FROM Estaciones WHERE Indicativo = ?");
    sqlite3_stmt *inserta =
        prepara(estaciones, "INSERT INTO Estaciones (Indicativo, Operador, Provincia, Notas) VALUES (?, ?, ?, ?)");
    sqlite3_stmt *actualiza =
        prepara(estaciones, "UPDATE Estaciones SET Operador = ?, Provincia = ?, Notas = ? WHERE rowid = ?");
    for (int n = 0; n < tabla.numeroRegistros(); ++n) {
        const QVariantList &r = tabla.registro(n);
        enlazaTexto(busca, 1, r.at(cCall));
        sqlite3_stmt *s = inserta;
        if (sqlite3_step(busca) == SQLITE_ROW) {
            s = actualiza;
            sqlite3_bind_int64(s, 4, sqlite3_column_int64(busca, 0));
            enlazaTexto(s, 1, r.at(cNombre));
            enlazaTexto(s, 2, r.at(cQth));
            enlazaTexto(s, 3, r.at(cNotas), false);
        } else {
            enlazaTexto(s, 1, r.at(cCall));
            enlazaTexto(s, 2, r.at(cNombre));
            enlazaTexto(s, 3, r.at(cQth));
            enlazaTexto(s, 4, r.at(cNotas), false);
        }
        sqlite3_reset(busca);
        escritas += sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
    }
    sqlite3_finalize(busca);
    sqlite3_finalize(inserta);
    sqlite3_finalize(actualiza);
    sqlite3_exec(estaciones, "COMMIT", nullptr, nullptr, nullptr);

    // QSOs: one insert each.
    sqlite3_exec(libro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *qso = prepara(libro, "INSERT INTO LibroGuardia (Base, Indicativo, FechaQso, HoraQso, Banda, "
                                       "Modo, Operador, Notas, QsoVia) VALUES ('FIJA', ?, ?, ?, ?, ?, ?, ?, 'N')");
    for (int n = 0; n < tabla.numeroRegistros(); ++n) {
        const QVariantList &r = tabla.registro(n);
        enlazaTexto(qso, 1, r.at(cCall));
        const QDate d = r.at(cFecha).toDate();
        char fecha[24];
        const int largo = std::snprintf(fecha, sizeof fecha, "%04d-%02d-%02d 00:00:00", d.year(), d.month(), d.day());
        sqlite3_bind_text(qso, 2, fecha, largo, SQLITE_TRANSIENT);
        enlazaTexto(qso, 3, r.at(cHora));
        enlazaTexto(qso, 4, r.at(cBanda));
        enlazaTexto(qso, 5, r.at(cModo));
        enlazaTexto(qso, 6, r.at(cNombre));
        enlazaTexto(qso, 7, r.at(cNotas), false);
        escritas += sqlite3_step(qso) == SQLITE_DONE;
        sqlite3_reset(qso);
    }
    sqlite3_finalize(qso);
    sqlite3_exec(libro, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = cpuMs() - t0;
    sqlite3_close(estaciones);
    sqlite3_close(libro);
    return ms;
}

// The load of a shared machine changes from one second to the next: each
// round of the import is followed by a round of the reference (its timing
// paused), and BM_ImportaDbaseReferencia gives the median of those rounds,
// so that both medians meet the same load. Run alone, it makes its own.
std::vector<double> referenciaEnTurnos;
long escritasEnTurnos = 0;

void BM_ImportaDbase(benchmark::State &state)
{
    const QStringList pares{"CALL=Indicativo", "FECHA=FechaQso", "HORA=HoraQso", "BANDA=Banda", "MODO=Modo",
                            "QTH=Provincia", "NOMBRE=Operador", "NOTAS=Notas"};
    std::vector<double> ms;
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir datos;
        db::instalaFaltantes(datos.path());
        shell::Sesion sesion;
        sesion.rutas = shell::Rutas::porDefecto(datos.path());
        imports::ServiciosImportacion s;
        s.confirmaLibro = [] { return true; };
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const double t0 = cpuMs();
        const dbase::TablaDbase tabla = dbase::TablaDbase::abre(rutaLog());
        const auto r = imports::ImportaDbase(sesion, tabla, pares, s);
        ms.push_back(cpuMs() - t0);
        segundos = std::max(segundos, t.nsecsElapsed() / 1e9);
        if (r.qsosGrabados != kRegistros)
            state.SkipWithError("importación incompleta");
        state.PauseTiming();
        referenciaEnTurnos.push_back(referencia(escritasEnTurnos));
        state.ResumeTiming();
    }
    state.counters["registros"] = kRegistros;
    state.counters["segundos"] = segundos;   // the slowest run, wall time
    state.counters["p50_ms"] = mediana(ms);
}
BENCHMARK(BM_ImportaDbase)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

void BM_ImportaDbaseReferencia(benchmark::State &state)
{
    std::vector<double> ms;
    long escritas = 0;
    for (auto _ : state) {
        if (referenciaEnTurnos.empty())
            ms.push_back(referencia(escritas));
    }
    if (!referenciaEnTurnos.empty()) {
        ms = referenciaEnTurnos;
        escritas = escritasEnTurnos;
    }
    if (escritas != 2L * kRegistros * long(ms.size()))
        state.SkipWithError("la referencia no ha escrito todas las filas");
    state.counters["vueltas"] = double(ms.size());
    state.counters["p50_ms"] = mediana(ms);
}
BENCHMARK(BM_ImportaDbaseReferencia)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::ejecuta(argc, argv,
                          {{"BM_ImportaDbase", "BM_LeeDbase", 0},
                           {"BM_ImportaDbase", "BM_ImportaDbaseReferencia", 3.0}});
}
