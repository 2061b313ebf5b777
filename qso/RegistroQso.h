#pragma once
// One QSO of table LibroGuardia and the record buffer that carries it between
// a logging window's entry boxes, the field checks and the record writers.
//
// Slot k of the buffer holds the value of LibroGuardia ordinal k; slots 49 and
// 50 are not used by the QSO record. Entry box k (Text1(k)) shows slot k for k
// 0 to 33 and slot k + 10 for boxes 34 to 38; slots 34 to 43 have no box.

#include "platform/db/Field.h"

#include <QString>
#include <QVariant>

#include <array>
#include <span>
#include <vector>

namespace db { class Recordset; }

namespace qso {

constexpr int kCamposRegistro = 51;
constexpr int kCajasQso = 39;           // Text1(0) .. Text1(38)
constexpr int kCamposLibroGuardia = 49;

using CamposRegistro = std::array<QVariant, kCamposRegistro>;

// Ordinals of LibroGuardia (the field order is part of the file format).
namespace campo {
enum : int {
    NumeroQso = 0, Base, FechaQso, HoraQso, Indicativo, Operador, Provincia, Municipio, CodigoMunicipio,
    Banda, Modo, RsEnviado, RsRecibido, PideQsl, QsoVia, Qrp, Concurso, Edicion, LiteralRecibido,
    QraLocatorRecibido, NumeralRecibido, LiteralEnviado, QraLocatorEnviado, NumeralEnviado, PuntosEnviados,
    PuntosRecibidos, Multiplicador, Duplicado, FechaEnvioQsl, FechaReciboQsl, QslManager, Notas, KmDistancia,
    Dxcc, Barra, Continente, Waz, Itu, MultPais, MultPrefijo, MultZona, MultReferencia, MultNuevo, MultReserva,
    Pueblo, Satelite, EntradaSat, SalidaSat, IndicativoPropio,
};
} // namespace campo

// Slot shown by entry box `caja` (0 to 38).
constexpr int OrdinalDeCaja(int caja) { return caja < 34 ? caja : caja + 10; }
// Entry box of a slot, or -1 when the slot has no box (34 to 43, 49, 50).
constexpr int CajaDeOrdinal(int ordinal)
{
    return ordinal < 34 ? ordinal : (ordinal >= 44 && ordinal <= 48 ? ordinal - 10 : -1);
}

// Text of a slot: "" for Null.
QString Texto(const QVariant &v);
inline QString Texto(const CamposRegistro &c, int ordinal) { return Texto(c[size_t(ordinal)]); }

// Rewrites in place every value whose field has a display format: Integer and
// Long as whole numbers without a digit for zero ("#####"), Date as
// "dd-mm-yyyy". Values are indexed by field ordinal.
void FormateaCamposTabla(const std::vector<db::FieldInfo> &definicion, std::span<QVariant> valores);

// Loads the current row of a LibroGuardia recordset into the buffer as the
// logging windows show it: Null and empty become "", slot 4 shows the call
// joined with its designator, then FormateaCamposTabla. Slots past the row's
// fields become "".
void CargaFilaEnCampos(const db::Recordset &fila, CamposRegistro &campos);

// The value a record writer puts into a field for a buffer slot: an empty
// Text, Memo, Date or numeric value gives Null, a Text value is cut to the
// field's size, a date is read from "dd-mm-yyyy"; anything else goes as it is.
QVariant ValorParaCampo(const db::FieldInfo &campo, const QVariant &valor);

// QraLocatorRecibido of the current row, "" when Null or empty.
QString LeeLocatorRecibido(const db::Recordset &consultaLibro);

} // namespace qso
