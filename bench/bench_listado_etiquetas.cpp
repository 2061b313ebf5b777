// The label listing of 5,000 queued QSL labels on sheet format 7 (target:
// under 0.5 s), beside two references in the same binary:
// - the full reference, plain SQLite C API code doing the listing's work: the
//   queue read in its order, each label's lines composed from its fields
//   ("To Radio:", date and time, RST, band and mode, the contest lines, the
//   note), the sheet's positions kept (the blank rows and labels the start
//   row, the first and last rows ask for) and one row written per position,
//   in one transaction. The printed report reads those rows: every one of
//   them must be there, so this is the work the program cannot leave out.
// - the bare reference, a plain copy of the queue into the listing table by
//   one INSERT ... SELECT: no lines, no positions (shown for information).
// Each is run several times and compared by the median of its runs' CPU time
// (the thread's): the machine may be shared, and the commit's wait for the
// disk is the same for both.

#include "Comparacion.h"

#include "labelstore/FormatosHoja.h"
#include "labelstore/ListadoEtiquetas.h"
#include "platform/db/ColacionJet.h"
#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kEtiquetas = 5000;
constexpr int kVueltas = 9;

using bench::cpuMs;
using bench::mediana;

struct LibroCola {
    QTemporaryDir dir;
    QString ruta;
    db::Database libro;
    LibroCola() : ruta(QDir(dir.path()).filePath(QStringLiteral("LibroDeEA4ZZ.Mdb"))), libro(abre(ruta))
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
    static db::Database abre(const QString &ruta)
    {
        QFile::copy(db::plantilla(QStringLiteral("KzLXX01")), ruta);
        QFile(ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return db::Database::open(ruta);
    }
};

etiquetas::PeticionListado peticion()
{
    etiquetas::PeticionListado p;
    p.formato = 7;
    p.filaInicial = 2;
    p.ultimaFila = QStringLiteral("NO");
    p.nota = QStringLiteral("Tnx QSO 73");
    return p;
}

void BM_ListadoFormato7(benchmark::State &state)
{
    LibroCola l;
    const etiquetas::PeticionListado p = peticion();
    std::vector<double> ms;
    for (auto _ : state) {
        const double t0 = cpuMs();
        if (etiquetas::llenaListado(l.libro, p) < kEtiquetas)
            state.SkipWithError("listado incompleto");
        ms.push_back(cpuMs() - t0);
    }
    state.counters["etiquetas"] = kEtiquetas;
    state.counters["p50_ms"] = mediana(ms);
}
BENCHMARK(BM_ListadoFormato7)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

// ------------------------------------------------ the full reference

sqlite3 *abreC(const QString &ruta)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(ruta.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_create_collation(h, "JET", SQLITE_UTF8, nullptr, db::jetCollation);
    sqlite3_exec(h, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    return h;
}

std::vector<std::string> columnas(sqlite3 *h, const char *tabla)
{
    std::vector<std::string> r;
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(h, (std::string("PRAGMA table_info(") + tabla + ")").c_str(), -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        r.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)));
    sqlite3_finalize(s);
    return r;
}

int indice(const std::vector<std::string> &cols, const char *nombre)
{
    for (size_t i = 0; i < cols.size(); ++i)
        if (strcasecmp(cols[i].c_str(), nombre) == 0)
            return int(i);
    return -1;
}

// "0000" of a number field; empty when it reads "0000".
std::string cuatro(const std::string &v)
{
    if (v.empty())
        return {};
    char *fin = nullptr;
    const double n = std::strtod(v.c_str(), &fin);
    std::string r = v;
    if (fin && *fin == 0) {
        const long long e = std::llround(n);
        char b[32];
        std::snprintf(b, sizeof b, "%s%04lld", e < 0 ? "-" : "", e < 0 ? -e : e);
        r = b;
    }
    return r == "0000" ? std::string() : r;
}

// One listing of the queue in plain C: the rows read in order, the lines
// composed, the sheet positions walked and one row written per position.
int listadoC(sqlite3 *h)
{
    const std::vector<std::string> cola = columnas(h, "DatosEtiquetasQsl");
    const std::vector<std::string> listado = columnas(h, "ListadoEtiquetasQsl");
    const int copiados = std::min<int>(11, int(std::min(cola.size(), listado.size())));
    const int oQso = indice(cola, "DatoQso"), oFecha = indice(cola, "DatoFecha"), oHora = indice(cola, "DatoHora"),
              oRst = indice(cola, "DatoRst"), oBanda = indice(cola, "DatoBanda"), oModo = indice(cola, "DatoModo"),
              oConcurso = indice(cola, "DatoConcurso"), oNum = indice(cola, "DatoNumeralEnviado"),
              oLetras = indice(cola, "DatoLiteralEnviado"), oPuntos = indice(cola, "DatoLiteralRecibido"),
              oManager = indice(cola, "DatoManager");

    // The queue in the listing's order.
    struct Fila {
        std::vector<std::string> v;
        std::vector<bool> nulo;
    };
    std::vector<Fila> filas;
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(h, "SELECT * FROM DatosEtiquetasQsl ORDER BY DatoQso, DatoFecha", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        Fila f;
        const int n = sqlite3_column_count(s);
        f.v.resize(size_t(n));
        f.nulo.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            f.nulo[size_t(i)] = sqlite3_column_type(s, i) == SQLITE_NULL;
            if (!f.nulo[size_t(i)])
                f.v[size_t(i)].assign(reinterpret_cast<const char *>(sqlite3_column_text(s, i)),
                                      size_t(sqlite3_column_bytes(s, i)));
        }
        filas.push_back(std::move(f));
    }
    sqlite3_finalize(s);

    std::string sql = "INSERT INTO ListadoEtiquetasQsl (";
    for (int k = 0; k < copiados; ++k)
        sql += "\"" + listado[size_t(k)] + "\", ";
    for (int linea = 1; linea <= 6; ++linea)
        sql += "Linea" + std::to_string(linea) + "Etiqueta" + (linea < 6 ? ", " : ") VALUES (");
    for (int k = 0; k < copiados + 6; ++k)
        sql += k ? ", ?" : "?";
    sql += ")";
    sqlite3_stmt *ins = nullptr, *vacia = nullptr;
    sqlite3_prepare_v2(h, sql.c_str(), -1, &ins, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO ListadoEtiquetasQsl DEFAULT VALUES", -1, &vacia, nullptr);

    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(h, "DELETE FROM ListadoEtiquetasQsl", nullptr, nullptr, nullptr);
    const etiquetas::FormatoHoja &f = etiquetas::formatoHoja(7);
    const int R = f.filas, C = f.columnas, S = (2 - 1) * C + 1, E = (R - 1) * C;
    int pos = 0, escritos = 0;
    size_t i = 0;
    const auto blancos = [&](int n) {
        for (int k = 0; k < n; ++k, ++pos, ++escritos) {
            sqlite3_step(vacia);
            sqlite3_reset(vacia);
        }
    };
    const auto texto = [&](const Fila &fl, int o) { return o < 0 || fl.nulo[size_t(o)] ? std::string() : fl.v[size_t(o)]; };
    std::string l[7];
    const auto etiqueta = [&] {
        const Fila &fl = filas[i];
        for (int k = 0; k < copiados; ++k)
            if (fl.nulo[size_t(k)])
                sqlite3_bind_null(ins, k + 1);
            else
                sqlite3_bind_text(ins, k + 1, fl.v[size_t(k)].data(), int(fl.v[size_t(k)].size()), SQLITE_STATIC);
        for (std::string &x : l)
            x.clear();
        l[1] = "To Radio: " + texto(fl, oQso);
        if (!texto(fl, oManager).empty())
            l[1] += " vía " + texto(fl, oManager);
        l[2] = "DATE:" + texto(fl, oFecha) + "  UTC:" + texto(fl, oHora);
        l[3] = "RST:" + texto(fl, oRst) + "  MHZ:" + texto(fl, oBanda) + "  2x:" + texto(fl, oModo);
        const std::string concurso = texto(fl, oConcurso);
        if (!concurso.empty()) {
            const std::string puntos = cuatro(texto(fl, oPuntos)), numero = cuatro(texto(fl, oNum)),
                              letras = texto(fl, oLetras);
            l[4] = "CONCURSO:" + concurso;
            if (!numero.empty())
                l[5] = "Núm.:" + numero + "-";
            if (!puntos.empty())
                l[5] += "Puntos:" + puntos + "-";
            if (!letras.empty())
                l[5] += "Letras Env:" + letras;
        }
        l[6] = "Tnx QSO 73";
        for (int linea = 1; linea <= 6; ++linea)
            if (l[linea].empty() && (linea == 4 || linea == 5))
                sqlite3_bind_null(ins, copiados + linea);
            else
                sqlite3_bind_text(ins, copiados + linea, l[linea].data(), int(l[linea].size()), SQLITE_STATIC);
        sqlite3_step(ins);
        sqlite3_reset(ins);
        ++i;
        ++pos;
        ++escritos;
    };
    const auto quedan = [&] { return i < filas.size(); };
    while (pos < S - 1)
        blancos(1);
    while (quedan() && pos < E)
        etiqueta();
    blancos(C);
    while (quedan()) {
        pos = 0;
        while (quedan() && pos < E)
            etiqueta();
        blancos(C);
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(ins);
    sqlite3_finalize(vacia);
    return escritos;
}

// The listing table's rows, every column as text, in order.
std::string volcado(sqlite3 *h)
{
    std::string r;
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(h, "SELECT * FROM ListadoEtiquetasQsl ORDER BY rowid", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            const unsigned char *t = sqlite3_column_text(s, i);
            r += t ? reinterpret_cast<const char *>(t) : "<null>";
            r += '|';
        }
        r += '\n';
    }
    sqlite3_finalize(s);
    return r;
}

void BM_ListadoReferenciaCompleta(benchmark::State &state)
{
    LibroCola l;
    const int esperados = etiquetas::llenaListado(l.libro, peticion());
    sqlite3 *h = abreC(l.ruta);
    // The reference writes the rows the program writes, or it is no reference.
    const std::string delPrograma = volcado(h);
    listadoC(h);
    if (volcado(h) != delPrograma) {
        state.SkipWithError("la referencia no escribe las mismas filas que el listado");
        sqlite3_close(h);
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const double t0 = cpuMs();
        if (listadoC(h) != esperados)
            state.SkipWithError("la referencia no escribe las filas del listado");
        ms.push_back(cpuMs() - t0);
    }
    sqlite3_close(h);
    state.counters["p50_ms"] = mediana(ms);
}
BENCHMARK(BM_ListadoReferenciaCompleta)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

// ------------------------------------------------ the bare reference

void BM_CopiaColaReferencia(benchmark::State &state)
{
    LibroCola l;
    std::vector<double> ms;
    for (auto _ : state) {
        const double t0 = cpuMs();
        l.libro.beginTrans();
        l.libro.execute(QStringLiteral("DELETE FROM ListadoEtiquetasQsl"));
        l.libro.execute(QStringLiteral("INSERT INTO ListadoEtiquetasQsl (DatoQso, DatoFecha, DatoHora, DatoRst, DatoBanda, "
                                       "DatoModo, DatoConcurso) SELECT DatoQso, DatoFecha, DatoHora, DatoRst, DatoBanda, "
                                       "DatoModo, DatoConcurso FROM DatosEtiquetasQsl ORDER BY DatoQso, DatoFecha"));
        l.libro.commitTrans();
        ms.push_back(cpuMs() - t0);
    }
    state.counters["p50_ms"] = mediana(ms);
}
BENCHMARK(BM_CopiaColaReferencia)->Unit(benchmark::kMillisecond)->Iterations(kVueltas);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::ejecuta(argc, argv,
                          {{"BM_ListadoFormato7", "BM_ListadoReferenciaCompleta", 3.0},
                           {"BM_ListadoFormato7", "BM_CopiaColaReferencia", 0}});
}
