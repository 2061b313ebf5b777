/*
 * Gives each test its own data folder, session, clock and recorders, and opens the window on them
 * when the test calls abre. Session contents and replacement services must be set before that
 * call, because the window receives them as it is built. The window works on the fixture's own
 * sesion, so tests can check it directly, while valor reads the stored rows through a new database
 * connection.
 */
#pragma once
// The nets window offscreen on fresh copies of the shipped databases, with a
// fixed clock, recorded messages and silent country dialogs.

#include "nets/FQsos.h"
#include "nets/SesionRuedas.h"

#include "qso/Avisador.h"
#include "qso/tests/EntornoQso.h"

#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/ui/Reloj.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace pruebasruedas {

class FixturaRuedas : public ::testing::Test {
protected:
    FixturaRuedas() : reloj(QDateTime(QDate(2024, 5, 10), QTime(10, 20), Qt::UTC), 0)
    {
        ui::instalaReloj(&reloj);
        sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
        sesion.IndicativoLibro = QStringLiteral("EA4ZZ");
        sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
        sesion.estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
    }
    ~FixturaRuedas() override
    {
        // The window goes while the clock is still installed and the objects it was given are
        // still alive.
        v.reset();
        ui::instalaReloj(nullptr);
    }

    void abre()
    {
        nets::ServiciosFQsos s;
        s.avisos = &avisos;
        s.dialogos = &dialogos;
        // Runs after the defaults are filled in, so a test can also replace avisos and dialogos.
        if (preparaServicios)
            preparaServicios(s);
        // If a window is still held, the new one is built before the old one is destroyed; reabre
        // resets v first to avoid that overlap.
        v = std::make_unique<nets::FQsos>(sesion, s);
        v->resize(1270, 740);
        v->show();
        QApplication::setActiveWindow(v.get());
        // A failed ASSERT leaves only abre; the calling test goes on unless it checks for the
        // failure.
        ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    }
    void reabre()
    {
        v->close();
        v.reset();
        abre();
    }
    void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : v.get(), Qt::Key(k), m);
    }
    // Unlike tecla, this has no fallback to the window, so a box must hold the focus.
    void teclea(const QString &texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }
    db::Database libro() { return db::Database::open(sesion.rutas.RutaLibro); }
    QVariant valor(int numero, const char *campo)
    {
        // A column name can't be a bound parameter, so it is put into the text; the number is
        // bound.
        return libro().scalar(
            QStringLiteral("SELECT %1 FROM LibroGuardia WHERE NumeroQso = ?").arg(QLatin1String(campo)), {numero});
    }
    QString linea(const char *columna, int fila) { return v->celda(QLatin1String(columna), fila)->text(); }
    QWidget *celda(const char *columna, int fila) { return v->celda(QLatin1String(columna), fila); }
    QPushButton *boton(nets::FQsos::Boton b) { return v->boton(b); }
    // Stores a QSO from the open new line: the call, Enter, the operator's name, F12.
    void anota(const QString &indicativo, const QString &nombre = QStringLiteral("ANA"))
    {
        teclea(indicativo);
        tecla(Qt::Key_Return);
        v->text1(5)->setText(nombre);
        tecla(Qt::Key_F12);
    }
    // `n` QSOs in the log book and the session, as earlier openings left them.
    void sesionDe(int n)
    {
        db::Database b = libro();
        nets::SesionRuedas s(sesion);
        // Sets the book path first; otherwise a window opened on this book would take the entries
        // for another book's and empty them.
        s.compruebaLibro(sesion.rutas.RutaLibro);
        for (int e = 1; e <= n; ++e) {
            // Entry 3 gives EA3AD and entry 10 gives EA0AK; the calls repeat after 130 entries.
            const QString call = QStringLiteral("EA%1A%2").arg(e % 10).arg(QChar(QLatin1Char('A' + e % 26)));
            b.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                                     "RsEnviado, RsRecibido) VALUES (?, ?, '10:00', ?, '14', 'SSB', '59', '59')"),
                      {e, QDateTime(QDate(2024, 5, 10), QTime(10, 0)), call});
            QStringList f(nets::kColumnas, QString());
            f[nets::NumeroQso] = QString::number(e);
            f[nets::FechaQso] = QStringLiteral("10-05-2024");
            f[nets::HoraQso] = QStringLiteral("10:00");
            f[nets::Indicativo] = call;
            f[nets::Banda] = QStringLiteral("14");
            f[nets::Modo] = QStringLiteral("SSB");
            // On an empty session each e is LineasSesion + 1, so this appends. Above 1000 it
            // throws, after that entry's row is already in the book.
            s.guarda(e, f);
        }
        // The window numbers its new line from this: with 9 stored, the next is 10.
        b.execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {n});
    }

    pruebas::CarpetaDatos datos;
    ui::RelojFijo reloj;
    shell::Sesion sesion;
    qso::AvisadorGrabado avisos;
    pruebasqso::SinDialogos dialogos;
    // Fills in the services a test stands in for (the voice call's devices ...).
    std::function<void(nets::ServiciosFQsos &)> preparaServicios;
    std::unique_ptr<nets::FQsos> v;
};

} // namespace pruebasruedas
