#pragma once
// The rows of a table read straight from the pages of a database file, for
// the repair: SQLite gives up on a damaged page as a whole, and on a file cut
// short as a whole, while this reader keeps every row whose cell still
// decodes, wherever in the file it lies.
//
// Nothing read from the file is trusted. Every page number is checked against
// the file, every offset and length against its page, a page is read for one
// tree only, and a tree goes no deeper than SQLite's own can, so any bytes
// end in time and memory bounded by the size of the file.

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace db {

// One value as a record stores it; text always in UTF-8.
struct ValorGuardado {
    enum Tipo { Nulo, Entero, Real, Texto, Binario };
    Tipo tipo = Nulo;
    qint64 entero = 0;
    double real = 0;
    QByteArray bytes;   // Texto and Binario
};

class LectorPaginas {
public:
    // `lee(desde, cuantos)` gives that many bytes of the file (fewer at its
    // end); `tamano` is the file's size; `modelo`, when given, the header of
    // the database the file was made from (its template). The pages are read
    // in the size the header gives unless far fewer of them read as pages of
    // a tree in that size than in another; with a header that gives none
    // (its first bytes or its page size damaged, page 1 lost) in the size in
    // which the most pages read so, the model's when as many read in it or
    // none reads in any. A header whose fixed bytes are lost takes the bytes
    // reserved per page and the text encoding from the model. Throws Error
    // when no size can be taken.
    using LeeBytes = std::function<QByteArray(qint64 desde, qint64 cuantos)>;
    LectorPaginas(LeeBytes lee, qint64 tamano, const QByteArray &modelo = {});

    // False when the rest of the header cannot be taken for the file's own
    // (its fixed bytes are not a database's: page 1 lost): the free list,
    // the text encoding and the bytes reserved per page are then unknown.
    bool cabeceraLegible() const { return legible_; }
    // The pages that read as pages of a tree, laid out exactly as SQLite
    // lays one out, in the size taken: none in a file that is no database.
    qint64 paginasDeArbol() const { return deArbol_; }

    // The keys a part of a table's tree holds, both included.
    struct Limites {
        qint64 desde, hasta;
    };
    // What a walk over a table's tree met.
    struct Recorrido {
        qint64 declaradas = 0;   // cells of the leaves that gave rows, as their pages count them
        qint64 entregadas = 0;   // rows handed over
        // The parts of the tree that could not be read (a page past the end
        // of the file, of another kind, already read, or none of whose cells
        // decodes), each holding at least one row, with the keys it may hold.
        std::vector<Limites> huecos;
        // The tree's first page is not one of a table (lost, cut off, of
        // another kind): its one gap may hold no row at all.
        bool raizPerdida = false;
        bool entero() const { return huecos.empty() && declaradas == entregadas; }
    };
    using Fila = std::function<void(qint64 rowid, std::vector<ValorGuardado> &valores)>;

    // Hands `fila` the rows of the table whose tree starts at page `raiz`, in
    // key order, each one that lies whole within its page and overflow pages
    // (and within the file: a last page cut short keeps the rows it holds):
    // a key within the bounds its parent pages give and in the rising order
    // of its page's keys, a record header that ends where it says, 1 to
    // `columnas` values whose lengths add up to the record's, text that
    // decodes in the file's encoding, no NaN. The rest are left out unseen.
    Recorrido recorreTabla(quint32 raiz, int columnas, const Fila &fila);

    // What a walk over an index's tree met: its entries, each one a row of
    // its table. `entero` when every page of the tree was read and every
    // entry decoded, so that `entradas` is the number of rows of the table.
    struct RecorridoIndice {
        qint64 entradas = 0;
        bool entero = false;
        qint64 celdas = 0;       // cells of the pages read, as they count them
        qint64 partesPerdidas = 0;   // pages of the tree that could not be read, each holding at least one entry
        // The tree's first page is not one of an index (lost, cut off, of
        // another kind): the tree may have held no entry at all.
        bool raizPerdida = false;
    };
    // Hands `entrada` the rowid of every entry of the index whose tree
    // starts at page `raiz` that decodes whole.
    RecorridoIndice recorreIndice(quint32 raiz, const std::function<void(qint64 rowid)> &entrada);
    // Hands `fila` the values of every entry of the tree that starts at page
    // `raiz` of a table kept without rowid (an index's tree whose entries
    // are the table's rows: the key's columns first, then the others in the
    // table's order) that decodes whole, with 1 to `columnas` values. Its
    // interior pages hold rows too.
    RecorridoIndice recorreSinRowid(quint32 raiz, int columnas, const std::function<void(std::vector<ValorGuardado> &valores)> &fila);

    // Sets aside the pages of the file's free list: what they still hold of
    // deleted rows is never taken for rows of a table. False when some of
    // the free pages the header counts could not be found (the list runs
    // through a page that is lost, or the header that starts it is): a page
    // no walk reaches may then be one.
    bool apartaLibres();
    // The rows of the table leaf page `n` that decode whole, with their
    // keys, read without taking the page or its overflow pages for any tree:
    // a look at what a page no walk has reached holds. Nothing when it is no
    // table leaf, or a walk has taken it.
    std::vector<std::pair<qint64, std::vector<ValorGuardado>>> miraHoja(quint32 n, int columnas);
    quint32 paginas() const { return paginas_; }

    // The first page of every tree of a table that no walk has reached and
    // that no other such page points to: what is left of a tree whose upper
    // pages were lost (cut off, damaged) or whose table the file no longer
    // names. In page order.
    std::vector<quint32> huerfanas() const;

    // The 100 bytes of the file's header.
    const QByteArray &cabecera() const { return cabecera_; }

private:
    // Page `n` as the file holds it: whole, or shorter when it is the last
    // page and the file ends within it; empty when it is not in the file.
    QByteArray pagina(quint32 n) const;
    // The bytes of `p` that cells may use: its usable part, or less when
    // the page is cut short.
    int presentes(const QByteArray &p) const;
    void baja(quint32 n, Limites l, int profundidad, Recorrido &r);
    // `entrada` tells whether the values of an entry are one of the tree's.
    void bajaIndice(quint32 n, int profundidad, RecorridoIndice &r,
                    const std::function<bool(std::vector<ValorGuardado> &)> &entrada);
    RecorridoIndice recorreArbolIndice(quint32 raiz, int columnas, const std::function<bool(std::vector<ValorGuardado> &)> &entrada);
    // The rows within `l` of leaf `p`, whose page header is at `c`: the
    // cells it says it holds, and the rows handed over.
    std::pair<int, int> hoja(const QByteArray &p, const uchar *c, Limites l);
    bool carga(const QByteArray &p, int desde, quint64 tamano, quint64 maximoLocal, QByteArray &registro,
               std::vector<quint32> &desbordes);
    bool decodifica(const QByteArray &registro, std::vector<ValorGuardado> &valores) const;

    // How many pages of the file, in each size SQLite can give them (512 to
    // 65536), read as pages of a tree of that size.
    std::array<qint64, 8> paginasPorTamano(int reservados) const;

    LeeBytes lee_;
    QByteArray cabecera_;
    bool legible_ = false;
    qint64 deArbol_ = 0;
    quint32 paginas_ = 0;
    int tamPagina_ = 0;
    int util_ = 0;          // page size less the bytes each page reserves
    int codificacion_ = 1; // 1 UTF-8, 2 UTF-16le, 3 UTF-16be
    std::vector<bool> usadas_;
    std::vector<quint8> intentos_;   // times a leaf was read and gave no row
    qint64 lecturasDesborde_ = 0;    // overflow pages left to read
    int columnas_ = 0;
    const Fila *fila_ = nullptr;
    bool mirando_ = false;   // miraHoja: the rows are looked at, no page is taken
};

} // namespace db
