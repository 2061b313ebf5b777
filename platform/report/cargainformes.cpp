// cargainformes <folder> <AdmRpt.Mdb>: stores every "<Name>.json" of the folder
// as the template "<Name>" of the report store. Each template is loaded by the
// engine first, so a template that does not load fails the build.

#include "platform/db/Database.h"
#include "platform/report/AlmacenInformes.h"
#include "platform/report/ErrorInforme.h"
#include "platform/report/Informe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: cargainformes <carpeta> <AdmRpt.Mdb>\n");
        return 2;
    }
    const QDir carpeta(args.at(1));
    const QFileInfoList ficheros =
        carpeta.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    try {
        db::Database almacen = db::Database::open(args.at(2));
        for (const QFileInfo &f : ficheros) {
            QFile fichero(f.absoluteFilePath());
            if (!fichero.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cargainformes: no se puede leer %s\n",
                             qPrintable(f.absoluteFilePath()));
                return 1;
            }
            const QByteArray bytes = fichero.readAll();
            informes::Informe::desdeJson(bytes, f.completeBaseName());
            informes::guardaInforme(almacen, f.completeBaseName(), bytes);
        }
    } catch (const informes::ErrorInforme &e) {
        std::fprintf(stderr, "cargainformes: %s\n", e.what());
        return 1;
    } catch (const db::Error &e) {
        std::fprintf(stderr, "cargainformes: %s\n", e.what());
        return 1;
    }
    return 0;
}
