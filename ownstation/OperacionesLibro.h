#pragma once
// The log-book operations of the own-station window without the window:
// reading the current book's own station, the register and the own calls,
// and creating, selecting, modifying and deleting books and adding and
// switching own calls. Each opens the databases it needs and closes them
// before it returns; the window shows the message each one gives back.
//
// `campos` are the texts of the 22 own-station boxes, box i for field i of
// EstacionBase, already checked by VerificaCamposEstacion.

#include "ownstation/Mensaje.h"
#include "shell/Sesion.h"

#include "platform/db/Field.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace ownstation {

// What an operation leaves for the window.
struct Resultado {
    bool ok = false;
    Mensaje mensaje;       // shown after the operation (success or failure)
    int foco = kFocoAlta;  // a box index, or kFocoAlta for the button AltaLibro
    static constexpr int kFocoAlta = -1;
};

// ---- reading

// The field definitions of EstacionBase of the log `rutaLibro`.
std::vector<db::FieldInfo> DefinicionEstacion(const QString &rutaLibro);
// MuestraEstacionBase: the own station as the boxes show it (Null and blanks
// empty, dates "dd-mm-yyyy"), box 10 holding UltimoQso of the log's last
// Control row when there is one. nullopt when EstacionBase has no row.
std::optional<QStringList> LeeEstacionBase(const QString &rutaLibro);
// CargaListaLibros: the calls of the register's books, in table order.
QStringList ListaLibros(const shell::Rutas &rutas);
// CargaListaIndicativos: the book's own calls, in table order.
QStringList ListaIndicativos(const QString &rutaLibro);
// ObtieneLibroPrincipal: LibroPrincipal of the log's last Control row;
// nullopt when Control has no row.
std::optional<QString> LibroPrincipal(const QString &rutaLibro);

// ---- operations

// Asked once per book file that already exists; true keeps the file.
using PreguntaConservar = std::function<bool(const QString &texto)>;

// CreaLibroGuardia: a new book named after the base call of box 0, made
// current (paths, IndicativoLibro, LibroActual). Every value is checked
// against the tables before any file is made; a step that fails later
// removes the files made and brings back those they replaced.
Resultado CreaLibroGuardia(shell::Sesion &s, const QStringList &campos, const PreguntaConservar &conservar);
// A book creation killed while it put the new book's files in place left
// its note of them ("<book>.crea-kz40") and, beside them, the files of an
// earlier installation they replace (their names and ".old-kz40"). The
// register's row is the creation's last step: for a book the register lists
// the creation ended, and the replaced files go; otherwise it is undone, the
// replaced files back in their places and the files it had placed removed.
// Nothing changes when the register cannot be read. Only while no operation
// on the books can be running in `carpetaDatos`.
void TerminaCreacionCortada(const QString &carpetaDatos);
// ModificaEstacionLibro: the own station in use, and the row of its call in
// IndicativosPropios; for the book call also its register row. The call is
// the one stored, whatever box 0 of `campos` holds (the window locks it).
Resultado ModificaEstacionLibro(shell::Sesion &s, const QStringList &campos);
// Removes a file; true when it is gone.
using BorraFichero = std::function<bool(const QString &ruta)>;
inline bool borraFicheroDisco(const QString &ruta) { return QFile::remove(ruta); }

// BorraLibroGuardia (after the operator confirmed it): the current book's
// files go to LibrosBorrados, the work copies take their place and the book
// leaves the register. Nothing is deleted unless every template is there and
// every archive copy was made; a file that cannot be removed (`borra`) or a
// register that cannot be written leaves the book as it was and is reported.
// `ahoraLocal` gives the stamp of the copies.
Resultado BorraLibroGuardia(shell::Sesion &s, const QDateTime &ahoraLocal,
                            const BorraFichero &borra = borraFicheroDisco);
// SeleccionaLibro: makes the registered book `libro` current.
Resultado SeleccionaLibro(shell::Sesion &s, const QString &libro);
// AgregaIndicativoPropio: a new own call of the book, made the one in use.
Resultado AgregaIndicativoPropio(shell::Sesion &s, const QStringList &campos);
// CambiaIndicativoPropio: the own call `seleccionado` becomes the one in use
// (`enUso` is the call box 0 shows).
Resultado CambiaIndicativoPropio(shell::Sesion &s, const QString &seleccionado, const QString &enUso);

// The steps run when the window is left (CreaCamposModosUsuario and, where
// the rig database has its step, CreaCamposMemoriasCat); a text for the
// operator when one failed, else empty.
QString PasosAlSalir(const shell::Sesion &s);

} // namespace ownstation
