#pragma once
// The HamCall CD-ROM library as the program calls it. HamCallFichero is the
// implementation we ship; tests give fakes.
//
// Reply layout: every byte above 180 is a field marker; a field's text runs
// from the byte after its marker to the byte before the next marker, or to the
// end of the area. Text is single-byte (Windows-1252), so a letter above 180
// (such as Ñ) would end a field: the data carries none.

#include <QByteArray>

namespace callbook {

// The area the caller passes (all NUL) and the length it announces.
inline constexpr int kAreaHamCall = 201;
inline constexpr qint16 kLongitudHamCall = 200;
// Bytes above this value are markers.
inline constexpr unsigned char kUltimoTextoHamCall = 180;

// Markers the program reads; every other byte from 181 to 255 marks data it ignores.
enum MarcaHamCall : unsigned char {
    MarcaNombre = 184,          // first part of the name (replaces)
    MarcaNombreMas = 185,       // further part (appended after a blank)
    MarcaNombreMas2 = 186,      // same as 185
    MarcaDireccion = 188,
    MarcaPoblacion = 191,
    MarcaProvincia = 192,
    MarcaCodigoPostal = 193,
    MarcaLocator = 202,
};

class BibliotecaHamCall {
public:
    virtual ~BibliotecaHamCall() = default;
    // Looks `indicativo` (upper case) up in the data folder `carpeta` (the
    // medium's "HAM0" folder, with its trailing separator). Writes at most
    // `longitud` bytes into `respuesta` without changing its size. Negative:
    // not found; zero or more: found.
    virtual qint16 LookupCallSign(const QByteArray &carpeta, const QByteArray &indicativo, qint16 longitud,
                                  QByteArray &respuesta) = 0;
};

} // namespace callbook
