// Shows one list dialog over a contests database made from the template:
// "esp" the special stations, "prov" the multiplier lists with the provinces
// seeded and open. For screenshots.

#include "contestlists/ListEsp.h"
#include "contestlists/ListProv.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    db::instalaFaltantes(dir.path());
    db::Database base = db::Database::open(QDir(dir.path()).filePath(QStringLiteral("Concurso.Mdb")));
    contestlists::ListasConcurso l;
    std::array<bool, 5> formato{true, true, false, false, true};
    const bool prov = argc > 1 && QString::fromLatin1(argv[1]) == QLatin1String("prov");
    if (prov) {
        contestlists::PanelesPermitidos p;
        p.panel = {true, true, true, true, true};
        p.subfijo = true;
        l.ListaExPaises = {"CT", "EA8"};
        auto *d = new contestlists::ListProv(l, formato, p, false, &base);
        d->show();
        d->entrada(contestlists::ListProv::Provincias)->click();
        d->insertarProv()->click();
    } else {
        l.ListaEstEsp = {"EA4URE", "*", "*", "*"};
        l.ListaPreEsp = {"*", "EA", "*", "*"};
        l.ListaDistEsp = {"*", "*", "EA4", "*"};
        l.ListaProvEsp = {"*", "*", "*", "*"};
        l.ListaBandaEsp = {"*", "40", "*", "*"};
        l.ListaPuntosEsp = {"10", "2", "3", ""};
        l.ListaPuntosRefEsp = {"*", "*", "*", "5"};
        auto *d = new contestlists::ListEsp(l, false, &base, {{"40", true}});
        d->show();
        d->entrada(0)->click();
    }
    return app.exec();
}
