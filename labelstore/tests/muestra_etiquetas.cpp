// Shows the report preview of a label print run on a data folder of fresh
// templates, for screenshots: muestra_etiquetas [FORMAT [LABELS [--varios|--direcciones]]].

#include "labelstore/ImpresionEtiquetas.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

// Fills both queue tables in a temporary data folder, prints from the one the options select and
// runs the event loop for the preview. Without arguments it uses format 7 and 34 records, one more
// than the 33 labels of that sheet, so a second sheet appears.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    // Declared before libro, so the database is closed before the folder is deleted. It has to
    // last until exec() returns.
    QTemporaryDir dir;
    db::instalaFaltantes(dir.path());
    db::Database libro = db::Database::open(QDir(dir.path()).filePath(QStringLiteral("Trevian.Mdb")));
    etiquetas::PeticionListado p;
    p.formato = a.size() > 1 ? a[1].toInt() : 7;
    const int n = a.size() > 2 ? a[2].toInt() : 34;
    p.variosQso = a.contains(QStringLiteral("--varios"));
    p.modo = a.contains(QStringLiteral("--direcciones")) ? etiquetas::ModoEtiquetas::Direcciones
                                                         : etiquetas::ModoEtiquetas::Qsl;
    p.nota = QStringLiteral("Tnx QSO 73");
    for (int i = 0; i < n; ++i) {
        // i / 2 gives two consecutive records the same call (0 and 1 are EA0ABC), so --varios has
        // QSOs to group. Records 0, 3, 6 and so on carry a contest; the others leave it empty.
        libro.execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoFecha, DatoHora, DatoRst, DatoBanda, "
                                     "DatoModo, DatoConcurso, DatoNumeralEnviado, DatoLiteralEnviado) "
                                     "VALUES (?, '05-03-24', ?, '599', '14', 'SSB', ?, '12', 'M')"),
                      {QStringLiteral("EA%1ABC").arg(i / 2), QStringLiteral("10:%1").arg(i % 60, 2, 10, QLatin1Char('0')),
                       i % 3 ? QString() : QStringLiteral("CQ WW")});
        libro.execute(QStringLiteral("INSERT INTO DatosDirecciones (Nombre, Direccion, Poblacion, Provincia) "
                                     "VALUES (?, 'C/ Mayor 1', '28801-Alcalá de Henares', 'Madrid')"),
                      {QStringLiteral("Operador %1").arg(i)});
    }
    const etiquetas::ResultadoImpresion r =
        etiquetas::imprimeEtiquetas(libro, QDir(dir.path()).filePath(QStringLiteral("AdmRpt.Mdb")), p,
                                    QRect(0, 0, 900, 880));
    if (!r.vista)
        return 1;
    return app.exec();
}
