#pragma once
// Query by example on the log book: the boxes' criteria (already in the
// record buffer) become the selection ConsultaLibro, first in NumeroQso
// order and then in the order the operator picks. A query only reads.

#include "qso/ConsultaEjemplo.h"

#include <QString>
#include <QVariant>

namespace qso { class Avisador; class ContextoRegistro; }

namespace logbook {

// The time criterion: an exact time, or "<" / ">" before one; the time is
// rewritten "hh:mm" in place. Any other first character is refused with the
// message on the signs, a time ValidaHora rejects with its own message.
// An empty value passes.
bool NormalizaHoraConsulta(QVariant &hora, qso::Avisador &avisos);

// SqlConsultaLibro: the selection of the last query run, without ordering.
struct SeleccionLibro {
    qso::ConsultaEjemplo consulta;
    bool valida = false;
};

enum class ResultadoConsulta {
    ConQsos,     // ConsultaLibro holds the rows, in NumeroQso order
    SinQsos,     // nothing matches; ConsultaLibro is empty
    Rechazada,   // a criterion was refused (message shown); nothing was run
};

// Runs the query held in contexto.campos (slots by LibroGuardia ordinal;
// slots 34 to 43 never carry a criterion). The time slot is normalised
// first. On Rechazada `caja` is the entry box to correct. Throws db::Error
// when the log cannot be read.
ResultadoConsulta EjecutaConsultaLibro(qso::ContextoRegistro &contexto, qso::Avisador &avisos,
                                       SeleccionLibro &seleccion, int &caja);

// Opens the selection again ordered by `campo` and then by NumeroQso. A field
// name that is not a LibroGuardia field is refused. When the new selection is
// empty (rows changed since the query), ConsultaLibro is left as it was and
// false is returned. Throws db::Error when the log cannot be read.
bool OrdenaConsultaLibro(qso::ContextoRegistro &contexto, const SeleccionLibro &seleccion, const QString &campo);

} // namespace logbook
