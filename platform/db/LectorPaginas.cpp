#include "platform/db/LectorPaginas.h"

#include "platform/db/Error.h"

#include <QStringDecoder>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace db {

namespace {

// SQLite's trees are never deeper than this.
constexpr int kProfundidadMaxima = 20;
// Times a leaf reached through a parent whose bounds none of its rows meet
// may be read again through another: a damaged pointer may have led there.
constexpr int kIntentosHoja = 4;
constexpr quint8 kHojaTabla = 0x0D;
constexpr quint8 kInteriorTabla = 0x05;
// The header of a leaf page, and of an interior page (with its right child).
constexpr int kCabeceraHoja = 8;
constexpr int kCabeceraInterior = 12;
constexpr quint8 kHojaIndice = 0x0A;
constexpr quint8 kInteriorIndice = 0x02;
// An index entry holds its table's fields and the rowid: no more values
// than SQLite lets a table have.
constexpr int kColumnasIndice = 32767;

const uchar *bytes(const QByteArray &b) { return reinterpret_cast<const uchar *>(b.constData()); }

quint32 be16(const uchar *p) { return quint32(p[0]) << 8 | p[1]; }
quint32 be32(const uchar *p) { return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]; }

// A varint of the file format at `p`, which must end before `fin`: the bytes
// it takes, or 0 when it runs past `fin`.
int varint(const uchar *p, const uchar *fin, quint64 &v)
{
    v = 0;
    for (int i = 0; i < 8; ++i) {
        if (p + i >= fin)
            return 0;
        v = v << 7 | (p[i] & 0x7f);
        if (!(p[i] & 0x80))
            return i + 1;
    }
    if (p + 8 >= fin)
        return 0;
    v = v << 8 | p[8];
    return 9;
}

bool utf8Valido(const uchar *p, qsizetype n)
{
    for (qsizetype i = 0; i < n;) {
        const unsigned c = p[i];
        const int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > n || (len == 2 && c < 0xC2))
            return false;
        for (int k = 1; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        i += len;
    }
    return true;
}

// UTF-16 text of the file (`grande`: big-endian) in UTF-8; false when it
// does not decode (an odd length, a lone surrogate).
bool utf16AUtf8(const uchar *p, qsizetype n, bool grande, QByteArray &out)
{
    if (n % 2)
        return false;
    QStringDecoder d(grande ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
    const QString s = d.decode(QByteArrayView(p, n));
    if (d.hasError())
        return false;
    // The decoder passes lone surrogates through.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            ++i;
        else if (s[i].isSurrogate())
            return false;
    }
    out = s.toUtf8();
    return true;
}

// Keys rise along a page. Of the keys marked `valida`, those of one longest
// strictly rising run are taken as sound; the others are damage.
std::vector<bool> creciente(const std::vector<qint64> &claves, const std::vector<bool> &valida)
{
    std::vector<size_t> finales;               // finales[k]: where a rising run of k + 1 keys ends lowest
    std::vector<size_t> previo(claves.size());  // the key before each one in its run
    for (size_t i = 0; i < claves.size(); ++i) {
        if (!valida[i])
            continue;
        const auto at = std::lower_bound(finales.begin(), finales.end(), claves[i],
                                         [&](size_t j, qint64 c) { return claves[j] < c; });
        previo[i] = at == finales.begin() ? i : *(at - 1);
        if (at == finales.end())
            finales.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> buena(claves.size(), false);
    if (finales.empty())
        return buena;
    for (size_t i = finales.back();; i = previo[i]) {
        buena[i] = true;
        if (previo[i] == i)
            break;
    }
    return buena;
}

// The page header of page `n` within its bytes `p`: page 1 keeps the file's
// header before it (the offsets of its cells still count from the start of
// the page). Null when the page is too short to hold one of `largo` bytes.
const uchar *cabeceraDePagina(const QByteArray &p, quint32 n, int largo)
{
    const int desde = n == 1 ? 100 : 0;
    if (p.size() < desde + largo)
        return nullptr;
    return bytes(p) + desde;
}

// True when the page at `b`, of `util` usable bytes and its page header at
// `h`, is one of a tree laid out exactly as SQLite lays one out: its cells
// and free blocks lie in its content area without overlapping and fill it
// but for the fragmented bytes its header counts, as SQLite's integrity
// check requires. The page of another size at the same place almost never
// is: its cells end before the end of that page, or run past it.
bool paginaDeArbol(const uchar *b, int util, int h)
{
    if (h + kCabeceraInterior > util)
        return false;
    const quint8 tipo = b[h];
    const bool interior = tipo == kInteriorTabla || tipo == kInteriorIndice;
    if (!interior && tipo != kHojaTabla && tipo != kHojaIndice)
        return false;
    const int cabecera = interior ? kCabeceraInterior : kCabeceraHoja;
    const int celdas = int(be16(b + h + 3));
    const int contenido = be16(b + h + 5) == 0 ? 65536 : int(be16(b + h + 5));
    if (h + cabecera + 2 * celdas > contenido || contenido > util || b[h + 7] > 60)
        return false;
    // The parts of the content area in use, as [from, to) by where they start.
    std::vector<std::pair<int, int>> partes;
    partes.reserve(size_t(celdas) + 8);
    for (int bloque = int(be16(b + h + 1)); bloque != 0; bloque = int(be16(b + bloque))) {
        if (bloque < contenido || bloque + 4 > util || partes.size() > size_t(util / 4))
            return false;
        const int largo = int(be16(b + bloque + 2));
        if (largo < 4 || bloque + largo > util)
            return false;
        partes.emplace_back(bloque, bloque + largo);
    }
    const quint64 u = quint64(util);
    const quint64 minimo = (u - 12) * 32 / 255 - 23;
    const quint64 maximo = tipo == kHojaTabla ? u - 35 : (u - 12) * 64 / 255 - 23;
    const uchar *fin = b + util;
    for (int i = 0; i < celdas; ++i) {
        const int ptr = int(be16(b + h + cabecera + 2 * i));
        if (ptr < contenido || ptr >= util)
            return false;
        const uchar *c = b + ptr + (interior ? 4 : 0);
        quint64 v = 0, carga = 0;
        int largo = interior ? 4 : 0;
        const int a = c < fin ? varint(c, fin, carga) : 0;
        if (!a)
            return false;
        largo += a;
        if (tipo != kInteriorTabla) {
            if (tipo == kHojaTabla) {
                const int r = varint(c + a, fin, v);
                if (!r)
                    return false;
                largo += r;
            }
            quint64 local = carga;
            if (carga > maximo) {
                const quint64 k = minimo + (carga - minimo) % (u - 4);
                local = (k <= maximo ? k : minimo) + 4;
            }
            if (local > u)
                return false;
            largo = std::max(largo + int(local), 4);
        }
        if (ptr + largo > util)
            return false;
        partes.emplace_back(ptr, ptr + largo);
    }
    std::sort(partes.begin(), partes.end());
    int hasta = contenido, sueltos = 0;
    for (const auto &[desde, fin2] : partes) {
        if (desde < hasta)
            return false;
        sueltos += desde - hasta;
        hasta = fin2;
    }
    return sueltos + (util - hasta) == b[h + 7];
}

} // namespace

LectorPaginas::LectorPaginas(LeeBytes lee, qint64 tamano, const QByteArray &modelo) : lee_(std::move(lee))
{
    cabecera_ = lee_(0, 100);
    const bool firma = cabecera_.size() == 100 && cabecera_.startsWith(QByteArrayLiteral("SQLite format 3\0"));
    cabecera_.resize(100, '\0');
    // Bytes 21 to 23 hold the same values in every database.
    const auto fijos = [](const uchar *c) { return c[21] == 64 && c[22] == 32 && c[23] == 32; };
    legible_ = firma || fijos(bytes(cabecera_));
    const bool conModelo = modelo.size() >= 100 && fijos(bytes(modelo));
    const uchar *h = bytes(cabecera_);
    // What the file's header has lost, its model's.
    const uchar *campos = legible_ || !conModelo ? h : bytes(modelo);
    const quint32 dicho = be16(h + 16) == 1 ? 65536 : be16(h + 16);
    const int sugerido = conModelo ? (be16(bytes(modelo) + 16) == 1 ? 65536 : int(be16(bytes(modelo) + 16))) : 0;
    const bool valido = legible_ && dicho >= 512 && dicho <= 65536 && (dicho & (dicho - 1)) == 0;
    // The bytes reserved per page: the header's, unless the pages read as
    // pages of a tree with the model's or with none reserved, as nearly every
    // database has them (one damaged byte must not hide every page).
    int reservados = 0;
    std::array<qint64, 8> cuenta{};
    qint64 masPaginas = -1;
    std::vector<int> probados;
    for (const int r : {legible_ ? int(h[20]) : -1, conModelo ? int(bytes(modelo)[20]) : -1, 0}) {
        if (r < 0 || std::find(probados.begin(), probados.end(), r) != probados.end())
            continue;
        probados.push_back(r);
        const std::array<qint64, 8> c = paginasPorTamano(r);
        const qint64 n = *std::max_element(c.begin(), c.end());
        if (n > masPaginas) {
            masPaginas = n;
            reservados = r;
            cuenta = c;
        }
    }
    // 512 is size 0 of `cuenta`, 65536 size 7; -1 for no size SQLite makes.
    const auto indice = [](qint64 t) {
        for (int k = 0; k < 8; ++k)
            if (t == 512 << k)
                return k;
        return -1;
    };
    int mejor = 0;
    for (int k = 1; k < 8; ++k)
        if (cuenta[size_t(k)] > cuenta[size_t(mejor)])
            mejor = k;
    const qint64 masLeidas = cuenta[size_t(mejor)];
    int tam = 0;
    if (valido && 2 * cuenta[size_t(indice(dicho))] >= masLeidas)
        tam = int(dicho);
    else if (indice(sugerido) >= 0 && cuenta[size_t(indice(sugerido))] == masLeidas)
        tam = sugerido;
    else if (masLeidas > 0)
        tam = 512 << mejor;
    if (tam == 0)
        throw Error(SQLITE_NOTADB, firma ? QStringLiteral("La cabecera del fichero da un tamaño de página imposible")
                                          : QStringLiteral("El fichero no tiene páginas de una base de datos"));
    tamPagina_ = tam;
    deArbol_ = cuenta[size_t(indice(tam))];
    util_ = tamPagina_ - reservados;
    if (util_ < 480)
        throw Error(SQLITE_NOTADB, QStringLiteral("La cabecera del fichero reserva demasiados bytes por página"));
    const quint32 cod = be32(campos + 56);
    codificacion_ = (legible_ || conModelo) && cod >= 1 && cod <= 3 ? int(cod) : 1;
    // A last page cut short counts: the rows whose bytes it still holds are read.
    paginas_ = quint32(std::min<qint64>((std::max<qint64>(tamano, 0) + tamPagina_ - 1) / tamPagina_,
                                        std::numeric_limits<qint32>::max()));
    usadas_.assign(size_t(paginas_) + 1, false);
    usadas_[0] = true;
    intentos_.assign(size_t(paginas_) + 1, 0);
    lecturasDesborde_ = 4 * qint64(paginas_) + 16;
}

std::array<qint64, 8> LectorPaginas::paginasPorTamano(int reservados) const
{
    std::array<qint64, 8> cuenta{};
    // Blocks of a whole number of pages of every size: one pass over the file.
    constexpr qint64 kBloque = 16 * 65536;
    for (qint64 desde = 0;; desde += kBloque) {
        const QByteArray b = lee_(desde, kBloque);
        for (int k = 0; k < 8; ++k) {
            const int tam = 512 << k, util = tam - reservados;
            if (util < 480)
                continue;
            for (qsizetype en = 0; en + tam <= b.size(); en += tam)
                cuenta[size_t(k)] += paginaDeArbol(bytes(b) + en, util, desde + en == 0 ? 100 : 0);
        }
        if (b.size() < kBloque)
            break;
    }
    return cuenta;
}

QByteArray LectorPaginas::pagina(quint32 n) const
{
    if (n < 1 || n > paginas_)
        return {};
    QByteArray p = lee_(qint64(n - 1) * tamPagina_, tamPagina_);
    return p.size() <= tamPagina_ ? p : QByteArray();
}

int LectorPaginas::presentes(const QByteArray &p) const
{
    return int(std::min<qsizetype>(util_, p.size()));
}

LectorPaginas::Recorrido LectorPaginas::recorreTabla(quint32 raiz, int columnas, const Fila &fila)
{
    Recorrido r;
    columnas_ = columnas;
    fila_ = &fila;
    baja(raiz, {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}, 0, r);
    fila_ = nullptr;
    if (r.huecos.size() == 1 && r.declaradas == 0 && r.entregadas == 0) {
        const QByteArray p = pagina(raiz);
        const uchar *c = cabeceraDePagina(p, raiz, kCabeceraHoja);
        r.raizPerdida = !c || (c[0] != kHojaTabla && c[0] != kInteriorTabla);
    }
    return r;
}

void LectorPaginas::baja(quint32 n, Limites l, int profundidad, Recorrido &r)
{
    if (l.desde > l.hasta)
        return;   // no key fits there: no row can be missing
    // Page 1 is the root of the schema's tree and of no other.
    if (profundidad >= kProfundidadMaxima || n < 1 || n > paginas_ || usadas_[n] || (n == 1 && profundidad > 0)) {
        r.huecos.push_back(l);
        return;
    }
    const QByteArray p = pagina(n);
    const uchar *c = cabeceraDePagina(p, n, kCabeceraHoja);
    if (!c) {
        r.huecos.push_back(l);
        return;
    }
    if (c[0] == kHojaTabla) {
        if (intentos_[n] >= kIntentosHoja) {
            r.huecos.push_back(l);
            return;
        }
        const auto [celdas, dadas] = hoja(p, c, l);
        if (dadas > 0) {
            usadas_[n] = true;
            r.declaradas += celdas;
            r.entregadas += dadas;
        } else {
            ++intentos_[n];
            if (celdas > 0)
                r.huecos.push_back(l);
        }
        return;
    }
    if (c[0] != kInteriorTabla || !cabeceraDePagina(p, n, kCabeceraInterior)) {
        r.huecos.push_back(l);
        return;
    }
    usadas_[n] = true;
    const uchar *b = bytes(p);
    const int util = presentes(p);
    const int celdas = int(be16(c + 3));
    const int inicio = int(c - b) + kCabeceraInterior + 2 * celdas;
    if (inicio > util) {
        r.huecos.push_back(l);
        return;
    }
    std::vector<quint32> hijos(static_cast<size_t>(celdas), 0);
    std::vector<qint64> claves(size_t(celdas), 0);
    std::vector<bool> conClave(size_t(celdas), false);   // the key decodes and lies within the page's bounds
    for (int i = 0; i < celdas; ++i) {
        const int ptr = int(be16(c + kCabeceraInterior + 2 * i));
        if (ptr < inicio || ptr + 4 > util)
            continue;
        hijos[size_t(i)] = be32(b + ptr);
        quint64 k = 0;
        if (varint(b + ptr + 4, b + util, k)) {
            claves[size_t(i)] = qint64(k);
            conClave[size_t(i)] = claves[size_t(i)] >= l.desde && claves[size_t(i)] <= l.hasta;
        }
    }
    // A key out of the page's rising order bounds nothing.
    const std::vector<bool> fiable = creciente(claves, conClave);
    // A child's keys run up to the first sound key from its own on.
    std::vector<qint64> hasta(size_t(celdas) + 1, l.hasta);
    for (size_t i = size_t(celdas); i-- > 0;)
        hasta[i] = fiable[i] ? claves[i] : hasta[i + 1];
    qint64 desde = l.desde;
    for (size_t i = 0; i < size_t(celdas); ++i) {
        // A cell that does not decode points to a child that is lost.
        if (hijos[i])
            baja(hijos[i], {desde, hasta[i]}, profundidad + 1, r);
        else if (desde <= hasta[i])
            r.huecos.push_back({desde, hasta[i]});
        if (fiable[i]) {
            if (claves[i] == std::numeric_limits<qint64>::max())
                return;
            desde = claves[i] + 1;
        }
    }
    baja(be32(c + 8), {desde, l.hasta}, profundidad + 1, r);
}

std::pair<int, int> LectorPaginas::hoja(const QByteArray &p, const uchar *c, Limites l)
{
    const uchar *b = bytes(p);
    const int util = presentes(p);
    const uchar *fin = b + util;
    const int celdas = int(be16(c + 3));
    const int inicio = int(c - b) + kCabeceraHoja + 2 * celdas;
    if (inicio > util)
        return {std::max(celdas, 1), 0};   // a header that does not fit its page: the page is lost
    struct Fila {
        std::vector<ValorGuardado> valores;
        std::vector<quint32> desbordes;
    };
    std::vector<Fila> filas(static_cast<size_t>(celdas));
    std::vector<qint64> claves(size_t(celdas), 0);
    std::vector<bool> entera(size_t(celdas), false);
    QByteArray registro;
    for (int i = 0; i < celdas; ++i) {
        const int ptr = int(be16(c + kCabeceraHoja + 2 * i));
        if (ptr < inicio || ptr >= util)
            continue;
        quint64 tamano = 0, clave = 0;
        const int a = varint(b + ptr, fin, tamano);
        const int r = a ? varint(b + ptr + a, fin, clave) : 0;
        const qint64 rowid = qint64(clave);
        if (!r || rowid < l.desde || rowid > l.hasta)
            continue;
        Fila &f = filas[size_t(i)];
        if (!carga(p, ptr + a + r, tamano, quint64(util_) - 35, registro, f.desbordes) || !decodifica(registro, f.valores))
            continue;
        claves[size_t(i)] = rowid;
        entera[size_t(i)] = true;
    }
    // A row whose key is out of the page's rising order has a damaged key.
    const std::vector<bool> enOrden = creciente(claves, entera);
    int dadas = 0;
    for (size_t i = 0; i < size_t(celdas); ++i) {
        if (!enOrden[i]
            || std::any_of(filas[i].desbordes.begin(), filas[i].desbordes.end(), [&](quint32 d) { return usadas_[d]; }))
            continue;
        if (!mirando_)
            for (quint32 d : filas[i].desbordes)
                usadas_[d] = true;
        (*fila_)(claves[i], filas[i].valores);
        ++dadas;
    }
    return {celdas, dadas};
}

std::vector<std::pair<qint64, std::vector<ValorGuardado>>> LectorPaginas::miraHoja(quint32 n, int columnas)
{
    std::vector<std::pair<qint64, std::vector<ValorGuardado>>> filas;
    if (n < 2 || n > paginas_ || usadas_[n])
        return filas;
    const QByteArray p = pagina(n);
    const uchar *c = cabeceraDePagina(p, n, kCabeceraHoja);
    if (!c || c[0] != kHojaTabla)
        return filas;
    const Fila junta = [&filas](qint64 k, std::vector<ValorGuardado> &v) { filas.emplace_back(k, std::move(v)); };
    columnas_ = columnas;
    fila_ = &junta;
    mirando_ = true;
    hoja(p, c, {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()});
    mirando_ = false;
    fila_ = nullptr;
    return filas;
}

LectorPaginas::RecorridoIndice LectorPaginas::recorreIndice(quint32 raiz, const std::function<void(qint64)> &entrada)
{
    return recorreArbolIndice(raiz, kColumnasIndice, [&entrada](std::vector<ValorGuardado> &valores) {
        if (valores.back().tipo != ValorGuardado::Entero)
            return false;
        entrada(valores.back().entero);
        return true;
    });
}

LectorPaginas::RecorridoIndice LectorPaginas::recorreSinRowid(quint32 raiz, int columnas,
                                                              const std::function<void(std::vector<ValorGuardado> &)> &fila)
{
    return recorreArbolIndice(raiz, std::max(1, std::min(columnas, kColumnasIndice)), [&fila](std::vector<ValorGuardado> &valores) {
        fila(valores);
        return true;
    });
}

LectorPaginas::RecorridoIndice LectorPaginas::recorreArbolIndice(quint32 raiz, int columnas,
                                                                 const std::function<bool(std::vector<ValorGuardado> &)> &entrada)
{
    RecorridoIndice r;
    r.entero = true;
    columnas_ = columnas;
    bajaIndice(raiz, 0, r, entrada);
    if (r.entradas == 0 && r.celdas == 0 && r.partesPerdidas == 1) {
        const QByteArray p = pagina(raiz);
        const uchar *c = cabeceraDePagina(p, raiz, kCabeceraHoja);
        r.raizPerdida = !c || (c[0] != kHojaIndice && c[0] != kInteriorIndice);
    }
    return r;
}

void LectorPaginas::bajaIndice(quint32 n, int profundidad, RecorridoIndice &r,
                               const std::function<bool(std::vector<ValorGuardado> &)> &entrada)
{
    const auto perdida = [&r] {
        r.entero = false;
        ++r.partesPerdidas;
    };
    if (profundidad >= kProfundidadMaxima || n < 2 || n > paginas_ || usadas_[n]) {
        perdida();
        return;
    }
    const QByteArray p = pagina(n);
    const uchar *c = cabeceraDePagina(p, n, kCabeceraHoja);
    const bool interior = c && c[0] == kInteriorIndice;
    if (!c || (c[0] != kHojaIndice && !interior) || (interior && !cabeceraDePagina(p, n, kCabeceraInterior))) {
        perdida();
        return;
    }
    usadas_[n] = true;
    const uchar *b = bytes(p);
    const int util = presentes(p);
    const int cabecera = interior ? kCabeceraInterior : kCabeceraHoja;
    const int celdas = int(be16(c + 3));
    const int inicio = int(c - b) + cabecera + 2 * celdas;
    if (inicio > util) {
        perdida();
        return;
    }
    r.celdas += celdas;
    const quint64 maximoLocal = (quint64(util_) - 12) * 64 / 255 - 23;
    QByteArray registro;
    std::vector<quint32> desbordes;
    std::vector<ValorGuardado> valores;
    for (int i = 0; i < celdas; ++i) {
        int ptr = int(be16(c + cabecera + 2 * i));
        if (ptr < inicio || ptr + (interior ? 4 : 0) >= util) {
            // Its child, if it has one, is lost with it.
            if (interior)
                perdida();
            r.entero = false;
            continue;
        }
        if (interior) {
            bajaIndice(be32(b + ptr), profundidad + 1, r, entrada);
            ptr += 4;
        }
        quint64 tamano = 0;
        const int a = varint(b + ptr, b + util, tamano);
        if (!a || !carga(p, ptr + a, tamano, maximoLocal, registro, desbordes) || !decodifica(registro, valores)
            || std::any_of(desbordes.begin(), desbordes.end(), [&](quint32 d) { return usadas_[d]; })
            || !entrada(valores)) {
            r.entero = false;
            continue;
        }
        for (quint32 d : desbordes)
            usadas_[d] = true;
        ++r.entradas;
    }
    if (interior)
        bajaIndice(be32(c + 8), profundidad + 1, r, entrada);
}

bool LectorPaginas::apartaLibres()
{
    if (!legible_)
        return false;
    const quint32 cuenta = be32(bytes(cabecera_) + 36);
    quint32 tronco = be32(bytes(cabecera_) + 32);
    quint64 halladas = 0;
    const auto aparta = [&](quint32 n) {
        if (n >= 2 && n <= paginas_ && !usadas_[n]) {
            usadas_[n] = true;
            ++halladas;
        }
    };
    for (quint32 vueltas = 0; tronco >= 2 && tronco <= paginas_ && !usadas_[tronco] && vueltas < paginas_; ++vueltas) {
        aparta(tronco);
        const QByteArray p = pagina(tronco);
        if (p.size() < 8)
            break;
        const uchar *b = bytes(p);
        const quint32 caben = quint32(presentes(p) - 8) / 4;
        const quint32 hojas = std::min(be32(b + 4), caben);
        for (quint32 k = 0; k < hojas; ++k)
            aparta(be32(b + 8 + 4 * k));
        tronco = be32(b);
    }
    return halladas >= cuenta;
}

std::vector<quint32> LectorPaginas::huerfanas() const
{
    std::vector<bool> arbol(size_t(paginas_) + 1, false), apuntada(size_t(paginas_) + 1, false);
    for (quint32 n = 2; n <= paginas_; ++n) {
        if (usadas_[n])
            continue;
        const QByteArray p = pagina(n);
        if (p.size() < kCabeceraInterior)
            continue;
        const uchar *b = bytes(p);
        if (b[0] == kHojaTabla) {
            arbol[n] = be16(b + 3) > 0;
            continue;
        }
        if (b[0] != kInteriorTabla)
            continue;
        arbol[n] = true;
        const int util = presentes(p);
        const int celdas = int(be16(b + 3));
        const int inicio = kCabeceraInterior + 2 * celdas;
        if (inicio > util)
            continue;
        const auto apunta = [&](quint32 h) {
            if (h >= 2 && h <= paginas_ && h != n)
                apuntada[h] = true;
        };
        for (int i = 0; i < celdas; ++i)
            if (const int ptr = int(be16(b + kCabeceraInterior + 2 * i)); ptr >= inicio && ptr + 4 <= util)
                apunta(be32(b + ptr));
        apunta(be32(b + 8));
    }
    std::vector<quint32> cimas;
    for (quint32 n = 2; n <= paginas_; ++n)
        if (arbol[n] && !apuntada[n])
            cimas.push_back(n);
    return cimas;
}

// The record of a cell whose payload of `tamano` bytes starts at `desde` of
// page `p`, which keeps up to `maximoLocal` bytes of a payload itself: what
// the page keeps, then the chain of overflow pages, each one within the
// file, not used by another row, and the last one ending the chain. Every
// byte of it must be in the file: a page cut short at the end of the file
// gives only the cells it still holds whole. `desbordes` gets the chain's
// pages.
bool LectorPaginas::carga(const QByteArray &p, int desde, quint64 tamano, quint64 maximoLocal, QByteArray &registro,
                          std::vector<quint32> &desbordes)
{
    desbordes.clear();
    const quint64 u = quint64(util_);
    const quint64 enPagina = quint64(presentes(p));
    if (tamano <= maximoLocal) {
        if (quint64(desde) + tamano > enPagina)
            return false;
        registro = p.mid(desde, qsizetype(tamano));
        return true;
    }
    const quint64 minimoLocal = (u - 12) * 32 / 255 - 23;
    const quint64 k = minimoLocal + (tamano - minimoLocal) % (u - 4);
    const quint64 local = k <= maximoLocal ? k : minimoLocal;
    if (quint64(desde) + local + 4 > enPagina)
        return false;
    quint64 resto = tamano - local;
    if ((resto + u - 5) / (u - 4) > paginas_)
        return false;
    registro = p.mid(desde, qsizetype(local));
    registro.reserve(qsizetype(tamano));
    quint32 siguiente = be32(bytes(p) + desde + local);
    bool bien = true;
    while (resto > 0) {
        if (lecturasDesborde_ <= 0 || siguiente < 2 || siguiente > paginas_ || usadas_[siguiente]) {
            bien = false;
            break;
        }
        --lecturasDesborde_;
        const QByteArray o = pagina(siguiente);
        const quint64 n = std::min(resto, u - 4);
        if (quint64(presentes(o)) < 4 + n) {
            bien = false;
            break;
        }
        usadas_[siguiente] = true;   // for now: a chain that comes back to it is damaged
        desbordes.push_back(siguiente);
        registro.append(o.constData() + 4, qsizetype(n));
        resto -= n;
        siguiente = be32(bytes(o));
    }
    for (quint32 d : desbordes)
        usadas_[d] = false;
    return bien && siguiente == 0;
}

// The values of a record: a header whose serial types end where its length
// says, values that end where the record does.
bool LectorPaginas::decodifica(const QByteArray &registro, std::vector<ValorGuardado> &valores) const
{
    valores.clear();
    const uchar *b = bytes(registro);
    const quint64 n = quint64(registro.size());
    quint64 cabecera = 0;
    const int a = varint(b, b + n, cabecera);
    if (!a || cabecera < quint64(a) || cabecera > n)
        return false;
    quint64 pos = quint64(a), cuerpo = cabecera;
    while (pos < cabecera) {
        quint64 tipo = 0;
        const int t = varint(b + pos, b + cabecera, tipo);
        if (!t || int(valores.size()) >= columnas_)
            return false;
        pos += quint64(t);
        static constexpr int kBytesEntero[] = {0, 1, 2, 3, 4, 6, 8};
        const quint64 largo = tipo >= 12 ? (tipo - 12) / 2 : tipo == 7 ? 8 : tipo <= 6 ? quint64(kBytesEntero[tipo]) : 0;
        if (tipo == 10 || tipo == 11 || largo > n - cuerpo)
            return false;
        const uchar *v = b + cuerpo;
        ValorGuardado valor;
        if (tipo >= 1 && tipo <= 6) {
            qint64 x = (v[0] & 0x80) ? -1 : 0;
            for (quint64 i = 0; i < largo; ++i)
                x = qint64(quint64(x) << 8 | v[i]);
            valor.tipo = ValorGuardado::Entero;
            valor.entero = x;
        } else if (tipo == 7) {
            quint64 x = 0;
            for (int i = 0; i < 8; ++i)
                x = x << 8 | v[i];
            std::memcpy(&valor.real, &x, sizeof x);
            if (std::isnan(valor.real))   // SQLite never stores one
                return false;
            valor.tipo = ValorGuardado::Real;
        } else if (tipo == 8 || tipo == 9) {
            valor.tipo = ValorGuardado::Entero;
            valor.entero = tipo == 9;
        } else if (tipo >= 12 && tipo % 2 == 0) {
            valor.tipo = ValorGuardado::Binario;
            valor.bytes = QByteArray(reinterpret_cast<const char *>(v), qsizetype(largo));
        } else if (tipo >= 13) {
            valor.tipo = ValorGuardado::Texto;
            if (codificacion_ == 1) {
                if (!utf8Valido(v, qsizetype(largo)))
                    return false;
                valor.bytes = QByteArray(reinterpret_cast<const char *>(v), qsizetype(largo));
            } else if (!utf16AUtf8(v, qsizetype(largo), codificacion_ == 3, valor.bytes)) {
                return false;
            }
        }
        cuerpo += largo;
        valores.push_back(std::move(valor));
    }
    return cuerpo == n && !valores.empty();
}

} // namespace db
