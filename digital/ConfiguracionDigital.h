#pragma once
// Table ConfiguracionDigital of the log database: the soundcard modes'
// push-to-talk port and line, the repeat of the calling memory, the cut
// numbers and two banks of eleven memories (name, text, note). The schema
// steps the main window runs on every activation, the reading and writing
// of the row the settings window edits, and the loading of the active bank
// for the log book and nets windows. No widgets.

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace digital {

inline const QString kTablaDigital = QStringLiteral("ConfiguracionDigital");

constexpr int kMemoriasBanco = 11;
constexpr int kMemorias = 2 * kMemoriasBanco;   // memory k (1 .. 22): NombreK, MemK, InfoK

// The 42 fields the creation step makes, and the 33 of the second bank.
const std::vector<db::FieldInfo> &CamposConfiguracionDigital();
const std::vector<db::FieldInfo> &CamposSegundoJuego();

// Creates the table when the database has none of that name (letter case
// aside) and then seeds its default row; an existing table, even empty, is
// left alone. True when it created the table.
bool CreaTablaMemoriasDigitales(db::Database &b);
// Adds the default row when the table holds none.
void InsertaDatosMemoriasDigitales(db::Database &b);
// Adds the second bank to a table without Nombre12 (that field alone decides)
// and names its memories in the first row, when there is one.
void CreaSegundoJuegoMemoriasDigitales(db::Database &b);
// Whether the second-bank step has nothing to do (no table, or Nombre12 present).
bool SegundoJuegoPresente(db::Database &b);

// The first row as stored: every value a QVariant, Null where the field
// holds none (or the table lacks it).
struct FilaDigital {
    QVariant PuertoDig, DtrDig, RtsDig, RepetirDig, SegundosDig, NumAbreviadaDig;
    std::array<QVariant, kMemorias> Nombre, Mem, Info;   // index k - 1
};

// Null when the table holds no row.
std::optional<FilaDigital> LeeFilaDigital(db::Database &b);
// Edits the first row, or adds one to an empty table; NumeroOrden, Ppm and
// FwDig are never written. Names longer than the field are cut to it.
void GrabaFilaDigital(db::Database &b, const FilaDigital &f);

// What the log book and nets windows take from the row for the bank on
// their memory buttons.
struct AjustesDigitales {
    int PuertoDigital = 0;
    bool RtsDigital = false;
    bool NumeroAbreviado = false;
    bool RepetirDigital = false;
    int segundos = 0;
    std::array<QString, kMemoriasBanco> textos;    // MacrosDigital 1 .. 11
    std::array<QString, kMemoriasBanco> rotulos;   // CatBoton 28 .. 34, 41 .. 44
};

// The caption prefixes "&0 " .. "&9 ", "&A " of memory j (1 .. 11) of a bank.
QString PrefijoMemoria(int j);
// The buttons of memory j (1 .. 11): 28 .. 34, then 41 .. 44.
int BotonMemoria(int j);

// Null when the table holds no row: nothing is to change.
std::optional<AjustesDigitales> CargaAjustesDigitales(const FilaDigital &f, bool banco1);
std::optional<AjustesDigitales> CargaAjustesDigitales(db::Database &b, bool banco1);

} // namespace digital
