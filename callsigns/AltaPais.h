#pragma once
// The checks of the new-country dialog FAltaPais, apart from its widgets.

#include "callsigns/DialogosPaises.h"

#include <QString>

namespace callsigns {

class ContextoPaises;

enum class CampoAltaPais { Prefijo, Pais, Dxcc, Continente, Waz, Itu, Latitud, Longitud };

struct ResultadoAltaPais {
    enum class Estado {
        Aceptado,   // new country, or a new prefix the operator confirmed
        Rechazado,  // show `texto` and put the focus on `foco`
        Pregunta,   // ask `texto` (Yes/No, Yes default): Yes accepts, No focuses `foco`
    };
    Estado estado = Estado::Aceptado;
    QString texto;
    QString titulo;
    TipoAviso tipo = TipoAviso::Informacion;
    CampoAltaPais foco = CampoAltaPais::Prefijo;
};

// Runs the acceptance checks in their order: the six required boxes, the
// coordinates (blank passes; "," or "." as decimal mark; latitude within
// -90..90, longitude within -180..180), the prefix not yet in Prefijos, then
// the Dxcc code: a new code is accepted; an existing code equal to the prefix
// is refused; an existing code that differs asks for confirmation. Leaves
// `paises.tablaDxcc` on the typed code or with the no-match flag.
ResultadoAltaPais VerificaAltaPais(ContextoPaises &paises, const DatosAltaPais &datos);

// Reads a coordinate as the dialog accepts it ("40,5", "-3.25"); false for
// anything else, a lone "-" included.
bool LeeGrados(const QString &texto, double &valor);

// Maximum lengths of the eight boxes: the sizes of the fields of table Dxcc
// (the prefix box takes the size of Dxcc's key, as the new code may equal it).
int LargoCampoAltaPais(ContextoPaises &paises, CampoAltaPais campo);

} // namespace callsigns
