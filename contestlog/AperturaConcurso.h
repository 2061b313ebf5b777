#pragma once
// The contest log's activations: at the first one the contest's QSOs, totals,
// allowed bands and modes, own situation, keyer row and rig link are taken
// up and the first new line opens; at every one the window's distance
// origin comes back and a book of another own call is refused.

#include <QString>

namespace db { class Error; }
namespace shell { struct Rutas; }

namespace contestlog {

// When `e` is a page of a file that cannot be read: the name of the book's
// database the failure names ("de la base de datos" when none). Empty for
// any other failure.
QString FicheroDanado(const db::Error &e, const shell::Rutas &rutas);
// What the window adds to the message of a failure that a damaged file
// caused: the file named and the repair utility. Empty for any other failure.
QString ConsejoFicheroDanado(const db::Error &e, const shell::Rutas &rutas);

class FLogConcurso;

class AperturaConcurso {
public:
    explicit AperturaConcurso(FLogConcurso &v) : v_(v) {}

    // `primera`: the window's first showing.
    void activacion(bool primera);

private:
    // The first activation under the window's guard; false when the
    // contest cannot be opened (the operator has been told why).
    bool abre();
    void primeraActivacion();
    void CargaPaginaInicial();
    bool AjustaBandasModosConcurso();
    void ObtieneSufijoPortable();

    FLogConcurso &v_;
};

} // namespace contestlog
