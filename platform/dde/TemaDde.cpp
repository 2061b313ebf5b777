/*
 * Keeps a topic's item texts in memory and tells its window when a peer changes one. Two hashes
 * share the lower-case item name as key: one holds the texts, the other the spelling reported in
 * signals.
 */
#include "platform/dde/TemaDde.h"

#include "platform/dde/ServidorDde.h"

namespace dde {

TemaDde::TemaDde(ServidorDde &servidor, const QString &nombre, QObject *parent)
    : QObject(parent), servidor_(&servidor), nombre_(nombre)
{
    servidor.registra(this);
}

TemaDde::~TemaDde()
{
    // Null when the server went first; there is then no list to leave.
    if (servidor_)
        servidor_->olvida(this);
}

void TemaDde::fijaValor(const QString &item, const QString &texto)
{
    const QString clave = item.toLower();
    valores_.insert(clave, texto);
    nombresItems_.insert(clave, item);
}

bool TemaDde::tieneItem(const QString &item) const
{
    return itemsLibres_ || valores_.contains(item.toLower());
}

QString TemaDde::valor(const QString &item) const
{
    return valores_.value(item.toLower());
}

void TemaDde::recibePoke(const QString &item, const QString &texto)
{
    const QString clave = item.toLower();
    valores_.insert(clave, texto);
    // With free items, the first poke's spelling is kept for later ones.
    if (!nombresItems_.contains(clave))
        nombresItems_.insert(clave, item);
    emit pokeRecibido(nombresItems_.value(clave, item), texto);
}

} // namespace dde
