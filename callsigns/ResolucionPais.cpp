#include "callsigns/ResolucionPais.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/DialogosPaises.h"
#include "callsigns/IndicePaises.h"
#include "callsigns/Patron.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <array>

namespace callsigns {

namespace {

const QString kDxcc = QStringLiteral("Dxcc");

void asegura(db::Recordset &tabla, const QString &indice)
{
    if (tabla.index() != indice)
        tabla.setIndex(indice);
}

// A Prefijos key "=" + callsign stands for that whole callsign alone, as the
// caller gives it (designators included, before any rewrite): no leading
// part of a callsign begins with "=", so the prefix search never meets it.
QString claveEntera(const QString &indicativo) { return QLatin1Char('=') + indicativo; }

// Steps 4 to 6 on the recordsets: leaves `dxcc` on the country or with the
// no-match flag and gives the copy with the matched prefix replaced. A whole
// callsign found first decides, and leaves the copy as it is.
void buscaEnTablas(db::Recordset &dxcc, db::Recordset &prefijos, const QString &indicativo, QString &copia)
{
    asegura(prefijos, QStringLiteral("ClavePrefijo"));
    prefijos.seek(claveEntera(indicativo));
    if (!prefijos.noMatch()) {
        dxcc.seek(prefijos.text(kDxcc));
        return;
    }
    for (int n = copia.size(); n >= 1; --n) {
        prefijos.seek(copia.left(n));
        if (!prefijos.noMatch()) {
            const QString codigo = prefijos.text(kDxcc);
            dxcc.seek(codigo);
            copia = codigo + copia.mid(n);
            return;
        }
    }
    for (int n = copia.size(); n >= 1; --n) {
        dxcc.seek(copia.left(n));
        if (!dxcc.noMatch())
            return;
    }
}

// Positions the Dxcc recordset on a key, as a seek does (`clave`: the key in
// upper case). When the last seek found its row the flag is already clear,
// and the known bookmark takes the place of a query.
void situa(const IndicePaises &indice, db::Recordset &dxcc, const QString &codigo, QStringView clave)
{
    const qint64 marca = indice.marcaDxcc(clave);
    if (marca >= 0 && !dxcc.noMatch()) {
        try {
            dxcc.setBookmark(marca);
            return;
        } catch (const db::Error &) {
            // the row is gone: let the seek tell
        }
    }
    dxcc.seek(codigo);
}

// What the in-memory keys find for a callsign (steps 4 to 6, its whole
// callsign first), before any table is touched.
struct Hallazgo {
    enum Via { Ninguna, Entera, Prefijo, Codigo } via = Ninguna;
    const QString *codigo = nullptr;   // the Prefijos row's code; for Codigo, the Dxcc row's
    qsizetype largo = 0;               // characters of the copy the prefix took
    QString clave;                     // for Codigo, the key in upper case
};

Hallazgo halla(const IndicePaises &indice, const QString &indicativo, const QString &copia)
{
    Hallazgo h;
    const QString entero = indicativo.toUpper();
    if ((h.codigo = indice.entero(entero))) {
        h.via = Hallazgo::Entera;
        return h;
    }
    // The copy differs from the callsign only after an Argentine rewrite.
    const QString may = copia == indicativo ? entero : copia.toUpper();
    const QStringView vista(may);
    // No leading part longer than the longest key can match.
    for (qsizetype n = std::min(vista.size(), indice.largoPrefijo()); n >= 1; --n)
        if ((h.codigo = indice.prefijo(vista.left(n)))) {
            h.via = Hallazgo::Prefijo;
            h.largo = n;
            return h;
        }
    for (qsizetype n = std::min(vista.size(), indice.largoDxcc()); n >= 1; --n)
        if ((h.codigo = indice.dxcc(vista.left(n)))) {
            h.via = Hallazgo::Codigo;
            h.clave = vista.left(n).toString();
            return h;
        }
    return h;
}

// The Dxcc recordset on the country of a Prefijos row's code; gives the code
// as the Dxcc row stores it ("" when there is no such row) and its key.
QString situaCodigo(const IndicePaises &indice, db::Recordset &dxcc, const QString &codigo, QString &clave)
{
    clave = codigo.toUpper();
    situa(indice, dxcc, codigo, clave);
    const QString *fila = indice.dxcc(clave);
    return fila && !dxcc.noMatch() ? *fila : QString();
}

// The same through the in-memory keys; only the final positioning touches
// the table. Gives the code as the Dxcc row stores it, "" when nothing
// matched, and in `clave` that code in upper case.
QString buscaEnIndice(const IndicePaises &indice, db::Recordset &dxcc, const QString &indicativo, QString &copia,
                      QString &clave)
{
    Hallazgo h = halla(indice, indicativo, copia);
    switch (h.via) {
    case Hallazgo::Entera:
        return situaCodigo(indice, dxcc, *h.codigo, clave);
    case Hallazgo::Prefijo: {
        const QString c = *h.codigo;
        QString reescrita;
        reescrita.reserve(c.size() + copia.size() - h.largo);
        reescrita.append(c).append(QStringView(copia).mid(h.largo));
        copia = std::move(reescrita);
        return situaCodigo(indice, dxcc, c, clave);
    }
    case Hallazgo::Codigo:
        situa(indice, dxcc, *h.codigo, h.clave);
        if (dxcc.noMatch())
            return QString();
        clave = std::move(h.clave);
        return *h.codigo;
    case Hallazgo::Ninguna:
        break;
    }
    dxcc.seek(copia.left(1));
    return QString();
}

// A callsign the in-memory keys can resolve: ASCII (they fold case as the
// database does only there), and not beginning with "=", which could meet a
// whole-callsign key as a prefix, as only the recordsets' search does.
bool resolubleEnIndice(const QString &indicativo)
{
    return IndicePaises::esAscii(indicativo) && !indicativo.startsWith(QLatin1Char('='));
}

int primeraCoincidencia(const QStringList &patrones, const QString &texto)
{
    for (int i = 0; i < patrones.size(); ++i)
        if (CoincidePatron(texto, patrones[i]))
            return i;
    return -1;
}

// The country's districts, standing on the first row that matches the first
// of `formas` that any row matches. The forms are the call as typed (with
// the Argentine rewrite), then with its prefix replaced by the country code,
// then exactly as given: a pattern written for the typed call decides before
// the rewritten form can land on another prefix's row (R0YJE and UA9YJE are
// both UA9YJE once rewritten, in different zones), and patterns written with
// the country code still reach every prefix of the country (EB7 as EA7).
// With the in-memory copy the dynaset of a country is opened once; the index
// keeps it while another country's stands in tablaRegiones, and hands it
// over again (same rows, same order, while nothing changes) with the rows it
// has read.
void buscaRegion(ContextoPaises &p, IndicePaises *indice, const QString &codigo, QString clave,
                 const std::array<const QString *, 3> &formas)
{
    p.sqlActual = QStringLiteral("Select * From Regiones Where Dxcc = ?");
    if (clave.isEmpty())
        clave = codigo.toUpper();
    const bool guardable = indice && IndicePaises::esAscii(clave);
    IndicePaises::Distritos *guardados = guardable ? indice->distritos(clave) : nullptr;
    const QStringList *patrones = nullptr;
    if (guardable) {
        // Only the resolver puts a recordset in tablaRegiones, and closing
        // the context drops the index: an open one is still the one it left.
        if (guardados && indice->entregados() == guardados && p.tablaRegiones.isOpen()) {
            patrones = &guardados->patrones;
        } else {
            // The country's dynaset stood here last: the index keeps it again.
            if (IndicePaises::Distritos *previos = indice->entregados();
                previos && p.tablaRegiones.isOpen() && !p.tablaRegiones.editing())
                previos->dynaset = std::move(p.tablaRegiones);
            indice->entrega(nullptr);
            if (guardados && guardados->dynaset.isOpen()) {
                p.tablaRegiones = std::move(guardados->dynaset);
                patrones = &guardados->patrones;
                indice->entrega(guardados);
            }
        }
    }
    QStringList leidos;
    if (!patrones) {
        p.tablaRegiones = p.basePaises->openDynaset(QStringLiteral("Regiones"), QStringLiteral("Dxcc = ?"), {codigo});
        for (p.tablaRegiones.moveFirst(); !p.tablaRegiones.eof(); p.tablaRegiones.moveNext())
            leidos << p.tablaRegiones.text(QStringLiteral("Prefijo"));
        if (guardable) {
            IndicePaises::Distritos &d = guardados ? *guardados : indice->guardaDistritos(clave, {});
            d.patrones = leidos;
            indice->entrega(&d);
        } else if (indice) {
            indice->entrega(nullptr);
        }
        patrones = &leidos;
    }
    const int total = int(patrones->size());
    int i = -1;
    for (size_t k = 0; i < 0 && k < formas.size() && total > 0; ++k) {
        bool repetida = false;
        for (size_t j = 0; j < k && !repetida; ++j)
            repetida = *formas[j] == *formas[k];
        if (!repetida)
            i = primeraCoincidencia(*patrones, *formas[k]);
    }
    if (i >= 0) {
        p.tablaRegiones.setAbsolutePosition(i);
    } else if (total > 0) {
        p.tablaRegiones.moveLast();
        p.tablaRegiones.moveNext();
    } else if (!p.tablaRegiones.eof()) {
        p.tablaRegiones.moveNext();
    }
}

} // namespace

void ReescribeDistritoArgentino(QString &copia)
{
    if (!copia.startsWith(QStringLiteral("LU")) || copia.size() < 4)
        return;
    const QChar c4 = copia[3];
    if (c4 == QLatin1Char('B') || c4 == QLatin1Char('C')) {
        copia[3] = QLatin1Char('A');
    } else if (c4 == QLatin1Char('E')) {
        copia[3] = QLatin1Char('B');
    } else if ((c4 == QLatin1Char('G') || c4 == QLatin1Char('X')) && copia.size() >= 5 && copia[4] >= QLatin1Char('Q')
               && copia[4] <= QLatin1Char('Z')) {
        copia[4] = QLatin1Char('P');
    }
}

void BuscaPaisIndicativo(ContextoPaises &p, const QString &indicativo)
{
    IndicePaises *indice = p.indice();
    asegura(p.tablaDxcc, QStringLiteral("ClaveDxcc"));
    if (indicativo.isEmpty()) {
        p.tablaDxcc.seek(QString(QLatin1String("")));
        return;
    }
    QString copia = indicativo;
    ReescribeDistritoArgentino(copia);
    const QString tecleado = copia;
    QString codigo, clave;
    if (indice && resolubleEnIndice(indicativo)) {
        codigo = buscaEnIndice(*indice, p.tablaDxcc, indicativo, copia, clave);
    } else {
        buscaEnTablas(p.tablaDxcc, p.tablaPrefijos, indicativo, copia);
        if (!p.tablaDxcc.noMatch())
            codigo = p.tablaDxcc.text(kDxcc);
    }
    p.tablaRegionesAbierta = false;
    if (p.tablaDxcc.noMatch())
        return;
    p.tablaRegionesAbierta = true;
    if (codigo.isEmpty()) {
        codigo = p.tablaDxcc.text(kDxcc);
        clave.clear();
    }
    buscaRegion(p, indice, codigo, clave, {&tecleado, &copia, &indicativo});
}

QString CodigoPaisIndicativo(ContextoPaises &p, const QString &indicativo)
{
    IndicePaises *indice = p.indice();
    if (indice && !indicativo.isEmpty() && resolubleEnIndice(indicativo)) {
        QString copia = indicativo;
        ReescribeDistritoArgentino(copia);
        const Hallazgo h = halla(*indice, indicativo, copia);
        if (h.via == Hallazgo::Codigo)
            return *h.codigo;
        // The copy is up to date with the file: a code it holds is a row there.
        const QString *fila = h.codigo ? indice->dxcc(h.codigo->toUpper()) : nullptr;
        return fila ? *fila : QString();
    }
    BuscaPaisIndicativo(p, indicativo);
    return p.tablaDxcc.noMatch() || p.tablaDxcc.eof() ? QString() : p.tablaDxcc.text(kDxcc);
}

void PaisDeIndicativo(const QString &rutaPaises, const QString &indicativo, QString &pais)
{
    if (indicativo.isEmpty())
        return;
    db::Database base = db::Database::open(rutaPaises, db::OpenMode::ReadOnly);
    db::Recordset dxcc = base.openTable(QStringLiteral("Dxcc"));
    dxcc.setIndex(QStringLiteral("ClaveDxcc"));
    db::Recordset prefijos = base.openTable(QStringLiteral("Prefijos"));
    QString copia = indicativo;
    ReescribeDistritoArgentino(copia);
    buscaEnTablas(dxcc, prefijos, indicativo, copia);
    if (!dxcc.noMatch())
        pais = dxcc.text(QStringLiteral("Pais"));
}

bool AltaPaisDesconocido(ContextoPaises &p, const QString &indicativo)
{
    p.paisDadoDeAlta = false;
    if (!p.tablaDxcc.noMatch())
        return true;
    if (!p.dialogos)
        return false;
    DatosAltaPais datos;
    for (;;) {
        p.dialogos->altaPais(p, datos);
        if (!p.paisDadoDeAlta)
            return false;
        bool corresponde = false;
        for (int n = indicativo.size(); n >= 1 && !corresponde; --n)
            corresponde = indicativo.left(n) == datos.prefijo;
        if (corresponde)
            break;
        p.dialogos->aviso(QStringLiteral("El Prefijo de indicativo no se corresponde con el del nuevo pais"),
                          QStringLiteral("VERIFICAR PREFIJO"), TipoAviso::Error);
    }
    // The dialog's own check ended on a seek of the typed code; repeat it so
    // the decision does not rest on what the window did last.
    asegura(p.tablaDxcc, QStringLiteral("ClaveDxcc"));
    p.tablaDxcc.seek(datos.dxcc);
    const bool paisNuevo = p.tablaDxcc.noMatch();
    if (datos.dxcc != datos.prefijo)
        GrabaPrefijoNuevo(p, datos);
    if (paisNuevo)
        GrabaPaisNuevo(p, datos);
    p.dialogos->aviso(QStringLiteral("El nuevo Prefijo o nuevo Pais han sido dados de alta "), QString(),
                      TipoAviso::Informacion);
    BuscaPaisIndicativo(p, indicativo);
    return true;
}

void GrabaPrefijoNuevo(ContextoPaises &p, const DatosAltaPais &datos)
{
    p.tablaPrefijos.addNew();
    p.tablaPrefijos.setValue(QStringLiteral("Prefijo"), datos.prefijo);
    p.tablaPrefijos.setValue(kDxcc, datos.dxcc);
    p.tablaPrefijos.update();
    p.invalidaIndice();
}

void GrabaPaisNuevo(ContextoPaises &p, const DatosAltaPais &datos)
{
    // Coordinates are kept with a decimal comma, as the whole table keeps them.
    auto grados = [](QString s) {
        s = s.trimmed();
        if (s.isEmpty())
            return QVariant();
        return QVariant(s.replace(QLatin1Char('.'), QLatin1Char(',')));
    };
    p.tablaDxcc.addNew();
    p.tablaDxcc.setValue(kDxcc, datos.dxcc);
    p.tablaDxcc.setValue(QStringLiteral("Pais"), datos.pais);
    p.tablaDxcc.setValue(QStringLiteral("Continente"), datos.continente);
    p.tablaDxcc.setValue(QStringLiteral("Waz"), datos.waz);
    p.tablaDxcc.setValue(QStringLiteral("Itu"), datos.itu);
    p.tablaDxcc.setValue(QStringLiteral("Latitud"), grados(datos.latitud));
    p.tablaDxcc.setValue(QStringLiteral("Longitud"), grados(datos.longitud));
    p.tablaDxcc.setValue(QStringLiteral("Usuario"), QStringLiteral("U"));
    p.tablaDxcc.update();
    p.invalidaIndice();
}

} // namespace callsigns
