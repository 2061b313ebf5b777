/*
 * Computes cursor moves, list layout and focus targets from plain values, leaving the drawing to
 * the window. Abajo, Arriba and EliminaLineaQrt change the cursor in place, and the last also
 * changes the session. They keep line and entry in step, because PrimeraDePagina derives the page
 * from their difference. RedibujaTrasPaso needs a copy of the cursor taken before the step.
 */
#include "nets/ReglasRuedas.h"

#include "nets/SesionRuedas.h"

#include <cmath>

namespace nets {

int PrimeraDePagina(const CursorRuedas &c)
{
    const int enCursor = c.lineaNueva ? c.entrada + 1 : c.entrada;
    return qMax(1, enCursor - c.linea);
}

Paso Abajo(CursorRuedas &c, int lineas)
{
    if (c.entrada >= lineas) {
        // The limit is tested before the cursor is touched, so a full session leaves it unchanged.
        if (lineas >= kLimiteSesion)
            return Paso::Desbordamiento;
        if (c.lineaNueva)
            return Paso::Pitido;
        if (lineas > 0 && ++c.linea >= kLineasPorPagina)
            c.linea = 0;   // a fresh page below the last entry
        c.entrada = lineas;
        c.lineaNueva = true;
        return Paso::AbreLinea;
    }
    if (++c.linea >= kLineasPorPagina)
        c.linea = 0;
    ++c.entrada;
    return Paso::Mueve;
}

bool RedibujaTrasPaso(Paso paso, const CursorRuedas &antes, const CursorRuedas &ahora)
{
    // The first line of an empty session needs its own test, since the page starts at 1 both
    // before and after. So does a dropped line, which can leave the page the same while its texts
    // are still on the grid.
    return PrimeraDePagina(ahora) != PrimeraDePagina(antes) || paso == Paso::CancelaLinea ||
           (paso == Paso::AbreLinea && antes.entrada == 0);
}

Paso Arriba(CursorRuedas &c, int lineas)
{
    if (c.lineaNueva) {
        c.lineaNueva = false;
        if (lineas == 0) {
            c.linea = 0;
            c.entrada = 0;
            return Paso::CancelaVacia;
        }
        c.entrada = lineas;
        c.linea = c.linea == 0 ? kLineasPorPagina - 1 : c.linea - 1;
        return Paso::CancelaLinea;
    }
    if (c.linea == 0) {
        if (lineas == 0 || c.entrada <= 1)
            return Paso::Pitido;
        c.linea = kLineasPorPagina - 1;
        --c.entrada;
        return Paso::Mueve;
    }
    --c.linea;
    --c.entrada;
    return Paso::Mueve;
}

CasoQrt EliminaLineaQrt(SesionRuedas &sesion, CursorRuedas &c)
{
    const int k = c.entrada;
    const int n = sesion.lineas();
    sesion.elimina(k);
    c.lineaNueva = false;
    if (n - 1 <= 0) {
        c.linea = 0;
        c.entrada = 0;
        return CasoQrt::Vacia;
    }
    // The following entry moves up to number k, so the cursor stays put and now names that entry.
    if (k < n)
        return CasoQrt::Intermedia;
    // The last entry went: the cursor goes to the new last one, on the
    // previous page when it stood on line 0.
    c.entrada = n - 1;
    c.linea = c.linea == 0 ? kLineasPorPagina - 1 : c.linea - 1;
    return CasoQrt::Ultima;
}

std::array<int, 8> AnchosVerQsos(int anchoTwips)
{
    static const int factores[8] = {8, 11, 8, 7, 6, 11, 11, 32};
    const float d = float(anchoTwips) / 12150.0f;
    std::array<int, 8> r{};
    for (int i = 0; i < 8; ++i) {
        // At 18225 twips the scale is 1.5: factor 7 gives 10.5 and becomes 10. At 6075 it is 0.5,
        // and factor 11 gives 5.5, which becomes 6.
        const double x = double(float(factores[i]) * d);
        double entero = std::floor(x);
        const double resto = x - entero;
        if (resto > 0.5 || (resto == 0.5 && std::fmod(entero, 2.0) != 0.0))
            entero += 1;
        r[size_t(i)] = int(entero);
    }
    return r;
}

QString LineaVerQsos(const QStringList &campos, const std::array<int, 8> &anchos)
{
    QString linea;
    // value() yields an empty text for a missing field, so a short list still gives a full-width
    // line.
    for (int i = 0; i < 8; ++i)
        linea += campos.value(i).leftJustified(qMax(0, anchos[size_t(i)]), QLatin1Char(' '), true);
    return linea;
}

QDateTime HoraUtcRueda(const QDateTime &local, int diferenciaHoraUtc)
{
    // The date moves along with the hour: 01:00 with a difference of -2 becomes 23:00 of the day
    // before.
    return local.addSecs(qint64(diferenciaHoraUtc) * 3600);
}

QString SiguienteEnter(const QString &columna)
{
    static const std::pair<const char *, const char *> siguientes[] = {
        {"Operador", "Provincia"},    {"Provincia", "RsEnviado"},        {"RsEnviado", "RsRecibido"},
        {"RsRecibido", "EnvioQsl"},   {"EnvioQsl", "QraLocatorRecibido"}, {"QraLocatorRecibido", "Indicativo"},
        {"Banda", "Modo"},            {"Modo", "Indicativo"}};
    for (const auto &[de, a] : siguientes)
        if (columna == QLatin1String(de))
            return QString::fromLatin1(a);
    // An empty result also tells TeclaDeLinea to leave Enter to the box.
    return {};
}

FocoRuedas FocoAlActivar(const QString &area, const QString &modo)
{
    if (EnEstado(area, "LINEAQSOS")) {
        if (EnEstado(modo, "QRT"))
            return FocoRuedas::Cancelar;
        if (EnEstado(modo, "VERLIBRO") || EnEstado(modo, "CLUSTER"))
            return FocoRuedas::Aceptar;
        if (EnEstado(modo, "ALTA"))
            return FocoRuedas::Indicativo;
        if (EnEstado(modo, "VER QSOS"))
            return FocoRuedas::Lista;
        if (modo.isEmpty())
            return FocoRuedas::Numero;
    } else if (EnEstado(area, "QSO") && (EnEstado(modo, "ALTA") || EnEstado(modo, "MODIFICAR"))) {
        return FocoRuedas::Caja;
    }
    // Combinations not listed keep the focus, unlike FocoColocado, which falls back to the number.
    return FocoRuedas::Queda;
}

FocoRuedas FocoColocado(const QString &area, const QString &modo)
{
    if (EnEstado(modo, "ALTA"))
        return EnEstado(area, "QSO") ? FocoRuedas::Caja : FocoRuedas::Indicativo;
    if (EnEstado(modo, "MODIFICAR") || EnEstado(modo, "CONSULTA"))
        return FocoRuedas::Caja;
    if (EnEstado(modo, "CLUSTER"))
        return FocoRuedas::Aceptar;
    return FocoRuedas::Numero;
}

} // namespace nets
