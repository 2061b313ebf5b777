#pragma once
// Entry box with the program's shared behaviour: typed letters upper-cased
// by their own rules (ñ to Ñ, é to É), also those an input method composes
// (a dead key and a vowel), when asked, yellow while it has the focus and white when it loses
// it, and an optional mouse lock: while locked a click does not place the
// caret (programmatic focus still works). It holds printable text only
// (ReglaCaja, or the rule of its own a window gives it), and what is pasted,
// dropped or composed into it is taken as typed (EntradaTexto): a locked box
// the window has not given the focus takes nothing from the middle button,
// its menu or a drop, as it takes no key. A text the program gives a box
// the operator is not in shows from its first character.

#include <QColor>
#include <QInputMethodEvent>
#include <QLineEdit>

#include <memory>

namespace ui {

class CampoTexto : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoTexto(QWidget *parent = nullptr);

    void setMayusculas(bool on) { mayusculas_ = on; }
    bool mayusculas() const { return mayusculas_; }
    void setBloqueoRaton(bool on);
    bool bloqueoRaton() const { return bloqueoRaton_; }
    void setColoresFoco(bool on);
    // The colour while the box has the focus: yellow unless its window
    // marks the field being worked on another way (light cyan).
    void setColorFoco(const QColor &c);
    // Index in the window's box array (Text1(i) ...), -1 when not in one.
    int indice() const { return indice_; }
    void setIndice(int i) { indice_ = i; }
    // True while the focus the box has was only given back: it had the focus
    // when its window went inactive or a popup opened (a message box, a
    // context menu) and took it again when that closed. The operator did not
    // enter the box.
    bool focoDevuelto() const { return focoDevuelto_; }
    // True from a focus-out to a message box, a popup or another application
    // (soloCambioDeVentana) until the box takes the focus again: focoPerdido
    // then reports no leaving by the operator.
    bool salidaSoloDeVentana() const { return salidaSoloDeVentana_; }

signals:
    void focoRecibido();
    void focoPerdido();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void pinta(bool foco);
    bool mayusculas_ = true;
    bool bloqueoRaton_ = false;
    bool coloresFoco_ = true;
    QColor colorFoco_{255, 255, 0};
    int indice_ = -1;
    bool salidaSoloDeVentana_ = false;
    bool focoDevuelto_ = false;
    bool desdeElPrincipio_ = false;   // the caret was put at the start of a text the program gave
};

// Upper case as the program types it: also ñ -> Ñ and accented vowels.
QString mayusculas(const QString &s);

// The event of an input method with the text it commits upper-cased as typed
// keys are; null when that text already is (the event can go on as it came).
std::unique_ptr<QInputMethodEvent> mayusculas(const QInputMethodEvent &e);

} // namespace ui
