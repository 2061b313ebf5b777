#pragma once
// The CallBook CD-ROM library as the program calls it: one look-up call that
// writes a coded reply into a fixed area, and one test of a drive root.
// CallBookFichero is the implementation we ship; tests give fakes.
//
// Reply layout: a run of fields; a byte 1 to 31 opens the field with that
// number, every following byte of 32 or more belongs to the open field, and
// the first NUL (or the end of the area) ends the reply. Text is single-byte
// (Windows-1252).

#include <QByteArray>

namespace callbook {

// Size of the reply area; the caller fills it with NUL before the call.
inline constexpr int kRespuestaCallBook = 500;

// Status codes the program relies on.
enum EstadoCallBook : qint16 {
    EstadoEncontrado = 0,   // the reply is in the area
    EstadoNoEncontrado = 1, // any value but 0 and 5 means "not found"
    EstadoRetirado = 5,     // the medium was removed or the drive does not work
};

// Field numbers of the reply that the program reads.
enum CampoCallBook : int {
    CampoNombreDireccion = 2,  // "name,street,town,province" (for Spain the town is "postcode town")
    CampoPoblacion = 4,        // USA
    CampoCodigoPostal = 5,     // USA
    CampoEstado = 6,           // USA
    CampoLongitud = 10,        // USA, decimal degrees, west positive
    CampoLatitud = 11,         // USA, decimal degrees, north positive
    CampoPais = 17,            // country name in English ("Spain", "USA")
    CampoQslManager = 18,      // record index in data/Qslmgr.dat; blank or 0 = none
    kUltimoCampoCallBook = 25,
};

class BibliotecaCallBook {
public:
    virtual ~BibliotecaCallBook() = default;
    // Looks `indicativo` up on the medium at `raiz`. `respuesta` is the reply
    // area (kRespuestaCallBook bytes); the library writes into it without
    // changing its size and sets `estado`.
    virtual void sGetCallInfo(const QByteArray &raiz, const QByteArray &indicativo, QByteArray &respuesta,
                              qint16 &estado) = 0;
    // Both values come back 0 when `raiz` holds the CallBook database.
    virtual void sCheckDatabaseFormat(const QByteArray &raiz, qint16 &formato, qint16 &version) = 0;
};

} // namespace callbook
