#pragma once
// The voice call of the nets window: the call memory of the band the window
// works on (table BandaCq of the log book), the call started with Alt+F1 and
// the window's part of its stop, the settings dialog ConfCqN and the
// recorder. The engine and its devices are the window's.

#include <QString>

namespace nets {

class FQsos;

class VozRuedas {
public:
    explicit VozRuedas(FQsos &v) : v_(v) {}

    // The band option: the table, the band's default row and its settings.
    void memoriaCqBanda(const QString &banda);
    // The band's call memory into the engine and MemoriaCq; `crea`: the
    // table and the band's row are made first. Throws db::Error.
    void CargaMemoriaCq(bool crea = false);
    // Alt+F1: the commands off but the cancel, and the call started.
    void ctrlF1Voz();
    // The call stopped: the commands of the state the window is in.
    void detenidaVoz();
    // ConfCqN over the hidden window, then the band's memory read again.
    void configurarCq();
    // The recorder on Graba.wav, then the focus back where it was.
    void graba();

private:
    // CargaMemoriaCq, a fault told and the call left with what it had.
    void cargaMemoriaAvisando();

    FQsos &v_;
};

} // namespace nets
