#pragma once
// A close request that does not come from the window's own way out: the
// window manager's close box, Alt+F4, a pager's or a task bar's "close". Such
// a request does what the window's own way out does in the state the window
// is in: it asks where that asks, it is refused where the state has no way
// out, and it never drops typed work in silence. Each window says, per state,
// which its way out is (ReglaCierre); the closes the window makes itself (its
// own buttons, the program's end) pass untouched.

#include <QPointer>
#include <QObject>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QWidget;

namespace ui {

// What the way out of a window's state does with what the operator typed.
enum class Salida {
    Ninguna,    // the state has no way out: a close request is refused
    Directa,    // it leaves, asking first where it asks, or the window holds nothing it would store
    Descarta,   // it leaves dropping what was typed without a word (a "Cancelar y salir"): a close
                // request takes it only while nothing has been typed or chosen since the window showed
};

struct SalidaDeEstado {
    Salida tipo = Salida::Ninguna;
    std::function<void()> sal;   // the way out, as its button runs it
};

// The way out through `boton`: none while the button is hidden or disabled
// (the state offers it no way out), else a click on it.
SalidaDeEstado salidaPor(QAbstractButton *boton, Salida tipo = Salida::Directa);

class ReglaCierre : public QObject {
    Q_OBJECT
public:
    // `estado` gives the way out of the state the window is in when a close request comes.
    ReglaCierre(QWidget *ventana, std::function<SalidaDeEstado()> estado);

    // The rule of `ventana`, null when it has none.
    static ReglaCierre *de(const QWidget *ventana);

    // True when the operator has typed or chosen something in the window
    // since it last showed: its boxes, lists and options no longer hold what
    // they held before the first key, click, wheel or drop reached it.
    bool hayTecleado() const;

    // What the window compares to tell typed work, in place of all its
    // boxes, lists and options (valoresEditables): for a window that shows a
    // page of what it holds, the data behind the page.
    void comparaCon(std::function<QStringList()> valores) { valores_ = std::move(valores); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    friend class VigiaEntradas;
    void antesDeEntrada();

    QPointer<QWidget> ventana_;
    std::function<SalidaDeEstado()> estado_;
    std::function<QStringList()> valores_;
    bool conFoto_ = false;
    QStringList foto_;
};

// The window's way out is `boton` in every state (see salidaPor).
ReglaCierre *cierraComo(QWidget *ventana, QAbstractButton *boton, Salida tipo = Salida::Directa);

// A window that the operator never closes: it goes when its work or its owner ends it.
ReglaCierre *sinCierre(QWidget *ventana);

// What the operator can change in `ventana`, one line per box, list or
// option (those of windows it holds of its own, and those `salvo` names,
// left out), in a fixed order.
QStringList valoresEditables(const QWidget *ventana, const std::function<bool(const QWidget *)> &salvo = {});

} // namespace ui
