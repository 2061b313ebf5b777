#pragma once
// FTipoQsl, "Tipo de QSL": turns a selection of QSOs into confirmations (the
// standard card with or without picture or own call, the card in the
// operator's layout, the label queue, the eQSL file). It lives for the run:
// the note, the print area, the already-sent box and the eQSL choice stay
// between openings; every opening lays out the option stored in Control.

#include "labelstore/TextoEstacionQsl.h"
#include "qsl/SalidasQsl.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace callsigns {
class ContextoPaises;
}
namespace db {
class Database;
class Recordset;
}
namespace impresion {
class Impresora;
}
namespace shell {
struct Sesion;
}

namespace qsl {

struct ResultadoArea;

struct ServiciosTipoQsl {
    // The printer of each run (none: the system's default printer).
    std::function<std::unique_ptr<impresion::Impresora>()> impresora;
    // The label-sheet printing dialog for the QSL queue, modal over the dialog.
    std::function<void(QWidget *padre)> imprimeEtiquetas;
    // Folder of "eQSL.Adi" and of the card pictures (empty: the data folder).
    QString carpeta;
};

class FTipoQsl : public QDialog {
    Q_OBJECT
public:
    explicit FTipoQsl(shell::Sesion &sesion, ServiciosTipoQsl servicios = {}, QWidget *parent = nullptr);
    ~FTipoQsl() override;

    // Shows the dialog modally over `consulta` (opened on `libro`, the
    // stamping connection). Answers QslPendiente: false once an option ran.
    bool muestra(db::Database &libro, db::Recordset &consulta);

    // The opening without the modal loop (muestra and the tests use it).
    void prepara(db::Database &libro, db::Recordset &consulta);
    void eligeOpcion(int opcion);   // the option click
    int opcion() const { return opcion_; }
    bool pendiente() const { return pendiente_; }
    void aceptarClic();
    void eliminarClic();
    void imprimirClic();
    void cancelarClic();
    const ResultadoCorrida &ultimaCorrida() const { return ultima_; }
    etiquetas::PaginasQsl &paginas() { return paginas_; }

    QLineEdit *notaQsl() const { return notaQsl_; }
    QLineEdit *altoBmp() const { return altoBmp_; }
    QLineEdit *anchoBmp() const { return anchoBmp_; }
    QCheckBox *noQslMismaBanda() const { return noQslMismaBanda_; }
    QCheckBox *nuevoFichero() const { return nuevoFichero_; }
    QCheckBox *ficheroExistente() const { return ficheroExistente_; }
    QComboBox *ficherosBmp() const { return ficherosBmp_; }
    QLabel *numEtiquetas() const { return numEtiquetas_; }
    QLabel *label(int n) const { return labels_.at(n); }
    QPushButton *aceptar() const { return aceptar_; }
    QPushButton *eliminar() const { return eliminar_; }
    QPushButton *imprimir() const { return imprimir_; }
    QFrame *paneleQsl() const { return paneleQsl_; }
    QGroupBox *areaImpresion() const { return frame3D3_; }
    QGroupBox *pendientesImprimir() const { return frame3D5_; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carga();
    void activacion();
    void ActivaAreaImpresion(bool impresion);
    void CargaFicherosBmp();
    bool VerificaAreaImpresion();
    // The first option's area: the boxes shown again as numbers, and a card
    // bigger than its A5 sheet refused, as an area out of range is.
    bool VerificaAreaHojaA5();
    bool muestraVerificacionArea(const ResultadoArea &r);
    void CuentaEtiquetasPendientes();
    void QslElectronica();
    ContextoQsl contexto() const;
    std::unique_ptr<impresion::Impresora> nuevaImpresora() const;
    void informaFallo();

    shell::Sesion &sesion_;
    ServiciosTipoQsl servicios_;
    db::Database *libro_ = nullptr;
    db::Recordset *consulta_ = nullptr;
    std::unique_ptr<callsigns::ContextoPaises> paises_;
    QString libroCargado_;
    etiquetas::PaginasQsl paginas_;
    int opcion_ = 0;
    bool pendiente_ = true;
    ResultadoCorrida ultima_;

    std::array<QRadioButton *, 6> opciones_{};
    std::array<QLabel *, 7> labels_{};
    QCheckBox *noQslMismaBanda_ = nullptr, *nuevoFichero_ = nullptr, *ficheroExistente_ = nullptr;
    QLabel *labelNotaQsl_ = nullptr, *labelFicheroBmp_ = nullptr, *numEtiquetas_ = nullptr;
    QLineEdit *notaQsl_ = nullptr, *altoBmp_ = nullptr, *anchoBmp_ = nullptr;
    QComboBox *ficherosBmp_ = nullptr;
    QGroupBox *frame3D3_ = nullptr, *frame3D5_ = nullptr;
    QFrame *paneleQsl_ = nullptr;
    QPushButton *aceptar_ = nullptr, *cancelar_ = nullptr, *imprimir_ = nullptr, *eliminar_ = nullptr;
};

} // namespace qsl
