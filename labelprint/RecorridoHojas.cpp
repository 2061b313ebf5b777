#include "labelprint/RecorridoHojas.h"

#include <algorithm>

namespace etiquetas {

int filaInicioHojasSiguientes(const ParametrosHoja &p)
{
    return p.primeraFila == QLatin1String("NO") ? 2 : 1;
}

int filaInicioPrimeraHoja(const ParametrosHoja &p)
{
    // A start row of 0 or below means the sheet's own first row.
    return p.filaInicial > 1 ? p.filaInicial : filaInicioHojasSiguientes(p);
}

int ultimaFilaUsada(const ParametrosHoja &p)
{
    return p.ultimaFila == QLatin1String("NO") ? p.filas - 1 : p.filas;
}

std::optional<QString> compruebaHojas(const ParametrosHoja &p)
{
    if (p.columnas < 1 || ultimaFilaUsada(p) < filaInicioHojasSiguientes(p))
        return QStringLiteral("Con %1 filas, %2 columnas y estas opciones de primera y última fila no queda sitio "
                              "para ninguna etiqueta en las hojas siguientes. Corrija la etiqueta antes de imprimir.")
            .arg(p.filas)
            .arg(p.columnas);
    return std::nullopt;
}

int recorreHojas(const ParametrosHoja &p, int registros, const VisitaEtiqueta &visita)
{
    int indice = 0;
    int hoja = 1;
    const int ultima = ultimaFilaUsada(p);
    auto recorreHoja = [&](int filaInicio, int colInicio) {
        for (int fila = filaInicio; fila <= ultima; ++fila) {
            for (int col = fila == filaInicio ? colInicio : 1; col <= p.columnas; ++col) {
                if (indice >= registros)
                    continue;
                const int usado = visita(indice, PosicionEtiqueta{hoja, fila, col});
                indice = std::max(usado, indice) + 1;
            }
        }
    };
    // A start column below 1 would put labels left of the sheet.
    recorreHoja(filaInicioPrimeraHoja(p), std::max(p.colInicial, 1));
    while (indice < registros) {
        ++hoja;
        recorreHoja(filaInicioHojasSiguientes(p), 1);
    }
    return hoja;
}

} // namespace etiquetas
