#include "contestlists/TablasListas.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace contestlists {

namespace {

const QString kNumero = QStringLiteral("NumeroOrden");
const QString kPorNumero = QStringLiteral("NumeroOrden = ?");

QString item(const QStringList &l, int i) { return i < l.size() ? l.at(i) : QString(); }

// Item i of a mark list, made as long as the code list first.
QString &marca(QStringList &marcas, int i)
{
    while (marcas.size() <= i)
        marcas << QString();
    return marcas[i];
}

// The exclusion stored for item i: "SI" with the option set; otherwise the
// mark is wiped and the row is not excluded.
bool excluido(QStringList &marcas, int i, bool opcion)
{
    QString &m = marca(marcas, i);
    if (opcion && m == QLatin1String("SI"))
        return true;
    m.clear();
    return false;
}

// A code list with its optional exclusion field and marks.
struct Lista {
    QString tabla;
    QString campo;
    QString campoExcluido;          // empty for the lists of exclusions
    QStringList *codigos;
    QStringList *marcas = nullptr;
    bool excluir = false;
};

void cargaLista(db::Database &b, qint64 numero, const QString &tabla, const QString &campo,
                const QString &campoExcluido, QStringList &codigos, QStringList *marcas)
{
    codigos.clear();
    if (marcas)
        marcas->clear();
    db::Recordset rs = b.openDynaset(tabla, kPorNumero, {numero});
    for (; !rs.eof(); rs.moveNext()) {
        codigos << rs.text(campo);
        if (marcas)
            *marcas << (rs.value(campoExcluido).toBool() ? QStringLiteral("SI") : QString());
    }
}

void grabaLista(db::Database &b, qint64 numero, const Lista &l)
{
    db::Recordset rs = b.openTable(l.tabla);
    for (int i = 0; i < l.codigos->size(); ++i) {
        rs.addNew();
        rs.setValue(kNumero, numero);
        rs.setValue(l.campo, l.codigos->at(i));
        if (l.marcas)
            rs.setValue(l.campoExcluido, excluido(*l.marcas, i, l.excluir));
        rs.update();
    }
}

void actualizaLista(db::Database &b, qint64 numero, const Lista &l)
{
    QStringList guardados;
    const auto filas = b.rows(QStringLiteral("SELECT rowid, \"%1\" FROM \"%2\" WHERE NumeroOrden = ? ORDER BY rowid")
                                  .arg(l.campo, l.tabla),
                              {numero});
    for (const QVariantList &f : filas) {
        const QString codigo = f[1].toString();
        const int i = db::isNull(f[1]) ? -1 : int(l.codigos->indexOf(codigo));
        if (i < 0) {
            b.execute(QStringLiteral("DELETE FROM \"%1\" WHERE rowid = ?").arg(l.tabla), {f[0]});
            continue;
        }
        if (l.marcas)
            b.execute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ?, \"%3\" = ? WHERE rowid = ?")
                          .arg(l.tabla, l.campo, l.campoExcluido),
                      {l.codigos->at(i), excluido(*l.marcas, i, l.excluir), f[0]});
        guardados << codigo;
    }
    db::Recordset rs = b.openTable(l.tabla);
    for (int i = 0; i < l.codigos->size(); ++i) {
        const QString &codigo = l.codigos->at(i);
        if (guardados.contains(codigo))
            continue;
        rs.addNew();
        rs.setValue(kNumero, numero);
        rs.setValue(l.campo, codigo);
        if (l.marcas)
            rs.setValue(l.campoExcluido, excluido(*l.marcas, i, l.excluir));
        rs.update();
        guardados << codigo;
    }
}

std::vector<Lista> listas(ListasConcurso &l, const OpcionesListas &o)
{
    return {
        {QStringLiteral("ListaProv"), QStringLiteral("CodigoProv"), QStringLiteral("ProvExcluida"), &l.ListaProv,
         &l.ListaExProv, o.ExcluirProv},
        {QStringLiteral("ListaDistritos"), QStringLiteral("CodigoDistrito"), QStringLiteral("DistritoExcluido"),
         &l.ListaDistritos, &l.ListaExDistritos, o.ExcluirDistrito},
        {QStringLiteral("ListaPaises"), QStringLiteral("DxccExcluido"), {}, &l.ListaExPaises},
        {QStringLiteral("ListaCq"), QStringLiteral("CqExcluido"), {}, &l.ListaExZonasCq},
        {QStringLiteral("ListaPrefijos"), QStringLiteral("PrefijoExcluido"), {}, &l.ListaExPrefijos},
    };
}

void grabaEspeciales(db::Database &b, qint64 numero, const ListasConcurso &l)
{
    db::Recordset rs = b.openTable(QStringLiteral("ListaEspeciales"));
    for (int i = 0; i < l.ListaEstEsp.size(); ++i) {
        rs.addNew();
        rs.setValue(kNumero, numero);
        rs.setValue(QStringLiteral("Estacion"), l.ListaEstEsp.at(i));
        rs.setValue(QStringLiteral("Prefijo"), item(l.ListaPreEsp, i));
        rs.setValue(QStringLiteral("Distrito"), item(l.ListaDistEsp, i));
        rs.setValue(QStringLiteral("Provincia"), item(l.ListaProvEsp, i));
        rs.setValue(QStringLiteral("Banda"), item(l.ListaBandaEsp, i));
        const QString puntos = item(l.ListaPuntosEsp, i);
        rs.setValue(QStringLiteral("Puntos"), puntos.isEmpty() ? QVariant(0) : QVariant(puntos));
        rs.setValue(QStringLiteral("PuntosRef"), item(l.ListaPuntosRefEsp, i));
        rs.update();
    }
}

// A text field that loads as "*" when it is empty or Null.
QString oAsterisco(const db::Recordset &rs, const QString &campo)
{
    const QString t = rs.text(campo);
    return t.isEmpty() ? QStringLiteral("*") : t;
}

} // namespace

const QStringList &tablasConcurso()
{
    static const QStringList t{QStringLiteral("ListaProv"),      QStringLiteral("ListaDistritos"),
                               QStringLiteral("ListaPaises"),    QStringLiteral("ListaPrefijos"),
                               QStringLiteral("ListaEspeciales"), QStringLiteral("ListaCq"),
                               QStringLiteral("ResumenCabrillo"), QStringLiteral("ConfiguracionCw")};
    return t;
}

const QStringList &tablasListas()
{
    static const QStringList t{QStringLiteral("ListaProv"),  QStringLiteral("ListaDistritos"),
                               QStringLiteral("ListaPaises"), QStringLiteral("ListaCq"),
                               QStringLiteral("ListaPrefijos"), QStringLiteral("ListaEspeciales")};
    return t;
}

ListasConcurso CargaListas(db::Database &b, qint64 numero)
{
    ListasConcurso l;
    cargaLista(b, numero, QStringLiteral("ListaProv"), QStringLiteral("CodigoProv"), QStringLiteral("ProvExcluida"),
               l.ListaProv, &l.ListaExProv);
    cargaLista(b, numero, QStringLiteral("ListaDistritos"), QStringLiteral("CodigoDistrito"),
               QStringLiteral("DistritoExcluido"), l.ListaDistritos, &l.ListaExDistritos);
    cargaLista(b, numero, QStringLiteral("ListaPaises"), QStringLiteral("DxccExcluido"), {}, l.ListaExPaises, nullptr);
    cargaLista(b, numero, QStringLiteral("ListaPrefijos"), QStringLiteral("PrefijoExcluido"), {}, l.ListaExPrefijos,
               nullptr);
    cargaLista(b, numero, QStringLiteral("ListaCq"), QStringLiteral("CqExcluido"), {}, l.ListaExZonasCq, nullptr);
    db::Recordset rs = b.openDynaset(QStringLiteral("ListaEspeciales"), kPorNumero, {numero});
    for (; !rs.eof(); rs.moveNext()) {
        l.ListaEstEsp << rs.text(QStringLiteral("Estacion"));
        l.ListaPreEsp << rs.text(QStringLiteral("Prefijo"));
        l.ListaDistEsp << rs.text(QStringLiteral("Distrito"));
        l.ListaProvEsp << rs.text(QStringLiteral("Provincia"));
        l.ListaBandaEsp << oAsterisco(rs, QStringLiteral("Banda"));
        l.ListaPuntosRefEsp << oAsterisco(rs, QStringLiteral("PuntosRef"));
        const qint64 puntos = rs.value(QStringLiteral("Puntos")).toLongLong();
        l.ListaPuntosEsp << (puntos == 0 ? QString() : QString::number(puntos));
    }
    return l;
}

void GrabaListas(db::Database &b, qint64 numero, const OpcionesListas &opciones, ListasConcurso &l)
{
    VaciaListasInactivas(l, opciones);
    for (const Lista &lista : listas(l, opciones))
        grabaLista(b, numero, lista);
    grabaEspeciales(b, numero, l);
}

void ActualizaListas(db::Database &b, qint64 numero, const OpcionesListas &opciones, ListasConcurso &l)
{
    VaciaListasInactivas(l, opciones);
    const std::vector<Lista> todas = listas(l, opciones);
    // Provinces, districts, countries and zones; then the special stations;
    // the prefixes last.
    for (int i = 0; i < 4; ++i)
        actualizaLista(b, numero, todas[i]);
    b.execute(QStringLiteral("DELETE FROM ListaEspeciales WHERE NumeroOrden = ?"), {numero});
    grabaEspeciales(b, numero, l);
    actualizaLista(b, numero, todas[4]);
}

void BorraListasConcurso(db::Database &b, qint64 numero)
{
    for (const QString &t : tablasConcurso())
        BorraListaConcurso(b, t, numero);
}

void BorraListaConcurso(db::Database &b, const QString &tabla, qint64 numero)
{
    // The statement names a table of the fixed list, never the text received.
    const QStringList &fijas = tablasConcurso();
    const auto fija = std::find_if(fijas.begin(), fijas.end(),
                                   [&](const QString &t) { return t.compare(tabla, Qt::CaseInsensitive) == 0; });
    if (fija == fijas.end() || b.tableNamed(*fija).isEmpty())
        return;
    b.execute(QStringLiteral("DELETE FROM \"%1\" WHERE NumeroOrden = ?").arg(*fija), {numero});
}

namespace {

// The rows of table `t` numbered `numero` (only the first with `unaFila`),
// added again under `nuevo`; a table the database does not have is skipped.
void copiaFilas(db::Database &b, const QString &t, bool unaFila, qint64 numero, qint64 nuevo)
{
    const QString real = b.tableNamed(t);
    if (real.isEmpty())
        return;
    std::vector<QVariantList> filas;
    {
        db::Recordset rs = b.openDynaset(real, kPorNumero, {numero});
        for (; !rs.eof(); rs.moveNext()) {
            QVariantList fila;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fila << rs.value(i);
            filas.push_back(fila);
            if (unaFila)
                break;
        }
    }
    db::Recordset rs = b.openTable(real);
    for (QVariantList &fila : filas) {
        fila[0] = nuevo;
        rs.addNew();
        for (int i = 0; i < fila.size(); ++i)
            rs.setValue(i, fila[i]);
        rs.update();
    }
}

} // namespace

void CopiaListasConcurso(db::Database &b, qint64 numero, qint64 nuevo)
{
    for (const QString &t : tablasListas())
        copiaFilas(b, t, false, numero, nuevo);
    CopiaAjustesConcurso(b, numero, nuevo);
}

void CopiaAjustesConcurso(db::Database &b, qint64 numero, qint64 nuevo)
{
    for (const QString &t : {QStringLiteral("ResumenCabrillo"), QStringLiteral("ConfiguracionCw")})
        copiaFilas(b, t, true, numero, nuevo);
}

} // namespace contestlists
