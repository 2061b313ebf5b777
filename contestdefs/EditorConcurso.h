#pragma once
// What the contest editor FConcursos shows and edits, without widgets: the
// boxes by position with their locks, the band and mode checks, the option
// checks with their enabling, the suffix format and the hidden lists, and
// the rules that tie them together (double clicks, Enter and arrows, the
// exchange and station interlocks, the multiplier and points options).
//
// Every change of an option or check runs its handler, whether the operator
// or the program makes it, as the window's controls do. The window mirrors
// this state into its controls after each event and moves the focus where
// the last handler asked.

#include "contestdefs/Concurso.h"
#include "contestlists/ListasConcurso.h"

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace db { struct FieldInfo; }
namespace qso { class Avisador; }

namespace contestdefs {

// Where a handler or a check wants the focus.
struct Foco {
    enum class Tipo { Caja, Banda, Modo };
    Tipo tipo = Tipo::Caja;
    int indice = 0;
    bool operator==(const Foco &) const = default;
};

class EditorConcurso {
public:
    EditorConcurso();

    // ---- state the window mirrors
    std::array<QString, kPosiciones> caja;
    std::array<bool, kPosiciones> bloqueada{};
    std::array<bool, 14> banda{};
    std::array<bool, 18> modo{};
    bool checksActivos = false;             // band and mode checks enabled
    std::array<bool, kOpciones> marcada{};
    std::array<bool, kOpciones> activa{};
    bool literalesBloqueados = true;
    QString rotuloCadaBanda, rotuloCadaDia, rotuloCadaModo;
    bool confMultActivo = false;
    bool especialesActivo = false;
    std::array<bool, 5> subfijo{};          // PrimerNumero ... UltimaLetra
    contestlists::ListasConcurso listas;

    QString ModoOperacion;
    bool ActivarCheck = false;
    bool MultiplicadoresActivos = false;
    bool PuntosEnviadosActivos = false;
    bool PuntosRecibidosActivos = false;
    bool PreparandoModificacion = false;
    bool NuevaEdicionEnCurso = false;
    qint64 ConcursoDeNuevaEdicion = 0;      // the contest a new edition is made of
    bool EdicionEnCurso = false;
    int PrimerCampoEdicion = 1;
    QString numeralAlEditar;                // box 46 when the edit began

    std::optional<Foco> foco;               // last focus asked for; the window takes it

    bool m(Opcion o) const { return marcada.at(size_t(o)); }
    bool si(int i) const { return caja.at(size_t(i)) == QLatin1String("SI"); }

    // ---- control events
    void fijaOpcion(Opcion o, bool valor);          // Click of an option, run on every change
    void fijaBanda(int i, bool valor);
    void fijaModo(int i, bool valor);
    void dobleClic(int i);                          // ignored while the box is locked
    // GotFocus and LostFocus of box i. An interlock runs when the box is
    // left changed: passing through a box with Enter or a click changes
    // nothing else.
    void entrada(int i);
    void salida(int i);
    int siguienteCaja(int i) const;                 // Enter
    // Up (true) or Down (false) from box `actual` while editing.
    int flecha(int actual, bool arriba) const;

    // ---- routines of the window
    void MuestraConcurso(const Concurso &c);
    void LimpiaConcurso();
    void BloqueaCamposConcurso(bool bloquear);
    void AjustaCamposExclusivos(int i);
    void ActivarMult(bool &cmd);
    void AjustaGestionMult(int indice);
    void AjustaGestionPuntos(int indice);
    void AjustaOpcionesMultiplicador();
    void AjustaExclusiones();
    void MarcaMultiplicadores(bool valor);
    void DesmarcaBandas();
    void DesmarcaModos();
    void LimpiaFormatoSubfijo();

    // ---- commands
    void iniciaAlta(qint64 ultimoConcurso, const QString &locator, const QString &anio);
    void iniciaModificacion();
    void iniciaNuevaEdicion(qint64 ultimoConcurso);

    // Steps G1 to G8 of a store: gathers the boxes and checks into a
    // definition, validates it against the table definition and the rules.
    // On a failure the message has been shown, `foco` names the control to
    // correct, and nothing is given.
    std::optional<Concurso> reune(const std::vector<db::FieldInfo> &definicion, qso::Avisador &avisos);

    // The 19 checks of a whole definition; `valores` is the save buffer
    // (values 36, 40 and 44 may be rewritten) and boxes 5 to 8 and 44 take
    // the normalised texts.
    bool VerificaConcurso(std::span<QString, kPosiciones> valores, qso::Avisador &avisos);
    bool VerificaListasMultiplicador(qso::Avisador &avisos) const;

    // The option states the list writers read.
    contestlists::OpcionesListas opcionesListas() const;

private:
    std::optional<std::pair<int, QString>> alEntrar_;   // box with the focus and its text then
    void alPulsar(Opcion o, bool valor);
    void bloquea(int i, bool b) { bloqueada.at(size_t(i)) = b; }
    void pide(int caja) { foco = Foco{Foco::Tipo::Caja, caja}; }
    void apagaOtros41();
    struct CajasQueMandan {
        QString enviaPuntos, recibeLetras, recibePuntos;
    };
    CajasQueMandan cajasQueMandan() const;
    void sigueCajasQueMandan(const CajasQueMandan &antes, int dejada);
};

// Whether the time text "hh:mm" or date text reads as valid (helpers of the checks).
QString textoSiNo(bool v);

} // namespace contestdefs
