#pragma once
// The received-word picks of the logging windows: a click on a word of a
// receive box (the window's own or a channel window's) takes the word into
// the contact being logged, by its kind, and sets the band from the rig and
// the mode from the modem. One routine per window; what is the window's own
// (its buttons, its grid, its Enter handling) comes in as actions.

#include <QString>

#include <functional>

class QTextEdit;

namespace ui { class CampoTexto; }
namespace qso { class VentanaRegistro; }

namespace digital {

struct AccionesPalabra {
    std::function<void()> colocaFoco;
    // The band from the rig, when the rig answers (and, in a contest window,
    // holds the link for it).
    std::function<void()> bandaDesdeRig;

    // Log book: the cluster view, Cancelar's and AltaReg's actions, and the
    // Enter handling of the callsign box Text1(4) (called directly).
    std::function<bool()> clusterVisible;
    std::function<void()> cancelar;
    std::function<void()> altaReg;
    std::function<void()> enterIndicativo;

    // Nets and contest windows: the current line's cell of a column, and the
    // Down key of the grid (the contest window: only when a pick must move).
    std::function<ui::CampoTexto *(const QString &columna)> celda;
    std::function<void()> lineaAbajo;
    // Nets: leave the cluster view (state "CLUSTER") back to the saved state,
    // and the Enter handling of the line's callsign.
    std::function<void()> salCluster;
    std::function<void()> enterLinea;
    // Nets: the current UTC date and time, "dd-mm-yyyy" and "hh:mm".
    std::function<std::pair<QString, QString>()> fechaHoraUtc;
    // Contest: whether a pick must first move down (browsing, not beyond the log).
    std::function<bool()> debeBajar;
};

void RxDigitalFLibroG(qso::VentanaRegistro &v, QTextEdit *caja, const AccionesPalabra &a);
void RxDigitalFqsos(qso::VentanaRegistro &v, QTextEdit *caja, const AccionesPalabra &a);
void RxDigitalFLogConcurso(qso::VentanaRegistro &v, QTextEdit *caja, const AccionesPalabra &a);

// The mode option of the modem's mode: the first of Option3D2(0 .. 11) whose
// caption is the log mode, clicked; none when the mode maps to no log mode.
void SeleccionaModoDesdeModem(qso::VentanaRegistro &v);

} // namespace digital
