#pragma once
// One user-layout label on a surface: QSL labels with one QSO, address
// labels, and QSL labels holding a run of up to five QSOs of one call. The
// preview and the printer share every step; the printer only draws 172
// twips up and to the left, where its printable area begins.

#include "labelprint/ColaEtiquetas.h"
#include "labelprint/Superficie.h"
#include "labelstore/DisenoEtiqueta.h"

#include <QImage>

#include <optional>
#include <vector>

namespace etiquetas {

inline constexpr double kDesplazamientoImpresora = 172;

struct RemitenteEtiqueta {   // the own station
    QString indicativo, operador, direccion, codigoPostal, poblacion, provincia, pais;
};

struct ContextoEtiqueta {
    ModoEtiquetas modo = ModoEtiquetas::Qsl;
    bool variosQso = false;
    const DisenoEtiqueta *diseno = nullptr;
    GeometriaTwips geometria;
    QString nota;               // NotaQsl
    bool conFondo = false;
    QImage fondo;               // an empty picture draws no background
    RemitenteEtiqueta remitente;
    double desplazamiento = 0;  // 0 on the preview, kDesplazamientoImpresora on paper
};

// A several-QSO layout with no visible QSO line would take no record.
std::optional<QString> compruebaDiseno(const ContextoEtiqueta &c);

// Draws (or, with `dibuja` false, only walks past) the label whose first
// record is cola[indice] at row `fila`, column `col`; gives the last record
// the label used.
int dibujaEtiqueta(Superficie &s, const ContextoEtiqueta &c, const std::vector<RegistroCola> &cola, int indice,
                   int fila, int col, bool dibuja);

// The contest texts of a QSL record.
struct TextosConcurso {
    QString titulo;   // title 7
    QString nombre;   // data 7
    QString linea;    // data 8
};
TextosConcurso textosConcurso(const RegistroCola &r, const QString &tituloPropio);
// "0000" pattern: a whole number of at least four digits; empty, or "0000", gives empty.
QString formatoCuatroCifras(const QString &v);
// The several-QSO label's line of one QSO.
QString lineaQso(const RegistroCola &r);

} // namespace etiquetas
