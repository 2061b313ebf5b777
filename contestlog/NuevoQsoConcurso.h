#pragma once
// A new contest line and what goes into it: the QSO number and serial
// reserved, the contest's defaults and exchange, the running clock; the
// band, mode, via and satellite options taken into the line; and the copy
// between the line and the full record card (F7).

namespace contestlog {

class FLogConcurso;

class NuevoQsoConcurso {
public:
    explicit NuevoQsoConcurso(FLogConcurso &v) : v_(v) {}

    void PreparaNuevoQso();
    // The new line's date and time from the clock (UTC by the station's offset).
    void tickReloj();
    void PasaLineaQsoAPanel(int linea);
    void PasaPanelALineaQso(int linea);
    // The option clicks of the band, mode, via and satellite panels.
    void bandaClic(int i);
    void modoClic(int k);
    void viaClic(int via);
    void sateliteClic(int n);
    void qrpClic(bool marcado);
    // Enter in a satellite box: the line being entered or modified and its
    // record card take the satellite.
    void enterSatelite();
    // The band and mode options marked as the QSO gets them: the line being
    // entered or modified, else the next new line (qso::MarcaOpcionesDelQso).
    void marcaOpciones();
    // F7: the lines or the record card.
    void libroClic();
    // The working date typed above the grid: checked (the box keeps the focus
    // while it is wrong), shown as "dd-MM-yyyy", and the window's keys back.
    void fechaTecleada();
    // The record card hidden, the lines shown.
    void volverALineas();

private:
    // The satellite copied into the line and its record card: the card's
    // satellite, uplink, mode and downlink boxes and the line's band and mode
    // from the four satellite boxes.
    void sateliteAFicha();

    FLogConcurso &v_;
};

} // namespace contestlog
