#pragma once
// Lays a template's rows out on pages and paints them on any QPainter device.
//
// Painting is in full-page coordinates: (0, 0) is the paper's top left corner
// and the template's margins are kept by the engine, so the device must paint
// the whole sheet (QPdfWriter with zero margins, QPrinter with fullPage).

#include "platform/report/DatosInforme.h"
#include "platform/report/Informe.h"

#include <QImage>
#include <QString>
#include <QVariantMap>

#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace db {
class Database;
}

namespace informes {

// The values a printing feature hands over with the rows, by name.
using Parametros = QVariantMap;

class MotorInforme {
public:
    // Binds a template to its rows and parameters. Throws ErrorInforme naming
    // the template, the item and the name when an item names a field the rows
    // lack or a parameter not given.
    MotorInforme(Informe informe, DatosInforme datos, Parametros parametros = {});
    // Reads the template's source table from `base` (the book's database).
    static MotorInforme desdeBase(Informe informe, db::Database &base, Parametros parametros = {});

    const Informe &informe() const { return informe_; }
    const DatosInforme &datos() const { return datos_; }
    int paginas() const { return int(paginas_.size()); }
    // Rows of a page, as indexes into datos().filas; for labels, in position order.
    const std::vector<int> &filasPagina(int pagina) const { return paginas_.at(size_t(pagina)); }

    // Paints page `pagina` (from 0) on a painter whose device covers the whole sheet.
    void pintaPagina(QPainter &p, int pagina) const;
    // Paints every page on a paged device (a printer or a PDF writer), after
    // giving it the template's paper. False when the device cannot be painted.
    bool imprime(QPagedPaintDevice &dispositivo) const;
    // Writes the report as a PDF file. False, with the reason in `error`, when
    // the file cannot be written.
    bool guardaPdf(const QString &ruta, QString *error = nullptr) const;
    // One page as a picture at `puntosPorPulgada`, for the preview.
    QImage imagenPagina(int pagina, double puntosPorPulgada) const;

    // The text a "campo" or "parametro" item shows for a row (nullptr: no
    // row) on a page: printable characters only (caracteres::SoloImprimible).
    QString textoCampo(const Elemento &e, const QVariantList *fila, int pagina) const;
    // The page the final band is printed on, under its rows; -1 without one.
    int paginaFinal() const;

private:
    void reparte();
    double cuerpoLista() const;   // mm between header and footer
    void pintaBanda(QPainter &p, const Banda &b, QPointF origen, const QVariantList *fila,
                    int pagina) const;

    Informe informe_;
    DatosInforme datos_;
    Parametros parametros_;
    std::vector<std::vector<int>> paginas_;
};

} // namespace informes
