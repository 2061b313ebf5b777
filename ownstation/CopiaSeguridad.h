#pragma once
// Backup of one database of the data folder into volumes on a medium (a
// folder the operator picks: a removable medium, or any folder), and its
// restore. The volume format is VolumenesCopia.h.
//
// Only the program's databases ("*.mdb") are backed up or restored. A backup
// clears only volume files from the medium: the operator's other files there
// stay. On a removable medium, changed between volumes, each volume clears
// the volumes of earlier backups from it first. In a folder the volumes are
// written under work names beside the earlier backup's, which stay until the
// new set is whole: then it takes the volumes' names, the last volume first
// and volume 1 last, and the earlier backup's other volumes go. A backup cut
// short leaves the earlier one as it was (one killed in the instant between
// those renames leaves a set a restore refuses, touching nothing). A restore writes only one of the program's own databases in the data
// folder (one the folder holds, a shipped or shared one, the register of
// books or a file of a registered book, so a lost file comes back), and only
// once the whole file has been read back and checked: the bytes go to a
// temporary file, which must have volume 1's length, be a sound database and
// hold nothing but plain tables and indexes; a restored stations guide gets
// its update on the new file; the safety copy of a book's file or the guide
// is taken when there is a file to copy (its failure stops the restore), and
// replaces the one an earlier restore left only once it is whole; then one
// rename puts the new file in place. The restored file and the safety
// copies are their owner's only. A failure at any step leaves the original
// file byte for byte as it was.

#include "ownstation/VolumenesCopia.h"

#include "platform/ui/Avance.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qso { class Avisador; }

namespace ownstation {

// The medium the volumes go to or come from. The default asks the system
// (QStorageInfo); tests put a fake medium in its place.
class SoporteCopia {
public:
    virtual ~SoporteCopia() = default;
    // Free bytes for the folder's medium, at most kMaxBytesCabecera.
    virtual qint64 bytesLibres(const QString &carpeta) const;
    // False when the folder (the medium) is not there.
    virtual bool presente(const QString &carpeta) const;
    // True when the medium is read-only.
    virtual bool protegido(const QString &carpeta) const;
    // True when the folder is on a removable medium, which the operator
    // changes between volumes (EsSoporteExtraible of its mount point).
    virtual bool extraible(const QString &carpeta) const;
};

// Whether a mount point is a removable medium's (under /media, /run/media, /mnt).
bool EsSoporteExtraible(const QString &puntoDeMontaje);

// What the backup and restore need from their window.
struct ServiciosCopia {
    qso::Avisador *avisos = nullptr;
    const SoporteCopia *soporte = nullptr;
    ui::Avance avance;                                       // percentage of the step under way
    std::function<void(const QString &)> fase;               // "SALVANDO", "RECUPERACION", …
    std::function<void(qint64)> copiados;                    // bytes copied so far
    // Several databases start with the 12 characters a volume keeps of a long
    // name: the operator picks one (empty: none).
    std::function<QString(const QStringList &)> eligeFichero;
};

// The files of the current book the restore keeps safety copies of.
struct FicherosProtegidos {
    QString libro;    // file name of RutaLibro ("LibroDeEA4ABC.Mdb")
    QString paises;   // file name of RutaPaises
};

// ---- backup
// Draws the backup identifier: 0 to 999 999.
qint32 IdentificadorCopia();
// Refusal before anything is written: a file of 10^9 bytes or more, or one
// that would need more than 999 volumes on this medium; empty when fine.
QString RechazoCopia(qint64 longitud, qint64 libres);
// Writes `origen` into volumes of kRaizCopia in `carpetaDestino`, asking for
// each volume. False when it ended early (the operator cancelled or an error
// was shown): on a removable medium the volumes written so far stay, in a
// folder they go and the earlier backup stays as it was.
bool SalvaFichero(const QString &origen, const QString &carpetaDestino, qint32 identificador,
                  ServiciosCopia &s);

// ---- restore
struct Recuperacion {
    QString carpetaVolumenes;
    QString raiz;               // stem found on volume 1
    CabeceraVolumen primera;    // volume 1's header
    QString destino;            // the database of the data folder it restores
};
// Finds volume 1 (VerQueVersion), reads its header, refuses earlier versions
// and a file that is not one of the program's databases of `carpetaDatos`
// (see above; a name with a folder part never is). nullopt after its
// message (or when the operator cancelled).
std::optional<Recuperacion> PreparaRecuperacion(const QString &carpetaVolumenes, const QString &carpetaDatos,
                                                ServiciosCopia &s);
// Reads every volume back into the destination as the header comment says.
// True when complete; false after its message, with the data folder as it was.
bool RecuperaFichero(const Recuperacion &r, const QString &carpetaDatos, const FicherosProtegidos &protegidos,
                     const QString &rutaLibro, ServiciosCopia &s);
// Removes what work cut short (the program killed meanwhile) left in
// `carpetaDatos`: the work files the program names after a database (a
// restore's copy of the database it restores or of the safety copy it
// replaces, a repair's or a compaction's files, the copy a template, a new
// book's file or the rebuilt awards file is written to before it takes its
// name) with their journals, and the journal of a database that is gone; a
// book creation cut short is ended or undone (TerminaCreacionCortada).
// Nothing else: the journal beside a database stays for SQLite to roll
// back. Run at the start of every restore and of the program, once no other
// copy of the program can be working in the folder.
void LimpiaRestosDeTrabajo(const QString &carpetaDatos);
// The message shown when a restore did not complete ("ERROR EN RECUPERACIÓN").
void RestauraFicheros(qso::Avisador &avisos);

// The restored stations guide `guiaNueva` gets, for every callsign of the log
// `rutaLibro`, the card of the guide as it was (`guiaAnterior`): a card is
// created or its fields overwritten with the old card's non-empty values.
// Nothing when the old guide cannot be opened.
void ActualizaGuiaIndicativos(const QString &guiaNueva, const QString &guiaAnterior, const QString &rutaLibro,
                              const ui::Avance &avance = {});

// The texts of the dialogs, shared with the window and the tests.
inline const QString kTextoReintento =
    QStringLiteral("Corrija el error y pulse ACEPTAR para continuar o CANCELAR para anular la Copia de Seguridad");
QString TextoInsertaVolumen(int volumen);

} // namespace ownstation
