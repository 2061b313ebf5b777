#pragma once
// Rescaling of a window's controls when it is maximised, and back when it
// returns to the normal state: every control's font, fixed or bounded sizes
// and, for controls placed by hand, left, top, width and height are
// multiplied by the ratio of the maximised inner size to the design size
// (widths and fonts by the width ratio, heights by the height ratio).
// Returning to normal puts back each control's own design values, so any
// number of maximise and restore cycles leaves no rounding behind.
//
// Maximised, a laid-out window keeps to the size the screen gives it: its
// layout no longer sets the window's least size, and where its controls
// with fonts grown by the width ratio would need more room than that (a
// window wider than tall for its design, or a taller panel shown while
// maximised), the fonts grow by the largest ratio, not below the design's,
// at which the controls fit.
//
// The design size is the inner size when the window is first shown. A
// minimised window is left alone, and an event for the state already laid
// out changes nothing; while maximised a new inner size lays out again.

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVector>

#include <functional>
#include <optional>

class QWidget;

namespace ui {

class EscaladoVentana : public QObject {
    Q_OBJECT
public:
    enum Estado { Normal = 0, Maximizada = 2 };

    // Watches `ventana` (it becomes the parent). `trasAjuste` runs after
    // each rescaling with the state laid out.
    explicit EscaladoVentana(QWidget *ventana, std::function<void(int estado)> trasAjuste = {});

    // A window whose border lets the operator drag it to any size: in the
    // normal state too its controls follow the inner size.
    void setSigueTamanoNormal(bool sigue) { sigueNormal_ = sigue; }

    // The window, in its normal state, has been resized by its own code (a
    // panel that grows with a connection): its present inner size and its
    // controls' present values become the design ones. Nothing while it is
    // maximised or minimised.
    void tomaDiseno();

    // The state last laid out (EstadoVentanaActual) and the design size.
    int estado() const { return estado_; }
    QSize diseno() const { return diseno_; }
    // The ratios now applied (1 at design size); the fonts' is the width
    // ratio unless the controls needed less to fit.
    double razonAncho() const { return razonAncho_; }
    double razonAlto() const { return razonAlto_; }
    double razonFuente() const { return razonFuente_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Control {
        QPointer<QWidget> w;
        bool fuentePropia = false;   // its font is its own, not its parent's
        QFont fuente;
        bool limites = false;        // minimum or maximum size set
        QSize minimo, maximo;
        bool libre = false;          // placed by hand, outside any layout
        QRect geometria;
    };
    void revisa();
    // AjustaControlesFormulario: every control from its design value to the
    // inner size `tamano`, or back when it is the design size.
    void escalaA(QSize tamano);
    void anota();
    void anotaHijos(QWidget *padre);
    void aplica(double ancho, double alto);
    void aplicaFuentes(double razon);
    // Maximised: the controls' least size within the window's.
    bool cabe();
    void asientaDisposiciones();
    void ajustaFuentesAlTamano();
    void restaura();

    QWidget *ventana_;
    std::function<void(int)> trasAjuste_;
    bool sigueNormal_ = false;
    QSize diseno_;
    bool ventanaFuentePropia_ = false;
    QFont ventanaFuente_;
    QVector<Control> controles_;
    bool escalado_ = false;   // the controls are off their design values
    int estado_ = Normal;
    QSize tamanoAplicado_;
    double razonAncho_ = 1, razonAlto_ = 1, razonFuente_ = 1;
    // The window's layout constraint, kept while maximised.
    std::optional<int> restriccion_;
    bool midiendo_ = false;   // laying out pending layouts: no refitting
};

} // namespace ui
