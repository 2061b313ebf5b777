#include "labelstore/PaginaQsl.h"

#include "labelstore/Medidas.h"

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
    return f;
}

RotuloQsl rotulo(const char *nombre, const QString &texto, double puntos = 10.8, bool negrita = false,
                 bool visible = true)
{
    RotuloQsl r;
    r.nombre = QString::fromLatin1(nombre);
    r.texto = texto;
    r.puntos = puntos;
    r.negrita = negrita;
    r.visible = visible;
    return r;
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

double RotuloQsl::alto() const { return QFontMetricsF(fuenteEnTwips(*this)).height(); }

double RotuloQsl::ancho() const { return QFontMetricsF(fuenteEnTwips(*this)).horizontalAdvance(texto); }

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
    PaginaQsl p;
    p.ancho = 14 * kTwipsPorCm;
    p.alto = 9 * kTwipsPorCm;
    p.bandera = banderaEspana();
    p.rectBandera = QRectF(0, 0, 420, 420);
    p.rotulos = {rotulo("EstacionBase", {}, 36, true),
                 rotulo("QraLocatorBase", {}, 10.8, true),
                 rotulo("Waz", QStringLiteral("WAZ 14"), 10.8, true),
                 rotulo("Itu", QStringLiteral("ITU 37"), 10.8, true),
                 rotulo("Pais", QStringLiteral("ESPAÑA"), 18, true),
                 rotulo("Operador", {}),
                 rotulo("Direccion", {}),
                 rotulo("Poblacion", {}),
                 rotulo("EtiquetaDme", QStringLiteral("DME")),
                 rotulo("Dme", QStringLiteral("00000"))};
    return p;
}

PaginaQsl paginaFImpQsl()
{
    PaginaQsl p;
    p.rotulos = {rotulo("Nota", {}),
                 rotulo("Municipio", QStringLiteral("DME")),
                 rotulo("QslManager", {}, 18, true, false),
                 rotulo("Pais", QStringLiteral("ESPAÑA"), 18, true),
                 rotulo("PioBox", QStringLiteral("P.Box:")),
                 rotulo("CodigoPostal", {}),
                 rotulo("Direccion", {}),
                 rotulo("Operador", {}),
                 rotulo("Modo", {}),
                 rotulo("Banda", {}),
                 rotulo("RsEnviado", {}),
                 rotulo("HoraQso", {}),
                 rotulo("FechaQso", {}),
                 rotulo("Indicativo", {}, 18, true),
                 rotulo("Locator", QStringLiteral("LOCATOR"), 10.8, true),
                 rotulo("Itu", QStringLiteral("ITU 37"), 10.8, true),
                 rotulo("Waz", QStringLiteral("WAZ 14"), 10.8, true),
                 rotulo("EstacionBase", {}, 57, true)};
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
        if (!r.visible || r.texto.isEmpty())
            continue;
        const QFont f = fuenteEnTwips(r);
        p.setFont(f);
        p.setPen(r.color);
        p.drawText(QPointF(r.izquierda, r.arriba + QFontMetricsF(f).ascent()), r.texto);
    }
    p.restore();
}

} // namespace etiquetas
