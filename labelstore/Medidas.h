#pragma once
// What label layouts and QSL cards share: lengths in twips, the font-size
// list an item's SizeItem points into, and the 16-colour palette of label
// items and card items.

#include <QColor>
#include <QFont>
#include <QString>

#include <array>

namespace etiquetas {

// The whole program converts with these, not with 1440 / 25.4.
inline constexpr double kTwipsPorMm = 56.7;
inline constexpr double kTwipsPorCm = 567.0;
inline constexpr double kTwipsPorPunto = 20.0;

// TamanosFuente: SizeItem n is entry n, in points.
inline constexpr std::array<const char *, 15> kTamanosFuente{"4",  "5",  "6",  "7",  "8",  "9",  "10", "12",
                                                              "14", "18", "24", "32", "48", "64", "80"};
// The point size of a SizeItem; nullopt-like 0 for a position outside the list.
int puntosDeTamano(int sizeItem);

struct ColorPaleta {
    const char *nombre;   // as the designers list it
    int rojo, verde, azul;
};
inline constexpr std::array<ColorPaleta, 16> kPaleta{{
    {"Negro", 0, 0, 0},
    {"Azul", 0, 0, 128},
    {"Verde", 0, 128, 0},
    {"Aguamarina", 0, 128, 128},
    {"Rojo", 128, 0, 0},
    {"Fucsia", 128, 0, 128},
    {"Amarillo", 128, 128, 0},
    {"Blanco", 192, 192, 192},
    {"Gris", 128, 128, 128},
    {"Azul Claro", 0, 0, 255},
    {"Verde Claro", 0, 255, 0},
    {"Aguamarina Claro", 0, 255, 255},
    {"Rojo Claro", 255, 0, 0},
    {"Fucsia Claro", 255, 0, 255},
    {"Amarillo Claro", 255, 255, 0},
    {"Blanco Brillante", 255, 255, 255},
}};
// Colour n of the palette; a number outside 0 to 15 gives black.
QColor colorPaleta(int n);

// The face `cara` at `puntos` points, sized in twips and unhinted. The
// preview, the printer and the designers' virtual label all measure and draw
// an item's text with it, so an item takes the same room everywhere.
QFont fuenteEnTwips(const QString &cara, int puntos, bool negrita, bool cursiva);

} // namespace etiquetas
