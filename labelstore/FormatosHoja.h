#pragma once
// The ten predefined label sheets of the label dialog, one table read by the
// label listing and by the tool that writes their report templates.

#include <QString>

#include <array>

namespace etiquetas {

struct FormatoHoja {
    int filas;
    int columnas;
    double anchoMm;          // label width
    double altoMm;           // label height
    const char *arriba;      // caption over the picture: "20 etiquetas"
    const char *abajo;       // caption under it: "105 x 29 mm"
};

// Format n (1 to 10) is entry n - 1. All are A4 sheets, the columns from the
// sheet's left edge and the rows centred from top to bottom.
inline constexpr std::array<FormatoHoja, 10> kFormatosHoja{{
    {10, 2, 105, 29, "20 etiquetas", "105 x 29 mm"},
    {8, 2, 105, 35, "16 etiquetas", "105 x 35 mm"},
    {8, 2, 105, 37, "16 etiquetas", "105 x 37 mm"},
    {7, 2, 105, 40, "14 etiquetas", "105 x 40 mm"},
    {7, 2, 105, 42.4, "14 etiquetas", "105 x 42,4 mm"},
    {6, 2, 105, 48, "12 etiquetas", "105 x 48 mm"},
    {11, 3, 70, 25.4, "33 etiquetas", "70 x 25,4 mm"},
    {9, 3, 70, 30, "27 etiquetas", "70 x 30 mm"},
    {8, 3, 70, 35, "24 etiquetas", "70 x 35 mm"},
    {11, 2, 105, 25.4, "22 etiquetas", "105 x 25,4 mm"},
}};

inline constexpr double kAnchoA4 = 210;
inline constexpr double kAltoA4 = 297;

// Formats 1 to 10; anything else is not a predefined format.
inline bool esFormatoHoja(int formato) { return formato >= 1 && formato <= 10; }
inline const FormatoHoja &formatoHoja(int formato) { return kFormatosHoja[size_t(formato - 1)]; }

} // namespace etiquetas
