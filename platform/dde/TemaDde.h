#pragma once
// One topic a window serves to the family programs, with its items: the hidden
// text boxes a peer pokes into or reads from.
//
// A topic registers with the server for its own lifetime, so a window that
// creates it on load stops serving when it closes. Several topics may carry the
// same name (the contest windows all serve "TopicConcurso"): a poke reaches each
// of them, a read answers with the first one's value.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

namespace dde {

class ServidorDde;

class TemaDde : public QObject {
    Q_OBJECT
public:
    // The name must satisfy protocolo::nombreValido; an invalid name is served
    // by nobody.
    TemaDde(ServidorDde &servidor, const QString &nombre, QObject *parent = nullptr);
    ~TemaDde() override;

    QString nombre() const { return nombre_; }

    // Declares an item (or sets its text). Peers can poke and read only declared items.
    void fijaValor(const QString &item, const QString &texto = QString());
    bool tieneItem(const QString &item) const;
    // With free items a peer may poke or read any item name; an item it pokes
    // is declared then. For stand-ins that do not know the peer's items.
    void fijaItemsLibres(bool libres) { itemsLibres_ = libres; }
    QString valor(const QString &item) const;

signals:
    // A peer replaced the item's text, like the Change event of the hidden box.
    // Every poke raises it, also one that repeats the previous text.
    void pokeRecibido(const QString &item, const QString &texto);
    // A peer sent a command to the topic.
    void ejecucionRecibida(const QString &comando);

private:
    friend class ServidorDde;
    void recibePoke(const QString &item, const QString &texto);

    QPointer<ServidorDde> servidor_;
    QString nombre_;
    QHash<QString, QString> valores_; // keyed by the item's lower-case name
    QHash<QString, QString> nombresItems_;
    bool itemsLibres_ = false;
};

} // namespace dde
