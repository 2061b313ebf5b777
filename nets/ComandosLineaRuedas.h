#pragma once
// The commands of the nets window that act on the highlighted line: Modify
// (F3), QRT (F4) and its confirmation, QSL (F5), the full record in the log
// book (F7) and the QSO list of the line's station (F8). A line whose QSO
// is gone from the log book gets a message and nothing opens.

namespace nets {

class FQsos;

class ComandosLineaRuedas {
public:
    explicit ComandosLineaRuedas(FQsos &v) : v_(v) {}

    void modificarReg();
    void qrt();
    // Aceptar in state "QRT": the entry leaves the session and the grid.
    void EliminaLineaQrt();
    void qsl();
    void libroClic();
    // The list of the station of the line, or of the record panel's callsign.
    void verQsos();
    // Aceptar in state "VER QSOS": back where the list was opened from.
    void cierraVerQsos();

private:
    // ConsultaLibro on the cursor line's QSO, found by number and callsign.
    bool abreQsoLinea();

    FQsos &v_;
    bool desdeCluster_ = false;   // the list covers the cluster panel (ReanudarCluster)
    int campoVerQsos_ = -1;       // the record box the list was opened from
};

} // namespace nets
