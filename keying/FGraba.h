#pragma once
// The recorder "FGraba" of the nets window: Rew, Play, Pause, Stop and
// Record on the wave device opened on "Graba.wav", a lamp above each button
// showing the last command, and two second counters updated every 50 ms.
// What is recorded lives in the device only: closing the window discards it
// and "Graba.wav" is never written. The window carries its title and no
// button to minimise, maximise or close it.

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QPushButton;

namespace sonido { class DispositivoOnda; class RelojSonido; }

namespace keying {

// A position in milliseconds as the counters show it: whole seconds, a half
// to the even neighbour, "00.00" (7 s "07.00", 125 s "125.00").
QString SegundosGrabadora(qint64 ms);

class FGraba : public QDialog {
    Q_OBJECT
public:
    enum Boton { Rew, Play, Pausa, Stop, Record, kBotones };

    FGraba(sonido::DispositivoOnda &dispositivo, sonido::RelojSonido &reloj, QString fichero,
           QWidget *parent = nullptr);
    ~FGraba() override;

    // A button of the device control: the window's reaction, then the command.
    void pulsa(Boton b);
    QPushButton *boton(Boton b) const { return botones_.at(size_t(b)); }
    QLabel *luz(Boton b) const { return luces_.at(size_t(b)); }
    QLabel *tiempoPosicion() const { return tiempoPosicion_; }
    QLabel *tiempoGrabado() const { return tiempoGrabado_; }
    QPushButton *off() const { return off_; }
    const QString &ordenGrabadora() const { return OrdenGrabadora; }

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void construye();
    void activacion();
    void sinTarjeta();
    void ApagaLuces();
    void enciende(Boton b) ;
    void actualiza();

    sonido::DispositivoOnda &d_;
    sonido::RelojSonido &reloj_;
    QString fichero_;
    QString OrdenGrabadora;
    std::array<QPushButton *, kBotones> botones_{};
    std::array<QLabel *, kBotones> luces_{};
    QLabel *tiempoPosicion_ = nullptr, *tiempoGrabado_ = nullptr;
    QPushButton *off_ = nullptr, *command1_ = nullptr;
    int tic_ = 0;
};

} // namespace keying
