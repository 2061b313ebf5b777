#pragma once
// "Configuración Digitales": the modal window in which the operator edits
// the row of ConfiguracionDigital: the push-to-talk port (from the survey of
// COM1 .. COM16) and line, the repeat of the calling memory, the cut numbers
// and the 22 memories in two sets of eleven, one memory on display at a
// time. Every showing starts from the stored row; "Aceptar cambios y SALIR"
// checks and stores, any other way out stores nothing.

#include "rig/CargaPuertosCom.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace qso { class VentanaRegistro; }

namespace digital {

// Button 38 of the log book and nets windows: the window hides, ConfDig runs
// modally over the port survey, the window shows again and reloads its
// digital settings, whether the operator accepted or not.
void ConfiguraDigital(qso::VentanaRegistro &v);

class ConfDig : public QDialog {
    Q_OBJECT
public:
    // `rutaLibro`: the log database; `sondeo`: what the survey of COM1 ..
    // COM16 reads (the port map and the rig link).
    ConfDig(QString rutaLibro, rig::SondeoPuertos sondeo, QWidget *parent = nullptr);

    // The public survey of the ports into Puerto.
    void CargaPuertosCom();

    QComboBox *puerto() const { return puerto_; }
    QLabel *pttVox() const { return pttVox_; }
    QRadioButton *dtrDig() const { return dtrDig_; }
    QRadioButton *rtsDig() const { return rtsDig_; }
    QRadioButton *numAbreviada() const { return numAbreviada_; }
    QRadioButton *numNormal() const { return numNormal_; }
    QFrame *panelRepetir() const { return panelRepetir_; }
    QCheckBox *repetirDig() const { return repetirDig_; }
    QLineEdit *segundosDig() const { return segundosDig_; }
    // Memory k (1 .. 22).
    QLineEdit *nombre(int k) const { return nombre_.at(size_t(k - 1)); }
    QPlainTextEdit *texto(int k) const { return texto_.at(size_t(k - 1)); }
    QLineEdit *info(int k) const { return info_.at(size_t(k - 1)); }
    // Position j (1 .. 11) of the set on display.
    QPushButton *botonMem(int j) const { return botonMem_.at(size_t(j - 1)); }
    QPushButton *setMem1() const { return setMem1_; }
    QPushButton *setMem2() const { return setMem2_; }
    QPushButton *aceptarDig() const { return aceptarDig_; }
    QPushButton *cancelarDig() const { return cancelarDig_; }
    bool set1Activo() const { return set1Activo_; }

    // The display: a set, and memory j of the set on display.
    void muestraSet(bool set1);
    void muestraMemoria(int j);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void construye();
    void activacion();
    void LeeConfiguracionDigital();
    bool VerificaConfiguracionDigital();
    bool GrabaConfiguracionDigital();
    void aceptar();

    QString rutaLibro_;
    rig::SondeoPuertos sondeo_;
    bool set1Activo_ = true;
    QComboBox *puerto_ = nullptr;
    QLabel *pttVox_ = nullptr;
    QRadioButton *dtrDig_ = nullptr, *rtsDig_ = nullptr, *numAbreviada_ = nullptr, *numNormal_ = nullptr;
    QFrame *panelRepetir_ = nullptr;
    QCheckBox *repetirDig_ = nullptr;
    QLineEdit *segundosDig_ = nullptr;
    std::array<QLineEdit *, 22> nombre_{}, info_{};
    std::array<QPlainTextEdit *, 22> texto_{};
    std::array<QPushButton *, 11> botonMem_{};
    QPushButton *setMem1_ = nullptr, *setMem2_ = nullptr, *aceptarDig_ = nullptr, *cancelarDig_ = nullptr;
};

} // namespace digital
