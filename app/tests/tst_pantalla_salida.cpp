// The real Kz40 program on the test's X server, driven as the operator drives
// it (clicks and keys through the X server): the upkeep utilities opened
// from the menu and left, the book renumbered, then SALIR. The program ends,
// and its lock on the data folder goes with it, so the next start is not
// told that Kz40 is still open.

#include "app/tests/VentanasEnPantalla.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

namespace {

using pantalla::VentanasEnPantalla;

QString ejecuta(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(20000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The id of the visible X window whose name matches `titulo`; empty when
// none shows within 20 s.
QString ventanaX(const QString &titulo)
{
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < 20000) {
        const QString id =
            ejecuta(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                QStringLiteral("--name"), titulo})
                .section(QLatin1Char('\n'), 0, 0);
        if (!id.isEmpty())
            return id;
        QTest::qWait(100);
    }
    return {};
}

// The visible X window whose name matches `titulo`, made the active one, so
// that the keys go to it; false when none shows.
bool activaX(const QString &titulo)
{
    const QString id = ventanaX(titulo);
    if (id.isEmpty())
        return false;
    ejecuta(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
    return true;
}

// Waits until no visible X window's name matches `titulo`.
bool cerradaX(const QString &titulo)
{
    return QTest::qWaitFor([&] {
        return ejecuta(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                   QStringLiteral("--name"), titulo})
            .isEmpty();
    }, 20000);
}

// Where the inside of X window `id` begins on the screen.
QPoint origenX(const QString &id)
{
    const QString info = ejecuta(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const auto x = QRegularExpression(QStringLiteral("Absolute upper-left X:\\s*(-?\\d+)")).match(info);
    const auto y = QRegularExpression(QStringLiteral("Absolute upper-left Y:\\s*(-?\\d+)")).match(info);
    return {x.captured(1).toInt(), y.captured(1).toInt()};
}

void tecla(const QString &t) { ejecuta(QStringLiteral("xdotool"), {QStringLiteral("key"), t}); }

void clic(QPoint p)
{
    ejecuta(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                                        QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")});
}

TEST_F(VentanasEnPantalla, SalirTerminaElProgramaTrasLasUtilidades)
{
    // Where the options lie inside the main window: this test's own main
    // window, made as main() makes it, on the same screen.
    arranca();
    menu->iniciarClick();
    pruebas::esperaVentanaQuieta(menu.get());
    std::map<QString, QPoint> sitio;
    const auto mide = [&](const QString &nombre, const QString &modulo, const QString &parametro) {
        const auto [grupo, indice] = modulo.isEmpty() ? std::pair{shell::GrupoMenu::Principal, 8} : opcion(modulo, parametro);
        QLabel *t = menu->titulo(grupo, indice);
        sitio[nombre] = t->mapTo(menu.get(), t->rect().center());
    };
    mide(QStringLiteral("reparar"), QStringLiteral("RepRnum"), QStringLiteral("REPARAR"));
    mide(QStringLiteral("renumerar"), QStringLiteral("RepRnum"), QStringLiteral("RENUMERAR"));
    mide(QStringLiteral("estadisticas"), QStringLiteral("ActEstad"), {});
    mide(QStringLiteral("copias"), QStringLiteral("CopiaSeg"), {});
    mide(QStringLiteral("salir"), {}, {});
    ASSERT_EQ(menu->titulo(shell::GrupoMenu::Principal, 8)->text(), QStringLiteral("SALIR"));
    menu->hide();

    // The program on a data folder of its own, with a book of three QSOs
    // stored in the reverse of their order.
    pruebas::CarpetaDatos real;
    {
        db::Database b = db::Database::open(real.fichero("Trevian.Mdb"));
        b.execute("INSERT INTO EstacionBase (Indicativo, QraLocator, HoraUtc) VALUES ('EA4ZZZ', 'IN80DK', 0)");
        for (int i = 0; i < 3; ++i)
            b.execute("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo) "
                      "VALUES (?, ?, '10:00', 'F5ABC', '14', 'SSB')",
                      {30 - i, QDateTime(QDate(2024, 5, 1 + i), QTime())});
    }
    QTemporaryDir enlaces;   // its links to the family programs apart from any other Kz40
    QProcess kz40;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), enlaces.path());
    kz40.setProcessEnvironment(entorno);
    kz40.start(QStringLiteral(KZ40_PROGRAMA), {QStringLiteral("--datos"), real.ruta()});
    ASSERT_TRUE(kz40.waitForStarted(10000));
    const auto termina = qScopeGuard([&] {
        if (kz40.state() != QProcess::NotRunning) {
            kz40.kill();
            kz40.waitForFinished(10000);
        }
    });

    const QString principal = ventanaX(QStringLiteral("^Kz40 Versión"));
    ASSERT_FALSE(principal.isEmpty());
    ejecuta(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), principal});
    tecla(QStringLiteral("Return"));   // Iniciar: the menu and the session, which records the book
    const QString libro = real.fichero("LibroDeEA4ZZZ.Mdb");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        try {
            return db::Database::open(real.fichero("LibrosGuardia.mdb"), db::OpenMode::ReadOnly)
                       .scalar("SELECT LibroActual FROM LibroActual")
                       .toString()
                   == QLatin1String("EA4ZZZ");
        } catch (const db::Error &) {
            return false;
        }
    }, 20000));
    const QPoint origen = origenX(principal);
    // The program's windows on the screen: the main window, and the
    // utility and message box it opens.
    const auto idsDelPrograma = [&] {
        return ejecuta(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                   QStringLiteral("--pid"), QString::number(kz40.processId())})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    const auto ventanasDelPrograma = [&] { return idsDelPrograma().size(); };
    ASSERT_EQ(ventanasDelPrograma(), 1);

    // "Compactar Base de Datos" opened and left.
    clic(origen + sitio[QStringLiteral("reparar")]);
    ASSERT_TRUE(activaX(QStringLiteral("^Renumerar Libro de Guardia$")));
    tecla(QStringLiteral("Escape"));
    ASSERT_TRUE(cerradaX(QStringLiteral("^Renumerar Libro de Guardia$")));

    // "Renumerar Libro de Guardia" from 0, its message answered, left.
    clic(origen + sitio[QStringLiteral("renumerar")]);
    ASSERT_TRUE(activaX(QStringLiteral("^Renumerar Libro de Guardia$")));
    tecla(QStringLiteral("0"));
    tecla(QStringLiteral("F12"));
    // "El proceso de RENUMERACION ha finalizado", a box without a title of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ventanasDelPrograma() == 3; }, 20000));
    tecla(QStringLiteral("Return"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ventanasDelPrograma() == 2; }, 20000));
    tecla(QStringLiteral("Escape"));
    ASSERT_TRUE(cerradaX(QStringLiteral("^Renumerar Libro de Guardia$")));
    QList<int> numeros;
    for (const QVariantList &f : db::Database::open(libro, db::OpenMode::ReadOnly)
                                     .rows("SELECT NumeroQso FROM LibroGuardia ORDER BY FechaQso"))
        numeros << f[0].toInt();
    EXPECT_EQ(numeros, QList<int>({1, 2, 3}));

    // "Actualizar estadísticas" (a window without a caption of its own)
    // opened and left; "Copias Seguridad" opened and closed from its frame.
    clic(origen + sitio[QStringLiteral("estadisticas")]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ventanasDelPrograma() == 2; }, 20000));
    for (const QString &id : idsDelPrograma())
        if (id != principal)
            ejecuta(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
    tecla(QStringLiteral("Escape"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ventanasDelPrograma() == 1; }, 20000));
    clic(origen + sitio[QStringLiteral("copias")]);
    ASSERT_TRUE(activaX(QStringLiteral("^COPIAS DE SEGURIDAD$")));
    tecla(QStringLiteral("alt+F4"));
    ASSERT_TRUE(cerradaX(QStringLiteral("^COPIAS DE SEGURIDAD$")));

    // SALIR: the program ends, and with it its lock.
    clic(origen + sitio[QStringLiteral("salir")]);
    ASSERT_TRUE(kz40.waitForFinished(20000)) << "Kz40 sigue abierto tras SALIR";
    EXPECT_EQ(kz40.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kz40.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(real.fichero("Kz40.bloqueo")));
}

} // namespace
