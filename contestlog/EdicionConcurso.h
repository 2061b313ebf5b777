#pragma once
// The stored QSOs of a contest line: a new line stored, a QSO modified or
// deleted, the operation given up, and the whole log re-scored after a
// change (F9 as well). Each step checks the line first and leaves the
// window as usable as before when the database refuses.

class QColor;

namespace contestlog {

class FLogConcurso;

class EdicionConcurso {
public:
    explicit EdicionConcurso(FLogConcurso &v) : v_(v) {}

    // The commands of the line: accept (F12), cancel (Esc), modify (F3), delete (F4).
    void aceptar();
    void cancelar();
    void modificarReg();
    void borrarReg();
    // Every QSO scored again, with its progress under the buttons; false
    // (said once) when the scores could not be stored.
    bool ReescoraLog();
    // F9 Act. Mult.: the whole log re-scored, then its last page shown with
    // the station of the last QSO, the totals and the focus on its date.
    void ActMultClic();

private:
    bool VerificaLinea();
    void UltimaPagina();
    void paisDelIndicativo();
    bool antesDeGrabar();
    bool locatorsMedibles();
    void distanciaDeLocator();
    void cierraLineaGrabada();
    void GrabaQsoNuevo();
    void GrabaQsoModificado();
    void BorraQso();
    void ColoreaIndicativo(const QColor &color);

    FLogConcurso &v_;
};

} // namespace contestlog
