#pragma once
// The sheet and label dimensions of a designer: the numeric check of a
// field, the rows and columns of labels a sheet holds, and the consistency
// check that sizes the sheet and the virtual label. Eight texts in
// millimetres, written with a decimal comma or point, go in; numbers are
// written back with a comma, whatever the machine's locale.

#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace etiquetas {

// The eight fields in the order of the panel (and of the Enter chain).
enum CampoDimension {
    AnchoHoja, AltoHoja, AnchoEtiqueta, AltoEtiqueta, MargenSuperior, MargenInferior, MargenIzquierdo, MargenDerecho,
    kCamposDimension
};
using TextosDimension = std::array<QString, kCamposDimension>;

const char *nombreCampo(CampoDimension c);
inline constexpr int kLargoDimension = 5;
TextosDimension dimensionesPorDefecto();

// A whole number from a real: the nearest one, an exact half to the even neighbour.
long long redondeaPar(double v);
// A single-precision value as the program writes it: up to seven significant
// digits, decimal comma, no grouping ("8,8", "0,5", "210").
QString textoNumero(float v);
// Twips shown in millimetres with the pattern "#####0.0#" and a decimal comma
// (0 -> "0,0", 567 -> "10,0", 1000 -> "17,64", -198.45 -> "-3,5").
QString textoMilimetros(double twips);

// VerificarNumerico without the message: a blank text becomes "0" (true); a
// number passes; anything else is false and the text stays.
bool esNumeroDimension(QString &texto);
// A field left for the way out takes its text without a word: the text as
// the numeric check writes it, when every check of the field and of the
// dimensions takes it with the other fields as `textos` holds them;
// nothing otherwise.
std::optional<QString> tomaEnSilencio(TextosDimension textos, CampoDimension c, QString texto);
// What a field refuses of a number typed into it, whatever the other fields
// hold: a sheet of no width or height (0 or less), which no label fits.
// Nothing when the field takes it.
std::optional<QString> rechazoDeCampo(CampoDimension c, const QString &texto);

struct FilasColumnas {
    long long filas = 0;
    long long columnas = 0;
    bool estaSeguro = false;       // rows outside 1-100 or columns outside 1-5
    QString texto;                 // "11 Filas x 3 Etiquetas"
};
// CalculaFilasColumnas: rewrites the eight texts as numbers and counts. A
// label of no width fits no column, and one of no height no row: 0.
FilasColumnas calculaFilasColumnas(TextosDimension &textos);

struct MedidasTwips {
    double anchoEtiqueta = 0, altoEtiqueta = 0, izquierda = 0, arriba = 0;   // the virtual label in the sheet
    double anchoHoja = 0, altoHoja = 0;
};
struct FalloDimensiones {
    QString mensaje;
    std::vector<CampoDimension> aCero;   // fields set to "0"
    CampoDimension foco = AnchoEtiqueta;
};
// VerificaDimensiones: the first failing check, with the fields it zeroes
// (already zeroed in `textos`), or the sizes in twips. A sheet of no width
// or height is named first and its field kept as it is: every field a
// failure gives the focus to then has values that pass.
struct ResultadoDimensiones {
    std::optional<FalloDimensiones> fallo;
    MedidasTwips medidas;
};
ResultadoDimensiones verificaDimensiones(TextosDimension &textos);

// Why a layout cannot be stored, with the field to put right: sizes that
// fail VerificaDimensiones give its message and field (none is zeroed); a
// label of no width, or columns the label dialog cannot print (none, or more
// than the table's 16 bits hold), gives the width's message; the same of
// the height gives the height's. Nothing when it can be stored.
struct RechazoGuardado {
    QString mensaje;
    CampoDimension campo = AnchoEtiqueta;
    bool formato = false;   // the numeric check's refusal, told as the field tells it when left
};
std::optional<RechazoGuardado> rechazoAlGuardar(const TextosDimension &textos, long long filas, long long columnas);
// The numeric check of every field as the operator left it, before anything
// rewrites the texts: the first field, in the panel's order, that holds no
// number (esNumeroDimension), with kErrorFormato. Every way to a store runs it
// first, so "2,5,7" is refused as it is on leaving its field, never stored as 2.
inline constexpr const char *kErrorFormato = "Error en FORMATO NUMERICO";
std::optional<RechazoGuardado> rechazoDeFormato(const TextosDimension &textos);

// Whether an item dropped with its top at `nuevoArriba` (twips) stays above
// the bottom edge of a label whose height is the text `altoEtiqueta` (mm).
bool cabeSobreElBorde(double nuevoArriba, double altoItem, const QString &altoEtiqueta);

// The vertical scroll value that brings a virtual label lower than 2700
// twips into view; 0 otherwise.
int desplazamientoVertical(double arribaEtiqueta, double altoEtiqueta);
// A scroll range is 16 bits: a sheet larger than that ends at 32767.
int maximoDesplazamiento(double twips);

// The designers' screen: 15 twips to the pixel (96 dots to the inch), a
// length there the nearest whole pixel.
inline constexpr double kTwipsPorPixelPantalla = 15;
int enPixeles(double twips);
// An item's box on screen: each edge is rounded on its own, so that texts
// apart on paper have boxes apart on screen, and a text inside the label a
// box inside it; at least one pixel each way.
QRect cajaEnPixeles(double izquierda, double arriba, double ancho, double alto);

} // namespace etiquetas
