#pragma once
// The row of table ConfiguracionDigital (shell/TablaDigital.h): the
// soundcard modes' push-to-talk port and line, the repeat of the calling
// memory, the cut numbers and two banks of eleven memories (name, text,
// note). The reading and writing of the row the settings window edits, and
// the loading of the active bank for the log book and nets windows. No
// widgets.

#include "shell/TablaDigital.h"

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace digital {

// The table and its schema steps are the shell's; these are its sizes.
using shell::kMemorias;
using shell::kMemoriasBanco;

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

// A memory's text as the table keeps it and the modem sends it: printable
// characters and line breaks (CR LF), whatever a box or an older row held
// (caracteres::SoloImprimibleEnLineas).
QString TextoMemoriaTabla(const QString &texto);
// The buttons of memory j (1 .. 11): 28 .. 34, then 41 .. 44.
int BotonMemoria(int j);

// Null when the table holds no row: nothing is to change.
std::optional<AjustesDigitales> CargaAjustesDigitales(const FilaDigital &f, bool banco1);
std::optional<AjustesDigitales> CargaAjustesDigitales(db::Database &b, bool banco1);

} // namespace digital
