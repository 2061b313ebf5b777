#pragma once
// The label queue of a mode read in print order: QSL labels by call and then
// the run's QSO column, addresses by name. A Null field reads as empty text.

#include "labelstore/ListadoEtiquetas.h"

#include <QHash>
#include <QString>

#include <vector>

namespace db {
class Database;
}

namespace etiquetas {

using RegistroCola = QHash<QString, QString>;

// `ordenQsos` outside the queue's columns falls back to "DatoFecha".
std::vector<RegistroCola> leeCola(db::Database &libro, ModoEtiquetas modo, const QString &ordenQsos);
int cuentaCola(db::Database &libro, ModoEtiquetas modo);
// Empties the listing and then the queue of the mode, asking nothing.
void vaciaCola(db::Database &libro, ModoEtiquetas modo);

// The queue's key of the address-label dialog, where the delete and the print
// keys share one place: once labels are stored, and again after the printing
// dialog closes with labels still waiting, the print key; with none waiting,
// the delete key (off while the queue is empty).
enum class TeclaCola { Imprimir, Eliminar };
TeclaCola TeclaDeCola(int pendientes);

} // namespace etiquetas
