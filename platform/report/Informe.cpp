/*
 * Turns the JSON text of a report template into an Informe and works out the page layout from it.
 * desdeJson wraps each JSON object in a Lector, which checks the keys and value types, and the
 * helper functions build paper, fonts, bands and items from those readers. The default font is
 * read before the bands because every item starts from it. Checks that compare several parts, such
 * as whether a detail band fits the page, come last. Any failure throws ErrorInforme, so a caller
 * gets a complete template or none.
 */
#include "platform/report/Informe.h"

#include "platform/report/ErrorInforme.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>

#include <algorithm>
#include <initializer_list>

namespace informes {

namespace {

// Reads one JSON object of a template and refuses what it does not know, so a
// misspelt key fails the load instead of being silently ignored.
class Lector {
public:
    // The list of keys is the full vocabulary of the object: a key added to the format has to be
    // added here as well as read, or templates using it stop loading. Members are initialised
    // before the check, so falla can already name the template and the place.
    Lector(const QString &informe, QString donde, QJsonObject objeto,
           std::initializer_list<const char *> claves)
        : informe_(informe), donde_(std::move(donde)), o_(std::move(objeto))
    {
        QStringList validas;
        for (const char *c : claves)
            validas << QString::fromLatin1(c);
        for (auto it = o_.begin(); it != o_.end(); ++it) {
            if (!validas.contains(it.key()))
                falla(QStringLiteral("propiedad desconocida «%1»").arg(it.key()));
        }
    }

    // Being [[noreturn]] lets callers end a branch with it, without a return value or an
    // assignment after it.
    [[noreturn]] void falla(const QString &que) const
    {
        throw ErrorInforme(QStringLiteral("Informe «%1»: %2: %3").arg(informe_, donde_, que));
    }

    bool tiene(const char *clave) const { return o_.contains(QLatin1String(clave)); }

    double numero(const char *clave, double defecto, bool obligatorio = false) const
    {
        const QJsonValue v = o_.value(QLatin1String(clave));
        // Undefined means the key is absent. An explicit JSON null is not undefined, so it fails
        // the type check below instead of taking the default.
        if (v.isUndefined()) {
            if (obligatorio)
                falla(QStringLiteral("falta «%1»").arg(QLatin1String(clave)));
            return defecto;
        }
        // Numbers written as text, such as "8", are refused rather than converted.
        if (!v.isDouble())
            falla(QStringLiteral("«%1» ha de ser un número").arg(QLatin1String(clave)));
        return v.toDouble();
    }

    double positivo(const char *clave, double defecto, bool obligatorio = false) const
    {
        const double n = numero(clave, defecto, obligatorio);
        // Zero passes; callers that need more than zero test for it themselves.
        if (n < 0)
            falla(QStringLiteral("«%1» no puede ser negativo").arg(QLatin1String(clave)));
        return n;
    }

    QString texto(const char *clave, const QString &defecto = {}, bool obligatorio = false) const
    {
        const QJsonValue v = o_.value(QLatin1String(clave));
        if (v.isUndefined()) {
            if (obligatorio)
                falla(QStringLiteral("falta «%1»").arg(QLatin1String(clave)));
            return defecto;
        }
        if (!v.isString())
            falla(QStringLiteral("«%1» ha de ser un texto").arg(QLatin1String(clave)));
        return v.toString();
    }

    bool logico(const char *clave, bool defecto) const
    {
        const QJsonValue v = o_.value(QLatin1String(clave));
        if (v.isUndefined())
            return defecto;
        if (!v.isBool())
            falla(QStringLiteral("«%1» ha de ser true o false").arg(QLatin1String(clave)));
        return v.toBool();
    }

    QJsonObject objeto(const char *clave) const
    {
        const QJsonValue v = o_.value(QLatin1String(clave));
        // An absent object reads as an empty one, so a nested Lector then applies its own defaults
        // or reports its own required keys. Callers that must tell absent from empty use tiene.
        if (v.isUndefined())
            return {};
        if (!v.isObject())
            falla(QStringLiteral("«%1» ha de ser un objeto").arg(QLatin1String(clave)));
        return v.toObject();
    }

    // Returns the raw value, undefined when absent, for keys that accept more than one type or are
    // lists.
    QJsonValue valor(const char *clave) const { return o_.value(QLatin1String(clave)); }
    const QString &donde() const { return donde_; }

private:
    // Held by reference, so the name passed in must outlive the reader; the place and the object
    // are the reader's own.
    const QString &informe_;
    QString donde_;
    QJsonObject o_;
};

// Overrides only what the object names: with a base of 8 points, {"negrita": true} gives the same
// family at 8 points in bold. An empty object returns the base font's settings.
QFont leeFuente(const QString &informe, const QString &donde, const QJsonObject &o,
                const QFont &base)
{
    Lector l(informe, donde, o, {"familia", "tamano", "negrita", "cursiva"});
    QFont f = base;
    if (l.tiene("familia"))
        f.setFamily(l.texto("familia"));
    if (l.tiene("tamano")) {
        // The key is known to be present, so the default of 8 is not used here.
        const double t = l.numero("tamano", 8);
        if (t <= 0)
            l.falla(QStringLiteral("«tamano» ha de ser mayor que 0"));
        f.setPointSizeF(t);
    }
    // The base's own weight is the default, so an item can also switch off a bold template font
    // with "negrita": false.
    f.setBold(l.logico("negrita", base.bold()));
    f.setItalic(l.logico("cursiva", base.italic()));
    return f;
}

Qt::Alignment leeAlineacion(const Lector &l)
{
    const QString a = l.texto("alineacion", QStringLiteral("izquierda"));
    if (a == QLatin1String("izquierda"))
        return Qt::AlignLeft;
    if (a == QLatin1String("centro"))
        return Qt::AlignHCenter;
    if (a == QLatin1String("derecha"))
        return Qt::AlignRight;
    // No return follows because falla throws.
    l.falla(QStringLiteral("alineación desconocida «%1»").arg(a));
}

QRectF leeCaja(const Lector &l)
{
    // Position defaults to the band's corner and may be negative; the size is required and may be
    // zero but not negative.
    return QRectF(l.numero("x", 0), l.numero("y", 0), l.positivo("ancho", 0, true),
                  l.positivo("alto", 0, true));
}

Elemento leeElemento(const QString &informe, const QString &donde, const QJsonValue &v,
                     const QFont &fuenteBase)
{
    if (!v.isObject())
        throw ErrorInforme(
            QStringLiteral("Informe «%1»: %2: ha de ser un objeto").arg(informe, donde));
    const QJsonObject o = v.toObject();
    // Read before any Lector exists, because the kind decides which keys the Lector accepts. A
    // missing or non-text "tipo" becomes an empty string and ends in the unknown kind error below.
    const QString tipo = o.value(QLatin1String("tipo")).toString();
    Elemento e;
    // Kept in the item so that later messages can name it by its place in the template.
    e.descripcion = donde;
    if (tipo == QLatin1String("texto")) {
        Lector l(informe, donde, o,
                 {"tipo", "texto", "x", "y", "ancho", "alto", "alineacion", "fuente"});
        e.tipo = Elemento::Tipo::Texto;
        e.texto = l.texto("texto", {}, true);
        e.caja = leeCaja(l);
        e.alineacion = leeAlineacion(l);
        e.fuente = leeFuente(informe, donde + QStringLiteral(", fuente"), l.objeto("fuente"),
                             fuenteBase);
    } else if (tipo == QLatin1String("campo")) {
        Lector l(informe, donde, o,
                 {"tipo", "campo", "formato", "x", "y", "ancho", "alto", "alineacion", "fuente"});
        e.tipo = Elemento::Tipo::Campo;
        e.campo = l.texto("campo", {}, true);
        if (e.campo.isEmpty())
            l.falla(QStringLiteral("«campo» vacío"));
        // The "#" prefix is reserved for the two page values, so "#pag" fails at load instead of
        // being taken for a table field. Whether an ordinary field exists in the table is not
        // checked here.
        if (e.campo.startsWith(QLatin1Char('#')) && e.campo != QLatin1String("#pagina")
            && e.campo != QLatin1String("#paginas"))
            l.falla(QStringLiteral("campo especial desconocido «%1»").arg(e.campo));
        e.formato = l.texto("formato");
        e.caja = leeCaja(l);
        e.alineacion = leeAlineacion(l);
        e.fuente = leeFuente(informe, donde + QStringLiteral(", fuente"), l.objeto("fuente"),
                             fuenteBase);
    } else if (tipo == QLatin1String("parametro")) {
        Lector l(informe, donde, o,
                 {"tipo", "parametro", "formato", "x", "y", "ancho", "alto", "alineacion", "fuente"});
        e.tipo = Elemento::Tipo::Parametro;
        // The parameter's name shares campo with the field items, so tipo must be looked at before
        // campo is interpreted.
        e.campo = l.texto("parametro", {}, true);
        if (e.campo.isEmpty())
            l.falla(QStringLiteral("«parametro» vacío"));
        e.formato = l.texto("formato");
        e.caja = leeCaja(l);
        e.alineacion = leeAlineacion(l);
        e.fuente = leeFuente(informe, donde + QStringLiteral(", fuente"), l.objeto("fuente"),
                             fuenteBase);
    } else if (tipo == QLatin1String("linea")) {
        Lector l(informe, donde, o, {"tipo", "x1", "y1", "x2", "y2", "grosor"});
        e.tipo = Elemento::Tipo::Linea;
        // The corners keep the order given: a line from x1 = 50 to x2 = 10 has a width of -40.
        // Normalising this rectangle could swap the ends and turn a rising diagonal into a falling
        // one.
        e.caja = QRectF(QPointF(l.numero("x1", 0, true), l.numero("y1", 0, true)),
                        QPointF(l.numero("x2", 0, true), l.numero("y2", 0, true)));
        e.grosor = l.positivo("grosor", 0.2);
    } else if (tipo == QLatin1String("caja")) {
        Lector l(informe, donde, o, {"tipo", "x", "y", "ancho", "alto", "grosor", "relleno"});
        e.tipo = Elemento::Tipo::Caja;
        e.caja = leeCaja(l);
        e.grosor = l.positivo("grosor", 0.2);
        // Without the key the colour stays invalid, which means no fill; a colour that is given
        // but not recognised must therefore fail here, or it would pass for no fill.
        if (l.tiene("relleno")) {
            const QString c = l.texto("relleno");
            e.relleno = QColor::fromString(c);
            if (!e.relleno.isValid())
                l.falla(QStringLiteral("color desconocido «%1»").arg(c));
        }
    } else {
        throw ErrorInforme(QStringLiteral("Informe «%1»: %2: tipo de elemento desconocido «%3»")
                               .arg(informe, donde, tipo));
    }
    return e;
}

Banda leeBanda(const QString &informe, const QString &nombreBanda, const QJsonObject &o,
               const QFont &fuenteBase, bool obligatoria)
{
    // An empty object counts as a missing band: an optional one becomes a band of height 0 without
    // items.
    if (o.isEmpty()) {
        if (obligatoria)
            throw ErrorInforme(
                QStringLiteral("Informe «%1»: falta la banda «%2»").arg(informe, nombreBanda));
        return {};
    }
    Lector l(informe, nombreBanda, o, {"alto", "elementos"});
    Banda b;
    b.alto = l.positivo("alto", 0, true);
    const QJsonValue lista = l.valor("elementos");
    if (!lista.isUndefined() && !lista.isArray())
        l.falla(QStringLiteral("«elementos» ha de ser una lista"));
    // An absent list converts to an empty array, so a band may have height and no items, which
    // serves as blank space.
    const QJsonArray a = lista.toArray();
    // Messages count items from 1, so index 2 of the detail is named "detalle, elemento 3".
    for (qsizetype i = 0; i < a.size(); ++i)
        b.elementos.push_back(leeElemento(
            informe, QStringLiteral("%1, elemento %2").arg(nombreBanda).arg(i + 1), a.at(i),
            fuenteBase));
    return b;
}

QSizeF leePapel(const Lector &l)
{
    const QJsonValue t = l.valor("tamano");
    QSizeF mm(210, 297);
    if (t.isString()) {
        const QString n = t.toString();
        // Left unset on purpose: each branch assigns it or leaves through falla.
        QPageSize::PageSizeId id;
        if (n == QLatin1String("A4"))
            id = QPageSize::A4;
        else if (n == QLatin1String("A5"))
            id = QPageSize::A5;
        else if (n == QLatin1String("Letter"))
            id = QPageSize::Letter;
        else if (n == QLatin1String("Legal"))
            id = QPageSize::Legal;
        else
            l.falla(QStringLiteral("tamaño de papel desconocido «%1»").arg(n));
        mm = QPageSize::size(id, QPageSize::Millimeter);
    } else if (t.isArray()) {
        const QJsonArray a = t.toArray();
        // Both numbers must be above zero, as a paper side of 0 leaves no page to lay out.
        if (a.size() != 2 || !a.at(0).isDouble() || !a.at(1).isDouble() || a.at(0).toDouble() <= 0
            || a.at(1).toDouble() <= 0)
            l.falla(QStringLiteral("«tamano» ha de ser un nombre o [ancho, alto] en mm"));
        mm = QSizeF(a.at(0).toDouble(), a.at(1).toDouble());
    } else if (!t.isUndefined()) {
        l.falla(QStringLiteral("«tamano» ha de ser un nombre o [ancho, alto] en mm"));
    }
    const QString orientacion = l.texto("orientacion", QStringLiteral("vertical"));
    const bool horizontal = orientacion == QLatin1String("horizontal");
    if (!horizontal && orientacion != QLatin1String("vertical"))
        l.falla(QStringLiteral("orientación desconocida «%1»").arg(orientacion));
    // Orientation alone decides which side is the width; the order in the template does not
    // matter. [200, 100] with the default "vertical" gives 100 x 200, and with "horizontal" 200 x
    // 100.
    const double corto = std::min(mm.width(), mm.height());
    const double largo = std::max(mm.width(), mm.height());
    return horizontal ? QSizeF(largo, corto) : QSizeF(corto, largo);
}

} // namespace

Informe Informe::desdeJson(const QByteArray &json, const QString &nombre)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw ErrorInforme(QStringLiteral("Informe «%1»: texto no válido en la posición %2: %3")
                               .arg(nombre)
                               .arg(error.offset)
                               .arg(error.errorString()));
    if (!doc.isObject())
        throw ErrorInforme(QStringLiteral("Informe «%1»: ha de ser un objeto").arg(nombre));

    Informe inf;
    inf.nombre_ = nombre;
    const QString general = QStringLiteral("plantilla");
    Lector l(nombre, general, doc.object(),
             {"formato", "titulo", "papel", "fuente", "origen", "disposicion", "cabecera",
              "detalle", "pie", "final"});
    // Checked before the other values are read, so a template of another format version is refused
    // for its version and not for some later value.
    if (l.numero("formato", 0, true) != 1)
        l.falla(QStringLiteral("versión de formato desconocida"));
    inf.titulo_ = l.texto("titulo");

    Lector papel(nombre, QStringLiteral("papel"), l.objeto("papel"),
                 {"tamano", "orientacion", "margenes"});
    inf.papel_ = leePapel(papel);
    Lector m(nombre, QStringLiteral("papel, margenes"), papel.objeto("margenes"),
             {"izquierdo", "derecho", "superior", "inferior"});
    // QMarginsF takes left, top, right, bottom, which is not the order of the keys above.
    inf.margenes_ = QMarginsF(m.positivo("izquierdo", 10), m.positivo("superior", 10),
                              m.positivo("derecho", 10), m.positivo("inferior", 10));

    // Starting font for templates without "fuente", or for the parts of it they leave out.
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(8);
    base = leeFuente(nombre, QStringLiteral("fuente"), l.objeto("fuente"), base);

    // A template without "origen" fails at the next line, because "tabla" is required in the
    // resulting empty object.
    Lector origen(nombre, QStringLiteral("origen"), l.objeto("origen"), {"tabla", "saltoPagina"});
    inf.tabla_ = origen.texto("tabla", {}, true);
    if (inf.tabla_.isEmpty())
        origen.falla(QStringLiteral("«tabla» vacía"));
    // Empty when the template names no page-break field.
    inf.saltoPagina_ = origen.texto("saltoPagina");

    const QJsonObject disp = l.objeto("disposicion");
    // A template without "disposicion" gives an empty object here, and so a list.
    const QString tipo = disp.value(QLatin1String("tipo")).toString(QStringLiteral("lista"));
    if (tipo == QLatin1String("lista")) {
        // Built only for the key check in its constructor: "filas" in a list layout fails the
        // load.
        Lector d(nombre, QStringLiteral("disposicion"), disp, {"tipo"});
        inf.disposicion_ = Disposicion::Lista;
    } else if (tipo == QLatin1String("etiquetas")) {
        Lector d(nombre, QStringLiteral("disposicion"), disp,
                 {"tipo", "filas", "columnas", "ancho", "alto", "pasoHorizontal", "pasoVertical"});
        inf.disposicion_ = Disposicion::Etiquetas;
        // Fractions are cut before the test below, so 2.5 counts as 2 while 0.9 becomes 0 and is
        // refused.
        inf.filas_ = int(d.numero("filas", 0, true));
        inf.columnas_ = int(d.numero("columnas", 0, true));
        if (inf.filas_ < 1 || inf.columnas_ < 1)
            d.falla(QStringLiteral("«filas» y «columnas» han de ser 1 o más"));
        inf.etiqueta_ = QSizeF(d.positivo("ancho", 0, true), d.positivo("alto", 0, true));
        // The step runs from one label's edge to the same edge of the next, so defaulting to the
        // label's size means labels without gaps: 70 mm wide labels start at 0, 70 and 140.
        inf.paso_ = QSizeF(d.positivo("pasoHorizontal", inf.etiqueta_.width()),
                           d.positivo("pasoVertical", inf.etiqueta_.height()));
    } else {
        throw ErrorInforme(QStringLiteral("Informe «%1»: disposicion: tipo desconocido «%2»")
                               .arg(nombre, tipo));
    }

    inf.cabecera_ = leeBanda(nombre, QStringLiteral("cabecera"), l.objeto("cabecera"), base, false);
    inf.detalle_ = leeBanda(nombre, QStringLiteral("detalle"), l.objeto("detalle"), base, true);
    inf.pie_ = leeBanda(nombre, QStringLiteral("pie"), l.objeto("pie"), base, false);
    inf.final_ = leeBanda(nombre, QStringLiteral("final"), l.objeto("final"), base, false);
    // Tests for the key and not the height, so even an empty "final" is refused with labels.
    if (inf.disposicion_ == Disposicion::Etiquetas && l.tiene("final"))
        throw ErrorInforme(
            QStringLiteral("Informe «%1»: final: solo en la disposición «lista»").arg(nombre));

    // leeBanda accepts a height of 0, but a list fills its page with as many details as fit, and
    // that number has no limit at height 0.
    if (inf.disposicion_ == Disposicion::Lista && inf.detalle_.alto <= 0)
        throw ErrorInforme(
            QStringLiteral("Informe «%1»: detalle: «alto» ha de ser mayor que 0").arg(nombre));
    // Height left for details between header and footer. A4 upright with margins of 10, a header
    // of 30 and a footer of 10 leaves 297 - 20 - 40 = 237 mm.
    const double cuerpo = inf.papel_.height() - inf.margenes_.top() - inf.margenes_.bottom()
        - inf.cabecera_.alto - inf.pie_.alto;
    if (inf.disposicion_ == Disposicion::Lista && cuerpo < inf.detalle_.alto)
        throw ErrorInforme(
            QStringLiteral("Informe «%1»: no cabe ningún detalle entre cabecera y pie").arg(nombre));
    // The final band may have to open a page of its own, so it must fit an empty body. An absent
    // one has height 0, and the test then still refuses a negative body, where margins, header and
    // footer exceed the paper.
    if (cuerpo < inf.final_.alto)
        throw ErrorInforme(
            QStringLiteral("Informe «%1»: final: no cabe entre cabecera y pie").arg(nombre));
    return inf;
}

QPageLayout Informe::disenoPagina() const
{
    // papel_ already has the orientation applied, while QPageLayout expects the upright size and
    // turns it itself. Landscape A4, stored as 297 x 210, is passed as 210 x 297 with Landscape;
    // passing it unswapped would apply the turn twice. Square paper counts as portrait.
    const bool horizontal = papel_.width() > papel_.height();
    const QSizeF vertical = horizontal ? papel_.transposed() : papel_;
    // ExactMatch keeps a custom size as given instead of letting Qt replace it with a standard
    // size close to it.
    return QPageLayout(QPageSize(vertical, QPageSize::Millimeter, QString(),
                                 QPageSize::ExactMatch),
                       horizontal ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QSizeF Informe::papelMm() const
{
    return papel_;
}

} // namespace informes
