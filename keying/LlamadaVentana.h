#pragma once
// What a logging window hands the voice call: its services, and the call
// memory of the band the window works on.

#include "keying/LlamadaCq.h"

#include <QString>

#include <functional>

namespace callsigns { class ContextoPaises; }
namespace qso { class Avisador; }
namespace shell { struct Sesion; }

namespace keying {

// The program folder, the stored sounds (AdmClusvar.Mdb), where a call that
// cannot sound is told, and the own call to read out: IndicativoEstacionBase
// with the designator of its country composed in (as stored when the
// countries cannot be read).
ServiciosLlamadaCq ServiciosLlamadaVentana(const shell::Sesion &sesion, qso::Avisador *avisos,
                                           std::function<callsigns::ContextoPaises &()> paises);

// The call memory of `banda` from the log book at `rutaLibro` into `ajustes`
// and `memoria`. `crea`: the BandaCq table and the band's default row are
// made first; otherwise a book without the table leaves both as they are.
// Throws db::Error.
void LeeMemoriaCqBanda(const QString &rutaLibro, const QString &banda, bool crea, AjustesLlamadaCq &ajustes,
                       QString &memoria);

} // namespace keying
