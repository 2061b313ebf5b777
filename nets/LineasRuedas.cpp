/*
 * Carries texts between the session's entries, the grid's cursor line and the record panel's
 * boxes. Operations without a line argument work on cursor_.linea, and cursor_ refers to the
 * window's own cursor, so it must stand on the right line before the call. Drawing a page moves
 * that shared cursor for a while and then puts it back. While enLinea_ is set the program itself
 * is writing the cells, and saleLinea stops after the colour.
 */
#include "nets/LineasRuedas.h"

#include "nets/SesionRuedas.h"

#include "qso/CuadriculaQsos.h"
#include "qso/Historial.h"
#include "qso/PanelPaisVentana.h"
#include "qso/VentanaRegistro.h"
#include "shell/Sesion.h"
#include "stations/TextosFicha.h"

#include "platform/ui/CampoTexto.h"

#include <QDate>

namespace nets {

namespace {

// The nine line boxes BloqueaCamposLinea opens and locks.
const char *const kCamposBloqueables[] = {"Indicativo", "Operador",   "Provincia", "QraLocatorRecibido", "RsEnviado",
                                          "RsRecibido", "EnvioQsl",   "Banda",     "Modo"};

// The record panel's boxes each line column takes (the date apart).
const std::pair<const char *, int> kCajasDeLinea[] = {
    {"HoraQso", 3},    {"Indicativo", 4}, {"IndicativoPropio", 38}, {"Operador", 5},   {"Provincia", 6},
    {"QraLocatorRecibido", 19}, {"RsEnviado", 11}, {"RsRecibido", 12}, {"EnvioQsl", 13}, {"Banda", 9}, {"Modo", 10}};

// The grid rebuilds: the line boxes' leave handling waits until it ends.
class Reconstruccion {
public:
    // The former value is put back rather than false, so a guard opened inside another does not
    // end the outer one's wait.
    explicit Reconstruccion(bool &enLinea) : enLinea_(enLinea), antes_(enLinea) { enLinea_ = true; }
    ~Reconstruccion() { enLinea_ = antes_; }

private:
    bool &enLinea_;
    bool antes_;
};

} // namespace

LineasRuedas::LineasRuedas(qso::VentanaRegistro &ventana, qso::CuadriculaQsos &rejilla, SesionRuedas &sesionRuedas,
                           shell::Sesion &sesion, CursorRuedas &cursor)
    : v_(ventana), rejilla_(rejilla), sesionRuedas_(sesionRuedas), sesion_(sesion), cursor_(cursor)
{
}

ui::CampoTexto *LineasRuedas::celda(const QString &columna, int fila) const
{
    return rejilla_.celda(columna, fila);
}

void LineasRuedas::ColoreaFechaLinea(bool resaltada, int fila)
{
    // Unmarking leaves FilaActual alone, so a page redraw, which unmarks the seven lines, does not
    // change the row the shared panels use.
    if (resaltada)
        rejilla_.FilaActual = fila;   // the row the shared panels take as highlighted
    qso::MarcaLineaHistorial(resaltada, fila, v_);
}

void LineasRuedas::DescargaLineasLista()
{
    const Reconstruccion r(enLinea_);
    for (const QString &n : nombresColumnas())
        celdaActual(n)->clear();
}

void LineasRuedas::MuestraLineaSesion(int entrada)
{
    // The texts follow the order of nombresColumnas(), the same order GuardaLineaSesion stores.
    // The list must hold kColumnas texts even for an entry past the last one, since dibujaPagina
    // asks for those and at() needs a valid index.
    const QStringList e = sesionRuedas_.entrada(entrada);
    for (int i = 0; i < kColumnas; ++i)
        celdaActual(nombresColumnas().at(i))->setText(e.at(i));
}

void LineasRuedas::GuardaLineaSesion(int entrada)
{
    QStringList e;
    for (const QString &n : nombresColumnas())
        e << celdaActual(n)->text();
    sesionRuedas_.guarda(entrada, e);
}

void LineasRuedas::BloqueaCamposLinea(int modo)
{
    for (const char *n : kCamposBloqueables)
        celdaActual(QLatin1String(n))->setBloqueoRaton(modo == 1);
}

// Every line ends up unmarked, and an open new line is drawn blank because its number lies past
// the last entry. The mark and the new line's texts therefore have to be set after this call.
void LineasRuedas::dibujaPagina()
{
    const Reconstruccion r(enLinea_);
    const int primera = PrimeraDePagina(cursor_);
    const int linea = cursor_.linea;
    for (int f = 0; f < kLineasPorPagina; ++f) {
        cursor_.linea = f;
        MuestraLineaSesion(primera + f);
        ColoreaFechaLinea(false, f);
    }
    cursor_.linea = linea;
}

void LineasRuedas::copiaCajasEnLinea(bool fechaFormateada)
{
    const Reconstruccion r(enLinea_);
    QString fecha = v_.text1(2)->text();
    if (fechaFormateada) {
        const QDate d = QDate::fromString(fecha.trimmed(), QStringLiteral("dd-MM-yyyy"));
        // A text that is no valid date goes into the line as typed; a valid one also loses its
        // surrounding spaces.
        if (d.isValid())
            fecha = d.toString(QStringLiteral("dd-MM-yyyy"));
    }
    celdaActual(QStringLiteral("FechaQso"))->setText(fecha);
    for (const auto &[columna, caja] : kCajasDeLinea)
        celdaActual(QLatin1String(columna))->setText(v_.text1(caja)->text());
}

void LineasRuedas::saleLinea(const QString &columna, int fila)
{
    ui::CampoTexto *e = celda(columna, fila);
    if (columna != QLatin1String("NumeroQso")) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, Qt::white);
        e->setPalette(p);
    }
    // This test comes after the colour, so a box left during a rebuild still turns white but its
    // text is not carried to the station boxes.
    if (enLinea_)
        return;
    const QString texto = e->text().trimmed();
    if (texto != e->text())
        e->setText(texto);
    // Only an empty station box is filled, so a value already there wins over the one typed in the
    // line.
    const auto aFicha = [this, &texto](int caja) {
        if (v_.text2(caja)->text().isEmpty() && !texto.isEmpty())
            v_.text2(caja)->setText(texto);
    };
    if (columna == QLatin1String("Operador")) {
        aFicha(stations::CampoOperador);
    } else if (columna == QLatin1String("Provincia")) {
        aFicha(stations::CampoProvincia);
    } else if (columna == QLatin1String("QraLocatorRecibido")) {
        aFicha(stations::CampoQraLocator);
        sesion_.LongitudOrigen = sesion_.estacion.LongitudPropia;
        sesion_.LatitudOrigen = sesion_.estacion.LatitudPropia;
        // Distance and bearing use the station box, not the line: if the box already held another
        // locator, that one counts.
        qso::MuestraDistanciaRumbo(v_, sesion_, v_.text2(stations::CampoQraLocator)->text(), QString());
    }
}

} // namespace nets
