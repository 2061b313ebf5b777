#pragma once
// The one-row table Banda of the log: the captions of the 14 band and 18 mode
// options, the report style of the ten user modes and the transverter
// indexes; the report that goes with a mode; the names the operator gives to
// the user band and the user modes; and the award reference types offered
// by the record panel's third pick list.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace db { class Database; }

namespace qso {

struct TablaBanda {
    QStringList bandas;                 // ordinals 0-13: band options 0-13
    QStringList modos;                  // ordinals 14-25 and 30-35: mode options 0-17
    std::array<QVariant, 10> rstUser;   // RstUser1 .. RstUser10 as stored (Null: no value)
    int indiceTransverterDe = 0;        // an empty field reads 0
    int indiceTransverterA = 0;
};

// Reads the row by ordinal; a field without a value gives an empty caption,
// a table without rows gives 14 and 18 empty captions. Throws db::Error.
TablaBanda LeeTablaBanda(db::Database &baseLibro);

// The default report of mode option `indice` captioned `rotulo`: "599" for a
// caption exactly "CW", "RTTY" or "PACKET"; "59" for the other fixed modes
// 0-7; for a user mode 8-17 "59" when its RstUser is False, else "599".
QString RstDeModo(const QString &rotulo, int indice, const TablaBanda &tabla);
// The stored report style of user mode option 8-17: true for "599" (also
// when the field holds no value).
bool EsRst599(const TablaBanda &tabla, int indice);

// Store the name of the user band (BandaUsuario5) or of user mode option
// 8-17 (ModoUsuarioN with its RstUserN), adding the row when the table has
// none. Throws db::Error; nothing is changed then.
void GuardaBandaUsuario(db::Database &baseLibro, const QString &nombre);
void GuardaModoUsuario(db::Database &baseLibro, int opcion, const QString &nombre, bool rst599);

// The entries of the award pick list: an empty entry, then "type ==>award"
// for every award of `rutaDiplomas` with a reference type, in table order.
// A database that cannot be opened or read gives only the empty entry.
QStringList ListaDiplomas(const QString &rutaDiplomas);
// What an entry of that list puts into the received-literal box: the text up
// to the first "-" and one character more; empty when it has no "-".
QString ReferenciaDeEntrada(const QString &entrada);

} // namespace qso
