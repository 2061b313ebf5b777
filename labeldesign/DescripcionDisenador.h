#pragma once
// What makes one label designer differ from the other two, as data: its
// caption, its item groups with their rows, default texts and sample texts,
// its size list, its help text and the few rules that differ (the
// bottom-edge check of a drop, the dimension check before save-as). The one
// designer window is built from such a description.

#include "labelstore/ClaseEtiqueta.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace etiquetas {

struct FilaDisenador {
    QString rotulo;        // the row caption, blanks included (" Población")
    QString textoDefecto;  // titles: the default title text
    QString muestra;       // data items: the sample shown on the label
    QString campoMuestra;  // data items: a LibroGuardia field whose size gives a run of "X" instead
    QString encabezado;    // a heading shown above this row, when it opens a block
};

struct GrupoDisenador {
    QString item;          // "Titulo", "Dato" or "Nota"
    QString panel;         // PanelTitulos, PanelDatos, PanelNotas
    QString titulo;        // the panel's caption
    QStringList encabezados;       // headings over the rows (and over the text boxes)
    QString prefijoFuente;         // "Fuente para Título de " ...
    bool conTexto = false;         // the rows carry a text box (titles and notes)
    bool negrita = false;          // starting style
    std::vector<FilaDisenador> filas;
};

struct DescripcionDisenador {
    ClaseEtiqueta clase;
    QString nombre;                // module and window name: "Etiqueta", "EtiqDirec", "EtiqVQso"
    QString titulo;                // window caption
    std::vector<GrupoDisenador> grupos;   // in the order the rows are listed and stored
    int tamanos = 15;              // entries of ListaTamaño
    int tamanoDefecto = 4;         // starting size position
    bool compruebaBordeInferior = false;  // a drop on the label must leave the item above its bottom edge
    bool verificaAntesDeGuardarComo = false;
    bool panelNovale = false;      // an empty frame stands for the rows while the font panel is open
    bool ayudaMueveFoco = false;
    QString ayuda;                 // the help panel's text

    const TablasClase &tablasClase() const { return tablas(clase); }
    const GrupoDisenador *grupo(const QString &item) const;
};

const DescripcionDisenador &descripcion(ClaseEtiqueta clase);

// Object names, by the group's item kind and the row: the row's caption
// ("Titulo3", "Datos3", "Nota3"), its text box ("TituloEtiqueta3",
// "TituloNota3") and the item on the label ("TextoTitulo3", "TextoDatos3",
// "TextoNota3").
QString nombreFila(const QString &item, int i);
QString nombreCaja(const QString &item, int i);
QString nombreItem(const QString &item, int i);

// Note 1 of the QSL labels stands for the note chosen when printing: its
// sample on the label, after a load and after an insertion. Both fit the room
// the shipped 70 mm labels leave it beside note 2.
inline const QString kNota1Cargada = QStringLiteral("Nota1") + QString(22, QLatin1Char('X'));
inline const QString kNota1Insertada = QStringLiteral("NOTA 1") + QString(21, QLatin1Char('X'));

} // namespace etiquetas
