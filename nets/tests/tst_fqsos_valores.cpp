// The QSO-default panel tables' nets rows on the real nets window.

#include "nets/tests/FixturaRuedas.h"

#include "qso/PanelesValores.h"
#include "qso/tests/CasosPaneles.h"

#include <QLineEdit>

using pruebasqso::Foco;

namespace {

class TablaRuedas : public pruebasruedas::FixturaRuedas, public ::testing::WithParamInterface<pruebasqso::CasoPanel> {};

TEST_P(TablaRuedas, WritesDefaultsAndFocus)
{
    abre();
    auto *neutro = new QPushButton(QStringLiteral("neutro"), v.get());
    neutro->show();
    const auto objetivo = [this](Foco f) -> QWidget * {
        const qso::ControlesRegistro &c = v->controles();
        switch (f) {
        case Foco::CampoActual: return v->text1(5);
        case Foco::LineaNumero: return v->celdaActual(QStringLiteral("NumeroQso"));
        case Foco::LineaIndicativo: return v->celdaActual(QStringLiteral("Indicativo"));
        case Foco::Caja4: return v->text1(4);
        case Foco::TextModo: return c.textModo;
        case Foco::TextBase: return c.textBase;
        case Foco::Aceptar: return c.aceptar;
        case Foco::Cancelar: return c.cancelar;
        default: return nullptr;
        }
    };
    // The record panel is on show as the row's state leaves it: open in the
    // record area and while a QSO is modified or looked up.
    const pruebasqso::CasoPanel &caso = GetParam();
    const QString estado = QString::fromLatin1(caso.estado);
    v->datosQsos()->setVisible(QLatin1String(caso.area) == QLatin1String("QSO") ||
                               estado == QLatin1String("MODIFICAR") || estado == QLatin1String("CONSULTA"));
    pruebasqso::ejecutaCaso({v.get(), &v->valores(), &sesion, neutro, objetivo,
                             [this](const QString &columna) -> QLineEdit * { return v->celdaActual(columna); }},
                            caso);
}

INSTANTIATE_TEST_SUITE_P(Paneles, TablaRuedas,
                         ::testing::ValuesIn(pruebasqso::casosDe(pruebasqso::Ventana::Ruedas)));

} // namespace
