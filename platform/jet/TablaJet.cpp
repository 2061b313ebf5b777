#include "platform/jet/TablaJet.h"

#include "platform/jet/ProcesoAparte.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimeZone>

#include <mdbtools.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace jet {

namespace {

Q_LOGGING_CATEGORY(lcJet, "kz40.jet")

// Memo values longer than this are cut by libmdb: far above any QSO's notes.
constexpr size_t kTamanoEnlace = 64 * 1024;
// A Jet table holds at most 255 fields.
constexpr unsigned kMaxColumnas = 255;
// The catalog's definition page, as libmdb reads it.
constexpr unsigned long kPaginaCatalogo = 2;
// What the child sends for a file is bounded by the file: a value takes at
// least a bit of its row, which takes bytes of a page, and becomes a frame
// of 5 bytes and its text (a row of 255 Yes/No fields, some 40 bytes in the
// file, sends 255 frames of 6). Beyond this, libmdb is going round a damaged
// file: the child is ended before its rows fill the memory.
constexpr qint64 kBytesPorByteDelFichero = 64;
constexpr qint64 kBytesMinimos = 64 * 1024 * 1024;

// What the child sends: frames of a kind byte, a 32-bit length and the bytes.
enum Marco : char {
    kColumna = 'C', // the column's libmdb type (int) and its name (UTF-8)
    kValor = 'V',   // a value as libmdb writes it
    kNulo = 'N',
    kFinFila = 'R',
    kTabla = 'T',   // a table name (UTF-8)
    kFallo = 'F',   // one Fallo (int)
    kIndice = 'I',  // the column (int) a Fallo that follows is about
    kFin = 'E',
};
enum Fallo : int {
    kNoEsJet = 1,
    kSinCatalogo,
    kSinTabla,
    kSinColumnas,
    kSinDefinicion,
    kTablaIncompleta,
    kTipoDesconocido,   // a column of a type no Jet file has
    kValorFuera,        // a value whose bytes, or whose long value, are not where they can be
    kDefinicionIncoherente,   // a definition whose column count is not that of the columns it describes
    kValorDeOtraTabla,  // a long value on a page that is not one of its table's long values
};

// The types of the columns the reader converts: any other is damage of the
// table's definition.
bool tipoConocido(int tipo)
{
    switch (tipo) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_DATETIME:
    case MDB_BINARY:
    case MDB_TEXT:
    case MDB_OLE:
    case MDB_MEMO:
    case MDB_REPID:
    case MDB_NUMERIC:
        return true;
    default:
        return false;
    }
}

// The child's side: buffered frames written to the pipe. Nothing but memory
// and write(): see ProcesoAparte.h.
class Envio {
public:
    explicit Envio(int fd) : fd_(fd) {}
    void marco(char tipo, const void *datos = nullptr, size_t largo = 0)
    {
        const quint32 n = quint32(largo);
        buffer_.push_back(tipo);
        buffer_.append(reinterpret_cast<const char *>(&n), sizeof n);
        if (largo)
            buffer_.append(static_cast<const char *>(datos), largo);
        if (buffer_.size() >= 64 * 1024)
            vacia();
    }
    void entero(char tipo, int v) { marco(tipo, &v, sizeof v); }
    void fin()
    {
        marco(kFin);
        vacia();
    }
    void falla(Fallo f)
    {
        entero(kFallo, f);
        fin();
    }

private:
    void vacia()
    {
        size_t hecho = 0;
        while (hecho < buffer_.size()) {
            const ssize_t n = ::write(fd_, buffer_.data() + hecho, buffer_.size() - hecho);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                ::_exit(3);
            hecho += size_t(n);
        }
        buffer_.clear();
    }

    int fd_;
    std::string buffer_;
};

struct CierraBase {
    void operator()(MdbHandle *h) const { mdb_close(h); }
};
struct CierraTabla {
    void operator()(MdbTableDef *t) const { mdb_free_tabledef(t); }
};
using Base = std::unique_ptr<MdbHandle, CierraBase>;

// The table definition that starts on page `pagina` of a file of `largo`
// bytes, its pages joined as the format joins them (each after the first
// from its byte 8), read through libmdb's other page buffer; empty when a
// page of it is not in the file or is no definition's, or they go round.
std::vector<unsigned char> definicionEntera(MdbHandle *m, unsigned long pagina, qint64 largo)
{
    const qint64 tamano = m->fmt->pg_size;
    std::vector<unsigned char> def;
    for (qint64 paso = 0; pagina != 0; ++paso) {
        if (paso > largo / tamano || (qint64(pagina) + 1) * tamano > largo || mdb_read_alt_pg(m, pagina) != tamano
            || m->alt_pg_buf[0] != 0x02)
            return {};
        const auto *b = static_cast<const unsigned char *>(m->alt_pg_buf);
        def.insert(def.end(), b + (def.empty() ? 0 : 8), b + tamano);
        pagina = gulong(mdb_get_int32(m->alt_pg_buf, 4));
    }
    return def;
}

// What a table's definition says beyond what libmdb reads of it: the usage
// maps of the pages that hold each long-value column's values (Jet 4 and
// later keep one per column, after the indexes), by the column's number.
struct Definicion {
    bool coherente = false;   // its parts, counted as its header counts them, fill it as it says
    unsigned long pagina = 0; // where it starts
    std::map<int, std::vector<unsigned char>> mapasLargos;
    // The maps of the other tables' long values, read when first needed.
    mutable std::optional<std::vector<std::vector<unsigned char>>> otras;
};

// The usage map kept in the row `fila` (row << 0 | page << 8, as a
// definition points to it): its bytes, empty when it cannot be read.
std::vector<unsigned char> mapaEnFila(MdbHandle *m, guint32 fila)
{
    void *datos = nullptr;
    int desde = 0;
    size_t tamano = 0;
    if ((fila >> 8) == 0 || mdb_find_pg_row(m, int(fila), &datos, &desde, &tamano) != 0 || desde <= 0 || tamano == 0
        || qint64(desde) + qint64(tamano) > m->fmt->pg_size)
        return {};
    const auto *b = static_cast<const unsigned char *>(datos) + desde;
    return std::vector<unsigned char>(b, b + tamano);
}

// The parts of the Jet 4 (or later) definition `def` in the order the
// format keeps them (the column entries and names, the indexes and their
// names, the long-value columns' maps up to their end mark), counted as its
// header counts them: the long-value columns' numbers and the rows of the
// maps of the pages each owns; nothing when they do not end where the
// definition says it ends, or when its column count is not `columnas`.
std::optional<std::vector<std::pair<int, guint32>>> partesDeLaDefinicion(const std::vector<unsigned char> &def,
                                                                          size_t columnas)
{
    const size_t n = def.size();
    const auto entero16 = [&](size_t en) { return en + 2 <= n ? size_t(def[en] | def[en + 1] << 8) : size_t(-1); };
    const auto entero32 = [&](size_t en) {
        return en + 4 <= n ? guint32(def[en] | def[en + 1] << 8 | def[en + 2] << 16 | guint32(def[en + 3]) << 24) : 0u;
    };
    if (n < 63)
        return std::nullopt;
    const size_t columnasDef = entero16(45), reales = entero32(51), logicos = entero32(47);
    if ((columnas != size_t(-1) && columnasDef != columnas) || reales > 1000 || logicos > 1000)
        return std::nullopt;
    size_t en = 63 + 12 * reales + 25 * columnasDef;
    // The names, then the indexes', each after its length in bytes.
    const auto salta = [&](size_t cuantos) {
        for (size_t i = 0; i < cuantos && en <= n; ++i) {
            const size_t largo = entero16(en);
            if (largo == size_t(-1))
                return false;
            en += 2 + largo;
        }
        return en <= n;
    };
    if (!salta(columnasDef))
        return std::nullopt;
    en += 52 * reales + 28 * logicos;
    if (!salta(logicos))
        return std::nullopt;
    // The long-value columns' maps: the column's number, the row of the map
    // of the pages it owns, the row of the map of those with room.
    std::vector<std::pair<int, guint32>> mapas;
    for (;;) {
        const size_t columna = entero16(en);
        if (columna == size_t(-1))
            return std::nullopt;
        en += 2;
        if (columna == 0xFFFF)
            break;
        if (en + 8 > n)
            return std::nullopt;
        mapas.emplace_back(int(columna), entero32(en));
        en += 8;
    }
    // A definition of one page ends where its length says.
    if (entero32(4) == 0 && en != size_t(entero32(8)))
        return std::nullopt;
    return mapas;
}

// Reads the definition `def` of the table `t` of libmdb (on page `pagina`),
// whose columns libmdb read as `columnas`: for Jet 4 and later, its parts
// (partesDeLaDefinicion); for every version, each column named and
// numbered once. A column count that is not that of the columns described
// fails: libmdb would read the next bytes as one more column and every
// value one column over.
Definicion leeDefinicion(MdbHandle *m, MdbTableDef *t, unsigned long pagina, const std::vector<unsigned char> &def,
                         const GPtrArray *columnas)
{
    Definicion d;
    d.pagina = pagina;
    std::set<int> numeros;
    for (guint i = 0; i < columnas->len; ++i) {
        const auto *c = static_cast<const MdbColumn *>(g_ptr_array_index(columnas, i));
        if (c->name[0] == '\0' || !numeros.insert(c->col_num).second)
            return d;
    }
    if (m->f->jet_version == MDB_VER_JET3) {
        d.coherente = true;
        return d;
    }
    const auto partes = partesDeLaDefinicion(def, t->num_cols);
    if (!partes)
        return d;
    for (const auto &[columna, fila] : *partes)
        d.mapasLargos[columna] = mapaEnFila(m, fila);
    d.coherente = true;
    return d;
}

// Whether page `pagina` is in the usage map `mapa` (as the format keeps
// one: inline, or a list of map pages).
bool enMapa(MdbHandle *m, std::vector<unsigned char> mapa, guint32 pagina)
{
    if (mapa.empty() || pagina == 0)
        return false;
    return mdb_map_find_next(m, mapa.data(), guint(mapa.size()), pagina - 1) == gint32(pagina);
}

// The maps of the long values of every table of the catalog libmdb has read
// (and of the catalog's own) but the one defined on page `propia`.
std::vector<std::vector<unsigned char>> mapasDeOtras(MdbHandle *m, unsigned long propia, qint64 largo)
{
    std::vector<std::vector<unsigned char>> out;
    std::set<unsigned long> vistas{propia};
    std::vector<unsigned long> paginas{kPaginaCatalogo};
    for (guint i = 0; m->catalog && i < m->num_catalog; ++i) {
        const auto *c = static_cast<const MdbCatalogEntry *>(g_ptr_array_index(m->catalog, i));
        if (c->object_type == MDB_TABLE)
            paginas.push_back(c->table_pg);
    }
    for (const unsigned long p : paginas) {
        if (!vistas.insert(p).second)
            continue;
        if (const auto partes = partesDeLaDefinicion(definicionEntera(m, p, largo), size_t(-1)))
            for (const auto &[columna, fila] : *partes)
                out.push_back(mapaEnFila(m, fila));
    }
    return out;
}

// The long values of a table (`d` its definition) lie on its own pages:
// those the map of the value's column lists, when the definition keeps one
// for it; else (a file of a format without them) a page of long values
// that no other table's maps list, or one of the table's own data pages.
bool paginaDeSusValores(MdbHandle *m, const Definicion &d, int columna, qint64 largo, guint32 pagina)
{
    if (const auto it = d.mapasLargos.find(columna); it != d.mapasLargos.end())
        return enMapa(m, it->second, pagina);
    if (mdb_read_alt_pg(m, pagina) != m->fmt->pg_size || m->alt_pg_buf[0] != 0x01)
        return false;
    if (gulong(mdb_get_int32(m->alt_pg_buf, 4)) == d.pagina)
        return true;
    if (std::memcmp(m->alt_pg_buf + 4, "LVAL", 4) != 0)
        return false;
    if (!d.otras)
        d.otras = mapasDeOtras(m, d.pagina, largo);
    return std::none_of(d.otras->begin(), d.otras->end(), [&](const std::vector<unsigned char> &o) { return enMapa(m, o, pagina); });
}

// Whether every page the usage map of `t` lists lies whole within the file
// of `largo` bytes and is a data page of `t` (its definition on page
// `definicion`). A file cut short, or one whose map lists pages past its
// end, fails: libmdb would stop at the first such page, silent, as at the
// table's end. A listed page that is not one of the table's (zeros where it
// was) fails too: libmdb would pass over it and its rows, silent. A map
// libmdb cannot walk is taken as it is.
bool paginasEnElFichero(MdbHandle *m, MdbTableDef *t, qint64 largo, unsigned long definicion)
{
    const qint64 pagina = m->fmt->pg_size;
    gint32 anterior = 0;
    for (gint32 p = mdb_map_find_next(m, t->usage_map, guint(t->map_sz), 0); p > anterior;
         p = mdb_map_find_next(m, t->usage_map, guint(t->map_sz), guint32(p))) {
        if ((qint64(p) + 1) * pagina > largo || mdb_read_alt_pg(m, gulong(p)) != pagina || m->alt_pg_buf[0] != 0x01
            || gulong(mdb_get_int32(m->alt_pg_buf, 4)) != definicion)
            return false;
        anterior = p;
    }
    return true;
}

// Whether every long value the rows of the catalog `t` (its columns
// `columnas`, its definition `d`) keep outside their page (the tables'
// properties) lies on data pages whole within the file of `largo` bytes,
// pages of the catalog's own long values: libmdb reads them while it reads
// the catalog, and on a page cut short it reads zeros, going astray or
// round for ever. Each value is a chain of rows on such pages; its 12 bytes
// in the catalog's row give its kind (inline, one page, several) and its
// first row.
bool valoresLargosEnElFichero(MdbHandle *m, MdbTableDef *t, const GPtrArray *columnas, const Definicion &d, qint64 largo)
{
    MdbColumn *propiedades = nullptr;
    for (guint i = 0; columnas && i < columnas->len; ++i) {
        auto *c = static_cast<MdbColumn *>(g_ptr_array_index(columnas, i));
        if (std::strcmp(c->name, "LvProp") == 0)
            propiedades = c;
    }
    if (!propiedades)
        return true;
    struct Cadena {
        guint32 primera;   // page << 8 | row
        bool unaPagina;
    };
    std::vector<Cadena> cadenas;
    mdb_rewind_table(t);
    while (mdb_fetch_row(t)) {
        if (propiedades->cur_value_len < 12)
            continue;
        const guint32 cabecera = guint32(mdb_get_int32(m->pg_buf, propiedades->cur_value_start));
        if (cabecera & 0x80000000u)
            continue;   // kept in the row itself
        cadenas.push_back({guint32(mdb_get_int32(m->pg_buf, propiedades->cur_value_start + 4)),
                           (cabecera & 0x40000000u) != 0});
    }
    const qint64 pagina = m->fmt->pg_size;
    const qint64 paginas = largo / pagina;
    for (const Cadena &c : cadenas) {
        guint32 fila = c.primera;
        // A chain can be no longer than the file has pages.
        for (qint64 paso = 0; fila != 0; ++paso) {
            const qint64 p = fila >> 8;
            if (paso > paginas || p == 0 || (p + 1) * pagina > largo
                || !paginaDeSusValores(m, d, propiedades->col_num, largo, guint32(p))
                || mdb_read_alt_pg(m, gulong(p)) != pagina || m->alt_pg_buf[0] != 0x01)
                return false;
            if (c.unaPagina)
                break;
            void *datos = nullptr;
            int inicio = 0;
            size_t tamano = 0;
            if (mdb_find_pg_row(m, int(fila), &datos, &inicio, &tamano) != 0 || tamano < 4 || inicio < 0
                || qint64(inicio) + 4 > pagina)
                return false;
            fila = guint32(mdb_get_int32(datos, inicio));
        }
    }
    return true;
}

// Whether the rows libmdb reads of `t` are as many as its definition says it
// holds. A page its usage map no longer lists, a map lost, a page whose row
// count was lost: libmdb passes over the rows there, silent, and reads short.
bool filasSegunDefinicion(MdbTableDef *t)
{
    // libmdb reads no row of a table whose columns it has not read.
    if (!t->columns || t->columns->len == 0)
        mdb_read_columns(t);
    guint32 leidas = 0;
    mdb_rewind_table(t);
    while (leidas < t->num_rows && mdb_fetch_row(t))
        ++leidas;
    mdb_rewind_table(t);
    return leidas >= t->num_rows;
}

// Whether the value column `c` holds in the row just read lies where it can
// in a file of `largo` bytes: within the page of its row; a long value
// (memo, OLE) with a header whose length fits where it says it is kept,
// inline in the row, on one row of another data page, or on a chain of
// them, each page one of the long values of the table (as its definition
// `d` tells them). libmdb reads such bytes as they come: a
// text column taken for a memo (its first bytes read as a header), a length
// that runs off the page or a pointer to another table's page give an empty
// or a wrong value, never an error. `ajeno` tells the last of them.
bool valorEnSuSitio(MdbHandle *m, const MdbColumn *c, qint64 largo, const Definicion &d, bool &ajeno)
{
    const qint64 pagina = m->fmt->pg_size;
    if (c->cur_value_len <= 0)
        return true;
    if (c->cur_value_start < 0 || qint64(c->cur_value_start) + c->cur_value_len > pagina)
        return false;
    if (c->col_type != MDB_MEMO && c->col_type != MDB_OLE)
        return true;
    if (c->cur_value_len < MDB_MEMO_OVERHEAD)
        return false;
    const guint32 cabecera = guint32(mdb_get_int32(m->pg_buf, c->cur_value_start));
    const guint32 tamano = cabecera & 0x3FFFFFFFu;
    if (cabecera & 0x80000000u)   // inline: the value follows its header in the row
        return qint64(tamano) <= c->cur_value_len - MDB_MEMO_OVERHEAD;
    const qint64 paginas = largo / pagina;
    guint32 fila = guint32(mdb_get_int32(m->pg_buf, c->cur_value_start + 4));
    qint64 visto = 0;
    // A chain can be no longer than the file has pages. The page read for
    // it is libmdb's other page buffer: the row's page stays where it is.
    for (qint64 paso = 0; fila != 0; ++paso) {
        const qint64 p = fila >> 8;
        if (paso > paginas || p == 0 || (p + 1) * pagina > largo)
            return false;
        if (!paginaDeSusValores(m, d, c->col_num, largo, guint32(p))) {
            ajeno = true;
            return false;
        }
        if (mdb_read_alt_pg(m, gulong(p)) != pagina || m->alt_pg_buf[0] != 0x01)
            return false;
        if (int(fila & 0xFF) >= mdb_get_int16(m->alt_pg_buf, m->fmt->row_count_offset))
            return false;
        void *datos = nullptr;
        int desde = 0;
        size_t tamanoFila = 0;
        if (mdb_find_pg_row(m, int(fila), &datos, &desde, &tamanoFila) != 0 || desde <= 0
            || qint64(desde) + qint64(tamanoFila) > pagina)
            return false;
        if (cabecera & 0x40000000u)   // one row of another page holds it whole
            return qint64(tamano) <= qint64(tamanoFila);
        if (tamanoFila < 4)
            return false;
        visto += qint64(tamanoFila) - 4;
        fila = guint32(mdb_get_int32(datos, desde));
    }
    return visto >= qint64(tamano);
}

// In the child: the file opened and its catalog read whole, or the failure
// sent. The catalog is the table MSysObjects, defined on page 2 (as libmdb
// reads it): all its pages, and the pages of the long values of its rows,
// must be in the file and be what the catalog says they are, and its rows
// as many as its definition counts, or some tables would go unlisted.
Base abreCatalogo(Envio &e, const std::string &ruta, qint64 largo)
{
    Base b(mdb_open(ruta.c_str(), MDB_NOFLAGS));
    if (!b) {
        e.falla(kNoEsJet);
        return b;
    }
    mdb_set_date_fmt(b.get(), "%Y-%m-%d %H:%M:%S");
    mdb_set_bind_size(b.get(), kTamanoEnlace);
    MdbCatalogEntry objetos{};
    objetos.mdb = b.get();
    objetos.object_type = MDB_TABLE;
    objetos.table_pg = kPaginaCatalogo;
    std::strcpy(objetos.object_name, "MSysObjects");
    std::unique_ptr<MdbTableDef, CierraTabla> catalogo(mdb_read_table(&objetos));
    const GPtrArray *columnas = catalogo ? mdb_read_columns(catalogo.get()) : nullptr;
    const Definicion definicion =
        columnas ? leeDefinicion(b.get(), catalogo.get(), kPaginaCatalogo, definicionEntera(b.get(), kPaginaCatalogo, largo), columnas)
                 : Definicion{};
    if (!catalogo || !columnas || !definicion.coherente || !paginasEnElFichero(b.get(), catalogo.get(), largo, kPaginaCatalogo)
        || !valoresLargosEnElFichero(b.get(), catalogo.get(), columnas, definicion, largo) || !filasSegunDefinicion(catalogo.get())
        || !mdb_read_catalog(b.get(), MDB_TABLE)) {
        e.falla(kSinCatalogo);
        b.reset();
    }
    return b;
}

void enviaTablas(Envio &e, const std::string &ruta, qint64 largo)
{
    Base b = abreCatalogo(e, ruta, largo);
    if (!b)
        return;
    for (guint i = 0; i < b->num_catalog; ++i) {
        auto *c = static_cast<MdbCatalogEntry *>(g_ptr_array_index(b->catalog, i));
        if (c->object_type == MDB_TABLE && !mdb_is_system_table(c))
            e.marco(kTabla, c->object_name, std::strlen(c->object_name));
    }
    e.fin();
}

void enviaFilas(Envio &e, const std::string &ruta, qint64 largo, const std::string &tabla)
{
    Base b = abreCatalogo(e, ruta, largo);
    if (!b)
        return;
    // Listed in the whole catalog, the table is there: a definition that
    // cannot be read, or rows on pages past the end, are damage.
    MdbCatalogEntry *entrada = nullptr;
    for (guint i = 0; i < b->num_catalog && !entrada; ++i) {
        auto *c = static_cast<MdbCatalogEntry *>(g_ptr_array_index(b->catalog, i));
        if (c->object_type == MDB_TABLE && tabla == c->object_name)
            entrada = c;
    }
    if (!entrada)
        return e.falla(kSinTabla);
    std::unique_ptr<MdbTableDef, CierraTabla> t(mdb_read_table(entrada));
    if (!t)
        return e.falla(kSinDefinicion);
    if (!paginasEnElFichero(b.get(), t.get(), largo, entrada->table_pg))
        return e.falla(kTablaIncompleta);
    // A damaged definition leaves no column list, or one that disagrees with
    // the count the table gives: libmdb would read through either.
    const GPtrArray *columnas = mdb_read_columns(t.get());
    const unsigned n = t->num_cols;
    if (!columnas || columnas != t->columns || columnas->len != n || n > kMaxColumnas)
        return e.falla(kSinColumnas);
    const Definicion definicion =
        leeDefinicion(b.get(), t.get(), entrada->table_pg, definicionEntera(b.get(), entrada->table_pg, largo), columnas);
    if (!definicion.coherente)
        return e.falla(kDefinicionIncoherente);
    std::vector<std::vector<char>> valores(n, std::vector<char>(kTamanoEnlace + 1));
    std::vector<int> largos(n, 0);
    for (unsigned i = 0; i < n; ++i) {
        auto *c = static_cast<MdbColumn *>(g_ptr_array_index(columnas, i));
        int tipo = c->col_type;
        std::string dato(reinterpret_cast<const char *>(&tipo), sizeof tipo);
        dato += c->name;
        e.marco(kColumna, dato.data(), dato.size());
    }
    // A column of a type no Jet file has is damage of the definition: its
    // values would all be read as nothing.
    for (unsigned i = 0; i < n; ++i)
        if (!tipoConocido(static_cast<MdbColumn *>(g_ptr_array_index(columnas, i))->col_type)) {
            e.entero(kIndice, int(i));
            return e.falla(kTipoDesconocido);
        }
    for (unsigned i = 0; i < n; ++i)
        mdb_bind_column(t.get(), int(i + 1), valores[i].data(), &largos[i]);
    mdb_rewind_table(t.get());
    guint32 leidas = 0;
    while (mdb_fetch_row(t.get())) {
        ++leidas;
        for (unsigned i = 0; i < n; ++i) {
            bool ajeno = false;
            if (!valorEnSuSitio(b.get(), static_cast<MdbColumn *>(g_ptr_array_index(columnas, i)), largo, definicion, ajeno)) {
                e.entero(kIndice, int(i));
                return e.falla(ajeno ? kValorDeOtraTabla : kValorFuera);
            }
        }
        for (unsigned i = 0; i < n; ++i) {
            if (largos[i] <= 0)
                e.marco(kNulo);
            else
                e.marco(kValor, valores[i].data(), size_t(largos[i]));
        }
        e.marco(kFinFila);
    }
    // Rows its definition counts that libmdb passed over, as in the catalog.
    if (leidas < t->num_rows)
        return e.falla(kTablaIncompleta);
    e.fin();
}

// The parent's side: the frames, in order.
struct Recibido {
    char tipo;
    QByteArray datos;
};

QString nativo(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

// The child ended before its end mark, or sent what it never writes.
ErrorJet interrumpida(const QString &ruta)
{
    return ErrorJet(QStringLiteral("La lectura de %1 se ha interrumpido: el fichero está dañado.").arg(nativo(ruta)));
}

// Runs `envia` in a child on `ruta` and gives its frames, up to the end
// mark. Throws ErrorJet with the Spanish message of any failure.
std::vector<Recibido> recibe(const QString &ruta, const QString &tabla, std::chrono::seconds plazo,
                             const std::function<void(Envio &, const std::string &, qint64)> &envia)
{
    const QFileInfo fichero(ruta);
    if (!fichero.isFile())
        throw ErrorJet(QStringLiteral("No existe el fichero %1").arg(nativo(ruta)));
    const std::string nombre = QFile::encodeName(ruta).toStdString();
    // libmdb runs in a child process (ProcesoAparte.h): on a damaged file it
    // may loop for ever, silent or sending rows without end, call exit() or
    // read out of bounds. A child still reading after `plazo` is ended,
    // whether it has gone silent or keeps sending.
    const qint64 largo = fichero.size();
    const SalidaAparte s = ejecutaAparte(
        [&](int fd) {
            Envio e(fd);
            envia(e, nombre, largo);
        },
        LimitesAparte{plazo, plazo, kBytesMinimos + kBytesPorByteDelFichero * fichero.size()});
    // The library's warnings: a few lines for whoever reads the program's
    // log, never a flood.
    for (const QByteArray &linea : s.charla.split('\n'))
        if (!linea.isEmpty())
            qCWarning(lcJet).noquote() << QStringLiteral("libmdb, %1:").arg(nativo(ruta)) << QString::fromLocal8Bit(linea);
    if (s.lineasOmitidas > 0)
        qCWarning(lcJet).noquote() << QStringLiteral("libmdb, %1: %2 líneas más omitidas").arg(nativo(ruta)).arg(s.lineasOmitidas);
    if (s.fin == SalidaAparte::Fin::Colgado)
        throw ErrorJet(QStringLiteral("La lectura de %1 se ha detenido: en %2 segundos no ha avanzado. El fichero "
                                      "está dañado.")
                           .arg(nativo(ruta))
                           .arg(plazo.count()));
    std::vector<Recibido> r;
    qsizetype i = 0;
    while (i + 5 <= s.datos.size()) {
        quint32 largo = 0;
        std::memcpy(&largo, s.datos.constData() + i + 1, sizeof largo);
        if (largo > quint32(s.datos.size() - i - 5))
            break;
        r.push_back({s.datos[i], s.datos.mid(i + 5, qsizetype(largo))});
        i += 5 + qsizetype(largo);
    }
    if (s.fin != SalidaAparte::Fin::Completo || r.empty() || r.back().tipo != kFin || i != s.datos.size())
        throw interrumpida(ruta);
    r.pop_back();
    if (!r.empty() && r.back().tipo == kFallo) {
        int f = 0;
        std::memcpy(&f, r.back().datos.constData(), qMin<size_t>(sizeof f, size_t(r.back().datos.size())));
        // The column a failure is about, by its name.
        QString columna;
        if (r.size() >= 2 && r[r.size() - 2].tipo == kIndice) {
            int indice = -1;
            std::memcpy(&indice, r[r.size() - 2].datos.constData(), qMin<size_t>(sizeof indice, size_t(r[r.size() - 2].datos.size())));
            int k = 0;
            for (const Recibido &x : r)
                if (x.tipo == kColumna && k++ == indice)
                    columna = QString::fromUtf8(x.datos.mid(sizeof(int)));
        }
        switch (f) {
        case kTipoDesconocido:
            throw ErrorJet(QStringLiteral("La columna %1 de la tabla %2 de %3 es de un tipo que ningún fichero de Access "
                                          "tiene: el fichero está dañado.")
                               .arg(columna, tabla, nativo(ruta)));
        case kValorFuera:
            throw ErrorJet(QStringLiteral("Un valor de la columna %1 de la tabla %2 de %3 no está donde dice estar: el "
                                          "fichero está dañado.")
                               .arg(columna, tabla, nativo(ruta)));
        case kValorDeOtraTabla:
            throw ErrorJet(QStringLiteral("Un valor de la columna %1 de la tabla %2 de %3 está en una página que no es de esa "
                                          "tabla: el fichero está dañado.")
                               .arg(columna, tabla, nativo(ruta)));
        case kDefinicionIncoherente:
            throw ErrorJet(QStringLiteral("La definición de la tabla %1 de %2 no cuenta tantas columnas como describe: el "
                                          "fichero está dañado.")
                               .arg(tabla, nativo(ruta)));
        case kNoEsJet:
            throw ErrorJet(QStringLiteral("El fichero %1 no es una base de datos de Access").arg(nativo(ruta)));
        case kSinCatalogo:
            throw ErrorJet(
                QStringLiteral("No se puede leer entero el catálogo de %1: el fichero está dañado.").arg(nativo(ruta)));
        case kSinTabla:
            throw ErrorJet(QStringLiteral("La base de datos %1 no tiene la tabla %2").arg(nativo(ruta), tabla));
        case kSinColumnas:
            throw ErrorJet(QStringLiteral("La tabla %1 de %2 está dañada: no se pueden leer sus columnas")
                               .arg(tabla, nativo(ruta)));
        case kSinDefinicion:
            throw ErrorJet(QStringLiteral("No se puede leer la definición de la tabla %1 de %2: el fichero está dañado.")
                               .arg(tabla, nativo(ruta)));
        case kTablaIncompleta:
            throw ErrorJet(QStringLiteral("La tabla %1 de %2 no se puede leer entera: el fichero está dañado.")
                               .arg(tabla, nativo(ruta)));
        default: throw interrumpida(ruta);
        }
    }
    return r;
}

QVariant convierte(int tipo, const QByteArray &b)
{
    switch (tipo) {
    case MDB_BOOL: return b != "0";
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: return b.toLongLong();
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_MONEY:
    case MDB_NUMERIC: return b.toDouble();
    case MDB_DATETIME: {
        QDateTime dt = QDateTime::fromString(QString::fromLatin1(b), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            return {};
        dt.setTimeSpec(Qt::UTC);
        return dt;
    }
    case MDB_TEXT:
    case MDB_MEMO: return QString::fromUtf8(b);
    default: return {};
    }
}

} // namespace

QStringList TablaJet::tablas(const QString &ruta, std::chrono::seconds plazo)
{
    QStringList n;
    for (const Recibido &m : recibe(ruta, {}, plazo, enviaTablas))
        if (m.tipo == kTabla)
            n << QString::fromUtf8(m.datos);
    return n;
}

TablaJet TablaJet::lee(const QString &ruta, const QString &tabla, std::chrono::seconds plazo)
{
    const std::string nombre = tabla.toStdString();
    const std::vector<Recibido> marcos =
        recibe(ruta, tabla, plazo,
               [&nombre](Envio &e, const std::string &r, qint64 largo) { enviaFilas(e, r, largo, nombre); });
    TablaJet t;
    std::vector<int> tipos;
    QVariantList fila;
    for (const Recibido &m : marcos) {
        switch (m.tipo) {
        case kColumna: {
            if (m.datos.size() < qsizetype(sizeof(int)))
                throw interrumpida(ruta);
            int tipo = 0;
            std::memcpy(&tipo, m.datos.constData(), sizeof tipo);
            tipos.push_back(tipo);
            t.campos_ << QString::fromUtf8(m.datos.mid(sizeof tipo));
            break;
        }
        case kValor: fila.append(convierte(tipos.at(size_t(fila.size())), m.datos)); break;
        case kNulo: fila.append(QVariant()); break;
        case kFinFila:
            t.filas_.push_back(std::move(fila));
            fila = {};
            break;
        default: break;
        }
    }
    return t;
}

} // namespace jet
