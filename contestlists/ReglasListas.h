#pragma once
// The fixed data and the row rules of the two list dialogs, without widgets:
// the province and district seeds, the column widths taken from the table
// definitions, the special-station leave rules and checks, and the duplicate
// test of the multiplier lists.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace db { class Database; }

namespace contestlists {

// Spanish province codes (the provinces of EA1 to EA9 in turn) and districts.
const QStringList &SemillaProvincias();
const QStringList &SemillaDistritos();

// Width of a field of `tabla` in `base` by its type: Integer 5, Yes/No 2,
// Long or Double 11, Date 10, Text its size; any other type or a missing
// field leaves `longitud` as it was.
void VerLongitudTipoCampo(db::Database &base, const QString &tabla, const QString &campo, int &longitud);

// A special station row as the dialog's cells hold it.
enum ColumnaEspecial { cEstacion, cPrefijo, cDistrito, cProvincia, cBanda, cPuntos, cPuntosRef, kColumnasEspecial };
using FilaEspecial = std::array<QString, kColumnasEspecial>;

// What leaving a cell does to the row ("the cell left last wins"). The rules
// of the criteria columns act only while a row is being typed or modified.
void SalidaCeldaEspecial(FilaEspecial &fila, int columna, bool editando);
// The clean-up the check runs first: a station stands alone, a district
// excludes a province code, points per reference exclude fixed points.
void NormalizaFilaEspecial(FilaEspecial &fila);

// A band caption of the log book and whether the contest counts it.
struct BandaConcurso {
    QString rotulo;
    bool permitida = false;
};

struct Rechazo {
    QString texto;
    QString titulo;
    int columna = -1;   // the cell that takes the focus, -1 none
};

// The checks of a row about to be stored, after NormalizaFilaEspecial.
std::optional<Rechazo> VerificaEspecial(const FilaEspecial &fila, const std::vector<BandaConcurso> &bandas);

// Points typed in a cell: a whole number from 1 to 99, nothing else.
bool PuntosValidos(const QString &texto);

// True when no entry of `lista` among the first `cuantos` equals `codigo`
// exactly; `propio` (0-based, -1 none) is the entry being modified, skipped.
bool ElementoNoRegistrado(const QString &codigo, const QStringList &lista, int cuantos, int propio);

} // namespace contestlists
