// Shows the nets window on a data folder of fresh templates, optionally with
// a session of N QSOs already logged (--sesion N), for screenshots. The
// window opens with a new line below the last entry; --indicativo CALL types
// a callsign on it and presses Enter (the record panel).

#include "nets/FQsos.h"
#include "nets/SesionRuedas.h"

#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

// Builds the whole setting before the window, which looks at the session when it opens. Each
// sample QSO is written twice, as a row in the log book and as a session entry with the same
// number, so that commands on a line find their record. Both options are read by position, and one
// given without a value is ignored.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    db::instalaFaltantes(dir.path());
    // Relative file names now resolve inside the temporary folder, which QTemporaryDir removes at
    // the end.
    QDir::setCurrent(dir.path());
    shell::Sesion sesion;
    sesion.rutas = shell::Rutas::porDefecto(dir.path());
    sesion.IndicativoLibro = QStringLiteral("EA4ZZ");
    sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    sesion.estacion.LocatorEstacionBase = QStringLiteral("IN80DK");
    // Degrees times 3600 give seconds of arc: -3.7 becomes -13320 and 40.4 becomes 145440.
    sesion.estacion.LongitudPropia = -3.7f * 3600;
    sesion.estacion.LatitudPropia = 40.4f * 3600;
    sesion.LongitudOrigen = sesion.estacion.LongitudPropia;
    sesion.LatitudOrigen = sesion.estacion.LatitudPropia;

    const int s = app.arguments().indexOf(QStringLiteral("--sesion"));
    if (s > 0 && s + 1 < app.arguments().size()) {
        // Text that isn't a number becomes 0 and 5000 becomes 1000, so guarda below never meets an
        // entry past its limit.
        const int n = qBound(0, app.arguments().at(s + 1).toInt(), nets::kLimiteSesion);
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        nets::SesionRuedas sr(sesion);
        sr.compruebaLibro(sesion.rutas.RutaLibro);
        // The three lists are read with one index and must keep the same length, 9, and order;
        // entry 10 starts again at EA4ABC, JUAN, MADRID.
        const char *llamadas[] = {"EA4ABC", "EA1XY", "EA7KL", "EA3ZZ", "EA5QR", "EA2MN", "EA8BB", "EA6AA", "EA9CD"};
        const char *nombres[] = {"JUAN", "ANA", "LUIS", "PEPE", "MARIA", "JORGE", "CARMEN", "PACO", "ROSA"};
        const char *provincias[] = {"MADRID", "LUGO", "SEVILLA", "BARCELONA", "VALENCIA", "BILBAO", "LAS PALMAS",
                                    "BALEARES", "CEUTA"};
        for (int e = 1; e <= n; ++e) {
            // Entries are five minutes apart: the first is at 08:05 and the twelfth at 09:00. From
            // entry 192 the time wraps past midnight while the date stays the same.
            const QTime hora = QTime(8, 0).addSecs(e * 300);
            const QString call = QString::fromLatin1(llamadas[(e - 1) % 9]);
            libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Operador, "
                                         "Provincia, Banda, Modo, RsEnviado, RsRecibido, PideQsl) "
                                         "VALUES (?, ?, ?, ?, ?, ?, '7', 'SSB', '59', '59', ?)"),
                          {e, QDateTime(QDate(2024, 5, 10), hora, Qt::UTC), hora.toString(QStringLiteral("hh:mm")), call,
                           QString::fromLatin1(nombres[(e - 1) % 9]), QString::fromLatin1(provincias[(e - 1) % 9]),
                           e % 3 ? QString() : QStringLiteral("S")});
            QStringList f(nets::kColumnas, QString());
            f[nets::NumeroQso] = QString::number(e);
            f[nets::FechaQso] = QStringLiteral("10-05-2024");
            f[nets::HoraQso] = hora.toString(QStringLiteral("hh:mm"));
            f[nets::Indicativo] = call;
            f[nets::IndicativoPropio] = QStringLiteral("EA4ZZ");
            f[nets::Operador] = QString::fromLatin1(nombres[(e - 1) % 9]);
            f[nets::Provincia] = QString::fromLatin1(provincias[(e - 1) % 9]);
            f[nets::RsEnviado] = f[nets::RsRecibido] = QStringLiteral("59");
            // Entries 3, 6, 9 and so on carry the S, the same ones whose row has it in PideQsl.
            f[nets::EnvioQsl] = e % 3 ? QString() : QStringLiteral("S");
            f[nets::Banda] = QStringLiteral("7");
            f[nets::Modo] = QStringLiteral("SSB");
            sr.guarda(e, f);
        }
        // Keeps the book's counter in step with the rows, so the new line is numbered n + 1.
        libro.execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {n});
    }

    nets::FQsos ventana(sesion);
    ventana.resize(1270, 740);
    ventana.move(5, 5);
    ventana.show();
    const int i = app.arguments().indexOf(QStringLiteral("--indicativo"));
    if (i > 0 && i + 1 < app.arguments().size()) {
        const QString indicativo = app.arguments().at(i + 1).toUpper();
        // The delay lets the event loop start and the window open its new line first. With the
        // window as context, the timer is dropped if the window dies, so the captured reference
        // can't dangle; the callsign is copied because its block ends before the timer fires.
        QTimer::singleShot(500, &ventana, [&ventana, indicativo] {
            QLineEdit *l = ventana.celdaActual(QStringLiteral("Indicativo"));
            l->setText(indicativo);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            // sendEvent delivers before it returns, so the event can live on the stack; postEvent
            // would need one on the heap.
            QCoreApplication::sendEvent(l, &enter);
        });
    }
    return app.exec();
}
