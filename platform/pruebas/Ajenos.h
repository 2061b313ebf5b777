#pragma once
// Database files that carry SQL of their own, as someone could hand them to
// the program (a file to repair, a backup to restore): for the tests of what
// must refuse them.

#include <QString>

#include <vector>

namespace pruebas {

enum class Ajeno {
    SentenciaDetras,   // the stored table text goes on with another statement
    Adjunta,           // ... with statements that attach and write another file
    Disparador,        // a trigger
    Vista,             // a view
};

struct CasoAjeno {
    const char *nombre;
    Ajeno tipo;
    // What the refusal says; empty for a view, which is the operator's own
    // and refused by nothing (it only names what it reads).
    const char *motivo;
};

// The four kinds, with the words of the refusal.
const std::vector<CasoAjeno> &casosAjenos();

// Makes the database `ruta`, which holds the table `tabla`, hostile in the
// way `tipo` says; the attached file of Ajeno::Adjunta is `fuera`. The file
// still opens and reads as before.
void haceAjeno(const QString &ruta, const QString &tabla, Ajeno tipo, const QString &fuera);

} // namespace pruebas
