#pragma once
// The cluster panel in the nets window: it opens in the grid's place from
// the grid or from a new line, closes back to the state it was opened from,
// and the spot taken with Aceptar becomes a new line whose callsign is
// processed as if typed. After a QSO taken from a spot is stored or
// abandoned the panel comes back.

#include <QString>

namespace nets {

class FQsos;

class ClusterRuedas {
public:
    explicit ClusterRuedas(FQsos &v) : v_(v) {}

    // ClusterON.
    void abre();
    // The cancel in state "CLUSTER" (and ClusterOFF).
    void cierra();
    // Aceptar in state "CLUSTER": the selected spot into a new line, or the
    // message that none is selected.
    void tomaSpot();

private:
    // PasaSpotALineaQso: Down until a new line is open, then the spot's
    // band, mode, RST and callsign in it.
    void pasaSpotALinea(const QString &linea);

    FQsos &v_;
};

} // namespace nets
