#pragma once
// The countries editor's hold on the countries database: the connection it
// opens on RutaPaises, the definitions of Dxcc, Prefijos and Regiones, and one
// updatable selection per panel with its count. No widgets; every failure of
// the database throws db::Error for the window to report.

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Like.h"
#include "platform/db/Recordset.h"

#include "callsigns/DialogosPaises.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace geo {

// The three panels of the editor, in the order of their tables.
enum class Panel { Paises = 0, Prefijos = 1, Regiones = 2 };

// Boxes (and fields) of a panel: 7, 2 and 8.
int camposPanel(Panel p);
// "Dxcc", "Prefijos", "Regiones".
QString tablaPanel(Panel p);

// The values that travel from a panel's boxes to the checks, the writers and
// the query builder, by ordinal (CamposPais).
using CamposPais = std::array<QString, 8>;

// A refusal for the window to show: the message box and the box of the
// panel to give the focus (-1: none).
struct AvisoPaises {
    QString texto;
    QString titulo;
    callsigns::TipoAviso tipo = callsigns::TipoAviso::Informacion;
    int caja = -1;
};

// A refusal, or nothing when the boxes passed.
using NegativaPaises = std::optional<AvisoPaises>;

struct TotalesPaises {
    int trabajados = 0;
    int confirmados = 0;
};

class TablasPaises {
public:
    // AbreTablasPaises: opens the file read and write (shared) and takes the
    // three definitions. Throws db::Error.
    explicit TablasPaises(const QString &rutaPaises);

    db::Database &base() { return base_; }
    const std::vector<db::FieldInfo> &definicion(Panel p) const { return definiciones_[size_t(p)]; }

    // NumeroPaises, NumeroPrefijos, NumeroRegiones: 0 means the panel has no
    // current row to browse, modify or delete.
    int numero(Panel p) const { return numeros_[size_t(p)]; }
    void anulaNumeros() { numeros_ = {0, 0, 0}; }

    // CargaConsulta*: the rows of the panel's table meeting `donde` become the
    // panel's selection, standing on the first; gives their number.
    int carga(Panel p, const db::Condition &donde);
    // The rows of one country: those whose Dxcc field equals `clave`.
    int cargaDePais(Panel p, const QString &clave);

    // The current row's fields 0 .. camposPanel - 1 as text; empty for an
    // empty or Null field (the box then keeps what it shows).
    QStringList fila(Panel p) const;

    // One row on; false (and back on the last or first row) past either end.
    bool mueve(Panel p, bool siguiente);

    // The panel's selection (SeleccionPaises ...), for the writers.
    db::Recordset &seleccion(Panel p) { return selecciones_[size_t(p)]; }
    // True when the current row of the selection is gone: deleted by another
    // connection (it then reads Null everywhere) or not there at all.
    bool filaPerdida(Panel p);

    // The worked and confirmed totals of table Dxcc: a row counts as worked
    // with any of the mark cells (ordinals 7 to 48) filled, as confirmed with
    // any of them "C".
    TotalesPaises totales();

private:
    db::Database base_;
    std::array<std::vector<db::FieldInfo>, 3> definiciones_;
    std::array<db::Recordset, 3> selecciones_;
    std::array<int, 3> numeros_{0, 0, 0};
};

} // namespace geo
