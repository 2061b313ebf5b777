#pragma once
// Handing a DX spot to the cluster client over its topic "KzClusvar|DxTopic":
// first the kind of cluster it is connected to (item "ItemTipoCluster"),
// then the spot text poked into "DxItem". The spot link stays open after a
// send until the next send or the sender's end.

#include "platform/dde/EnlaceDde.h"

#include <QString>

namespace cluster {

inline constexpr char kTemaSpot[] = "KzClusvar|DxTopic";

// "CALL FREQ COMMENT": the three texts joined by one blank each.
QString TextoSpot(const QString &estacion, const QString &frecuencia, const QString &comentario);

struct ResultadoEnvio {
    bool enviado = false;
    QString mensaje;   // what the operator is told, sent or not
};

class EnviadorSpot {
public:
    static constexpr int kTiempoMaximo = 50000; // ms

    explicit EnviadorSpot(int tiempoMaximo = kTiempoMaximo);
    ResultadoEnvio envia(const QString &texto);
    void cierra() { enlace_.cierra(); }

private:
    dde::EnlaceDde enlace_;
    int tiempoMaximo_;
};

} // namespace cluster
