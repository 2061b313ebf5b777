#pragma once
// The callsign of a contest line and Enter along the line: the station, its
// country and exchange defaults, the repeat check with its panel, the
// scoring of the line, the zone joined to the RST received, and the column
// Enter leads to. The window keeps the boxes; this reads and fills them.

#include "contestlog/IntercambioIndicativo.h"

#include <QString>

class QKeyEvent;
namespace ui { class CampoTexto; }

namespace contestlog {

class FLogConcurso;

class IndicativoConcurso {
public:
    explicit IndicativoConcurso(FLogConcurso &v) : v_(v) {}

    // The callsign box gets or leaves the focus.
    void entraIndicativo();
    void saleIndicativo();
    // Enter on the callsign of the current line.
    void enterIndicativo();
    // A key on a box of the grid; true when consumed.
    bool teclaCelda(ui::CampoTexto *celda, QKeyEvent *e);
    // The zone typed joins the RST received (`saliendo`: the box is being
    // left, no beep); false when the zone is wrong and keeps the focus.
    bool uneZona(bool saliendo);
    // The line's zone joins its RST as the line is stored, whatever the focus did.
    bool zonaEnRst();
    // A new or modified line: no zone joined yet.
    void olvidaZona() { zona_.olvida(); }
    qint64 BuscaQsoRepetido(const QString &indicativo);
    // The last check refused the line's time and gave the focus to it.
    bool horaRechazada() const { return horaRechazada_; }
    void MuestraQsoRepetido(qint64 numero);
    void cierraRepeticion();
    // GestionarMult and GestionarPuntos on the current line, through the scoring hook.
    void puntua(bool multiplicador = true, bool puntos = true);

private:
    FLogConcurso &v_;
    ZonaDeLinea zona_;
    bool horaRechazada_ = false;
};

} // namespace contestlog
