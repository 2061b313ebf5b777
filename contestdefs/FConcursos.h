#pragma once
// The contest editor "Concursos": the catalogue of contest definitions, one
// shown at a time, with the commands new (F1), query (F2), modify (F3),
// delete (F4), open the contest log (F7), new edition (F8), accept (F12) and
// cancel (Esc). The boxes, checks and their rules live in EditorConcurso;
// this window mirrors them into its controls and runs the stores.

#include "contestdefs/AlmacenConcursos.h"
#include "contestdefs/EditorConcurso.h"
#include "platform/db/Database.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qso { class Avisador; }
namespace shell { struct PeticionModulo; struct Sesion; }
namespace ui { class Activacion; class CampoTexto; }

namespace contestdefs {

struct ServiciosFConcursos {
    qso::Avisador *avisos = nullptr;    // message boxes and the beep; the real ones when empty
    // Opens the contest log of the slot (0 to 7) after the hand-over is set;
    // the window it gives reads the hand-over in its load. Without it the
    // command stays disabled.
    std::function<QWidget *(int ranura)> abreRegistro;
};

class FConcursos : public QWidget {
    Q_OBJECT
public:
    // Runs the load steps (clean-up, roll-over, schema steps, opening the
    // databases); when one fails it is reported and cargada() is false: the
    // window must then be closed without being shown.
    FConcursos(shell::Sesion &sesion, ServiciosFConcursos servicios = {}, QWidget *parent = nullptr);
    ~FConcursos() override;

    bool cargada() const { return cargada_; }
    bool PrimeraActivacionConcursos = true;

    enum Boton { AltaReg, ConsultaReg, ModificarReg, BorrarReg, Amplia, NuevaEdicion, Aceptar, Cancelar,
                 FinClientes, ConfMult, Especiales, kBotones };
    QPushButton *boton(Boton b) const { return botones_.at(size_t(b)); }
    ui::CampoTexto *caja(int i) const { return cajas_.at(size_t(i)); }
    QCheckBox *checkBanda(int i) const { return bandas_.at(size_t(i)); }
    QCheckBox *checkModo(int i) const { return modos_.at(size_t(i)); }
    QCheckBox *opcion(Opcion o) const { return opciones_.at(size_t(o)); }
    QRadioButton *literal(bool fijo) const { return fijo ? literalFijo_ : literalVariable_; }
    QComboBox *combo1() const { return combo1_; }
    QFrame *seleccionConcurso() const { return seleccionConcurso_; }
    QLineEdit *msgBoton() const { return msgBoton_; }
    EditorConcurso &editor() { return ed_; }
    bool ConcursoSeleccionado() const { return concursoSeleccionado_; }

    // The commands, as their buttons run them.
    void AltaRegClick();
    void ConsultaRegClick();
    void ModificarRegClick();
    void BorrarRegClick();
    void AmpliaClick();
    void NuevaEdicionClick();
    void AceptarClick();
    void CancelarClick();
    void FinClientesClick();
    // The list dialogs, modal while the editor hides; they change the lists
    // only while a contest is being added or modified.
    void ConfMultClick();
    void EspecialesClick();
    bool SoloConsultaListas = true;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;
    void enterEvent(QEnterEvent *e) override;

private:
    void construye();
    // The hint line's text for `w`, the control under the pointer: its own
    // hint, an empty text where it empties the line, nothing where the line
    // stays as it is.
    std::optional<QString> pistaDe(const QObject *w) const;
    void apuntaA(QWidget *bajo);
    bool carga();
    void primeraActivacion();
    void refresca();
    void aplicaFoco();
    void CargaComboConcursos();
    bool MuestraConcursoActual();
    void ActivaBotonesConcursos();
    void DesactivaBotonesConcursos();
    void cargaListas(qint64 numero);
    void abreDialogoListas(QDialog &d);
    void AltaConcurso();
    void ModificaConcurso();
    void BorraConcurso();
    bool teclaVentana(int tecla);
    void terminaCajaAntesDelClic(QObject *o);
    void NavegaCamposConcurso(int tecla);
    int ranuraAbierta(qint64 numero) const;
    bool rehusaSiAbierto();
    void informa(const QString &texto, const QString &titulo, int icono);
    void fallo(const QString &que, const QString &detalle);

    shell::Sesion &sesion_;
    ServiciosFConcursos servicios_;
    std::unique_ptr<qso::Avisador> avisosPropios_;
    qso::Avisador *avisos_;
    ui::Activacion *activacion_ = nullptr;
    bool cargada_ = false;

    std::optional<db::Database> concursos_;
    std::optional<db::Database> libro_;
    std::optional<db::Database> paises_;
    std::optional<db::Database> estaciones_;
    std::vector<db::FieldInfo> DefinicionConcursos;

    EditorConcurso ed_;
    std::optional<Concurso> mostrado_;   // the stored row shown
    bool concursoSeleccionado_ = false;
    int CampoActual = -1;
    bool refrescando_ = false;

    std::array<QPointer<QWidget>, 8> registros_;   // the log window of each slot
    std::array<ui::CampoTexto *, kPosiciones> cajas_{};
    std::array<QCheckBox *, 14> bandas_{};
    std::array<QCheckBox *, 18> modos_{};
    std::array<QCheckBox *, kOpciones> opciones_{};
    QRadioButton *literalFijo_ = nullptr;
    QRadioButton *literalVariable_ = nullptr;
    std::array<QPushButton *, kBotones> botones_{};
    QFrame *seleccionConcurso_ = nullptr;
    QComboBox *combo1_ = nullptr;
    QLineEdit *msgBoton_ = nullptr;
    QLabel *labelBase_ = nullptr;
};

// The opener the main menu uses.
QWidget *abreFConcursos(const shell::PeticionModulo &peticion, ServiciosFConcursos servicios = {});

} // namespace contestdefs
