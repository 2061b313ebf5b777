#pragma once
// The four databases of a log book: the template each is made from, the work
// copy left when the current book is deleted, the question asked when a new
// book finds a file of an earlier installation, and the names under which a
// deleted book is kept in LibrosBorrados.

#include "shell/Sesion.h"

#include <QDateTime>
#include <QString>

#include <array>

namespace ownstation {

struct FicheroLibro {
    QString shell::Rutas::*ruta;   // RutaLibro, RutaPaises, RutaDiplomas, RutaConcursos
    QString plantilla;             // "KzLXX01" …
    QString copiaTrabajo;          // "KzLXX01.Mdb" … (the awards copy is "KzDX003.Mdb")
    QString encontrado;            // first line of the question; %1 is the book call
    QString pregunta;
    QString lineaSi;
    QString lineaNo;
};

// Log, countries, awards, contests: the order in which every operation handles them.
const std::array<FicheroLibro, 4> &ficherosLibro();

// The template the database file named `nombre` of the data folder is made
// from: a book's four files (LibroDe<call>.Mdb …), the default files that
// stand for them (Trevian.Mdb …) and the work copies a deleted book leaves
// (KzLXX01.Mdb …) that of their kind; a shared database (Estacion.Mdb …) the
// one of its own name; the register the one the start makes
// (shell::PlantillaRegistro). Empty when the program has none for it.
QString plantillaDeFichero(const QString &nombre);

// The book call in the name of a book's log, "LibroDe" + call + ".Mdb";
// empty for any other name.
QString libroDeFichero(const QString &nombre);

// The whole "keep the file found?" question for the book call `libro`.
QString preguntaConservar(const FicheroLibro &f, const QString &libro);

// Folder of deleted books in the data folder.
QString carpetaBorrados(const QString &datos);
// Stamp of one deletion from the local time: "ddmmyy.hhmm".
QString sello(const QDateTime &local);
// Name in LibrosBorrados of a deleted book's file: its own name, ".", the stamp.
QString nombreBorrado(const QString &fichero, const QString &sello);

// The book call of an own call as typed: its base call, without the designator.
QString libroDeIndicativo(const QString &indicativo);

// True when `libro` may name a book: callsign characters only (letters and
// digits) and no longer than the register's 10 characters.
bool libroValido(const QString &libro);

} // namespace ownstation
