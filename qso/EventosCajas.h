#pragma once
// Wires the entry boxes Text1 and station boxes Text2 of a logging window to
// the shared procedures (focus in and out, typed keys, mouse hover), and
// gives the window a preview of every key before the focused control, as
// the logging windows' key maps need.

#include <QObject>
#include <Qt>

#include <functional>

class QKeyEvent;
class QWidget;

namespace qso {

class ContextoRegistro;
class VentanaRegistro;

class EventosCajas : public QObject {
    Q_OBJECT
public:
    // Installs itself on the 52 boxes of `v`. Leaving a box because the
    // window lost the activation (a message box, another program) does not
    // count as leaving it.
    EventosCajas(VentanaRegistro &v, ContextoRegistro &c);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    VentanaRegistro &v_;
    ContextoRegistro &c_;
};

// Sees every key press meant for a widget of `ventana` before that widget
// does (once, even when the key travels up to the parents). The handler
// returns true to consume the key.
class VistaPreviaTeclas : public QObject {
    Q_OBJECT
public:
    VistaPreviaTeclas(QWidget *ventana, std::function<bool(QKeyEvent *)> manejador);
    ~VistaPreviaTeclas() override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *ventana_;
    std::function<bool(QKeyEvent *)> manejador_;
    const QEvent *ultima_ = nullptr;
    int ultimaTecla_ = 0;
    Qt::KeyboardModifiers ultimosModificadores_;
    quint64 ultimoMomento_ = 0;
};

} // namespace qso
