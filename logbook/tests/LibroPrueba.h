#pragma once
// Shared test data of the log book: a small log with one QSO for each case
// of the ADIF export, the own station, and stand-ins for the callsign services.

#include "logbook/RegistroAdif.h"
#include "logbook/ServiciosIndicativo.h"

#include <QStringList>

#include <vector>

namespace db {
class Database;
class Recordset;
}

namespace prueba {

// The QSOs of the golden file, in its order.
std::vector<logbook::QsoAdif> qsosFijos();
logbook::EstacionAdif estacionFija();

// The prefix from a fixed table of the fixture's calls (synthetic calls: up
// to their first digit). `llamadas` receives every call it was given.
logbook::ServiciosIndicativo servicios(QStringList *llamadas = nullptr);

// Appends a QSO to LibroGuardia with the next NumeroQso; empty texts and
// serials are stored as Null, as the record writers store them.
void anadeQso(db::Database &libro, int numeroQso, const logbook::QsoAdif &q);
// The same through an open LibroGuardia recordset, for many QSOs.
void anadeQso(db::Recordset &libroGuardia, int numeroQso, const logbook::QsoAdif &q);

// Any number of plausible QSOs, for the listing and the benchmark.
logbook::QsoAdif qsoSintetico(int n);

} // namespace prueba
