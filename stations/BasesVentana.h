#pragma once
// What a logging window holds open for its whole life: the countries
// database, the log book with its Control and Banda tables, the stations
// guide with its disc look-ups, and the station-card procedures' view of the
// window (the country panel, distance, statistics and QSO origin of the
// window's own panels). The log book and the nets window open them alike.

#include "stations/FichaVentana.h"

#include "platform/db/Field.h"

#include <memory>
#include <vector>

namespace callbook { class BibliotecaCallBook; class BibliotecaHamCall; }
namespace callsigns { class ContextoPaises; class DialogosPaises; }
namespace qso { class Avisador; class ContextoRegistro; class VentanaRegistro; }
namespace shell { struct Sesion; }

namespace stations {

class ConsultasCd;
class GuiaEstaciones;

struct BasesVentana {
    // Opens the databases of `sesion.rutas` for window `v`; throws db::Error
    // when one cannot be opened. `callBook` and `hamCall` are the session's
    // callbook libraries (null: that medium is never asked).
    BasesVentana(qso::VentanaRegistro &v, shell::Sesion &sesion, qso::Avisador &avisos,
                 callsigns::DialogosPaises *dialogos, callbook::BibliotecaCallBook *callBook = nullptr,
                 callbook::BibliotecaHamCall *hamCall = nullptr);
    ~BasesVentana();
    void cierra();

    std::unique_ptr<callsigns::ContextoPaises> paises;
    std::unique_ptr<qso::ContextoRegistro> contexto;
    std::unique_ptr<ConsultasCd> cd;
    std::unique_ptr<GuiaEstaciones> guia;
    std::unique_ptr<ContextoFicha> ficha;
    std::vector<db::FieldInfo> definicionEstaciones;
};

} // namespace stations
