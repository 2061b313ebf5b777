#pragma once
// One user label layout as stored: the layout row and its item rows.

#include <QString>

#include <vector>

namespace etiquetas {

struct GeometriaEtiqueta {
    // Millimetres as decimal text of at most five characters ("25,4", "8.8", "0").
    QString anchoHoja, altoHoja, anchoEtiqueta, altoEtiqueta;
    QString margenSuperior, margenInferior, margenIzquierdo, margenDerecho;
    int filas = 0;
    int columnas = 0;
    QString primeraFila = QStringLiteral("SI");   // "SI" or "NO"
    QString ultimaFila = QStringLiteral("NO");
};

// The same geometry in twips (56.7 to the millimetre), for drawing.
struct GeometriaTwips {
    double anchoHoja = 0, altoHoja = 0, anchoEtiqueta = 0, altoEtiqueta = 0;
    double margenSuperior = 0, margenInferior = 0, margenIzquierdo = 0, margenDerecho = 0;
};
// Reads the eight texts with the program's decimal-text reader (comma or point).
GeometriaTwips enTwips(const GeometriaEtiqueta &g);

struct ItemEtiqueta {
    QString item;            // "Titulo", "Dato" or "Nota"
    int indice = 0;
    QString texto;
    QString fuente = QStringLiteral("Arial");
    int tamano = 4;          // position in kTamanosFuente
    int color = 0;           // palette number
    bool visible = false;
    bool negrita = false;
    bool cursiva = false;
    int izquierda = 0;       // twips from the label's top left corner
    int arriba = 0;
    bool operator==(const ItemEtiqueta &) const = default;
};

struct DisenoEtiqueta {
    QString nombre;
    GeometriaEtiqueta geometria;
    std::vector<ItemEtiqueta> items;   // kind by kind, ascending Indice

    // The item of a kind and index; nullptr when the layout lacks it.
    const ItemEtiqueta *item(const QString &item, int indice) const;
};

} // namespace etiquetas
