#pragma once
// The QSO history grid "FrameLista" of the logging windows: a page of rows,
// each row a set of one-line cells named after the LibroGuardia fields
// ("NumeroQso", "FechaQso" …), and the state of the list it pages through.
// The log book's columns are columnasLibro(); other windows give their own.

#include "platform/ui/CampoTexto.h"

#include <QFrame>
#include <QHash>
#include <QString>

#include <vector>

namespace qso {

struct ColumnaQsos {
    QString nombre;        // cell array name ("NumeroQso")
    QString cabecera;      // heading; a heading equal to the previous column's spans both
    QString subcabecera;   // second heading line ("E", "R"), or ""
    int anchoTwips = 600;
    int maxCaracteres = 10;
    QColor texto = Qt::black;
    bool negrita = false;
    QColor colorSubcabecera = Qt::black;   // the second heading line's text
};

class CuadriculaQsos : public QFrame {
    Q_OBJECT
public:
    CuadriculaQsos(std::vector<ColumnaQsos> columnas, int filas, QWidget *parent = nullptr);

    // The fourteen columns of the log book, left to right.
    static std::vector<ColumnaQsos> columnasLibro();
    // The thirteen columns of the nets window; the last, IndicativoPropio,
    // has no heading and its cells stay hidden.
    static std::vector<ColumnaQsos> columnasRuedas();

    int filas() const { return filas_; }
    bool tieneColumna(const QString &nombre) const { return indices_.contains(nombre); }
    // Cell of column `nombre` in row `fila`; nullptr when the column does not exist.
    ui::CampoTexto *celda(const QString &nombre, int fila) const;
    const std::vector<ColumnaQsos> &columnas() const { return columnas_; }

    // ---- the list on show (0 = no list)
    int LineasPorPagina = 7;     // N
    int FilaActual = 0;          // F: highlighted row, 0 .. N-1
    int PosicionLista = 0;       // P: highlighted record, counted from 1
    int TotalRegistrosLista = 0; // T

private:
    std::vector<ColumnaQsos> columnas_;
    int filas_;
    QHash<QString, int> indices_;
    std::vector<std::vector<ui::CampoTexto *>> celdas_; // [columna][fila]
};

} // namespace qso
