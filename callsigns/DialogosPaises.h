#pragma once
// What the country routines ask of the window layer: the new-country dialog,
// the shared-prefix choice and message boxes. The logging windows give the
// real windows (geo/DialogosPaisesVentana); tests give scripted answers.

#include <QString>

namespace callsigns {

class ContextoPaises;

enum class TipoAviso { Informacion, Error, Pregunta };

// Message boxes only: enough for the locator checks.
class Avisos {
public:
    virtual ~Avisos() = default;
    // Shows a message with an OK button. An empty title means the program's title.
    virtual void aviso(const QString &texto, const QString &titulo, TipoAviso tipo) = 0;
};

// Says nothing: for a check run again where its fault has been told already.
class SinAvisos : public Avisos {
public:
    void aviso(const QString &, const QString &, TipoAviso) override {}
};

// The eight boxes of the new-country dialog, as typed (trimmed).
struct DatosAltaPais {
    QString prefijo;
    QString pais;
    QString dxcc;
    QString continente;
    QString waz;
    QString itu;
    QString latitud;
    QString longitud;
};

class DialogosPaises : public Avisos {
public:
    // Shows the new-country dialog modally. On entry `paises.paisDadoDeAlta`
    // false asks for empty boxes, true shows `datos` again. On return
    // `paises.paisDadoDeAlta` tells whether the operator accepted, and `datos`
    // holds the accepted boxes (checked with VerificaAltaPais).
    virtual void altaPais(ContextoPaises &paises, DatosAltaPais &datos) = 0;
    // Shows the country choice for a callsign whose prefix several countries
    // share; a choice is stored by the dialog itself (GrabaPaisMismoPrefijo).
    virtual void paisMismoPrefijo(ContextoPaises &paises, const QString &prefijoBuscado,
                                  const QString &dxccElegido) = 0;
};

} // namespace callsigns
