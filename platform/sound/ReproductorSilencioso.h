#pragma once
// A player for tests and for runs without sound: plays nothing and records
// every request, with the bytes the file held at that moment (the caller
// usually deletes the file right after playing it).

#include "platform/sound/Reproductor.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace sonido {

class ReproductorSilencioso : public Reproductor {
public:
    struct Peticion {
        QString fichero;
        bool existia = false;
        QByteArray contenido;
    };

    Resultado reproduce(const QString &fichero) override;

    std::vector<Peticion> peticiones;
    int sonidosPorDefecto = 0;
    void borra() { peticiones.clear(); sonidosPorDefecto = 0; }
};

} // namespace sonido
