// The contest editor on a real screen, new definitions typed one after the
// other in one session with clicks sent through the X server: each click on
// a box or option lands there, in the first definition and in the later ones.

#include "app/tests/VentanasEnPantalla.h"

#include "contestdefs/FConcursos.h"
#include "contestlists/ListProv.h"

#include "platform/ui/CampoTexto.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace editor_en_pantalla {
namespace {

using contestdefs::FConcursos;
using contestdefs::Opcion;
using pantalla::clicCasilla;
using pantalla::clicReal;
using pantalla::escribeReal;
using pantalla::teclaReal;

class EditorEnPantalla : public pantalla::VentanasEnPantalla {
protected:
    // A Boolean field of the stored definition `numero`.
    bool opcionGuardada(const char *campo, qint64 numero)
    {
        db::Database b = db::Database::open(sesion.rutas.RutaConcursos);
        return b.scalar(QStringLiteral("SELECT \"%1\" FROM Concursos WHERE NumeroOrden = ?").arg(QLatin1String(campo)),
                        {numero})
            .toBool();
    }
    QString textoGuardado(const char *campo, qint64 numero)
    {
        db::Database b = db::Database::open(sesion.rutas.RutaConcursos);
        return b.scalar(QStringLiteral("SELECT \"%1\" FROM Concursos WHERE NumeroOrden = ?").arg(QLatin1String(campo)),
                        {numero})
            .toString();
    }
};

// Three new definitions in one session, the first stored after its
// multiplier lists dialog was opened and left. In each: a click on Concurso,
// Modo, Manager, the date and time boxes and Multiplicador takes the focus
// there and the text typed next stays in that box; a multiplier option
// answers a click while the focus is still in Multiplicador, just typed
// "SI", and while it is in a box reached with Enter, and a click anywhere on
// it as well as on its square. Each definition is stored as typed.
TEST_F(EditorEnPantalla, CadaAltaDeLaSesionSigueAlRaton)
{
    arranca();
    auto *editor = qobject_cast<FConcursos *>(abreDelMenu(QStringLiteral("FConcursos")));
    ASSERT_NE(editor, nullptr);
    for (int vez = 1; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        teclaReal(QStringLiteral("F1"));
        ASSERT_EQ(editor->editor().ModoOperacion, QStringLiteral("ALTA"));
        const QString nombre = QStringLiteral("RATON %1").arg(vez);
        const std::pair<int, QString> cajas[] = {
            {contestdefs::pConcurso, nombre}, {3, QStringLiteral("CW")},          {4, QStringLiteral("EA4ZZ")},
            {5, QStringLiteral("16-12-2026")}, {6, QStringLiteral("00:00")},      {7, QStringLiteral("17-12-2026")},
            {8, QStringLiteral("23:59")},      {contestdefs::pUsaMultiplicadores, QStringLiteral("SI")}};
        for (const auto &[i, texto] : cajas) {
            clicReal(editor->caja(i));
            EXPECT_EQ(QApplication::focusWidget(), editor->caja(i)) << "el clic no lleva el foco a la caja " << i;
            teclaReal(QStringLiteral("ctrl+a"));
            escribeReal(texto);
        }
        // The focus still in Multiplicador, its "SI" not yet taken.
        clicCasilla(editor->opcion(Opcion::CadaPais));
        EXPECT_TRUE(editor->opcion(Opcion::CadaPais)->isChecked()) << "País no atiende al clic";
        // The focus in a box reached with Enter.
        clicReal(editor->caja(contestdefs::pRepetirEstacion));
        teclaReal(QStringLiteral("Return"));
        EXPECT_EQ(QApplication::focusWidget(), editor->caja(contestdefs::pHorasRepeticion));
        clicCasilla(editor->opcion(Opcion::ExcluirPais));
        EXPECT_TRUE(editor->opcion(Opcion::ExcluirPais)->isChecked()) << "Excluir alguno no atiende al clic";
        // Anywhere on an option, not only on its square.
        clicReal(editor->opcion(Opcion::PaisPorModo));
        EXPECT_TRUE(editor->opcion(Opcion::PaisPorModo)->isChecked()) << "x Modo no atiende al clic";
        for (const auto &[i, texto] : cajas)
            EXPECT_EQ(editor->caja(i)->text(), texto) << "caja " << i;
        if (vez == 1) {
            const bool visto = compuesto::conModal<contestlists::ListProv>(
                editor, [&] { clicReal(editor->boton(FConcursos::ConfMult)); },
                [&](contestlists::ListProv *d) {
                    const auto cierra = qScopeGuard([d] {
                        if (d->isVisible())
                            d->reject();
                    });
                    pruebas::esperaVentanaQuieta(d);
                    clicReal(d->boton(contestlists::RejillaListas::Aceptar));
                });
            EXPECT_TRUE(visto);
            pruebas::esperaVentanaQuieta(editor);
        }
        pruebas::capturaSiSePide(QStringLiteral("FConcursos-alta%1-").arg(vez) + sufijoPantalla());
        const qint64 numero = editor->caja(contestdefs::pNumeroOrden)->text().toLongLong();
        clicReal(editor->boton(FConcursos::Aceptar));
        ASSERT_TRUE(editor->editor().ModoOperacion.isEmpty()) << "la definición no se ha guardado";
        EXPECT_EQ(textoGuardado("Concurso", numero), nombre);
        EXPECT_EQ(textoGuardado("ModoTrabajo", numero), QStringLiteral("CW"));
        EXPECT_TRUE(opcionGuardada("CadaPais", numero));
        EXPECT_TRUE(opcionGuardada("ExcluirPais", numero));
        EXPECT_TRUE(opcionGuardada("PaisPorModo", numero));
    }
}

} // namespace
} // namespace editor_en_pantalla
