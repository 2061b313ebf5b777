#pragma once
// A report template: what the printing features fill a work table for and
// then print. Templates are JSON texts of our own, kept in data/informes/ and
// stored in the `Fichero` field of table `Report` of AdmRpt.Mdb.
//
// Format (lengths in millimetres, font sizes in points, every key optional
// unless marked; an unknown key, kind or value fails the load with a message
// naming the template, the item and the key):
//
//   {
//     "formato": 1,                                     required, this version
//     "titulo": "Libro de Guardia",                     caption of the preview
//     "papel": { "tamano": "A4" | "A5" | "Letter" | "Legal" | [ancho, alto],
//                "orientacion": "vertical" | "horizontal",
//                "margenes": { "izquierdo", "derecho", "superior", "inferior" } },
//     "fuente": { "familia": "DejaVu Sans", "tamano": 8, "negrita": false,
//                 "cursiva": false },                   default of every item
//     "origen": { "tabla": "Listados",                  required: rows read in insertion order
//                 "saltoPagina": "Pagina" },            new page when this field changes
//     "disposicion": { "tipo": "lista" }                one detail band under the other
//                  | { "tipo": "etiquetas", "filas": R, "columnas": C,
//                      "ancho": w, "alto": h,           one detail band per label,
//                      "pasoHorizontal": dx, "pasoVertical": dy },  R x C to a page, row by row
//     "cabecera": banda, "detalle": banda (required), "pie": banda,
//     "final": banda                                    list only: once, under the last detail
//   }
//   banda    = { "alto": mm, "elementos": [ elemento, ... ] }
//   elemento = { "tipo": "texto", "texto": "...", caja, "alineacion", "fuente" }
//            | { "tipo": "campo", "campo": "Indicativo" | "#pagina" | "#paginas",
//                "formato": "dd-MM-yyyy" | "0000" | "#", caja, "alineacion", "fuente" }
//            | { "tipo": "parametro", "parametro": "Total", "formato", caja, "alineacion", "fuente" }
//            | { "tipo": "linea", "x1", "y1", "x2", "y2", "grosor" }
//            | { "tipo": "caja", caja, "grosor", "relleno": "#rrggbb" }
//   caja     = "x", "y", "ancho", "alto", relative to the band's top left corner
//   alineacion = "izquierda" (default) | "centro" | "derecha"
//
// The page header shows the fields of the first row of its page, the footer
// those of its last (the last rows may be blank fillers). The final band
// follows the last detail band and shows the fields of the report's last
// row; when it does not fit above the footer it opens a page of its own. A
// "parametro" is a value the printing feature hands over with the rows (a
// total, the own call), printed as a field is; the report refuses to start
// when the feature gives no value of that name. "#pagina" is the printed
// page's number counted from 1, "#paginas" the number of pages. A date field without "formato" prints as
// "dd-MM-yyyy"; a number "formato" made of "0" and "#" pads with zeros to the
// count of "0", and prints nothing for zero when it has no "0". A list page
// takes as many detail bands as fit between header and footer.
// No scripting: the engine only places what the template names.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <vector>

namespace informes {

struct Elemento {
    enum class Tipo { Texto, Campo, Parametro, Linea, Caja };
    Tipo tipo = Tipo::Texto;
    QString descripcion;   // "detalle, elemento 3", for messages
    QRectF caja;           // mm; for a line, its two ends are caja's corners (x1,y1)-(x2,y2)
    QString texto;         // Texto
    QString campo;         // Campo; Parametro: the parameter's name
    QString formato;       // Campo, Parametro
    Qt::Alignment alineacion = Qt::AlignLeft;
    QFont fuente;
    double grosor = 0.2;   // Linea, Caja: pen width in mm
    QColor relleno;        // Caja: invalid for none
};

struct Banda {
    double alto = 0;       // mm
    std::vector<Elemento> elementos;
};

class Informe {
public:
    enum class Disposicion { Lista, Etiquetas };

    // Parses a template. `nombre` is its key in the store, for messages.
    // Throws ErrorInforme.
    static Informe desdeJson(const QByteArray &json, const QString &nombre);

    const QString &nombre() const { return nombre_; }
    const QString &titulo() const { return titulo_; }
    // Paper in millimetres, orientation applied, with zero margins: the
    // renderer paints in full-page coordinates and keeps the template's
    // margins itself.
    QPageLayout disenoPagina() const;
    QSizeF papelMm() const;   // width and height as printed
    QMarginsF margenes() const { return margenes_; }

    const QString &tabla() const { return tabla_; }
    const QString &saltoPagina() const { return saltoPagina_; }

    Disposicion disposicion() const { return disposicion_; }
    int filasEtiquetas() const { return filas_; }
    int columnasEtiquetas() const { return columnas_; }
    QSizeF tamanoEtiqueta() const { return etiqueta_; }
    QSizeF pasoEtiquetas() const { return paso_; }

    const Banda &cabecera() const { return cabecera_; }
    const Banda &detalle() const { return detalle_; }
    const Banda &pie() const { return pie_; }
    const Banda &bandaFinal() const { return final_; }

private:
    QString nombre_;
    QString titulo_;
    QSizeF papel_{210, 297};
    QMarginsF margenes_{10, 10, 10, 10};
    QString tabla_;
    QString saltoPagina_;
    Disposicion disposicion_ = Disposicion::Lista;
    int filas_ = 0;
    int columnas_ = 0;
    QSizeF etiqueta_;
    QSizeF paso_;
    Banda cabecera_;
    Banda detalle_;
    Banda pie_;
    Banda final_;
};

} // namespace informes
