// Shows the label windows on a data folder of fresh templates, for
// screenshots: muestra_imetiqsl [seleccion|vista|imetidir].

#include "labelprint/Imetidir.h"
#include "labelprint/imetiqsl.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString cara = app.arguments().value(1, QStringLiteral("seleccion"));
    QTemporaryDir dir;
    db::instalaFaltantes(dir.path());
    const QString ruta = QDir(dir.path()).filePath(QStringLiteral("Trevian.Mdb"));
    {
        db::Database libro = db::Database::open(ruta);
        for (int i = 0; i < 40; ++i)
            libro.execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoFecha, DatoHora, DatoRst, DatoBanda, "
                                         "DatoModo, DatoManager, DatoConcurso, DatoNumeralEnviado, DatoLiteralEnviado) "
                                         "VALUES (?, '05-03-24', ?, '599', '14', 'SSB', ?, ?, '12', 'M')"),
                          {QStringLiteral("EA%1ABC").arg(i / 2), QStringLiteral("10:%1").arg(i % 60, 2, 10, QLatin1Char('0')),
                           i % 4 ? QString() : QStringLiteral("W3HNK"), i % 3 ? QString() : QStringLiteral("CQ WW")});
    }
    if (cara == QLatin1String("imetidir")) {
        etiquetas::DatosImetidir d;
        d.rutaLibro = ruta;
        d.paisPropio = QStringLiteral("ESPAÑA");
        d.ficha = [] {
            return std::optional<etiquetas::FichaDireccion>(
                etiquetas::FichaDireccion{"F5XY", "Jean", "", "1 rue de la Paix", "75001", "Paris", "", "France"});
        };
        etiquetas::Imetidir w(d);
        w.show();
        return app.exec();
    }
    etiquetas::DatosImetiqsl d;
    d.rutaLibro = ruta;
    d.rutaAlmacen = QDir(dir.path()).filePath(QStringLiteral("AdmRpt.Mdb"));
    d.carpeta = dir.path();
    d.remitente = {"EA1ZZ", "Yo", "C/ Luna 2", "27001", "Lugo", "Lugo", "ESPAÑA"};
    etiquetas::imetiqsl w(d, {});
    w.show();
    if (cara == QLatin1String("vista")) {
        QTimer::singleShot(200, &w, [&w] {
            w.findChild<QPushButton *>(QStringLiteral("Picture1"))->click();
            w.findChild<QPushButton *>(QStringLiteral("Imprimir"))->click();
        });
    }
    return app.exec();
}
