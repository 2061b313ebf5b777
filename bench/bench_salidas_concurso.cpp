// The contest outputs on a book of 100,000 QSOs, 5,000 of them the
// contest's on two bands: the work tables and one Cabrillo file for the
// whole log, and the work tables and the EDI files per band (target under
// 2 s each), beside a minimal reference that selects the same QSOs, copies
// them into Listados in one transaction and writes one line per QSO; and
// beside the same with the work table's rows whole (what the printed listing
// and the file writers read), which the bare copy leaves out.

#include "contestout/ExportaConcurso.h"

#include "contestdefs/Concurso.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"

#include "bench/Comparacion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace contestdefs;
using namespace contestout;

namespace {

constexpr int kLibro = 100000;
constexpr int kConcurso = 5000;

struct Carpeta {
    QTemporaryDir dir{QDir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath())
                          .filePath(QStringLiteral("kz40-XXXXXX"))};
    Concurso c;
    QString ruta;

    Carpeta()
    {
        db::instalaFaltantes(dir.path());
        ruta = QDir(dir.path()).filePath(QStringLiteral("Trevian.Mdb"));
        c[pNumeroOrden] = QStringLiteral("1");
        c[pConcurso] = QStringLiteral("BENCH");
        c[pEdicion] = QStringLiteral("2026");
        for (int k = 0; k < 14; ++k)
            c[pPrimeraBanda + k] = QStringLiteral("NO");
        c[pPrimeraBanda + 4] = QStringLiteral("SI");    // 14
        c[pPrimeraBanda + 10] = QStringLiteral("SI");   // 144
        db::Database libro = db::Database::open(ruta);
        libro.beginTrans();
        const int paso = kLibro / kConcurso;
        for (int i = 1; i <= kLibro; ++i) {
            const bool delConcurso = i % paso == 0;
            const bool vhf = (i / paso) % 2 == 0;
            libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, "
                                         "Modo, RsEnviado, RsRecibido, NumeralEnviado, NumeralRecibido, "
                                         "QraLocatorRecibido, KmDistancia, PuntosRecibidos, Multiplicador, Dxcc, "
                                         "Concurso, Edicion) VALUES (?, ?, '10:00', ?, ?, 'SSB', '59', '59', ?, ?, "
                                         "'JN11AA', ?, 1, ?, 'F', ?, '2026')"),
                          {i, QDateTime(QDate(2026, 3, 1), QTime(10, 0)), QStringLiteral("F%1Z%2").arg(i % 10).arg(i),
                           vhf ? QStringLiteral("144") : QStringLiteral("14"), i / paso, i % 997, 100.0 + i % 500,
                           i % 7 == 0 ? 1 : 0, delConcurso ? QStringLiteral("BENCH") : QStringLiteral("OTRO")});
        }
        libro.commitTrans();
    }
};

Carpeta &carpeta()
{
    static Carpeta c;
    return c;
}

ContextoExportacion contexto(db::Database &libro)
{
    const QStringList bandas{QStringLiteral("1.8"), QStringLiteral("3.5"), QStringLiteral("7"),   QStringLiteral("10"),
                             QStringLiteral("14"),  QStringLiteral("18"),  QStringLiteral("21"),  QStringLiteral("24"),
                             QStringLiteral("28"),  QStringLiteral("50"),  QStringLiteral("144"), QStringLiteral("432"),
                             QStringLiteral("1296"), QStringLiteral("2300")};
    OpcionesListado o;
    o.modoKm = true;
    return {libro, carpeta().c, bandas, QStringLiteral("EA4ZZ"), {QStringLiteral("EA4ZZ")}, carpeta().dir.path(), o, {}};
}

void BM_ListadoYCabrillo(benchmark::State &state)
{
    db::Database libro = db::Database::open(carpeta().ruta);
    for (auto _ : state) {
        auto x = contexto(libro);
        DatosCabrillo d;
        d.nombreConcurso = QStringLiteral("BENCH");
        d.estacion.indicativo = QStringLiteral("EA4ZZ");
        RegistroCabrillo r;
        r.concurso = QStringLiteral("CQ-WPX-SSB");
        const auto res = GeneraFicherosCabrillo(x, false, d, r);
        if (res.ficheros.size() != 1)
            state.SkipWithError("sin fichero");
    }
}
BENCHMARK(BM_ListadoYCabrillo)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListadoYEdi(benchmark::State &state)
{
    db::Database libro = db::Database::open(carpeta().ruta);
    for (auto _ : state) {
        auto x = contexto(libro);
        const auto res = GeneraFicherosEdi(x);
        if (res.ficheros.size() != 2)
            state.SkipWithError("faltan ficheros");
    }
}
BENCHMARK(BM_ListadoYEdi)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same QSOs selected, copied into Listados in one transaction and
// written one line each, with nothing else.
void BM_ReferenciaCopiaYLineas(benchmark::State &state)
{
    db::Database libro = db::Database::open(carpeta().ruta);
    for (auto _ : state) {
        libro.execute(QStringLiteral("DELETE FROM Listados"));
        const auto filas = libro.rows(QStringLiteral("SELECT NumeroQso, Indicativo, Banda, HoraQso FROM LibroGuardia "
                                                     "WHERE Concurso = ? AND Edicion = ? ORDER BY NumeroQso"),
                                      {QStringLiteral("BENCH"), QStringLiteral("2026")});
        libro.beginTrans();
        for (const auto &f : filas)
            libro.execute(QStringLiteral("INSERT INTO Listados (NumeroQso, Indicativo, Banda, HoraQso) VALUES (?,?,?,?)"),
                          f);
        libro.commitTrans();
        QFile out(QDir(carpeta().dir.path()).filePath(QStringLiteral("referencia.txt")));
        out.open(QIODevice::WriteOnly);
        for (const auto &f : libro.rows(QStringLiteral("SELECT Indicativo, Banda, HoraQso FROM Listados ORDER BY rowid")))
            out.write((f[0].toString() + QLatin1Char(' ') + f[1].toString() + QLatin1Char(' ') + f[2].toString() +
                       QStringLiteral("\r\n")).toLatin1());
    }
}
BENCHMARK(BM_ReferenciaCopiaYLineas)->Unit(benchmark::kMillisecond)->Iterations(3);

// What that reference leaves out and the listing must do: each QSO's row of
// the work table whole, every LibroGuardia column the printed listing and the
// files read (the first 44 columns of Listados) with the page, line, running
// total and contest columns, and the rows read back with the 30 columns the
// file writers take; the same minimal way (one read, one INSERT per QSO in
// one transaction, one line per QSO).
void BM_ReferenciaFilasCompletas(benchmark::State &state)
{
    db::Database libro = db::Database::open(carpeta().ruta);
    QStringList columnas;
    for (const auto &f : libro.fields(QStringLiteral("Listados"))) {
        if (columnas.size() == 44)
            break;
        columnas << f.name;
    }
    const QString lista = columnas.join(QLatin1Char(','));
    const QString insercion =
        QStringLiteral("INSERT INTO Listados (%1, Multi, Pagina, Linea, EstacionBase, SubTotal, EdicionConcurso, "
                       "FechaConcurso, ModoConcurso) VALUES (%2)")
            .arg(lista, QStringList(columnas.size() + 8, QStringLiteral("?")).join(QLatin1Char(',')));
    for (auto _ : state) {
        libro.execute(QStringLiteral("DELETE FROM Listados"));
        const auto filas = libro.rows(QStringLiteral("SELECT %1 FROM LibroGuardia WHERE Concurso = ? AND Edicion = ? "
                                                     "ORDER BY NumeroQso").arg(lista),
                                      {QStringLiteral("BENCH"), QStringLiteral("2026")});
        libro.beginTrans();
        int linea = 0;
        for (QVariantList f : filas) {
            f << 1 << linea / 50 + 1 << linea % 50 + 1 << QStringLiteral("EA4ZZ") << linea << QStringLiteral("2026")
              << QString() << QString();
            ++linea;
            libro.execute(insercion, f);
        }
        libro.commitTrans();
        QFile out(QDir(carpeta().dir.path()).filePath(QStringLiteral("referencia.txt")));
        out.open(QIODevice::WriteOnly);
        for (const auto &f : libro.rows(QStringLiteral(
                 "SELECT NumeroQso, Base, FechaQso, HoraQso, Indicativo, Operador, Provincia, Banda, Modo, RsEnviado, "
                 "RsRecibido, Concurso, LiteralRecibido, QraLocatorRecibido, NumeralRecibido, LiteralEnviado, "
                 "QraLocatorEnviado, NumeralEnviado, Multiplicador, Duplicado, FechaEnvioQsl, FechaReciboQsl, "
                 "QslManager, Notas, KmDistancia, Dxcc, Barra, Continente, Waz, Itu FROM Listados ORDER BY rowid")))
            out.write((f[4].toString() + QLatin1Char(' ') + f[7].toString() + QLatin1Char(' ') + f[3].toString() +
                       QStringLiteral("\r\n")).toLatin1());
    }
}
BENCHMARK(BM_ReferenciaFilasCompletas)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    carpeta();
    return bench::ejecuta(argc, argv,
                          // The bare copy of four columns is shown for what it is; the bounds
                          // hold against the reference that writes whole work-table rows.
                          {{"BM_ListadoYCabrillo", "BM_ReferenciaCopiaYLineas", 0},
                           {"BM_ListadoYEdi", "BM_ReferenciaCopiaYLineas", 0},
                           // The whole rows of the work table alone, beside the bare copy.
                           {"BM_ReferenciaFilasCompletas", "BM_ReferenciaCopiaYLineas", 0},
                           {"BM_ListadoYCabrillo", "BM_ReferenciaFilasCompletas", 3.0},
                           {"BM_ListadoYEdi", "BM_ReferenciaFilasCompletas", 3.0}});
}
