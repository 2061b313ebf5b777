#pragma once
// The log book's open database and shared recordsets as a logging window
// uses them. Each logging window owns one and hands it to the QSO procedures
// with the countries context and, when it has one, the stations guide.

#include "qso/RegistroQso.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace callsigns { class ContextoPaises; }
namespace shell { struct Sesion; }

namespace qso {

class GuiaEstaciones;

class ContextoRegistro {
public:
    ContextoRegistro(shell::Sesion &sesion, callsigns::ContextoPaises &paises);
    ~ContextoRegistro();
    ContextoRegistro(const ContextoRegistro &) = delete;
    ContextoRegistro &operator=(const ContextoRegistro &) = delete;

    // Opens the current book (sesion.rutas.RutaLibro): the database, Control,
    // the definition of LibroGuardia and the band captions. Throws db::Error.
    void abre();
    void cierra();
    bool abierto() const { return baseLibro.has_value(); }

    // The awards database of the book, opened on first use.
    db::Database &diplomas();
    // Opens Control again: after a rolled-back transaction a recordset may
    // still show what was undone.
    void reabreControl();

    shell::Sesion &sesion;
    callsigns::ContextoPaises &paises;
    GuiaEstaciones *estaciones = nullptr;

    std::optional<db::Database> baseLibro;              // BaseLibro
    db::Recordset tablaControl;                         // TablaControl, its single row
    db::Recordset consultaLibro;                        // ConsultaLibro: the window's selection
    std::vector<db::FieldInfo> definicionLibroGuardia;  // DefinicionLibroGuardia
    QStringList bandasLibro;                            // the 14 band captions of table Banda

    CamposRegistro campos;                              // CamposRegistro
    int NumeroDiplomaActual = 0;

private:
    std::optional<db::Database> baseDiplomas_;
};

} // namespace qso
