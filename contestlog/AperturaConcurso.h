#pragma once
// The contest log's activations: at the first one the contest's QSOs, totals,
// allowed bands and modes, own situation, keyer row and rig link are taken
// up and the first new line opens; at every one the window's distance
// origin comes back and a book of another own call is refused.

namespace contestlog {

class FLogConcurso;

class AperturaConcurso {
public:
    explicit AperturaConcurso(FLogConcurso &v) : v_(v) {}

    // `primera`: the window's first showing.
    void activacion(bool primera);

private:
    void primeraActivacion();
    void CargaPaginaInicial();
    bool AjustaBandasModosConcurso();
    void ObtieneSufijoPortable();

    FLogConcurso &v_;
};

} // namespace contestlog
