/*
 * Decides what a new line contains and how its boxes react, using plain values and column names so
 * that no widget is needed. The window puts the returned texts on the grid, acts on the key
 * results and supplies the box texts through a callback.
 */
#include "nets/NuevaLineaRuedas.h"

#include "nets/ReglasRuedas.h"

namespace nets {

TextosLineaRuedas TextosNuevaLinea(const EntornoNuevaLinea &e)
{
    TextosLineaRuedas t{{"NumeroQso", QString::number(e.numeroQso)}};
    for (auto &fechaHora : FechaHoraLinea(e.utc))
        t.push_back(std::move(fechaHora));
    // Satellite propagation replaces just band and mode; the reports and own callsign come from
    // the same fields either way.
    const bool satelite = e.propagacion == QLatin1String("SAT");
    t.insert(t.end(), {{"Banda", satelite ? e.bandaSatelite : e.banda},
                       {"Modo", satelite ? e.modoSatelite : e.modo},
                       {"RsEnviado", e.rst},
                       {"RsRecibido", e.rst},
                       {"IndicativoPropio", e.indicativoPropio}});
    return t;
}

TextosLineaRuedas FechaHoraLinea(const QDateTime &utc)
{
    return {{"FechaQso", utc.toString(QStringLiteral("dd-MM-yyyy"))}, {"HoraQso", utc.toString(QStringLiteral("hh:mm"))}};
}

TeclaLinea TeclaDeLinea(const QString &columna, bool enter, bool escribe)
{
    // Enter is refused here as well as typing, while keys such as the arrows pass.
    if (columna == QLatin1String("NumeroQso"))
        return escribe || enter ? TeclaLinea::Pitido : TeclaLinea::Pasa;
    // `escribe` is not looked at here: any key but Enter counts as a change of the callsign, even
    // one that types nothing.
    if (columna == QLatin1String("Indicativo"))
        return enter ? TeclaLinea::EnterIndicativo : TeclaLinea::TecleaIndicativo;
    return enter && !SiguienteEnter(columna).isEmpty() ? TeclaLinea::Siguiente : TeclaLinea::Pasa;
}

const std::vector<CajaDeLinea> &CajasDeLinea()
{
    static const std::vector<CajaDeLinea> cajas = {
        {0, "NumeroQso"}, {2, "FechaQso"}, {3, "HoraQso"},         {4, "Indicativo"},  {38, "IndicativoPropio"},
        {9, "Banda"},     {10, "Modo"},    {11, "RsEnviado"},      {12, "RsRecibido"}};
    return cajas;
}

int CajaTrasIndicativo(const std::function<QString(int caja)> &texto)
{
    // The lowest empty box wins: with 5 and 6 filled and 7 empty the result is 7. A box holding
    // only spaces counts as filled.
    for (int caja : {5, 6, 7, 8})
        if (texto(caja).isEmpty())
            return caja;
    return 18;
}

} // namespace nets
