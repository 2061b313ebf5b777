#pragma once
// The awards database beside the log: award references carried by QSOs in
// LiteralRecibido ("<type>-<reference>", the type ending in its "-"), their
// entities in Notas, and the award lists that use QSOs.
//
// Every routine works on databases its caller has open, so the record
// writers can run them inside the QSO's transaction. Values always reach the
// queries as bound parameters.

#include <QString>

#include <optional>

namespace db { class Database; }

namespace qso {

class Avisador;

// Checks the received literal against the awards database. `numeroDiploma`
// becomes 0 when the literal holds no "-" or its type is no award's; n when
// award n is known and the reference is not registered; -n when it is, and
// `entidad` then takes the registered entity. True when `entidad` is not
// empty at the end (or the literal is no known award reference).
bool ValidaReferenciaDiploma(db::Database &diplomas, const QString &literal, QString &entidad, int &numeroDiploma);

// The most characters a reference of RefValidas can hold (its Referencia
// field); 0 when the field declares no size.
int LongitudReferenciaDiploma(db::Database &diplomas);

// Before a QSO that an award list or endorsement uses is deleted or modified:
// warns and asks. Empty when no list holds the QSO; false when the operator
// answered yes (on a deletion the QSO's list rows are then removed); true when
// the operator answered no and the caller must stop.
std::optional<bool> CompruebaQsoEnDiploma(db::Database &diplomas, qint32 numeroQso, bool borrando, Avisador &avisos);

// Registers a reference of award `numeroDiploma`: the part of `referencia`
// after its first "-" (the whole text without one), its entity cut to the
// size of Entidad.
void AltaReferenciaDiploma(db::Database &diplomas, const QString &referencia, const QString &entidad,
                           int numeroDiploma);

// A registered reference gets `entidad` as its entity (cut to size) and every
// QSO of `baseLibro` whose LiteralRecibido is `referencia` gets it, uncut, in
// Notas. A negative `numeroDiploma` is turned positive first. A blank
// reference changes nothing.
void ModificaReferenciaDiploma(db::Database &diplomas, db::Database &baseLibro, const QString &referencia,
                               const QString &entidad, int &numeroDiploma);

} // namespace qso
