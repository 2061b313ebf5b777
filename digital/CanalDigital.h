#pragma once
// A receive-channel window CanalDigital1 .. CanalDigital3: modem channel n
// shown apart from the logging window. One per channel for the whole
// program, made hidden at the first modem connection and shown when the
// operator opens the channel.

#include <QWidget>

class QComboBox;
class QLabel;
class QTextEdit;

namespace mmvari { class AFCLvl; class XMMVLvl; class XMMVView; }
namespace qso { class VentanaRegistro; }

namespace digital {

struct EstadoDigital;
class ControlesDigitales;

class CanalDigital : public QWidget {
    Q_OBJECT
public:
    CanalDigital(int canal, EstadoDigital &estado);

    int canal() const { return canal_; }
    // The logging window whose modem connection made the channel: the
    // channel closes with it.
    void ponDueno(qso::VentanaRegistro *v) { dueno_ = v; }
    qso::VentanaRegistro *dueno() const { return dueno_; }

    QTextEdit *RxDigital = nullptr;
    QLabel *Label38Modo = nullptr, *Label38Velocidad = nullptr;   // "Modo1", "Vel 1"
    QComboBox *CBmode = nullptr, *CBSpeed = nullptr;
    mmvari::XMMVView *XMMVView = nullptr;
    mmvari::XMMVLvl *XMMVLvl = nullptr;
    mmvari::AFCLvl *AFCLvl = nullptr;

    // The owner of the events: the logging window the active-window tag
    // names, exactly; null for any other tag.
    ControlesDigitales *propietario() const;

protected:
    // Closing stops the channel on the owner's modem and gives its "Canal n
    // ON" button back; the open flag is cleared even without an owner.
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    int canal_;
    EstadoDigital &estado_;
    qso::VentanaRegistro *dueno_ = nullptr;
};

} // namespace digital
