// Shows one QSL window on a fresh data folder with three QSOs, for screenshots:
//   muestra_qsl tipo <opción> [<alto>] | usuario | vista | fabrica | bmp
// ("fabrica": the card layout the book comes with, with a post-office box and
// a municipality in the own station).
// The templates folder comes from KZ40_PLANTILLAS.

#include "qsl/AbreQsl.h"
#include "qsl/VistaTarjeta.h"
#include "qsl/tests/PruebaQsl.h"

#include "labelstore/ComposicionQsl.h"
#include "platform/db/Recordset.h"

#include <QApplication>
#include <QLineEdit>
#include <QDir>
#include <QImage>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString que = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tipo");
    pruebaqsl::Carpeta c;
    pruebaqsl::tresQsos(c);
    QImage dibujo(300, 200, QImage::Format_RGB32);
    dibujo.fill(QColor(120, 170, 230));
    dibujo.save(QDir(c.sesion.rutas.datos).filePath(QStringLiteral("Qsl.bmp")), "BMP");
    dibujo.fill(QColor(230, 190, 120));
    dibujo.save(QDir(c.sesion.rutas.datos).filePath(QStringLiteral("Faro.png")), "PNG");
    const shell::PeticionModulo p{c.sesion, nullptr, {}};
    if (que == QLatin1String("tipo")) {
        const int opcion = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
        c.libro.execute(QStringLiteral("UPDATE Control SET OpcionQsl = ?"), {opcion});
        db::Recordset s = c.libro.openDynaset(QStringLiteral("LibroGuardia"));
        qsl::FTipoQsl d(c.sesion);
        d.notaQsl()->setText(QStringLiteral("Gracias por el QSO"));
        d.prepara(c.libro, s);
        d.show();
        // "tipo <opción> <alto>": that height typed and the dialog accepted,
        // to see how it answers.
        if (argc > 3) {
            d.altoBmp()->setText(QString::fromLocal8Bit(argv[3]));
            QTimer::singleShot(500, &d, [&d] { d.aceptarClic(); });
        }
        return app.exec();
    }
    if (que == QLatin1String("vista")) {
        c.libro.execute(QStringLiteral("INSERT INTO QslUser (Campo, Col, Fila, Color, Imprimir, Font) VALUES "
                                       "('Estacion Base', 2000, 1300, 9, 'SI', 40), ('Pais', 3300, 400, 12, 'SI', 16), "
                                       "('Corresponsal', 500, 3900, 0, 'SI', 18), ('Fecha Qso', 2300, 3950, 0, 'SI', 11)"));
        auto *w = static_cast<qsl::FQslUser *>(qsl::abreFQslUser(p));
        qsl::VistaTarjeta v(w->paginaCompuesta());
        v.show();
        return app.exec();
    }
    if (que == QLatin1String("fabrica")) {
        c.libro.execute(QStringLiteral("UPDATE EstacionBase SET P_O_Box = '1234', CodigoMunicipio = '45168'"));
        auto *w = static_cast<qsl::FQslUser *>(qsl::abreFQslUser(p));
        qsl::VistaTarjeta v(w->paginaCompuesta());
        v.show();
        return app.exec();
    }
    QWidget *w = que == QLatin1String("bmp") ? qsl::abreQslBmp(p) : qsl::abreFQslUser(p);
    if (auto *b = qobject_cast<qsl::QslBmp *>(w))
        b->eligeFichero(QStringLiteral("Faro.png"));
    w->show();
    return app.exec();
}
