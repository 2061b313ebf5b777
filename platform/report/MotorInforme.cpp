/*
 * Binds a template to its rows and parameters, splits the rows into pages and paints those pages.
 * The constructor checks the names and then runs reparte, which fills paginas_ with row indexes;
 * the methods after that are const and read this layout. Printing, PDF and preview pictures share
 * one path, from pintaPagina through pintaBanda to textoCampo, so a page breaks at the same row on
 * paper and on screen. Lengths stay in millimetres until pintaBanda scales them to the device.
 */
#include "platform/report/MotorInforme.h"

#include "platform/report/ErrorInforme.h"

#include "platform/caracteres/TextoImprimible.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <cmath>

namespace informes {

namespace {

// Runs once per band when the engine is built, so a wrong name stops the report even when the
// table has no rows. Names starting with '#' are skipped because textoCampo works them out itself
// and they have no column.
void compruebaCampos(const Informe &inf, const Banda &b, const DatosInforme &d, const Parametros &p)
{
    for (const Elemento &e : b.elementos) {
        if (e.tipo == Elemento::Tipo::Campo && !e.campo.startsWith(QLatin1Char('#'))) {
            if (d.ordinal(e.campo) < 0)
                throw ErrorInforme(
                    QStringLiteral("Informe «%1»: %2: campo desconocido «%3» en la tabla «%4»")
                        .arg(inf.nombre(), e.descripcion, e.campo, inf.tabla()));
        }
        if (e.tipo == Elemento::Tipo::Parametro && !p.contains(e.campo))
            throw ErrorInforme(QStringLiteral("Informe «%1»: %2: el programa no da el parámetro «%3»")
                                   .arg(inf.nombre(), e.descripcion, e.campo));
    }
}

bool esNulo(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// "0000" pads to four digits; "#" shows nothing for zero.
QString formateaNumero(const QVariant &v, const QString &formato)
{
    // The number goes through a double just to learn whether it is whole. A fraction, or a format
    // with characters other than '0' and '#', falls back to the plain text: 2.5 with "0000" prints
    // "2.5".
    const double n = v.toDouble();
    if (formato.isEmpty() || n != std::floor(n)
        || formato.contains(QRegularExpression(QStringLiteral("[^0#]"))))
        return v.toString();
    // The count of zeros is the minimum width and '#' adds nothing to it. 7 with "0000" becomes
    // "0007", 12345 stays whole, and 42 with "#" is "42".
    const int ceros = int(formato.count(QLatin1Char('0')));
    const qlonglong entero = v.toLongLong();
    if (entero == 0 && ceros == 0)
        return {};
    // The digits are padded without their sign, which is put in front afterwards: -7 with "000"
    // gives "-007", not "0-7".
    QString t = QString::number(entero < 0 ? -entero : entero).rightJustified(ceros, QLatin1Char('0'));
    return entero < 0 ? QLatin1Char('-') + t : t;
}

// A value as an item prints it.
QString textoValor(const QVariant &v, const QString &formato)
{
    // A null gives empty text, whatever the format, and pintaBanda draws nothing for it.
    if (esNulo(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(formato.isEmpty() ? QStringLiteral("dd-MM-yyyy") : formato);
    // Without a format the time of day is dropped and the date prints alone.
    case QMetaType::QDateTime:
        return v.toDateTime().toString(formato.isEmpty() ? QStringLiteral("dd-MM-yyyy") : formato);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return formateaNumero(v, formato);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("SI") : QStringLiteral("NO");
    default:
        // A stored row may hold control bytes; the page shows what a reader sees.
        return caracteres::SoloImprimible(v.toString());
    }
}

} // namespace

MotorInforme::MotorInforme(Informe informe, DatosInforme datos, Parametros parametros)
    : informe_(std::move(informe)), datos_(std::move(datos)), parametros_(std::move(parametros))
{
    // The four bands are checked before any layout, so an engine that exists has a column or a
    // parameter behind the names its items use.
    for (const Banda *b : {&informe_.cabecera(), &informe_.detalle(), &informe_.pie(), &informe_.bandaFinal()})
        compruebaCampos(informe_, *b, datos_, parametros_);
    // reparte indexes rows with this column's ordinal without testing it again, so an unknown name
    // has to stop here.
    if (!informe_.saltoPagina().isEmpty() && datos_.ordinal(informe_.saltoPagina()) < 0)
        throw ErrorInforme(
            QStringLiteral("Informe «%1»: origen, saltoPagina: campo desconocido «%2» en la tabla «%3»")
                .arg(informe_.nombre(), informe_.saltoPagina(), informe_.tabla()));
    // Goes last: it reads the bound template and rows, and the page count is unknown until it has
    // run.
    reparte();
}

MotorInforme MotorInforme::desdeBase(Informe informe, db::Database &base, Parametros parametros)
{
    // The rows are read in a statement of their own because the template is moved in the next one.
    // In a single call the move could come before tabla() and nombre() were read.
    DatosInforme d = DatosInforme::leeTabla(base, informe.tabla(), informe.nombre());
    return MotorInforme(std::move(informe), std::move(d), std::move(parametros));
}

// reparte puts the final band at the end of the last page, or adds a last page for it, so the last
// index serves both cases. A height of 0 means there is no final band.
int MotorInforme::paginaFinal() const
{
    return informe_.bandaFinal().alto > 0 ? paginas() - 1 : -1;
}

// Walks the rows in table order and opens a page when the current one is full or the break column
// changes. Each row lands on exactly one page and the order is kept, which pintaPagina relies on
// for the first and last row of a page.
void MotorInforme::reparte()
{
    int porPagina;
    if (informe_.disposicion() == Informe::Disposicion::Etiquetas) {
        porPagina = informe_.filasEtiquetas() * informe_.columnasEtiquetas();
    } else {
        // The small addition absorbs rounding: 0.3 / 0.1 comes out just under 3 and would lose a
        // row. With 247 mm of body and rows of 10 mm, 24.7 becomes 24.
        porPagina = std::max(1, int(std::floor(cuerpoLista() / informe_.detalle().alto + 1e-9)));
    }
    // -1 stands for no break column.
    const int salto = informe_.saltoPagina().isEmpty() ? -1 : datos_.ordinal(informe_.saltoPagina());

    paginas_.clear();
    for (int i = 0; i < int(datos_.filas.size()); ++i) {
        bool nueva = paginas_.empty() || int(paginas_.back().size()) >= porPagina;
        // Compares with the row placed just before, so only neighbours count: values 1, 2, 1 make
        // three pages, not two. Rows must arrive grouped by this column. Label sheets break in the
        // same way.
        if (!nueva && salto >= 0) {
            const QVariant &antes = datos_.filas.at(size_t(paginas_.back().back())).at(salto);
            nueva = antes != datos_.filas.at(size_t(i)).at(salto);
        }
        if (nueva)
            paginas_.emplace_back();
        paginas_.back().push_back(i);
    }
    // An empty report still shows its header and footer on one page.
    if (paginas_.empty())
        paginas_.emplace_back();
    // The final band under the last row, or on a page of its own.
    const double altoFinal = informe_.bandaFinal().alto;
    // In a body of 247 mm with rows of 10 mm, 23 rows and a band of 10 need 240 and fit; 24 rows
    // need 250, so a page without rows is added. The tolerance keeps an exact fit on the same
    // page.
    if (altoFinal > 0
        && double(paginas_.back().size()) * informe_.detalle().alto + altoFinal > cuerpoLista() + 1e-9)
        paginas_.emplace_back();
}

// For A4 portrait with margins of 10, a header of 20 and a footer of 10: 297 - 10 - 10 - 20 - 10 =
// 247 mm.
double MotorInforme::cuerpoLista() const
{
    return informe_.papelMm().height() - informe_.margenes().top() - informe_.margenes().bottom()
        - informe_.cabecera().alto - informe_.pie().alto;
}

// Parameters and page numbers are settled before the row is looked at, so they print even where
// fila is null, as on a report without rows.
QString MotorInforme::textoCampo(const Elemento &e, const QVariantList *fila, int pagina) const
{
    if (e.tipo == Elemento::Tipo::Parametro)
        return textoValor(parametros_.value(e.campo), e.formato);
    if (e.campo == QLatin1String("#pagina"))
        return QString::number(pagina + 1);
    if (e.campo == QLatin1String("#paginas"))
        return QString::number(paginas());
    if (!fila)
        return {};
    const int o = datos_.ordinal(e.campo);
    // A row shorter than the column list gives empty text instead of reading past its end.
    if (o < 0 || o >= fila->size())
        return {};
    return textoValor(fila->at(o), e.formato);
}

// Item positions are relative to origen, the band's corner on the sheet. Items are painted in
// template order, so a filled box meant as a background must come before the text over it.
void MotorInforme::pintaBanda(QPainter &p, const Banda &b, QPointF origen, const QVariantList *fila, int pagina) const
{
    const QPaintDevice *d = p.device();
    // Each axis has its own scale since a device may have different horizontal and vertical
    // resolutions. At 254 dots per inch a millimetre is 10 units.
    const double kx = d->logicalDpiX() / 25.4;
    const double ky = d->logicalDpiY() / 25.4;
    auto px = [&](const QRectF &mm) {
        return QRectF((origen.x() + mm.x()) * kx, (origen.y() + mm.y()) * ky, mm.width() * kx,
                      mm.height() * ky);
    };
    for (size_t i = 0; i < b.elementos.size(); ++i) {
        const Elemento &e = b.elementos[i];
        switch (e.tipo) {
        case Elemento::Tipo::Texto:
        case Elemento::Tipo::Campo:
        case Elemento::Tipo::Parametro: {
            const QString t =
                e.tipo == Elemento::Tipo::Texto ? e.texto : textoCampo(e, fila, pagina);
            if (t.isEmpty())
                break;
            const QRectF r = px(e.caja);
            p.save();
            // Cuts a long value at its box so it cannot run over its neighbour. The save and
            // restore around it keep the clip from hiding the items that follow.
            p.setClipRect(r);
            p.setFont(e.fuente);
            p.setPen(Qt::black);
            p.drawText(r, int(e.alineacion | Qt::AlignVCenter | Qt::TextSingleLine), t);
            p.restore();
            break;
        }
        case Elemento::Tipo::Linea: {
            // At least one device unit wide, so a thin rule still shows in a low-resolution
            // preview.
            p.setPen(QPen(Qt::black, std::max(e.grosor * kx, 1.0)));
            // Runs from the box's top left to its bottom right, so a height of 0 gives a
            // horizontal line and a width of 0 a vertical one.
            const QPointF a((origen.x() + e.caja.left()) * kx, (origen.y() + e.caja.top()) * ky);
            const QPointF z((origen.x() + e.caja.right()) * kx, (origen.y() + e.caja.bottom()) * ky);
            p.drawLine(a, z);
            break;
        }
        case Elemento::Tipo::Caja: {
            const QRectF r = px(e.caja);
            // The fill goes first so that it does not cover the border. Unlike a line, a box of
            // thickness 0 has no stroke at all.
            if (e.relleno.isValid())
                p.fillRect(r, e.relleno);
            if (e.grosor > 0) {
                p.setPen(QPen(Qt::black, std::max(e.grosor * kx, 1.0)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            break;
        }
        }
    }
}

void MotorInforme::pintaPagina(QPainter &p, int pagina) const
{
    // at() throws std::out_of_range for a page outside the layout.
    const std::vector<int> &filas = paginas_.at(size_t(pagina));
    const QMarginsF m = informe_.margenes();
    const QSizeF papel = informe_.papelMm();
    // The header reads the page's first row, the footer its last (a carried
    // total); a page that holds only the final band reads the report's last.
    const QVariantList *ultimaDelInforme = datos_.filas.empty() ? nullptr : &datos_.filas.back();
    const QVariantList *primera = filas.empty() ? ultimaDelInforme : &datos_.filas.at(size_t(filas.front()));
    const QVariantList *ultima = filas.empty() ? ultimaDelInforme : &datos_.filas.at(size_t(filas.back()));

    p.save();
    pintaBanda(p, informe_.cabecera(), QPointF(m.left(), m.top()), primera, pagina);
    const double arriba = m.top() + informe_.cabecera().alto;
    for (size_t k = 0; k < filas.size(); ++k) {
        QPointF origen;
        if (informe_.disposicion() == Informe::Disposicion::Etiquetas) {
            // Labels run left to right, then down: with two columns, k = 5 goes to column 1 of row
            // 2. Offsets use the pitch, which may be larger than the label and leave a gap.
            const int c = int(k) % informe_.columnasEtiquetas();
            const int f = int(k) / informe_.columnasEtiquetas();
            origen = QPointF(m.left() + c * informe_.pasoEtiquetas().width(),
                             arriba + f * informe_.pasoEtiquetas().height());
        } else {
            origen = QPointF(m.left(), arriba + double(k) * informe_.detalle().alto);
        }
        pintaBanda(p, informe_.detalle(), origen, &datos_.filas.at(size_t(filas[k])),
                   pagina);
    }
    // Follows the rows on this page; on a page without rows it starts right below the header.
    if (pagina == paginaFinal())
        pintaBanda(p, informe_.bandaFinal(),
                   QPointF(m.left(), arriba + double(filas.size()) * informe_.detalle().alto), ultimaDelInforme,
                   pagina);
    // Measured up from the sheet's bottom edge, so the footer stays put however few rows the page
    // has.
    pintaBanda(p, informe_.pie(), QPointF(m.left(), papel.height() - m.bottom() - informe_.pie().alto), ultima,
               pagina);
    p.restore();
}

bool MotorInforme::imprime(QPagedPaintDevice &dispositivo) const
{
    // The paper is set before the painter begins, so that the first page has it too.
    dispositivo.setPageLayout(informe_.disenoPagina());
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < paginas(); ++i) {
        // begin() already provides the first page; a new one is asked for just between pages,
        // which avoids a blank sheet at either end.
        if (i > 0 && !dispositivo.newPage()) {
            p.end();
            return false;
        }
        pintaPagina(p, i);
    }
    return p.end();
}

bool MotorInforme::guardaPdf(const QString &ruta, QString *error) const
{
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = QStringLiteral("No se puede escribir el fichero %1: %2")
                         .arg(ruta, fichero.errorString());
        return false;
    }
    bool ok;
    {
        // The inner block destroys the writer before the file is closed, so the writer does not
        // outlive its open device.
        QPdfWriter pdf(&fichero);
        pdf.setResolution(600);
        pdf.setCreator(QStringLiteral("Kz40"));
        pdf.setTitle(informe_.titulo().isEmpty() ? informe_.nombre() : informe_.titulo());
        ok = imprime(pdf);
    }
    fichero.close();
    // Painting can succeed while the disk does not, for instance when it is full. Closing flushes
    // what is buffered, so the file's error is read after it.
    if (ok && fichero.error() == QFileDevice::NoError)
        return true;
    // The reason is taken before remove(), which can reset the file's error.
    if (error)
        *error = QStringLiteral("No se puede escribir el fichero %1: %2")
                     .arg(ruta, fichero.errorString());
    // Leaves no half-written PDF behind. A file that was already at this path is gone too, since
    // opening it truncated it.
    fichero.remove();
    return false;
}

QImage MotorInforme::imagenPagina(int pagina, double puntosPorPulgada) const
{
    const QSizeF mm = informe_.papelMm();
    const double k = puntosPorPulgada / 25.4;
    // An A4 sheet of 210 x 297 mm at 254 dots per inch gives 2100 x 2970 pixels.
    QImage img(int(std::lround(mm.width() * k)), int(std::lround(mm.height() * k)),
               QImage::Format_RGB32);
    // pintaBanda and point-sized fonts take their scale from the image's own resolution, so it
    // must be set before the painter starts. 254 dots per inch are 10000 per metre.
    const int ppm = int(std::lround(puntosPorPulgada / 0.0254));
    img.setDotsPerMeterX(ppm);
    img.setDotsPerMeterY(ppm);
    // A new QImage holds undefined pixels, and the bands paint no paper background.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    pintaPagina(p, pagina);
    p.end();
    return img;
}

} // namespace informes
