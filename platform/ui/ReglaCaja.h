#pragma once
// What a text box holds, however its text comes: typed, pasted, dropped,
// composed by an input method, or set by the window (a stored row shown, a
// card looked up, a spot taken). Every line edit of the program has one: a
// CampoTexto from its start, any other line edit when it is first shown
// (EntradaTexto). A box that holds less (a call box) has a rule of its own,
// derived from this one.

#include <QValidator>

class QLineEdit;

namespace ui {

class ReglaCaja : public QValidator {
public:
    explicit ReglaCaja(QObject *padre = nullptr) : QValidator(padre) {}

    // What the box holds of `texto`: its printable characters
    // (caracteres::SoloImprimible); a rule of its own holds less.
    virtual QString filtra(const QString &texto) const;
    // The text made what filtra() gives, the caret left after what was before
    // it. Always Acceptable: a box never refuses a text, it holds its part.
    State validate(QString &texto, int &posicion) const override;
};

// `texto` as box `caja` takes it when the operator types it: printable
// characters only, in upper case where the box upper-cases what is typed
// (CampoTexto::mayusculas), then what the box's rule holds of it. The box cuts
// the result to its length as it takes it, so what it drops takes no room.
QString TextoTecleado(const QLineEdit *caja, const QString &texto);

// A box that stores into a field takes at most what the field holds:
// `tamano`, the field's size (0 or less: not known, the box keeps its own
// limit), or less when the box's own limit is smaller. What the box shows is
// then what is stored.
void LimitaACampo(QLineEdit *caja, int tamano);

} // namespace ui
