#pragma once
// The contest's QSOs as the contest log shows them: seven lines a page, one
// of them current, and a new line opened after the last QSO. The keys that
// move through them (arrows, page keys, Home and End) are decided here; the
// window only paints lines, marks dates and moves the focus when told.

#include "platform/db/Recordset.h"

#include <QString>

#include <utility>
#include <vector>

namespace db { class Database; }
namespace ui { class Avisador; }

namespace contestlog {

// Where the window stands (names as the other contest routines use them).
struct EstadoLineas {
    QString ModoOperacionConcurso;   // "", ALTA, MODIFICAR, BORRAR, LISTAR, CAMBIOFECHA ...
    int TotalQsosConcurso = 0;
    int PosicionQsoActual = 0;       // 1-based; Total + 1 on a new line
    int LineaActual = 0;             // 0 .. 6 on the page
    bool TeclasLineaActivas = false;
    bool LineaNuevaAbierta = false;
    bool ClusterVisible = false;
    QString LiteralRecibidoAnterior; // the letters received of the QSO before the new line
};

inline bool EnEstado(const QString &estado, const char *valor) { return estado == QLatin1String(valor); }

// The texts of one line, column by column.
using TextosLinea = std::vector<std::pair<const char *, QString>>;

// The line of the QSO the dynaset stands on: date "dd-MM-yyyy", the call
// joined with its designator, the zone taken from the RST received, the
// serials as the grid shows them and the own call of the book when the row
// has none.
TextosLinea TextosDeFila(const db::Recordset &fila, const QString &indicativoLibro);

// The first position of the page that holds the QSO at `total`.
int PrimeraDeUltimaPagina(int total);

// What the keys and pages ask of the window.
class VistaLineas {
public:
    virtual ~VistaLineas() = default;
    virtual void muestraLinea(int linea, const TextosLinea &textos) = 0;
    virtual void LimpiaLineaQso(int linea) = 0;
    virtual void ColoreaFechaLinea(bool marca, int linea) = 0;
    virtual void enfocaFecha() = 0;
    virtual void enfocaIndicativo() = 0;
    virtual void pitido() = 0;
    virtual void muestraEstacionActual() = 0;
    virtual void MuestraTotalQsos() = 0;
    virtual void cierraRepeticion() = 0;
    // The new line is given up: clock stopped, line blank and unmarked and
    // locked, the stored QSOs' keys back (`sinQsos`: the log is empty).
    virtual void cierraLineaNueva(bool sinQsos) = 0;
    virtual void desactivaBusquedas() = 0;
    virtual QString literalRecibidoActual() = 0;
    // A new line: it starts with no station, no country and no distance.
    virtual void PreparaNuevoQso() = 0;
    // Where the page tells the QSOs it could not read.
    virtual ui::Avisador &avisosLineas() = 0;
};

class LineasConcurso {
public:
    // `indicativoLibro`: the book's own call, for rows stored without one.
    LineasConcurso(EstadoLineas &estado, VistaLineas &vista, const QString &indicativoLibro)
        : e_(estado), v_(vista), indicativoLibro_(indicativoLibro) {}

    db::Recordset &qsos() { return qsos_; }
    // The contest's QSOs read again; the window's place is left to the caller.
    void consulta(db::Database &libro, const QString &nombre, const QString &edicion);
    // The first page shown: the last page with the last QSO current, or an
    // empty log with its first line marked. Gives the own call the contest
    // began with ("" for an empty log).
    QString cargaPaginaInicial(db::Database &libro, const QString &nombre, const QString &edicion);
    // Read again, the last page shown with the last QSO current (the first
    // line of a blank page when none is left).
    void ultimaPagina(db::Database &libro, const QString &nombre, const QString &edicion);
    // The page whose line 0 holds the QSO at `primera`; lines past the last
    // QSO blank, every date box unmarked. The dynaset is left where it was.
    // A QSO that cannot be read leaves its line blank; the operator is told
    // once how many were left out.
    void pintaPagina(int primera);
    void irAQso(int posicion);
    void muestraLinea(int linea);
    void limpiaPagina();
    // The line and page keys (Qt key codes); the code becomes 0 when consumed.
    void tecla(int &codigo);
    // Down as the arrow does until a new line stands after the last stored
    // QSO; a step that no longer moves ends the walk.
    void bajaALineaNueva();

private:
    // The last page with the last QSO current and the count shown.
    void muestraUltimaPagina();
    void subeUnaLinea();
    void trasMover();

    EstadoLineas &e_;
    VistaLineas &v_;
    const QString &indicativoLibro_;
    db::Recordset qsos_;
};

} // namespace contestlog
