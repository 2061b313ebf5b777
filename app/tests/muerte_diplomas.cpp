// The child of the awards update's kill test (tst_arranque_datos.cpp): runs
// the update of the awards file "Diplomas.Mdb" of <raíz>/datos from the
// shipped update (KZ40_PLANTILLAS), and stops itself right before its
// write KZ40_PARA_EN (0: never; ParadaEnEscritura.h) so that the parent
// kills it there.
//
//   kz40_muerte_diplomas <raíz>

#include "shell/ActualizacionDiplomas.h"

#include "platform/db/Error.h"
#include "platform/db/Plantillas.h"
#include "platform/pruebas/ParadaEnEscritura.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: kz40_muerte_diplomas <raíz>\n");
        return 2;
    }
    const QDir raiz(QFileInfo(QString::fromLocal8Bit(argv[1])).canonicalFilePath());
    pruebas::parada::vigila(QFile::encodeName(raiz.absolutePath()).toStdString(),
                            std::atol(qgetenv("KZ40_PARA_EN").constData()));
    const QString diplomas = raiz.filePath(QStringLiteral("datos/Diplomas.Mdb"));
    int rc = 1;
    try {
        QString version;
        if (shell::CompruebaVersionDiplomas(diplomas, db::plantillasDir(), version)) {
            std::fprintf(stderr, "no hay actualización que hacer\n");
        } else {
            shell::ActualizaBaseDiplomas(diplomas, db::plantillasDir(), version);
            rc = 0;
        }
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    }
    pruebas::parada::imprimeTraza();
    return rc;
}
