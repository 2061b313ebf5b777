#pragma once
// Table BandaCq of the log book: the voice-call settings of the nets window,
// one row per band name. Made and given its default row only by the nets
// window's band choice; loaded at that choice, after the settings dialog and
// at the start of each call. The band name reaches every query as a bound
// value: user band names are typed by the operator.

#include "keying/LlamadaCq.h"

#include "platform/db/Database.h"

#include <QString>

#include <vector>

namespace keying {

inline const QString kTablaBandaCq = QStringLiteral("BandaCq");

// The six fields in creation order.
const std::vector<db::FieldInfo> &CamposBandaCq();
// The key of a band: its name cut to the 6 characters of the field, so a
// longer user band name stores and finds the same row.
QString ClaveBandaCq(const QString &banda);

// Creates the table when the book has none of that exact name.
void CrearTablaMemoriasCqN(db::Database &libro);
// Inserts the band's default row (port 0, RTS, repeat every 3 s, no wave)
// when it has none; an existing row is never changed.
void InsertaDatosMemoriasCqN(db::Database &libro, const QString &banda);
// Loads the band's row: without one the settings get port 1, RTS, no repeat,
// 0 s and `memoriaCq` keeps its caption; false then.
bool CargaMemoriaCq(db::Database &libro, const QString &banda, AjustesLlamadaCq &a, QString &memoriaCq);

} // namespace keying
