#pragma once
// "ConectarCAT": the operator chooses the rig driven over CAT (make and model
// of the rig database's Equipos), its COM port and the RTS and DTR lines the
// link holds on, and programs the twelve rig memories; in edit mode the
// model's serial parameters are changed in Equipos at once. Accepting stores
// the choice in the Control row, sets the link state and raises
// CatReconfigurado; the link button then connects. Cancelling stores nothing.

#include "rig/CargaPuertosCom.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rig {

class MotorCat;

class ConectarCat : public QDialog {
    Q_OBJECT
public:
    // `motor`: the link state the dialog reads (the port survey) and writes
    // on acceptance; its rig database. `sondeo`: the data folder's port map.
    ConectarCat(MotorCat &motor, SondeoPuertos sondeo, QWidget *parent = nullptr);

    // ---- the dialog's procedures
    void ActivaEstadoNormal();
    void CargaMarcasCat();
    void CargaModelosCat(const QString &marca);
    void SeleccionaConexionModeloCat();
    void ModificaConexion();
    bool VerificaEquipo();
    bool VerificaConexion();
    bool VerificaMemoriaCat(int memoria);
    void DragmodeConexion(int cmd);

    // ---- the operator's clicks
    void MarcaClick();
    void ModeloClick();
    void PuertoClick();
    void ControlFlujoClick();
    void AceptarClick();
    void CancelarClick();
    void ModificarClick();
    void AceptarBaudiosClick();
    void CancelarBaudiosClick();

    // ---- controls by name
    QComboBox *marca() const { return marca_; }
    QComboBox *modelo() const { return modelo_; }
    QComboBox *puerto() const { return puerto_; }
    QCheckBox *activarRts() const { return activarRts_; }
    QCheckBox *activarDtr() const { return activarDtr_; }
    QPushButton *aceptar() const { return aceptar_; }
    QPushButton *cancelar() const { return cancelar_; }
    QPushButton *modificar() const { return modificar_; }
    QPushButton *aceptarBaudios() const { return aceptarBaudios_; }
    QPushButton *cancelarBaudios() const { return cancelarBaudios_; }
    QComboBox *baudios() const { return baudios_; }
    QComboBox *bits() const { return bits_; }
    QComboBox *paridad() const { return paridad_; }
    QComboBox *bitStop() const { return bitStop_; }
    QComboBox *controlFlujo() const { return controlFlujo_; }
    QLineEdit *direccion() const { return direccion_; }
    QLabel *infoEquipo() const { return infoEquipo_; }
    QLabel *infoEquipo2() const { return infoEquipo2_; }
    QLineEdit *memCat(int i) const { return memCat_.at(size_t(i)); }
    QGroupBox *frameEquipo() const { return frameEquipo_; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;

private:
    void construye();
    QWidget *creaAyuda();
    void muestraDireccion(bool visible);
    void ponFoco(QWidget *w);

    MotorCat &motor_;
    SondeoPuertos sondeo_;
    QString fichero_;
    bool FormularioCargado = false;
    bool ConexionModificada = false;
    bool activado_ = false;

    QGroupBox *frameEquipo_ = nullptr;
    QComboBox *marca_ = nullptr, *modelo_ = nullptr, *puerto_ = nullptr;
    QCheckBox *activarRts_ = nullptr, *activarDtr_ = nullptr;
    QPushButton *aceptar_ = nullptr, *cancelar_ = nullptr, *modificar_ = nullptr;
    QPushButton *aceptarBaudios_ = nullptr, *cancelarBaudios_ = nullptr;
    QComboBox *baudios_ = nullptr, *bits_ = nullptr, *paridad_ = nullptr, *bitStop_ = nullptr,
              *controlFlujo_ = nullptr;
    QLineEdit *direccion_ = nullptr;
    QLabel *etiquetaDireccion_ = nullptr, *notaDireccion_ = nullptr;
    QLabel *infoEquipo_ = nullptr, *infoEquipo2_ = nullptr, *label17_ = nullptr;
    std::array<QLineEdit *, 12> memCat_{};
};

// Shows the dialog modally; true when the operator accepted settings
// (CatReconfigurado).
bool AbreConectarCat(MotorCat &motor, const SondeoPuertos &sondeo, QWidget *parent);

} // namespace rig
