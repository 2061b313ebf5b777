#include "labelprint/RenderEtiqueta.h"

#include "labelstore/Medidas.h"

#include "platform/caracteres/TextoImprimible.h"

#include <cmath>

namespace etiquetas {

namespace {

// Rounds to the nearest whole number, halves to the even one.
double redondeaPar(double v)
{
    return std::nearbyint(v);
}

struct Lienzo {
    Superficie &s;
    const ContextoEtiqueta &c;
    QPointF origen;   // the label's top-left corner on the surface
    bool dibuja;

    EstiloTexto estiloDe(const ItemEtiqueta &it) const
    {
        EstiloTexto e;
        e.puntos = puntosDeTamano(it.tamano);
        // A face the surface refuses is drawn in "Arial".
        e.cara = s.tieneCara(it.fuente) ? it.fuente : QStringLiteral("Arial");
        e.color = colorPaleta(it.color);
        e.cursiva = it.cursiva;
        e.negrita = it.negrita;
        return e;
    }
    QPointF lugar(const ItemEtiqueta &it) const { return origen + QPointF(it.izquierda, it.arriba); }
    // The fit rule: the whole text, or nothing. A stored row may hold control
    // bytes: the label measures and shows what a reader sees of it.
    void escribe(const ItemEtiqueta &medida, const QPointF &pos, const QString &dato)
    {
        const QString texto = caracteres::SoloImprimible(dato);
        if (texto.isEmpty() || !dibuja)
            return;
        const QSizeF t = s.mide(texto);
        const double altoLibre = redondeaPar(c.geometria.altoEtiqueta - medida.arriba);
        const double anchoLibre = redondeaPar(c.geometria.anchoEtiqueta - medida.izquierda);
        if (t.height() < altoLibre && t.width() < anchoLibre)
            s.escribe(pos, texto);
    }
    // An item drawn at its own place in its own style.
    void item(const ItemEtiqueta *it, const QString &texto)
    {
        // A label walked past sets no style: the face look-up is what a long walk would pay for.
        if (!dibuja || !it || !it->visible || it->tamano < 0 || it->tamano >= int(kTamanosFuente.size()))
            return;
        s.estilo(estiloDe(*it));
        escribe(*it, lugar(*it), texto);
    }
    void fondo()
    {
        if (c.conFondo && dibuja && !c.fondo.isNull())
            s.imagen(QRectF(origen, QSizeF(c.geometria.anchoEtiqueta, c.geometria.altoEtiqueta)), c.fondo);
    }
};

bool visibleValido(const ItemEtiqueta *it)
{
    return it && it->visible && it->tamano >= 0 && it->tamano < int(kTamanosFuente.size());
}

void etiquetaQsl(Lienzo &l, const RegistroCola &r)
{
    const DisenoEtiqueta &d = *l.c.diseno;
    l.fondo();
    const QString titulo = QStringLiteral("Titulo"), dato = QStringLiteral("Dato");
    TextosConcurso tc;
    const bool hayConcurso = !r.value(QStringLiteral("DatoConcurso")).isEmpty();
    for (int i = 0; i <= 9; ++i) {
        const ItemEtiqueta *t = d.item(titulo, i);
        if (t) {
            QString texto = t->texto;
            if (i == 1 && r.value(QStringLiteral("DatoManager")).isEmpty())
                texto.clear();
            if (i == 7) {
                texto.clear();
                if (hayConcurso && t->visible) {
                    tc = textosConcurso(r, t->texto);
                    texto = tc.titulo;
                }
            }
            if (i == 8)
                texto.clear();   // title 8 only gives data 8 its place
            l.item(t, texto);
        }
        const ItemEtiqueta *di = d.item(dato, i);
        if (!di)
            continue;
        QString texto;
        switch (i) {
        case 0: texto = r.value(QStringLiteral("DatoQso")); break;
        case 1: texto = r.value(QStringLiteral("DatoManager")); break;
        case 2: texto = r.value(QStringLiteral("DatoFecha")); break;
        case 3: texto = r.value(QStringLiteral("DatoHora")); break;
        case 4: texto = r.value(QStringLiteral("DatoBanda")); break;
        case 5: texto = r.value(QStringLiteral("DatoModo")); break;
        case 6: texto = r.value(QStringLiteral("DatoRst")); break;
        case 7:
            if (hayConcurso) {
                if (tc.titulo.isEmpty() && tc.nombre.isEmpty())
                    tc.nombre = textosConcurso(r, {}).nombre;   // the caption hidden: the name alone
                texto = tc.nombre;
            }
            break;
        case 8:
            if (hayConcurso && visibleValido(di) && l.dibuja) {
                // Data 8 is printed at title 8's place in its own style.
                const ItemEtiqueta *lugar = t ? t : di;
                l.s.estilo(l.estiloDe(*di));
                l.escribe(*di, l.lugar(*lugar), tc.linea);
            }
            continue;
        case 9: texto = r.value(QStringLiteral("EstacionBase")); break;   // the QSO's own call, not the book's
        }
        l.item(di, texto);
    }
    for (int i = 0; i <= 2; ++i) {
        const ItemEtiqueta *n = d.item(QStringLiteral("Nota"), i);
        if (n)
            l.item(n, i == 0 ? l.c.nota : n->texto);
    }
}

void etiquetaDireccion(Lienzo &l, const RegistroCola &r)
{
    const DisenoEtiqueta &d = *l.c.diseno;
    const RemitenteEtiqueta &yo = l.c.remitente;
    const QString dato = QStringLiteral("Dato");
    // A country moves up into the place of a visible province item left empty.
    auto conMudanza = [&](int provincia, const QString &textoProvincia, int pais, const QString &textoPais) {
        const ItemEtiqueta *ip = d.item(dato, provincia);
        const ItemEtiqueta *ipa = d.item(dato, pais);
        l.item(ip, textoProvincia);
        if (l.dibuja && visibleValido(ip) && textoProvincia.isEmpty() && !textoPais.isEmpty() && visibleValido(ipa)) {
            l.s.estilo(l.estiloDe(*ip));
            l.escribe(*ipa, l.lugar(*ip), textoPais);
        } else {
            l.item(ipa, textoPais);
        }
    };
    l.item(d.item(dato, 0), r.value(QStringLiteral("Nombre")));
    l.item(d.item(dato, 1), r.value(QStringLiteral("Direccion")));
    l.item(d.item(dato, 2), r.value(QStringLiteral("Poblacion")));
    const QString pais = r.value(QStringLiteral("Pais"));
    conMudanza(3, r.value(QStringLiteral("Provincia")), 4,
               pais.isEmpty() ? QString() : QStringLiteral("(%1)").arg(pais));
    l.item(d.item(dato, 5), yo.operador);
    l.item(d.item(dato, 6), yo.direccion);
    l.item(d.item(dato, 7), yo.codigoPostal.isEmpty() ? yo.poblacion : yo.codigoPostal + QLatin1Char('-') + yo.poblacion);
    const bool mismaProvincia = yo.provincia.compare(yo.poblacion, Qt::CaseInsensitive) == 0;
    conMudanza(8, mismaProvincia ? QString() : yo.provincia, 9,
               !pais.isEmpty() && pais != yo.pais ? QStringLiteral("(%1)").arg(yo.pais) : QString());
}

int etiquetaVariosQso(Lienzo &l, const std::vector<RegistroCola> &cola, int indice)
{
    const DisenoEtiqueta &d = *l.c.diseno;
    std::vector<const ItemEtiqueta *> filas;
    for (const ItemEtiqueta &it : d.items)
        if (it.item == QLatin1String("Dato"))
            filas.push_back(&it);
    if (filas.empty())
        return indice;
    const QString llamada = cola[size_t(indice)].value(QStringLiteral("DatoQso"));
    l.fondo();
    {
        const RegistroCola &r = cola[size_t(indice)];
        QString texto = QStringLiteral("To Radio: ") + llamada;
        if (!r.value(QStringLiteral("DatoManager")).isEmpty())
            texto += QStringLiteral(" Vía ") + r.value(QStringLiteral("DatoManager"));
        l.item(filas[0], texto);
    }
    int actual = indice;
    size_t i = 1;
    bool acabada = false;
    for (; i < filas.size() && i <= 6; ++i) {
        const ItemEtiqueta *f = filas[i];
        if (!visibleValido(f))
            continue;
        if (f->indice == 6) {
            l.item(f, l.c.nota);
        } else {
            l.item(f, lineaQso(cola[size_t(actual)]));
            ++actual;
        }
        if (actual >= int(cola.size()) || cola[size_t(actual)].value(QStringLiteral("DatoQso")) != llamada) {
            acabada = true;
            break;
        }
    }
    // The note moves up into the first visible QSO line left empty.
    if (acabada) {
        const ItemEtiqueta *hueco = nullptr;
        for (++i; i < filas.size() && i <= 6; ++i) {
            const ItemEtiqueta *f = filas[i];
            if (f->indice == 6 && visibleValido(f)) {
                if (l.dibuja) {
                    l.s.estilo(l.estiloDe(*f));
                    l.escribe(*f, l.lugar(hueco ? *hueco : *f), l.c.nota);
                }
            } else if (!hueco && visibleValido(f)) {
                hueco = f;
            }
        }
    }
    return std::max(actual - 1, indice);
}

} // namespace

QString formatoCuatroCifras(const QString &v)
{
    const QString t = v.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (!ok)
        return {};
    const long long entero = std::llround(n);
    QString r = QString::number(std::llabs(entero)).rightJustified(4, QLatin1Char('0'));
    if (entero < 0)
        r.prepend(QLatin1Char('-'));
    return r == QLatin1String("0000") ? QString() : r;
}

TextosConcurso textosConcurso(const RegistroCola &r, const QString &tituloPropio)
{
    TextosConcurso t;
    const QString concurso = r.value(QStringLiteral("DatoConcurso"));
    const QString puntos = formatoCuatroCifras(r.value(QStringLiteral("DatoLiteralRecibido")));
    const QString numero = formatoCuatroCifras(r.value(QStringLiteral("DatoNumeralEnviado")));
    const QString letras = r.value(QStringLiteral("DatoLiteralEnviado"));
    if (concurso.startsWith(QLatin1String("ACT-"))) {
        t.titulo = QStringLiteral("Activado:");
        t.nombre = concurso.mid(4);
        t.linea = QStringLiteral("Ref: ") + letras;
        return t;
    }
    t.titulo = tituloPropio;
    t.nombre = concurso;
    QStringList partes;
    if (!numero.isEmpty())
        partes << QStringLiteral("Núm.:") + numero;
    if (!puntos.isEmpty())
        partes << QStringLiteral("Puntos:") + puntos;
    if (!letras.isEmpty())
        partes << QStringLiteral("Letras Env:") + letras;
    t.linea = partes.join(QLatin1Char('-'));
    return t;
}

QString lineaQso(const RegistroCola &r)
{
    return QStringLiteral("DATE:") + r.value(QStringLiteral("DatoFecha")) + QStringLiteral(" UTC:") +
           r.value(QStringLiteral("DatoHora")) + QStringLiteral(" RST:") + r.value(QStringLiteral("DatoRst")) +
           QStringLiteral(" MHZ:") + r.value(QStringLiteral("DatoBanda")) + QLatin1Char(' ') +
           r.value(QStringLiteral("DatoModo"));
}

std::optional<QString> compruebaDiseno(const ContextoEtiqueta &c)
{
    if (!c.diseno)
        return QStringLiteral("No hay ninguna etiqueta activa.");
    if (c.modo == ModoEtiquetas::Qsl && c.variosQso) {
        for (const ItemEtiqueta &it : c.diseno->items)
            if (it.item == QLatin1String("Dato") && it.indice >= 1 && it.indice <= 5 && visibleValido(&it))
                return std::nullopt;
        return QStringLiteral("La etiqueta '%1' no tiene visible ninguna de las cinco líneas de QSO. "
                              "Haga visible al menos una en el diseño antes de imprimir.")
            .arg(c.diseno->nombre);
    }
    return std::nullopt;
}

int dibujaEtiqueta(Superficie &s, const ContextoEtiqueta &c, const std::vector<RegistroCola> &cola, int indice,
                   int fila, int col, bool dibuja)
{
    if (!c.diseno || indice < 0 || indice >= int(cola.size()))
        return indice;
    // A label of one record walked past draws nothing and takes its record:
    // a long queue costs the walk alone. A several-QSO label still reads
    // its records to know how many it takes.
    if (!dibuja && (c.modo == ModoEtiquetas::Direcciones || !c.variosQso))
        return indice;
    const GeometriaTwips &g = c.geometria;
    const QPointF origen(qint16(col - 1) * float(g.anchoEtiqueta) + float(g.margenIzquierdo) - c.desplazamiento,
                         qint16(fila - 1) * float(g.altoEtiqueta) + float(g.margenSuperior) - c.desplazamiento);
    Lienzo l{s, c, origen, dibuja};
    if (c.modo == ModoEtiquetas::Direcciones) {
        etiquetaDireccion(l, cola[size_t(indice)]);
        return indice;
    }
    if (c.variosQso)
        return etiquetaVariosQso(l, cola, indice);
    etiquetaQsl(l, cola[size_t(indice)]);
    return indice;
}

} // namespace etiquetas
