#pragma once
// The items of the layout on a designer's screen, kind by kind: the five font
// properties kept by position in the designer's lists, whether the item is on
// the label, its place in twips, its caption and, for titles and notes, the
// text of its box. It turns a stored layout into that state and back.

#include "labeldesign/DescripcionDisenador.h"
#include "labeldesign/Dimensiones.h"
#include "labelstore/DisenoEtiqueta.h"

#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace db {
class Database;
}

namespace etiquetas {

class AlmacenEtiquetas;

// The lists of the font panel.
enum class ListaFuente { Fuente, Tipo, Tamano, Color };

struct PropiedadesItem {
    int fuente = 0;        // position in the font list
    int tamano = 4;        // position in the size list
    int color = 0;         // palette number
    bool negrita = false;
    bool cursiva = false;
    bool visible = false;  // on the label
    double izquierda = 0;  // twips from the label's top left corner
    double arriba = 0;
    QString caption;       // what the item shows on the label
    QString textoCaja;     // titles and notes: the text of the row's box
};

// The font list of the designers: the faces the system has plus "Arial"
// (drawn with its metric-compatible face), sorted, without names too long
// for a stored item (32 characters).
QStringList listaFuentes();
// BuscaIndiceFuente: the exact name, else "Arial", else 0.
int buscaIndiceFuente(const QStringList &fuentes, const QString &nombre);
// ObtieneMuestraCampo: "X" as many times as LibroGuardia's field is long,
// "XXXXX" when the table has no such field.
QString muestraCampo(db::Database &libro, const QString &campo);
// Whether a layout of the designer's kind already has the name, in any case
// (db::Error when the table cannot be read).
bool nombreOcupado(const AlmacenEtiquetas &almacen, const QString &nombre);

class ModeloDiseno {
public:
    ModeloDiseno(const DescripcionDisenador &d, QStringList fuentes);

    const DescripcionDisenador &descripcion() const { return d_; }
    const QStringList &fuentes() const { return fuentes_; }
    int fuenteDefecto() const { return buscaIndiceFuente(fuentes_, QStringLiteral("Arial")); }

    int grupos() const { return int(items_.size()); }
    int cantidad(int grupo) const { return int(items_[size_t(grupo)].size()); }
    PropiedadesItem &item(int grupo, int i) { return items_[size_t(grupo)][size_t(i)]; }
    const PropiedadesItem &item(int grupo, int i) const { return items_[size_t(grupo)][size_t(i)]; }
    const QString &tipo(int grupo) const { return d_.grupos[size_t(grupo)].item; }

    // The sample text of a data item (the runs of "X" after the log's fields
    // once fijaMuestras has read them), cut to what TextoItem holds.
    QString muestra(int grupo, int i) const;
    void fijaMuestras(db::Database &libro);

    // Insertar: the item takes its caption (a data item its sample, note 1 of
    // the QSL labels its stand-in, a title or note the text of its box) and
    // goes on the label; false, and it stays off, when that caption is empty.
    bool inserta(int grupo, int i);
    // Eliminar: off the label, back at 0, 0.
    void retira(int grupo, int i);
    // Enter in a row's box: a title takes the trimmed text, a note the text as
    // typed; note 1 takes no typing (false).
    bool textoIntroducido(int grupo, int i, const QString &texto);
    // Leaving a row's box: note 1 shows its stand-in again; a title or note
    // takes the trimmed text.
    void textoAbandonado(int grupo, int i, const QString &texto);
    // The style as ListaTipo lists it: 0 Normal, 1 Negrita, 2 Cursiva, 3 both.
    int estilo(int grupo, int i) const;
    void fijaEstilo(int grupo, int i, int estilo);
    // Row `fila` chosen in a list of the font panel for the item.
    void eligeEnLista(int grupo, int i, ListaFuente lista, int fila);
    // The item a designer selects when it first shows: the first one placed
    // on the label, kind by kind (titles, data items, notes); none when none is.
    std::optional<std::pair<int, int>> primerColocado() const;

    // InicializaItems: every item hidden at 0, 0 with the starting font,
    // size, colour and style; default title texts, empty notes. Captions stay.
    void inicializa();
    // CargaEtiqueta: the dimensions and every item of a stored layout.
    void carga(const DisenoEtiqueta &d, TextosDimension &dimensiones);
    // The layout on screen as stored under `nombre`.
    DisenoEtiqueta diseno(const QString &nombre, const TextosDimension &dimensiones, long long filas,
                          long long columnas) const;

private:
    const DescripcionDisenador &d_;
    QStringList fuentes_;
    std::vector<std::vector<PropiedadesItem>> items_;
    std::vector<std::vector<QString>> muestras_;
};

} // namespace etiquetas
