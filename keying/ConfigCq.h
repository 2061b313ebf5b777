#pragma once
// The voice-call settings dialogs: "ConfigCq" on a contest's ConfiguracionCw
// row, "ConfCqN" on a band's BandaCq row; one class, the differences in
// VarianteConfigCq. Modal: "Aceptar" checks and stores the row and closes,
// "Cancelar" closes storing nothing.

#include "keying/DatosConfigCq.h"
#include "rig/CargaPuertosCom.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace keying {

struct AperturaConfigCq {
    DialogoCq dialogo = DialogoCq::ConfigCq;
    QString base;       // the contests database or the log book
    QVariant clave;     // NumeroOrdenConcurso or BandaMemoriaCq
    QString carpeta;    // the data folder: its wave files
    rig::SondeoPuertos sondeo;   // what the port survey reads
};

class ConfigCq : public QDialog {
    Q_OBJECT
public:
    explicit ConfigCq(AperturaConfigCq apertura, QWidget *parent = nullptr);

    bool VerificarConfigCq();
    void CargaPuertosCom();
    // The click of AceptarCq: true when the row was stored (the dialog then closes).
    bool aceptarCq();

    QComboBox *puerto() const { return puerto_; }
    QGroupBox *ssFrame3() const { return ssFrame3_; }
    QRadioButton *rtsCq() const { return rtsCq_; }
    QRadioButton *dtrCq() const { return dtrCq_; }
    QCheckBox *repetirCq() const { return repetirCq_; }
    QLineEdit *segundosCq() const { return segundosCq_; }
    QListWidget *listaWav() const { return listaWav_; }
    QLineEdit *textoWav() const { return textoWav_; }
    QPushButton *botonAceptar() const { return aceptar_; }
    QPushButton *botonCancelar() const { return cancelar_; }
    QLabel *label(int n) const;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void construye();
    void activacion();
    void LeeConfiguracionCq();
    void GrabaConfiguracionCq();
    void puertoClic();
    void repetirClic(bool marcado);

    AperturaConfigCq a_;
    const VarianteConfigCq &v_;
    QComboBox *puerto_ = nullptr;
    QGroupBox *ssFrame3_ = nullptr;
    QRadioButton *rtsCq_ = nullptr, *dtrCq_ = nullptr;
    QCheckBox *repetirCq_ = nullptr;
    QLineEdit *segundosCq_ = nullptr;
    QListWidget *listaWav_ = nullptr;
    QLineEdit *textoWav_ = nullptr;
    QPushButton *aceptar_ = nullptr, *cancelar_ = nullptr;
    QLabel *labels_[8] = {};
};

} // namespace keying
