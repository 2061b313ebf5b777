#pragma once
// The title bar a window draws for itself: its title and nothing else, blue
// while the window is active and grey when not, and a press on it moves the
// window. For a window whose design has a title and no buttons at all:
// window managers such as openbox add their minimise, maximise and close
// buttons whatever the window's hints ask, so such a window goes without the
// manager's frame and carries this bar.

#include <QLabel>
#include <QPoint>

namespace keying {

class BarraTitulo : public QLabel {
    Q_OBJECT
public:
    // Follows the title of `ventana`, which owns it and lays it out.
    explicit BarraTitulo(QWidget *ventana);

protected:
    bool event(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void pinta();

    QWidget *ventana_;
    bool arrastrando_ = false;   // moved here: the window manager cannot move it
    QPoint agarre_;              // where the press took the window, from its corner
};

} // namespace keying
