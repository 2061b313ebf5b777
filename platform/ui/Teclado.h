#pragma once
// Keyboard conventions shared by every window: Enter moves to the next box,
// Up and Down to the previous and next, Tab stops are off; in dialogs F12
// accepts and Esc cancels.

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

class QApplication;
class QEvent;
class QKeyEvent;
class QWidget;

namespace ui {

// Moves the focus along a fixed list of widgets on Enter / Up / Down. A window
// may give its own next-box rule (the Parts' focus tables) through `siguiente`.
class NavegacionCampos : public QObject {
    Q_OBJECT
public:
    explicit NavegacionCampos(QObject *parent = nullptr) : QObject(parent) {}
    void setCampos(const QList<QWidget *> &campos);
    // Rule for Enter: given the index of the box that has the focus, gives the
    // index of the next one (or -1 to stay). Default: the next in the list.
    std::function<int(int)> siguiente;
    std::function<int(int)> anterior;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QList<QPointer<QWidget>> campos_;
};

// Switches off tab stops on every child of `w` (the Conventions' rule).
void quitaTabStops(QWidget *w);

// Tab and Shift+Tab (without Ctrl or Alt), which move the focus along a
// window's tab chain.
bool esTeclaTabulador(const QEvent *e);

// No control of the program's windows is a tab stop, whichever way it was
// built (rows made after the window's load, panels shown later): while one
// Tab key is delivered, this takes every control of the window off Qt's tab
// chain, so that the key moves the focus nowhere; it still reaches the
// control's and the window's key filters, which may move the focus
// themselves (the list grids walk their released cells). Each control gets
// its own setting back afterwards, unless the key's handling changed it.
// The toolkit's own dialogs (file and print choosers, message boxes) keep
// their tab chain.
class SinParadasDeTabulador {
public:
    explicit SinParadasDeTabulador(QWidget *ventana);
    ~SinParadasDeTabulador();
    SinParadasDeTabulador(const SinParadasDeTabulador &) = delete;
    SinParadasDeTabulador &operator=(const SinParadasDeTabulador &) = delete;

private:
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> quitadas_;
};

// For the dialogs that handle neither Esc nor F12 and are answered with their
// buttons only: true for Esc and Enter, which a QDialog would otherwise take
// to close itself; the caller swallows the key.
bool esTeclaDeCierre(const QKeyEvent &e);

// Enter never presses a button of one of the program's dialogs that does not
// have the focus: Qt makes a dialog's first auto-default button its default
// and presses it on every Enter the dialog's boxes leave unhandled (Enter in
// a column box pressing an automatic layout, Enter in a list closing the
// dialog). Every push button of the program's dialogs is made no auto-default
// as it is first shown; one with the focus still takes Enter, as it did. Qt's
// own dialogs (the message boxes, the file dialog) keep theirs: their buttons
// are their answers. ui::Aplicacion installs it on `app` for its whole life.
void InstalaEnterSinBotonPorDefecto(QApplication &app);

// Base of the program's dialogs: F12 runs aceptar(), Esc runs cancelar(),
// each only with no Shift, Ctrl or Alt held.
class Dialogo : public QDialog {
    Q_OBJECT
public:
    explicit Dialogo(QWidget *parent = nullptr);

protected:
    virtual void aceptar() { accept(); }
    virtual void cancelar() { reject(); }
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;
    bool cerrando_ = false;
};

} // namespace ui
