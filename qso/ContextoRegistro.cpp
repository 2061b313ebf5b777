#include "qso/ContextoRegistro.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Marcas.h"
#include "shell/Sesion.h"

namespace qso {

ContextoRegistro::ContextoRegistro(shell::Sesion &s, callsigns::ContextoPaises &p) : sesion(s), paises(p) {}

ContextoRegistro::~ContextoRegistro() = default;

void ContextoRegistro::abre()
{
    cierra();
    baseLibro.emplace(db::Database::open(sesion.rutas.RutaLibro));
    reabreControl();
    definicionLibroGuardia = baseLibro->fields(QStringLiteral("LibroGuardia"));
    bandasLibro = callsigns::LeeBandas(*baseLibro);
}

void ContextoRegistro::cierra()
{
    consultaLibro.close();
    tablaControl.close();
    baseDiplomas_.reset();
    baseLibro.reset();
}

void ContextoRegistro::reabreControl()
{
    tablaControl = baseLibro->openTable(QStringLiteral("Control"));
}

db::Database &ContextoRegistro::diplomas()
{
    if (!baseDiplomas_)
        baseDiplomas_.emplace(db::Database::open(sesion.rutas.RutaDiplomas));
    return *baseDiplomas_;
}

} // namespace qso
