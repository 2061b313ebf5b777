#pragma once
// Small text rules of the station card shared by the look-ups and the windows.

#include <QString>

namespace stations {

// Ordinals of the fields of Estaciones: station box n shows field n.
enum CampoEstacion : int {
    CampoIndicativo = 0,
    CampoOperador = 1,
    CampoQraLocator = 2,
    CampoPoblacion = 3,       // municipality
    CampoCodigoPostal = 4,    // "postcode-town"
    CampoApartado = 5,
    CampoDireccion = 6,
    CampoPais = 7,
    CampoProvincia = 8,
    CampoTelefono = 9,
    CampoNotas = 10,
    CampoCodigoMunicipio = 11,
    kCamposEstacion = 12,
    CajaCodigoPostal = 12,    // the thirteenth station box: no field of its own
    kCajasEstacion = 13,
};

// Splits the value of Codigo_Postal as the station boxes show it: the leading
// digits are the postcode (box 12); the rest, after a "-" that follows them,
// is the town (box 4), trimmed. "28300-MADRID" and "28300 MADRID" give 28300
// and MADRID; "MADRID" gives no postcode; "28300" gives no town.
void SeparaCajaPoblacion(const QString &valor, QString &codigoPostal, QString &poblacion);

// The QSL manager written in a card's notes: notes that begin with
// "QSLMANAGER" in any case give the text after those 10 characters, up to the
// first "." when there is one, trimmed; any other notes give "".
QString QslManagerDeNotas(const QString &notas);

} // namespace stations
