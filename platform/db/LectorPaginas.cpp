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

} // namespace

LectorPaginas::LectorPaginas(LeeBytes lee, qint64 tamano) : lee_(std::move(lee))
{
    cabecera_ = lee_(0, 100);
    if (cabecera_.size() < 100 || !cabecera_.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        throw Error(SQLITE_NOTADB, QStringLiteral("La cabecera del fichero no es la de una base de datos"));
    const uchar *h = bytes(cabecera_);
    const quint32 tam = be16(h + 16) == 1 ? 65536 : be16(h + 16);
    if (tam < 512 || (tam & (tam - 1)) != 0)
        throw Error(SQLITE_NOTADB, QStringLiteral("La cabecera del fichero da un tamaño de página imposible"));
    tamPagina_ = int(tam);
    util_ = tamPagina_ - h[20];
    if (util_ < 480)
        throw Error(SQLITE_NOTADB, QStringLiteral("La cabecera del fichero reserva demasiados bytes por página"));
    const quint32 cod = be32(h + 56);
    codificacion_ = cod >= 1 && cod <= 3 ? int(cod) : 1;
    // A last page cut short counts: the rows whose bytes it still holds are read.
    paginas_ = quint32(std::min<qint64>((std::max<qint64>(tamano, 0) + tamPagina_ - 1) / tamPagina_,
                                        std::numeric_limits<qint32>::max()));
    usadas_.assign(size_t(paginas_) + 1, false);
    usadas_[0] = true;
    intentos_.assign(size_t(paginas_) + 1, 0);
    lecturasDesborde_ = 4 * qint64(paginas_) + 16;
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
    return r;
}

namespace {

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

} // namespace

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
        for (quint32 d : filas[i].desbordes)
            usadas_[d] = true;
        (*fila_)(claves[i], filas[i].valores);
        ++dadas;
    }
    return {celdas, dadas};
}

LectorPaginas::RecorridoIndice LectorPaginas::recorreIndice(quint32 raiz, const std::function<void(qint64)> &entrada)
{
    RecorridoIndice r;
    r.entero = true;
    columnas_ = kColumnasIndice;
    bajaIndice(raiz, 0, r, entrada);
    return r;
}

void LectorPaginas::bajaIndice(quint32 n, int profundidad, RecorridoIndice &r, const std::function<void(qint64)> &entrada)
{
    if (profundidad >= kProfundidadMaxima || n < 2 || n > paginas_ || usadas_[n]) {
        r.entero = false;
        return;
    }
    const QByteArray p = pagina(n);
    const uchar *c = cabeceraDePagina(p, n, kCabeceraHoja);
    const bool interior = c && c[0] == kInteriorIndice;
    if (!c || (c[0] != kHojaIndice && !interior) || (interior && !cabeceraDePagina(p, n, kCabeceraInterior))) {
        r.entero = false;
        return;
    }
    usadas_[n] = true;
    const uchar *b = bytes(p);
    const int util = presentes(p);
    const int cabecera = interior ? kCabeceraInterior : kCabeceraHoja;
    const int celdas = int(be16(c + 3));
    const int inicio = int(c - b) + cabecera + 2 * celdas;
    if (inicio > util) {
        r.entero = false;
        return;
    }
    const quint64 maximoLocal = (quint64(util_) - 12) * 64 / 255 - 23;
    QByteArray registro;
    std::vector<quint32> desbordes;
    std::vector<ValorGuardado> valores;
    for (int i = 0; i < celdas; ++i) {
        int ptr = int(be16(c + cabecera + 2 * i));
        if (ptr < inicio || ptr + (interior ? 4 : 0) >= util) {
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
            || valores.back().tipo != ValorGuardado::Entero
            || std::any_of(desbordes.begin(), desbordes.end(), [&](quint32 d) { return usadas_[d]; })) {
            r.entero = false;
            continue;
        }
        for (quint32 d : desbordes)
            usadas_[d] = true;
        ++r.entradas;
        entrada(valores.back().entero);
    }
    if (interior)
        bajaIndice(be32(c + 8), profundidad + 1, r, entrada);
}

bool LectorPaginas::apartaLibres()
{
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
