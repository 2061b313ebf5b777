#include "qso/CajaIndicativo.h"

#include "callsigns/CaracteresIndicativo.h"

#include <QLineEdit>
#include <QValidator>

namespace qso {

namespace {

class ValidadorIndicativo : public QValidator {
public:
    ValidadorIndicativo(std::function<bool()> consulta, QObject *padre)
        : QValidator(padre), consulta_(std::move(consulta))
    {
    }
    // The text is made what a call holds; the caret stays after what was before it.
    State validate(QString &texto, int &posicion) const override
    {
        if (consulta_ && consulta_())
            return Acceptable;
        posicion = int(callsigns::SoloIndicativo(texto.left(posicion)).size());
        texto = callsigns::SoloIndicativo(texto);
        return Acceptable;
    }

private:
    std::function<bool()> consulta_;
};

} // namespace

void HazCajaIndicativo(QLineEdit *caja, std::function<bool()> consulta)
{
    caja->setValidator(new ValidadorIndicativo(std::move(consulta), caja));
}

} // namespace qso
