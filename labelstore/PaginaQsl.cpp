#include "labelstore/PaginaQsl.h"

#include "labelstore/Medidas.h"

#include "platform/caracteres/TextoImprimible.h"

#include <QFontMetricsF>
#include <QPainter>

#include <stdexcept>

namespace etiquetas {

namespace {

// The label's font in twips: a pixel of this font is one twip.
QFont fuenteEnTwips(const RotuloQsl &r)
{
    QFont f(r.fuente);
    f.setPixelSize(std::max(1, qRound(r.puntos * kTwipsPorPunto)));
    f.setBold(r.negrita);
    f.setItalic(r.cursiva);
    return f;
}

// Design row of a page: name, text, left, top, width, height (0: fits
// its text), points, bold, alignment, frame, text colour, background.
struct Diseno {
    const char *nombre;
    const char *texto;
    int izquierda, arriba, ancho, alto;
    double puntos;
    bool negrita;
    Qt::Alignment alineacion;
    bool marco;
    QColor color;
    QColor fondo;
};

std::vector<RotuloQsl> rotulos(std::initializer_list<Diseno> filas)
{
    std::vector<RotuloQsl> out;
    for (const Diseno &d : filas) {
        RotuloQsl r;
        r.nombre = QString::fromLatin1(d.nombre);
        r.texto = QString::fromUtf8(d.texto);
        r.izquierda = d.izquierda;
        r.arriba = d.arriba;
        r.anchoFijo = d.ancho;
        r.altoFijo = d.alto;
        r.puntos = d.puntos;
        r.negrita = d.negrita;
        r.alineacion = d.alineacion;
        r.marco = d.marco;
        r.color = d.color;
        r.fondo = d.fondo;
        out.push_back(r);
    }
    return out;
}

// The Spanish flag: red, yellow twice as high, red.
QImage banderaEspana()
{
    QImage img(42, 28, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, 42, 7, QColor(170, 21, 27));
    p.fillRect(0, 7, 42, 14, QColor(241, 191, 0));
    p.fillRect(0, 21, 42, 7, QColor(170, 21, 27));
    return img;
}

} // namespace

double RotuloQsl::alto() const { return altoFijo > 0 ? altoFijo : QFontMetricsF(fuenteEnTwips(*this)).height(); }

double RotuloQsl::ancho() const
{
    return anchoFijo > 0 ? anchoFijo : QFontMetricsF(fuenteEnTwips(*this)).horizontalAdvance(texto);
}

RotuloQsl &PaginaQsl::rotulo(const QString &nombre)
{
    for (RotuloQsl &r : rotulos)
        if (r.nombre == nombre)
            return r;
    throw std::out_of_range("rótulo desconocido: " + nombre.toStdString());
}

const RotuloQsl &PaginaQsl::rotulo(const QString &nombre) const
{
    return const_cast<PaginaQsl *>(this)->rotulo(nombre);
}

PaginaQsl paginaFQsl()
{
    const QColor negro(Qt::black), rojo(255, 0, 0), azulOscuro(0, 0, 192), azul(0, 0, 255), nada;
    const Qt::Alignment c = Qt::AlignHCenter, i = Qt::AlignLeft;
    PaginaQsl p;
    p.ancho = 8292;
    p.alto = 5556;
    p.bandera = banderaEspana();
    p.rectBandera = QRectF(3960, 1290, 420, 420);
    p.rotulos = rotulos({
        {"EstacionBase", "", 120, 120, 8100, 1215, 57, true, c, false, negro, nada},
        {"Pais", "ESPAÑA", 30, 1620, 8235, 420, 18, true, c, false, rojo, nada},
        {"Label2", "DME", 720, 1860, 585, 270, 12, true, i, false, negro, nada},
        {"Dme", "00000", 1320, 1860, 735, 270, 12, true, i, false, negro, nada},
        {"Waz", "WAZ 14", 6300, 1860, 0, 0, 12, true, i, false, negro, nada},
        {"QraLocatorBase", "", 720, 2190, 0, 0, 12, true, i, false, negro, nada},
        {"Itu", "ITU 37", 6330, 2190, 0, 0, 12, true, i, false, negro, nada},
        {"Operador", "", 30, 2085, 8205, 255, 8.4, true, c, false, negro, nada},
        {"Direccion", "", 90, 2325, 8175, 255, 8.4, true, c, false, negro, nada},
        {"Poblacion", "", 90, 2490, 8145, 270, 8.4, true, c, false, negro, nada},
        {"LabelManager", "VÍA", 270, 2940, 2595, 255, 11.4, true, c, true, azulOscuro, nada},
        {"LabelIndicativo", "TO RADIO", 2850, 2940, 3495, 255, 11.4, true, c, true, azulOscuro, nada},
        {"QslManager", "", 270, 3180, 2595, 405, 18, true, c, true, negro, nada},
        {"Indicativo", "", 2850, 3180, 3495, 405, 18, true, c, true, negro, nada},
        {"Label5", "FECHA (Date)", 270, 3570, 1650, 270, 11.4, true, c, true, azulOscuro, nada},
        {"Label4", "UTC", 1890, 3570, 975, 270, 11.4, true, c, true, azulOscuro, nada},
        {"Label7", "RST", 2850, 3570, 900, 270, 11.4, true, c, true, azulOscuro, nada},
        {"Label6", "MHZ", 3750, 3570, 1185, 270, 11.4, true, c, true, azulOscuro, nada},
        {"Label8", "Modo (2X)", 4920, 3570, 1245, 270, 11.4, true, c, true, azulOscuro, nada},
        {"Label1", "Su Locator", 6150, 3570, 1245, 270, 11.4, true, c, true, azulOscuro, nada},
        {"FechaQso", "", 270, 3825, 1650, 300, 11.4, true, c, true, negro, nada},
        {"HoraQso", "", 1890, 3825, 975, 300, 11.4, true, c, true, negro, nada},
        {"RsEnviado", "", 2850, 3825, 900, 300, 11.4, true, c, true, negro, nada},
        {"Banda", "", 3750, 3825, 1185, 300, 11.4, true, c, true, negro, nada},
        {"Modo", "", 4920, 3825, 1245, 300, 11.4, true, c, true, negro, nada},
        {"QraLocatorRecibido", "", 6150, 3825, 1245, 300, 11.4, true, c, true, negro, nada},
        {"LabelConcurso", "CONCURSO", 270, 4110, 4020, 300, 11.4, true, c, true, azul, nada},
        {"LabelNumeralEnviado", "Núm. ", 4275, 4110, 660, 300, 11.4, true, c, true, azul, nada},
        {"LabelAlfaEnviado", "Letras o Ref.", 4920, 4110, 1635, 300, 11.4, true, c, true, azul, nada},
        {"LabelAlfaEnviadoAct", "Letras o Ref. Env.", 4260, 4110, 3135, 300, 11.4, true, c, true, azul, nada},
        {"LabelPuntosEnviados", "Puntos", 6540, 4110, 855, 300, 11.4, true, c, true, azul, nada},
        {"Concurso", "", 270, 4410, 4020, 300, 11.4, true, c, true, negro, nada},
        {"NumeralEnviado", "", 4260, 4410, 675, 300, 11.4, true, c, true, negro, nada},
        {"LiteralEnviado", "", 4920, 4410, 1635, 300, 11.4, true, c, true, negro, nada},
        {"LiteralEnviadoAct", "", 4260, 4410, 3135, 300, 11.4, true, c, true, negro, nada},
        {"PuntosEnviados", "", 6540, 4410, 855, 300, 11.4, true, c, true, negro, nada},
        {"NotaQsl", "", 270, 4710, 7815, 300, 8.4, false, i, false, negro, nada},
    });
    p.rotulo(QStringLiteral("NotaQsl")).cursiva = true;
    // The contest row shows one of its two arrangements; the contest one at first.
    p.rotulo(QStringLiteral("LabelAlfaEnviadoAct")).visible = false;
    p.rotulo(QStringLiteral("LiteralEnviadoAct")).visible = false;
    return p;
}

PaginaQsl paginaFImpQsl()
{
    const QColor negro(Qt::black), blanco(Qt::white), nada;
    const Qt::Alignment c = Qt::AlignHCenter, i = Qt::AlignLeft;
    PaginaQsl p;
    p.ancho = 8328;
    p.alto = 5532;
    // Sample texts: what the layout editor's preview and test print show
    // until the own station or a QSO fills an item.
    p.rotulos = rotulos({
        {"EstacionBase", "XX1XXX", 2496, 1056, 0, 0, 57, true, c, false, QColor(0, 0, 255), nada},
        {"Pais", "ESPAÑA", 3648, 120, 0, 0, 18, true, c, false, QColor(64, 64, 64), nada},
        {"Waz", "WAZ 14", 1440, 720, 0, 0, 10.8, true, c, false, negro, nada},
        {"Itu", "ITU 37", 2412, 720, 0, 0, 10.8, true, c, false, negro, nada},
        {"Locator", "LOCATOR", 5736, 720, 0, 0, 10.8, true, c, false, negro, nada},
        {"Indicativo", "XX1XXX", 384, 3816, 0, 0, 18, true, c, false, negro, blanco},
        {"FechaQso", "DD-MM-AA", 2160, 3930, 0, 0, 10.8, false, c, false, negro, blanco},
        {"HoraQso", "HH:MM", 3570, 3930, 0, 0, 10.8, false, c, false, negro, blanco},
        {"RsEnviado", "59", 4596, 3936, 0, 0, 10.8, false, c, false, negro, blanco},
        {"Banda", "21", 5364, 3924, 0, 0, 10.8, false, c, false, negro, blanco},
        {"Modo", "SSB", 6264, 3936, 0, 0, 10.8, false, c, false, negro, blanco},
        {"QslManager", "QSLMANAGER", 396, 3192, 0, 0, 18, true, c, false, negro, blanco},
        {"Operador", "Operador", 360, 4368, 0, 0, 10.8, false, i, false, negro, nada},
        {"Direccion", "Dirección", 360, 4632, 0, 0, 10.8, false, i, false, negro, nada},
        {"CodigoPostal", "Código Postal-Población", 360, 4896, 0, 0, 10.8, false, i, false, negro, nada},
        {"Municipio", "DME", 408, 2664, 0, 0, 10.8, false, i, false, negro, nada},
        {"PioBox", "P.Box:", 384, 5184, 0, 0, 10.8, false, i, false, negro, nada},
        {"Nota", "Nota", 4680, 5232, 0, 0, 10.8, false, i, false, negro, nada},
    });
    p.rotulo(QStringLiteral("QslManager")).visible = false;
    return p;
}

void pintaPaginaQsl(QPainter &p, const PaginaQsl &pagina, double pxPorTwip)
{
    p.save();
    p.scale(pxPorTwip, pxPorTwip);
    const QRectF hoja(0, 0, pagina.ancho, pagina.alto);
    p.fillRect(hoja, Qt::white);
    p.setClipRect(hoja);
    if (!pagina.fondo.isNull())
        p.drawImage(hoja, pagina.fondo);
    if (pagina.banderaVisible && !pagina.bandera.isNull())
        p.drawImage(pagina.rectBandera, pagina.bandera);
    for (const RotuloQsl &r : pagina.rotulos) {
        if (!r.visible)
            continue;
        const QRectF caja(r.izquierda, r.arriba, r.ancho(), r.alto());
        if (r.fondo.isValid())
            p.fillRect(caja, r.fondo);
        if (r.marco) {
            p.setPen(QPen(Qt::black, 15));
            p.setBrush(Qt::NoBrush);
            p.drawRect(caja);
        }
        if (r.texto.isEmpty())
            continue;
        p.setFont(fuenteEnTwips(r));
        p.setPen(r.color);
        // A fixed-size label keeps its text inside its box.
        // A stored row may hold control bytes; the card shows what a reader sees.
        const QString texto = caracteres::SoloImprimible(r.texto);
        if (r.anchoFijo > 0)
            p.drawText(caja, int(r.alineacion | Qt::AlignTop | Qt::TextSingleLine), texto);
        else
            p.drawText(QPointF(r.izquierda, r.arriba + QFontMetricsF(fuenteEnTwips(r)).ascent()), texto);
    }
    p.restore();
}

} // namespace etiquetas
