#include "labeldesign/ModeloDiseno.h"

#include "labelstore/AlmacenEtiquetas.h"
#include "platform/db/Database.h"

#include <QFontDatabase>

#include <algorithm>

namespace etiquetas {

namespace {
constexpr int kLargoFuente = 32;   // FontItem
}

QStringList listaFuentes()
{
    QStringList todas = QFontDatabase::families();
    todas << QStringLiteral("Arial");
    QStringList f;
    for (const QString &n : todas)
        if (n.size() <= kLargoFuente && !f.contains(n))
            f << n;
    std::sort(f.begin(), f.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return f;
}

int buscaIndiceFuente(const QStringList &fuentes, const QString &nombre)
{
    int i = int(fuentes.indexOf(nombre));
    if (i < 0)
        i = int(fuentes.indexOf(QStringLiteral("Arial")));
    return i < 0 ? 0 : i;
}

QString muestraCampo(db::Database &libro, const QString &campo)
{
    for (const db::FieldInfo &f : libro.fields(QStringLiteral("LibroGuardia")))
        if (f.name == campo)
            return QString(f.size, QLatin1Char('X'));
    return QStringLiteral("XXXXX");
}

bool nombreOcupado(const AlmacenEtiquetas &almacen, const QString &nombre)
{
    bool tomado = almacen.existe(nombre);
    for (const QString &n : almacen.lista())
        tomado = tomado || n.compare(nombre, Qt::CaseInsensitive) == 0;
    return tomado;
}

ModeloDiseno::ModeloDiseno(const DescripcionDisenador &d, QStringList fuentes) : d_(d), fuentes_(std::move(fuentes))
{
    for (const GrupoDisenador &g : d_.grupos) {
        items_.emplace_back(g.filas.size());
        std::vector<QString> m;
        for (const FilaDisenador &f : g.filas)
            m.push_back(f.campoMuestra.isEmpty() ? f.muestra : QStringLiteral("XXXXX"));
        muestras_.push_back(m);
    }
    inicializa();
}

QString ModeloDiseno::muestra(int grupo, int i) const
{
    return muestras_[size_t(grupo)][size_t(i)].left(d_.tablasClase().tamanoTextoItem);
}

void ModeloDiseno::fijaMuestras(db::Database &libro)
{
    for (size_t g = 0; g < d_.grupos.size(); ++g)
        for (size_t i = 0; i < d_.grupos[g].filas.size(); ++i)
            if (!d_.grupos[g].filas[i].campoMuestra.isEmpty())
                muestras_[g][i] = muestraCampo(libro, d_.grupos[g].filas[i].campoMuestra);
}

void ModeloDiseno::inicializa()
{
    const int fuente = fuenteDefecto();
    for (size_t g = 0; g < items_.size(); ++g) {
        const GrupoDisenador &grupo = d_.grupos[g];
        for (size_t i = 0; i < items_[g].size(); ++i) {
            PropiedadesItem &p = items_[g][i];
            p.fuente = fuente;
            p.tamano = d_.tamanoDefecto;
            p.color = 0;
            p.cursiva = false;
            p.negrita = grupo.negrita;
            p.visible = false;
            p.izquierda = p.arriba = 0;
            if (grupo.conTexto)
                p.textoCaja = grupo.filas[i].textoDefecto;
        }
    }
}

bool ModeloDiseno::inserta(int grupo, int i)
{
    PropiedadesItem &p = item(grupo, i);
    if (tipo(grupo) == QLatin1String("Dato"))
        p.caption = muestra(grupo, i);
    else if (tipo(grupo) == QLatin1String("Nota") && i == 0)
        p.caption = kNota1Insertada;
    else
        p.caption = p.textoCaja;
    if (p.caption.isEmpty())
        return false;
    p.visible = true;
    return true;
}

void ModeloDiseno::retira(int grupo, int i)
{
    PropiedadesItem &p = item(grupo, i);
    p.visible = false;
    p.izquierda = p.arriba = 0;
}

bool ModeloDiseno::textoIntroducido(int grupo, int i, const QString &texto)
{
    if (tipo(grupo) == QLatin1String("Nota") && i == 0)
        return false;
    item(grupo, i).caption = tipo(grupo) == QLatin1String("Titulo") ? texto.trimmed() : texto;
    return true;
}

void ModeloDiseno::textoAbandonado(int grupo, int i, const QString &texto)
{
    const bool nota1 = tipo(grupo) == QLatin1String("Nota") && i == 0;
    item(grupo, i).caption = nota1 ? kNota1Insertada : texto.trimmed();
}

int ModeloDiseno::estilo(int grupo, int i) const
{
    const PropiedadesItem &p = item(grupo, i);
    return p.negrita && p.cursiva ? 3 : p.cursiva ? 2 : p.negrita ? 1 : 0;
}

void ModeloDiseno::fijaEstilo(int grupo, int i, int estilo)
{
    PropiedadesItem &p = item(grupo, i);
    p.negrita = estilo == 1 || estilo == 3;
    p.cursiva = estilo == 2 || estilo == 3;
}

void ModeloDiseno::carga(const DisenoEtiqueta &d, TextosDimension &dim)
{
    const GeometriaEtiqueta &g = d.geometria;
    dim = {g.anchoHoja,      g.altoHoja,       g.anchoEtiqueta,   g.altoEtiqueta,
           g.margenSuperior, g.margenInferior, g.margenIzquierdo, g.margenDerecho};
    for (size_t k = 0; k < items_.size(); ++k) {
        const GrupoDisenador &grupo = d_.grupos[k];
        for (const ItemEtiqueta &it : d.items) {
            // Rows of another kind, or numbers outside the kind's set, are not the designer's.
            if (it.item != grupo.item || it.indice < 0 || it.indice >= int(items_[k].size()))
                continue;
            PropiedadesItem &p = items_[k][size_t(it.indice)];
            p.fuente = buscaIndiceFuente(fuentes_, it.fuente);
            p.tamano = std::clamp(it.tamano, 0, d_.tamanos - 1);
            p.color = std::clamp(it.color, 0, 15);
            p.cursiva = it.cursiva;
            p.negrita = it.negrita;
            p.caption = it.texto;
            if (grupo.item == QLatin1String("Nota") && it.indice == 0)
                p.caption = kNota1Cargada;
            p.visible = it.visible;
            p.izquierda = it.izquierda;
            p.arriba = it.arriba;
            if (grupo.conTexto)
                p.textoCaja = it.texto;
        }
    }
}

DisenoEtiqueta ModeloDiseno::diseno(const QString &nombre, const TextosDimension &dim, long long filas,
                                    long long columnas) const
{
    DisenoEtiqueta d;
    d.nombre = nombre;
    GeometriaEtiqueta &g = d.geometria;
    g.anchoHoja = dim[AnchoHoja];
    g.altoHoja = dim[AltoHoja];
    g.anchoEtiqueta = dim[AnchoEtiqueta];
    g.altoEtiqueta = dim[AltoEtiqueta];
    g.margenSuperior = dim[MargenSuperior];
    g.margenInferior = dim[MargenInferior];
    g.margenIzquierdo = dim[MargenIzquierdo];
    g.margenDerecho = dim[MargenDerecho];
    g.filas = int(filas);
    g.columnas = int(columnas);
    for (size_t k = 0; k < items_.size(); ++k) {
        const GrupoDisenador &grupo = d_.grupos[k];
        for (size_t i = 0; i < items_[k].size(); ++i) {
            const PropiedadesItem &p = items_[k][i];
            ItemEtiqueta it;
            it.item = grupo.item;
            it.indice = int(i);
            it.texto = grupo.conTexto ? p.textoCaja : p.caption;
            it.fuente = fuentes_.value(p.fuente);
            it.tamano = p.tamano;
            it.color = p.color;
            it.visible = p.visible;
            it.negrita = p.negrita;
            it.cursiva = p.cursiva;
            it.izquierda = int(redondeaPar(p.izquierda));
            it.arriba = int(redondeaPar(p.arriba));
            d.items.push_back(it);
        }
    }
    return d;
}

void ModeloDiseno::eligeEnLista(int grupo, int i, ListaFuente lista, int fila)
{
    PropiedadesItem &p = item(grupo, i);
    if (lista == ListaFuente::Fuente)
        p.fuente = fila;
    else if (lista == ListaFuente::Tamano)
        p.tamano = fila;
    else if (lista == ListaFuente::Color)
        p.color = fila;
    else
        fijaEstilo(grupo, i, fila);
}

std::optional<std::pair<int, int>> ModeloDiseno::primerColocado() const
{
    for (int g = 0; g < grupos(); ++g)
        for (int i = 0; i < cantidad(g); ++i)
            if (item(g, i).visible)
                return std::pair(g, i);
    return std::nullopt;
}

} // namespace etiquetas
