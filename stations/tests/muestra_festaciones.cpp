// Shows the stations window on a data folder of fresh templates with a few
// cards and, for the first one, seven QSOs in the log, after a blank query,
// for screenshots.

#include "stations/FEstaciones.h"
#include "stations/ResultadoEstaciones.h"

#include "shell/Modulos.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    db::instalaFaltantes(dir.path());
    shell::Sesion sesion;
    sesion.rutas = shell::Rutas::porDefecto(dir.path());
    sesion.IndicativoLibro = QStringLiteral("EA4ZZ");
    sesion.estacion.LongitudPropia = -3.7f * 3600;
    sesion.estacion.LatitudPropia = 40.4f * 3600;
    sesion.LongitudOrigen = sesion.estacion.LongitudPropia;
    sesion.LatitudOrigen = sesion.estacion.LatitudPropia;
    {
        db::Database est = db::Database::open(sesion.rutas.estaciones());
        const char *fichas[][6] = {{"EA1AAA", "JUAN PEREZ", "IN73DM", "08001-BARCELONA", "ESPAÑA", "BARCELONA"},
                                   {"EA3BBB", "ANA GARCIA", "", "28001-MADRID", "ESPAÑA", "MADRID"},
                                   {"W1AW", "ARRL", "FN31PR", "06111-NEWINGTON", "ESTADOS UNIDOS", ""}};
        for (const auto &f : fichas)
            est.execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, QraLocator, Codigo_Postal, "
                                       "Pais, Provincia, Direccion, Notas) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {f[0], f[1], f[2], f[3], f[4], f[5], QStringLiteral("C/ MAYOR 1"), QStringLiteral("QSL VIA BURO")});
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        const char *bandas[] = {"20", "40", "15", "10", "80", "20", "17"};
        for (int i = 1; i <= 7; ++i)
            libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, "
                                         "Modo, RsEnviado, RsRecibido, QraLocatorRecibido, PideQsl) "
                                         "VALUES (?, ?, ?, 'EA1AAA', ?, 'SSB', '59', '57', 'IN73DM', 'S')"),
                          {i, QStringLiteral("%1-05-2024").arg(i, 2, 10, QLatin1Char('0')),
                           QStringLiteral("1%1:30").arg(i), QString::fromLatin1(bandas[i - 1])});
    }
    QWidget *w = stations::abreFEstaciones(shell::PeticionModulo{sesion, nullptr, {}});
    if (!w)
        return 1;
    QTimer::singleShot(300, w, [w] {
        for (int tecla : {int(Qt::Key_F2), int(Qt::Key_F12)}) {
            QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
            QApplication::sendEvent(w->focusWidget() ? w->focusWidget() : w, &e);
        }
    });
    return app.exec();
}
