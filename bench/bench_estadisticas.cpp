// The rebuild of the worked and confirmed marks from a book of 100,000 QSOs
// (all of them different calls), beside a minimal reference doing the same
// work: the QSOs' fields read once, each call's country by the bare longest
// prefix from hash tables in memory, the marks gathered per country in
// memory, and the 42 cells of every country cleared and written in one
// transaction. The folder is /dev/shm when there is one, so the figures are
// the program's and not the disk's.

#include "ownstation/Estadisticas.h"

#include "callsigns/Indicativo.h"
#include "callsigns/Marcas.h"

#include "platform/db/Database.h"
#include "platform/db/Like.h"
#include "platform/db/Plantillas.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "Comparacion.h"
#include "LibroSintetico.h"

#include <array>

namespace {

constexpr int kQsos = 100000;

QString carpetaBase()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

struct Libro {
    QTemporaryDir dir{carpetaBase() + QStringLiteral("/kz40-estadisticas-XXXXXX")};
    QString libro = dir.filePath(QStringLiteral("Trevian.Mdb"));
    QString paises = dir.filePath(QStringLiteral("Pelsor.Mdb"));

    Libro()
    {
        sintetico::copiaPlantillas({{QStringLiteral("Trevian.Mdb"), libro}, {QStringLiteral("Pelsor.Mdb"), paises}});
        db::Database b = db::Database::open(libro);
        b.beginTrans();
        for (int i = 0; i < kQsos; ++i) {
            const QString indicativo = sintetico::indicativo(i);
            b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Barra, "
                                     "Banda, Modo, FechaReciboQsl) VALUES (?, ?, '12:00', ?, ?, ?, ?, ?)"),
                      {i + 1, QDateTime(QDate(2000, 1, 1).addDays(i % 9000), QTime()), indicativo,
                       i % 17 == 0 ? QVariant(QStringLiteral("/P")) : QVariant(), sintetico::banda(i),
                       sintetico::modo(i),
                       i % 7 == 0 ? QVariant(QDateTime(QDate(2020, 1, 1), QTime())) : QVariant()});
        }
        b.commitTrans();
    }
};

Libro &libro()
{
    static Libro l;
    return l;
}

void BM_ActualizaEstadisticas(benchmark::State &state)
{
    Libro &l = libro();
    int qsos = 0;
    for (auto _ : state)
        qsos = ownstation::ActualizaEstadisticas(l.libro, l.paises, {}).qsos;
    state.counters["qsos"] = qsos;
}
BENCHMARK(BM_ActualizaEstadisticas)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int kCeldas = 42;

void BM_ReferenciaEstadisticas(benchmark::State &state)
{
    Libro &l = libro();
    for (auto _ : state) {
        QStringList bandas;
        std::vector<QVariantList> filas;
        {
            db::Database b = db::Database::open(l.libro, db::OpenMode::ReadOnly);
            bandas = callsigns::LeeBandas(b);
            filas = b.rows(QStringLiteral("SELECT Indicativo, Barra, Banda, Modo, FechaReciboQsl FROM LibroGuardia"));
        }
        db::Database p = db::Database::open(l.paises);
        QHash<QString, QString> prefijos, codigos;   // upper-case key -> Dxcc code
        for (const QVariantList &r : p.rows(QStringLiteral("SELECT Prefijo, Dxcc FROM Prefijos")))
            prefijos.insert(r[0].toString().toUpper(), r[1].toString());
        for (const QVariantList &r : p.rows(QStringLiteral("SELECT Dxcc FROM Dxcc")))
            codigos.insert(r[0].toString().toUpper(), r[0].toString());
        const auto campos = p.fields(QStringLiteral("Dxcc"));
        QHash<QString, int> celda;
        for (int i = 0; i < kCeldas; ++i)
            celda.insert(campos[size_t(7 + i)].name.toLower(), i);
        QHash<QString, std::array<char, kCeldas>> marcas;
        for (const QVariantList &q : filas) {
            QString indicativo = q[0].toString();
            if (!q[1].toString().isEmpty())
                callsigns::UneIndicativoBarra(indicativo, q[1].toString());
            const QString may = indicativo.toUpper();
            QString codigo;
            for (qsizetype n = may.size(); n >= 1 && codigo.isEmpty(); --n)
                codigo = prefijos.value(may.left(n));
            for (qsizetype n = may.size(); n >= 1 && codigo.isEmpty(); --n)
                codigo = codigos.value(may.left(n));
            const int banda = callsigns::PosicionBanda(bandas, q[2].toString());
            if (codigo.isEmpty() || banda == 0)
                continue;
            const int c = celda.value(
                callsigns::CampoMarca(banda, callsigns::GrupoDeModo(q[3].toString())).toLower(), -1);
            if (c < 0)
                continue;
            auto m = marcas.find(codigo);
            if (m == marcas.end())
                m = marcas.insert(codigo, std::array<char, kCeldas>{});
            char &x = (*m)[size_t(c)];
            x = !db::isNull(q[4]) ? 'C' : x == 'C' ? 'C' : 'T';
        }
        QStringList vacias, asigna;
        for (int i = 0; i < kCeldas; ++i) {
            vacias << db::quoteIdent(campos[size_t(7 + i)].name) + QStringLiteral(" = ''");
            asigna << db::quoteIdent(campos[size_t(7 + i)].name) + QStringLiteral(" = ?");
        }
        p.beginTrans();
        p.execute(QStringLiteral("UPDATE Dxcc SET ") + vacias.join(QStringLiteral(", ")));
        const QString escribe = QStringLiteral("UPDATE Dxcc SET %1 WHERE Dxcc = ?").arg(asigna.join(QStringLiteral(", ")));
        for (auto m = marcas.cbegin(); m != marcas.cend(); ++m) {
            QVariantList valores;
            for (char x : m.value())
                valores << (x ? QString(QLatin1Char(x)) : QString(QLatin1String("")));
            valores << m.key();
            p.execute(escribe, valores);
        }
        p.commitTrans();
    }
}
BENCHMARK(BM_ReferenciaEstadisticas)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::ejecuta(argc, argv, {{"BM_ActualizaEstadisticas", "BM_ReferenciaEstadisticas", 2.3}});
}
