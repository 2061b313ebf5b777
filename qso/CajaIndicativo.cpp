/*
 * Gives a line edit a validator that filters its text as a call or as a query condition.
 */
#include "qso/CajaIndicativo.h"

#include "callsigns/CaracteresIndicativo.h"

#include "platform/caracteres/TextoImprimible.h"
#include "platform/ui/ReglaCaja.h"

#include <QLineEdit>

namespace qso {

namespace {

class ValidadorIndicativo : public ui::ReglaCaja {
public:
    ValidadorIndicativo(std::function<bool()> consulta, QObject *padre)
        : ui::ReglaCaja(padre), consulta_(std::move(consulta))
    {
    }
    // What a call holds; a condition of a query as typed, printable only.
    QString filtra(const QString &texto) const override
    {
        // Asked at each filtering, so the rule follows the window's mode as it changes; without a
        // function the box is always a call box.
        if (consulta_ && consulta_())
            return caracteres::SoloImprimible(texto);
        return callsigns::SoloIndicativo(texto);
    }

private:
    std::function<bool()> consulta_;
};

} // namespace

void HazCajaIndicativo(QLineEdit *caja, std::function<bool()> consulta)
{
    // setValidator takes no ownership, so the box is also passed as parent.
    caja->setValidator(new ValidadorIndicativo(std::move(consulta), caja));
}

} // namespace qso
