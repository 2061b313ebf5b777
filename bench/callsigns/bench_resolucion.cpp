// Callsign resolution on the shipped countries template: 100,000 mixed
// callsigns per iteration, the whole resolution (country row positioned,
// district dynaset opened and positioned). Run: build/bench/bench_resolucion
// (KZ40_PLANTILLAS names the templates folder when not run from the build).
// The reference is the country file's rule alone: the longest prefix of the
// call found among the Prefijos keys, else among the Dxcc codes, from hash
// tables in memory, and the country's name from another. Both sides run in
// turns and their median CPU times are compared.

#include "callsigns/ContextoPaises.h"
#include "callsigns/ResolucionPais.h"

#include "platform/db/Plantillas.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "../Comparacion.h"

#include "platform/db/Database.h"

#include <random>

namespace {

// Timed runs of each side, each followed by an untimed run of the other, so
// that both meet the machine in the same state; their medians are compared.
constexpr int kVueltas = 15;

QStringList indicativos(int n)
{
    static const char *const prefijos[] = {
        "EA4", "EA1", "EB3", "EC7", "EA8", "EA6", "EA9", "F",   "F5",  "DL",  "DK",  "G",   "M0",  "GM",  "I",
        "IK2", "IT9", "ON",  "PA",  "OE",  "HB9", "OK",  "SP",  "UA3", "UA9", "UA0", "RA6", "YO",  "LZ",  "SV",
        "K",   "W6",  "N2",  "AA0", "KH6", "KL7", "VE3", "VE2", "XE",  "LU",  "LU1B", "LW3G", "PY2", "CE",  "CX",
        "JA1", "JH7", "BY1", "BA4", "HL",  "VU",  "VK2", "ZL",  "ZS6", "5B",  "4X",  "A6",  "9A",  "S5",  "E7",
        "4W6", "VP2E", "VP8", "3D2", "ZZ9", "CT",  "CT3", "CU",  "OH",  "SM",  "LA",  "OZ",  "TF",  "EI",  "YB"};
    std::mt19937 azar(42);
    std::uniform_int_distribution<int> cual(0, int(std::size(prefijos)) - 1), letra(0, 25), cifra(0, 9), forma(0, 9);
    QStringList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        QString p = QString::fromLatin1(prefijos[cual(azar)]);
        if (!p.back().isDigit())
            p += QChar('0' + cifra(azar));
        for (int k = 0, l = 1 + letra(azar) % 3; k < l; ++k)
            p += QChar('A' + letra(azar));
        const int f = forma(azar);
        if (f == 0)
            p += QStringLiteral("/P");
        else if (f == 1)
            p = QStringLiteral("EA8/") + p;
        out << p;
    }
    return out;
}

struct TablasEnMemoria {
    QHash<QString, QString> prefijos; // key (upper case) -> Dxcc code
    QHash<QString, QString> paises;   // Dxcc code (upper case) -> country name
};

TablasEnMemoria cargaTablas(const QString &ruta)
{
    TablasEnMemoria t;
    db::Database base = db::Database::open(ruta, db::OpenMode::ReadOnly);
    for (const QVariantList &r : base.rows(QStringLiteral("SELECT Prefijo, Dxcc FROM Prefijos")))
        t.prefijos.insert(r.value(0).toString().toUpper(), r.value(1).toString().toUpper());
    for (const QVariantList &r : base.rows(QStringLiteral("SELECT Dxcc, Pais FROM Dxcc")))
        t.paises.insert(r.value(0).toString().toUpper(), r.value(1).toString());
    return t;
}

// The longest-prefix rule and the country's name, nothing else.
const QString *paisDe(const TablasEnMemoria &t, const QString &indicativo)
{
    const QString may = indicativo.toUpper();
    for (qsizetype n = may.size(); n >= 1; --n) {
        auto p = t.prefijos.constFind(QStringView(may).left(n).toString());
        if (p != t.prefijos.constEnd()) {
            auto q = t.paises.constFind(*p);
            return q == t.paises.constEnd() ? nullptr : &*q;
        }
    }
    for (qsizetype n = may.size(); n >= 1; --n) {
        auto q = t.paises.constFind(QStringView(may).left(n).toString());
        if (q != t.paises.constEnd())
            return &*q;
    }
    return nullptr;
}

// The program's context on a writable copy of the template, the reference's
// tables and the callsigns, made once for every benchmark.
struct Resolucion {
    QTemporaryDir dir;
    QString ruta = dir.filePath(QStringLiteral("Paises.mdb"));
    callsigns::ContextoPaises paises;
    TablasEnMemoria tablas;
    QStringList lista = indicativos(100000);
    bool preparada = false;

    Resolucion()
    {
        if (!QFile::copy(db::plantilla(QStringLiteral("KzPXX02")), ruta))
            return;
        QFile(ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        paises.abre(ruta);
        tablas = cargaTablas(ruta);
        preparada = true;
    }

    int resuelve()
    {
        int encontrados = 0;
        for (const QString &ind : lista) {
            callsigns::BuscaPaisIndicativo(paises, ind);
            encontrados += !paises.tablaDxcc.noMatch();
        }
        return encontrados;
    }
    // The resolution and then the country panel's first read: the name of
    // the country row (one read of the row through the database layer).
    qsizetype resuelveYLee()
    {
        qsizetype letras = 0;
        for (const QString &ind : lista) {
            callsigns::BuscaPaisIndicativo(paises, ind);
            if (!paises.tablaDxcc.noMatch())
                letras += paises.tablaDxcc.text(QStringLiteral("Pais")).size();
        }
        return letras;
    }
    qsizetype referencia()
    {
        qsizetype letras = 0;
        for (const QString &ind : lista)
            if (const QString *pais = paisDe(tablas, ind))
                letras += pais->size();
        return letras;
    }
};

Resolucion *resolucion(benchmark::State &state)
{
    static Resolucion r;
    if (!r.preparada) {
        state.SkipWithError("falta la plantilla KzPXX02");
        return nullptr;
    }
    return &r;
}

void BM_BuscaPaisIndicativo(benchmark::State &state)
{
    Resolucion *r = resolucion(state);
    if (!r)
        return;
    int encontrados = 0;
    bench::vueltas(state, [&] { benchmark::DoNotOptimize(encontrados = r->resuelve()); },
                   [&] { benchmark::DoNotOptimize(r->referencia()); });
    state.SetItemsProcessed(state.iterations() * r->lista.size());
    state.counters["resueltos"] = encontrados;
}
BENCHMARK(BM_BuscaPaisIndicativo)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

void BM_BuscaPaisIndicativoYLeePais(benchmark::State &state)
{
    Resolucion *r = resolucion(state);
    if (!r)
        return;
    bench::vueltas(state, [&] { benchmark::DoNotOptimize(r->resuelveYLee()); },
                   [&] { benchmark::DoNotOptimize(r->referencia()); });
    state.SetItemsProcessed(state.iterations() * r->lista.size());
}
BENCHMARK(BM_BuscaPaisIndicativoYLeePais)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

void BM_ReferenciaPrefijoMasLargo(benchmark::State &state)
{
    Resolucion *r = resolucion(state);
    if (!r)
        return;
    bench::vueltas(state, [&] { benchmark::DoNotOptimize(r->referencia()); },
                   [&] { benchmark::DoNotOptimize(r->resuelveYLee()); });
    state.SetItemsProcessed(state.iterations() * r->lista.size());
}
BENCHMARK(BM_ReferenciaPrefijoMasLargo)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The call and its country's row, as a window reads them, within two
    // and a half times the bare rule; the resolution alone (it also
    // positions the country and district recordsets) is shown beside it.
    return bench::ejecuta(argc, argv,
                          {{"BM_BuscaPaisIndicativo", "BM_ReferenciaPrefijoMasLargo", 0},
                           {"BM_BuscaPaisIndicativoYLeePais", "BM_ReferenciaPrefijoMasLargo", 2.5}});
}
