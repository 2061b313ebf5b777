#pragma once
// "Configuración CW": the modal dialog in which the operator edits one
// contest's keyer settings and memories. In digital mode (the digital panel's
// settings button) it shows memories 0 to 5 and the push-to-talk line, and
// needs no port. It opens with the opener's current speed; "Aceptar" checks
// and stores the row, any other way out stores nothing.

#include "keying/DatosConfigCw.h"

#include <QDialog>
#include <QStringList>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui { class CampoTexto; }

namespace keying {

struct AperturaConfigCw {
    QString rutaConcursos;   // the contests database
    qint64 numero = 0;       // NumeroOrdenConcurso
    QString nombre;          // NombreConcurso
    bool digital = false;    // ConfigCwDigital
    QString ppmVentana;      // the opener's PPM caption
    QStringList puertos;     // the survey: first line empty, then COM1 .. COM16
};

class ConfigCw : public QDialog {
    Q_OBJECT
public:
    explicit ConfigCw(AperturaConfigCw apertura, QWidget *parent = nullptr);

    // The first showing: the port list, the row, the opener's speed, the mode.
    void activa();
    // AceptarMorse: true when the row was stored.
    bool aceptarMorse();

    QComboBox *puerto() const { return puerto_; }
    QRadioButton *dtrCw() const { return dtrCw_; }
    QRadioButton *rtsCw() const { return rtsCw_; }
    QRadioButton *dtrPtt() const { return dtrPtt_; }
    QRadioButton *rtsPtt() const { return rtsPtt_; }
    ui::CampoTexto *ppm() const { return ppm_; }
    QCheckBox *fw() const { return fw_; }
    QRadioButton *numNormal() const { return numNormal_; }
    QRadioButton *numAbreviada() const { return numAbreviada_; }
    ui::CampoTexto *nombre(int i) const { return nombre_.at(size_t(i)); }
    ui::CampoTexto *mem(int i) const { return mem_.at(size_t(i)); }
    ui::CampoTexto *info(int i) const { return info_.at(size_t(i)); }
    QLabel *label4(int i) const { return label4_.at(size_t(i)); }
    QCheckBox *repetir() const { return repetir_; }
    ui::CampoTexto *segundos() const { return segundos_; }
    QFrame *panelDig() const { return panelDig_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void construye();
    void reglaRepetir();
    DatosConfigCw leeCajas() const;
    void ponCajas(const DatosConfigCw &d);
    void enfoca(QWidget *w);

    AperturaConfigCw a_;
    bool cargando_ = true;
    bool activada_ = false;
    QComboBox *puerto_ = nullptr;
    QRadioButton *dtrCw_ = nullptr, *rtsCw_ = nullptr, *dtrPtt_ = nullptr, *rtsPtt_ = nullptr;
    QRadioButton *numNormal_ = nullptr, *numAbreviada_ = nullptr;
    QLabel *manipuladorPor_ = nullptr, *pttPor_ = nullptr;
    ui::CampoTexto *ppm_ = nullptr, *segundos_ = nullptr;
    QCheckBox *fw_ = nullptr, *repetir_ = nullptr;
    std::array<QLabel *, 9> label4_{};
    std::array<ui::CampoTexto *, 9> nombre_{}, mem_{}, info_{};
    QFrame *configuracionMorse_ = nullptr, *panelAyuda_ = nullptr, *panelInterfaces_ = nullptr, *panelDig_ = nullptr;
};

} // namespace keying
