// The record panel's boxes of the three logging windows on a real screen,
// opened from the menu as the operator opens them and worked with the X
// server's mouse and keyboard, several windows in one session.

#include "app/tests/VentanasEnPantalla.h"

#include "contestdefs/FConcursos.h"
#include "contestlog/FLogConcurso.h"
#include "logbook/FLibroG.h"
#include "nets/FQsos.h"
#include "qso/ControlesRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/VentanaRegistro.h"

#include "platform/db/Database.h"
#include "platform/ui/CampoTexto.h"

#include <QTest>

#include <functional>
#include <string>

namespace {

using pantalla::clicReal;
using pantalla::escribeReal;

void tecla(const char *t) { pantalla::teclaReal(QLatin1String(t)); }

class CajasQso : public pantalla::VentanasEnPantalla {
protected:
    void SetUp() override
    {
        respondePorDefecto();
        arranca();
    }
    db::Database libro() { return db::Database::open(sesion.rutas.RutaLibro); }
    // The stored QSO numbers in order, and the last one the book gave.
    std::string numeros()
    {
        QStringList n;
        for (const auto &f : libro().rows(QStringLiteral("SELECT NumeroQso FROM LibroGuardia ORDER BY NumeroQso")))
            n << f[0].toString();
        return (n.join(QLatin1Char(' ')) + QStringLiteral(" / ") +
                libro().scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toString())
            .toStdString();
    }
    // The contest `nombre` stored in the editor and its log opened there, on a new line.
    contestlog::FLogConcurso *concurso(const QString &nombre)
    {
        auto *editor = editorConConcurso<contestdefs::FConcursos>(nombre, {});
        if (!editor)
            return nullptr;
        tecla("F12");
        tecla("F2");
        tecla("F12");
        auto *log = ampliaConcurso<contestlog::FLogConcurso>(editor);
        if (log)
            aLineaNueva(*log, [] { tecla("Down"); });
        return log;
    }
};

// The QSO's number is the program's. Whichever way a QSO is entered or
// changed (the log book's F1 and F3, a new line and F3 in the nets window,
// a new contest line and a change of a stored one on the record card), the
// number box takes no click once the record panel is open, and what the
// operator types then goes where the focus was: each QSO is stored under
// the next number and keeps it when changed.
TEST_F(CajasQso, ElNumeroDelQsoNoSeAbreAlRatonAlEntrarNiAlModificar)
{
    qso::VentanaRegistro *v = nullptr;
    contestlog::FLogConcurso *log = nullptr;
    struct Camino {
        const char *nombre;
        std::function<void()> abre;   // leaves `v` with its record panel open
        const char *guardados;        // numbers stored after F12, and UltimoQso
    };
    const auto llamada = [](const char *indicativo) {
        escribeReal(QLatin1String(indicativo));
        tecla("Return");
    };
    const Camino caminos[] = {
        {"libro, F1",
         [&] {
             v = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
             tecla("F1");
             llamada("EA4ABC");
         },
         "1 / 1"},
        {"libro, F3",
         [&] {
             tecla("Escape");
             v->close();
             QApplication::processEvents();
             v = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
             tecla("F2");
             tecla("F12");
             tecla("F3");
         },
         "1 / 1"},
        {"ruedas, línea nueva",
         [&] {
             tecla("Escape");
             v->close();
             QApplication::processEvents();
             v = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
             llamada("EA4ABD");
         },
         "1 2 / 2"},
        {"ruedas, F3",
         [&] {
             tecla("Up");
             tecla("F3");
         },
         "1 2 / 2"},
        {"concurso, línea nueva y ficha",
         [&] {
             tecla("Escape");
             v->close();
             QApplication::processEvents();
             v = log = concurso(QStringLiteral("NUMEROS"));
             llamada("EA4ABE");
             escribeReal(QStringLiteral("5"));   // the received serial the contest asks for
             tecla("F7");
         },
         "1 2 3 / 3"},
        {"concurso, F3 y ficha",
         [&] {
             tecla("Up");
             tecla("F3");
             // The card is offered once the line's call is taken again.
             log->celdaActual(QStringLiteral("Indicativo"))->setFocus();
             tecla("Return");
             tecla("F7");
         },
         "1 2 3 / 3"},
    };
    for (const Camino &c : caminos) {
        SCOPED_TRACE(c.nombre);
        c.abre();
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->datosQsos()->isVisible());
        ui::CampoTexto *numero = v->text1(0);
        const QString mostrado = numero->text();
        ASSERT_FALSE(mostrado.isEmpty());
        v->text1(31)->setFocus();
        clicReal(numero);
        escribeReal(QStringLiteral("99"));
        EXPECT_NE(QApplication::focusWidget(), numero);
        EXPECT_EQ(numero->text(), mostrado);
        tecla("F12");
        EXPECT_TRUE(QTest::qWaitFor([&] { return numeros() == c.guardados; }, 3000)) << numeros();
    }
}

// A text wider than its box shows from its first character, as the log
// shows a long name or note: in the QSO list (the name cut to the column's
// 35 characters) and in the record panel of a change. Entered by a key or
// by the program, typing then goes on at the end of what the box holds.
TEST_F(CajasQso, UnTextoMasAnchoQueSuCajaSeVeDesdeSuPrincipio)
{
    const QString nombre = QStringLiteral("WOLFGANG MAXIMILIAN WILHELM MUNCHHAUSEN");   // 39 of the field's 40
    const QString notas = QStringLiteral("TARJETA PEDIDA POR CORREO CON SOBRE Y SELLOS, CONTESTA SIEMPRE; "
                                         "TRABAJADO TAMBIEN EN 40 METROS CW Y EN EL CONCURSO DE OTONO");
    libro().execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Operador, "
                                   "Notas, Banda, Modo, RsEnviado, RsRecibido) VALUES (1, '2026-12-01T00:00:00.000Z', "
                                   "'10:00', 'EA4ABC', ?, ?, '14', 'SSB', '59', '59')"),
                    {nombre, notas});
    libro().execute(QStringLiteral("UPDATE Control SET UltimoQso = 1"));
    auto *v = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(v, nullptr);
    tecla("F2");
    tecla("F12");
    ui::CampoTexto *celda = v->controles().frameLista->celda(QStringLiteral("Operador"), 0);
    ASSERT_EQ(celda->text(), nombre.left(35));
    ASSERT_GT(celda->fontMetrics().horizontalAdvance(celda->text()), celda->width()) << "el nombre cabe en la celda";
    EXPECT_EQ(celda->cursorPosition(), 0) << "la celda muestra el final del nombre";
    tecla("F3");
    ui::CampoTexto *caja = v->text1(31);
    ASSERT_EQ(caja->text(), notas);
    ASSERT_GT(caja->fontMetrics().horizontalAdvance(notas), caja->width()) << "las notas caben en la caja";
    EXPECT_EQ(caja->cursorPosition(), 0) << "la caja muestra el final de las notas";
    caja->setFocus();
    escribeReal(QStringLiteral("x"));
    EXPECT_EQ(caja->text(), notas + QLatin1Char('X'));
}

} // namespace
