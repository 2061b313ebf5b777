// The QSL outputs over a whole log: option 3 (the label queue) over 5,000
// QSOs (target: under 2 s) and the eQSL file of 10,000 QSOs (target: under
// 1 s), each beside a minimal reference: the same rows and stamps made by
// plain SQL, and the same records written from one SELECT. The ratio is the
// price of the walk, the checks and the composed texts. The eQSL reference
// stamps nothing: the stamps of its 10,000 QSOs (one UPDATE in one
// transaction) are measured alone beside it.

#include "qsl/SalidasQsl.h"

#include "callsigns/ContextoPaises.h"
#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/Comparacion.h"

#include <chrono>

namespace {

struct Libro {
    QTemporaryDir dir;
    db::Database libro;
    callsigns::ContextoPaises paises;
    explicit Libro(int qsos) : libro(abre(dir))
    {
        const QString rutaPaises = QDir(dir.path()).filePath(QStringLiteral("PaisesDeEA4ZZ.Mdb"));
        QFile::copy(db::plantilla(QStringLiteral("KzPXX02")), rutaPaises);
        QFile(rutaPaises).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        paises.abre(rutaPaises);
        libro.beginTrans();
        for (int i = 0; i < qsos; ++i)
            libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, Indicativo, Banda, Modo, FechaQso, HoraQso, "
                                         "RsEnviado, Concurso, NumeralEnviado, Notas, PideQsl) VALUES (?, ?, ?, 'SSB', ?, "
                                         "'10:15', '59', ?, ?, 'Tnx', 'S')"),
                          {i + 1, QStringLiteral("EA%1ZZ").arg(i, 5, 10, QLatin1Char('0')),
                           i % 3 ? QStringLiteral("14") : QStringLiteral("7"),
                           QDateTime(QDate(2024, 3, 5).addDays(i % 300), QTime(0, 0)),
                           i % 2 ? QStringLiteral("CQ WW") : QString(), i % 2 ? QVariant(i) : QVariant()});
        libro.commitTrans();
    }
    static db::Database abre(const QTemporaryDir &dir)
    {
        const QString ruta = QDir(dir.path()).filePath(QStringLiteral("LibroDeEA4ZZ.Mdb"));
        QFile::copy(db::plantilla(QStringLiteral("KzLXX01")), ruta);
        QFile(ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return db::Database::open(ruta);
    }
    void limpia()
    {
        libro.execute(QStringLiteral("UPDATE LibroGuardia SET FechaEnvioQsl = NULL, PideQsl = 'S'"));
        libro.execute(QStringLiteral("DELETE FROM DatosEtiquetasQsl"));
    }
    qsl::ContextoQsl contexto()
    {
        qsl::ContextoQsl c{libro, paises};
        c.indicativoLibro = QStringLiteral("EA4ZZ");
        c.locatorPropio = QStringLiteral("IN80DK");
        c.hoy = QDate(2026, 12, 16);
        return c;
    }
};

double referenciaCola = 0, referenciaEqsl = 0;

// Runs of each benchmark: the paths take tens of milliseconds, and a shared
// machine moves a mean of few runs.
constexpr int kVueltas = 7;

template <typename F>
double mide(F &&f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ColaReferencia(benchmark::State &state)
{
    Libro l(5000);
    for (auto _ : state) {
        state.PauseTiming();
        l.limpia();
        state.ResumeTiming();
        referenciaCola = mide([&] {
            l.libro.beginTrans();
            l.libro.execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoNumQso, EstacionBase, DatoQso, DatoHora, "
                                           "DatoBanda, DatoModo, DatoRst, DatoConcurso) SELECT NumeroQso, 'EA4ZZ', "
                                           "Indicativo, HoraQso, Banda, Modo, RsEnviado, Concurso FROM LibroGuardia"));
            l.libro.execute(QStringLiteral("UPDATE LibroGuardia SET FechaEnvioQsl = ?, PideQsl = NULL"),
                            {QDateTime(QDate(2026, 12, 16), QTime(0, 0))});
            l.libro.commitTrans();
        });
    }
}
BENCHMARK(BM_ColaReferencia)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

// What that reference leaves out and the queue must do: each QSO read as a
// row of its own with the columns a label takes, its label row stored by
// its own INSERT with the values composed (the worked call with its
// designator, the date as "dd-mm-yy"), and the stamps; the same minimal way,
// in one transaction.
double referenciaColaPorFila = 0;
void BM_ColaPorFilaReferencia(benchmark::State &state)
{
    Libro l(5000);
    for (auto _ : state) {
        state.PauseTiming();
        l.limpia();
        state.ResumeTiming();
        referenciaColaPorFila = mide([&] {
            const auto filas = l.libro.rows(QStringLiteral(
                "SELECT NumeroQso, Indicativo, Barra, QslManager, FechaQso, HoraQso, Banda, Modo, RsEnviado, "
                "Concurso, NumeralEnviado, NumeralRecibido, LiteralEnviado, PuntosEnviados, rowid FROM LibroGuardia"));
            l.libro.beginTrans();
            for (const QVariantList &f : filas) {
                const QString barra = f[2].toString();
                const QDate d = f[4].toDateTime().date();
                const bool concurso = !f[9].toString().isEmpty();
                auto siConcurso = [&](int i) { return concurso ? f[i].toString() : QString(); };
                l.libro.execute(
                    QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoNumQso, EstacionBase, DatoQso, DatoManager, "
                                   "DatoFecha, DatoHora, DatoBanda, DatoModo, DatoRst, DatoConcurso, "
                                   "DatoNumeralEnviado, DatoNumeralRecibido, DatoLiteralEnviado, "
                                   "DatoLiteralRecibido) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {f[0], QStringLiteral("EA4ZZ"), barra.isEmpty() ? f[1].toString() : f[1].toString() + barra,
                     f[3].toString(), d.isValid() ? QVariant(d.toString(QStringLiteral("dd-MM-yy"))) : QVariant(),
                     f[5].toString(), f[6].toString(), f[7].toString(), f[8].toString(), siConcurso(9),
                     siConcurso(10), siConcurso(11), siConcurso(12), siConcurso(13)});
            }
            l.libro.execute(QStringLiteral("UPDATE LibroGuardia SET FechaEnvioQsl = ?, PideQsl = NULL"),
                            {QDateTime(QDate(2026, 12, 16), QTime(0, 0))});
            l.libro.commitTrans();
        });
    }
}
BENCHMARK(BM_ColaPorFilaReferencia)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

void BM_Opcion3De5000(benchmark::State &state)
{
    Libro l(5000);
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        l.limpia();
        state.ResumeTiming();
        segundos = mide([&] {
            db::Recordset s = l.libro.openDynaset(QStringLiteral("LibroGuardia"));
            if (qsl::almacenaEtiquetasQsl(l.contexto(), s).hechos != 5000)
                state.SkipWithError("cola incompleta");
        });
    }
    state.counters["segundos"] = segundos;
    state.counters["objetivo_s"] = 2;
    state.counters["ratio_referencia"] = referenciaCola > 0 ? segundos / referenciaCola : 0;
}
BENCHMARK(BM_Opcion3De5000)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

void BM_EqslReferencia(benchmark::State &state)
{
    Libro l(10000);
    const QString ruta = QDir(l.dir.path()).filePath(QStringLiteral("ref.adi"));
    for (auto _ : state) {
        referenciaEqsl = mide([&] {
            QFile f(ruta);
            f.open(QIODevice::WriteOnly);
            for (const QVariantList &r : l.libro.rows(QStringLiteral("SELECT Indicativo, Banda, Modo FROM LibroGuardia"))) {
                const QByteArray c = r[0].toString().toLatin1(), b = r[1].toString().toLatin1(), m = r[2].toString().toLatin1();
                f.write("<CALL:" + QByteArray::number(c.size()) + ">" + c + "<BAND:" + QByteArray::number(b.size()) + ">" + b +
                        "<MODE:" + QByteArray::number(m.size()) + ">" + m + "\r\n<EOR>\r\n\r\n");
            }
        });
    }
}
BENCHMARK(BM_EqslReferencia)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

// What the eQSL reference leaves out: the sent date and the cleared request
// of every QSO written, in one transaction.
void BM_SellosEqslReferencia(benchmark::State &state)
{
    Libro l(10000);
    for (auto _ : state) {
        state.PauseTiming();
        l.limpia();
        state.ResumeTiming();
        l.libro.beginTrans();
        l.libro.execute(QStringLiteral("UPDATE LibroGuardia SET FechaEnvioQsl = ?, PideQsl = NULL"),
                        {QDateTime(QDate(2026, 12, 16), QTime(0, 0))});
        l.libro.commitTrans();
    }
}
BENCHMARK(BM_SellosEqslReferencia)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

// The eQSL reference with what it leaves out and the file must hold and do:
// every item of the record (date, time, report, manager, serials, comment),
// read with the columns they come from, and the stamps of the QSOs written,
// in one transaction.
void BM_EqslCompletoReferencia(benchmark::State &state)
{
    Libro l(10000);
    const QString ruta = QDir(l.dir.path()).filePath(QStringLiteral("ref.adi"));
    // Latin-1 items appended to one buffer, written once.
    auto item = [](QByteArray &b, const char *tag, const QString &v) {
        b += '<';
        b += tag;
        b += ':';
        b += QByteArray::number(v.size());
        b += '>';
        b += v.toLatin1();
    };
    QByteArray b;
    for (auto _ : state) {
        state.PauseTiming();
        l.limpia();
        state.ResumeTiming();
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        b.clear();
        l.libro.beginTrans();
        for (const QVariantList &r : l.libro.rows(QStringLiteral(
                 "SELECT Indicativo, Barra, FechaQso, HoraQso, Banda, Modo, RsEnviado, QslManager, NumeralEnviado, "
                 "NumeralRecibido, Notas FROM LibroGuardia"))) {
            item(b, "CALL", r[0].toString() + r[1].toString());
            item(b, "QSO_DATE", r[2].toDateTime().date().toString(QStringLiteral("yyyyMMdd")));
            const QString hora = r[3].toString();
            item(b, "TIME_ON", hora.left(2) + hora.right(2));
            item(b, "BAND", r[4].toString());
            item(b, "MODE", r[5].toString());
            for (int i : {6, 7})
                if (!r[i].toString().isEmpty())
                    item(b, i == 6 ? "RST_SENT" : "QSL_VIA", r[i].toString());
            b += "\r\n";
            const qsizetype antes = b.size();
            for (int i : {8, 9, 10})
                if (!r[i].toString().isEmpty())
                    item(b, i == 8 ? "STX" : i == 9 ? "SRX" : "COMMENT", r[i].toString());
            if (b.size() != antes)
                b += "\r\n";
            b += "<EOR>\r\n\r\n";
        }
        f.write(b);
        l.libro.execute(QStringLiteral("UPDATE LibroGuardia SET FechaEnvioQsl = ?, PideQsl = NULL"),
                        {QDateTime(QDate(2026, 12, 16), QTime(0, 0))});
        l.libro.commitTrans();
    }
}
BENCHMARK(BM_EqslCompletoReferencia)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

void BM_EqslDe10000(benchmark::State &state)
{
    Libro l(10000);
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        l.limpia();
        state.ResumeTiming();
        segundos = mide([&] {
            db::Recordset s = l.libro.openDynaset(QStringLiteral("LibroGuardia"));
            if (qsl::exportaEqsl(l.contexto(), s, l.dir.path(), false).hechos != 10000)
                state.SkipWithError("fichero incompleto");
        });
    }
    state.counters["segundos"] = segundos;
    state.counters["objetivo_s"] = 1;
    state.counters["ratio_referencia"] = referenciaEqsl > 0 ? segundos / referenciaEqsl : 0;
}
BENCHMARK(BM_EqslDe10000)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::ejecuta(argc, argv,
                          // The bare references (one INSERT ... SELECT; the stamps only) are
                          // shown for what they are; the bounds hold against the references
                          // that also compose each row and read the fields a record needs.
                          {{"BM_Opcion3De5000", "BM_ColaReferencia", 0},
                           {"BM_EqslDe10000", "BM_EqslReferencia", 0},
                           {"BM_SellosEqslReferencia", "BM_EqslReferencia", 0},
                           // What the bare references leave out, alone beside them, and the
                           // paths beside the references that do it.
                           {"BM_ColaPorFilaReferencia", "BM_ColaReferencia", 0},
                           {"BM_EqslCompletoReferencia", "BM_EqslReferencia", 0},
                           {"BM_Opcion3De5000", "BM_ColaPorFilaReferencia", 3.0},
                           {"BM_EqslDe10000", "BM_EqslCompletoReferencia", 3.0}});
}
