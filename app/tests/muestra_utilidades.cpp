// Shows one of the upkeep utilities opened as the main menu opens it, on a
// data folder of fresh templates with a few QSOs, for screenshots:
//
//   muestra_utilidades ActEstad | REPARAR | RENUMERAR | CopiaSeg | DANADA | CABECERA | VACIA
//
// ActEstad is shown after its run; CopiaSeg with a backup of the stations
// guide on a temporary medium, ready to restore it; DANADA repairs a copy of
// Pelsor.Mdb with 300 bytes overwritten on a page of Prefijos and shows the
// message of the rows kept; CABECERA the same with the first bytes of its
// header reading "XQLite"; VACIA repairs an AdmRpt.Mdb of 0 bytes.

#include "app/RegistroModulos.h"

#include "ownstation/ActEstad.h"
#include "ownstation/CopiaSeg.h"
#include "ownstation/RepRnum.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/Mensajes.h"

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char **argv)
{
    ui::Aplicacion app(argc, argv);
    const QString que = app.arguments().value(1);
    const bool cabecera = que == QLatin1String("CABECERA"), vacia = que == QLatin1String("VACIA");
    const bool danada = que == QLatin1String("DANADA") || cabecera || vacia;
    const QString reparada = vacia ? QStringLiteral("AdmRpt.Mdb") : QStringLiteral("Pelsor.Mdb");
    if (!danada)
        ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });

    QTemporaryDir dir, medio;
    db::instalaFaltantes(dir.path());
    shell::Sesion sesion;
    sesion.rutas = shell::Rutas::porDefecto(dir.path());
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        const char *llamadas[] = {"EA4ABC", "DL1ABC", "F5XYZ", "JA1AAA", "K1ABC"};
        for (int i = 0; i < 5; ++i)
            libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, "
                                         "Modo) VALUES (?, ?, '10:00', ?, '14', 'SSB')"),
                          {10 - i, QDateTime(QDate(2024, 5, 1 + i), QTime()), QString::fromLatin1(llamadas[i])});
    }
    app::Componentes componentes;
    shell::Modulos modulos;
    app::registraModulos(modulos, componentes);
    if (cabecera || vacia) {
        QFile f(QDir(dir.path()).filePath(reparada));
        if (f.open(QIODevice::ReadWrite) && vacia)
            f.resize(0);
        else if (f.isOpen())
            f.write("XQLite");
    } else if (danada) {
        int pagina = 0;
        {
            db::Database p = db::Database::open(sesion.rutas.RutaPaises, db::OpenMode::ReadOnly);
            const auto hojas = p.rows(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'Prefijos' AND "
                                                     "pagetype = 'leaf' ORDER BY path"));
            pagina = hojas[hojas.size() / 2].value(0).toInt();
        }
        QFile f(sesion.rutas.RutaPaises);
        if (f.open(QIODevice::ReadWrite) && f.seek(qint64(pagina - 1) * 4096 + 2000))
            f.write(QByteArray(300, '\xAB'));
    }
    const bool repnum = que == QLatin1String("REPARAR") || que == QLatin1String("RENUMERAR") || danada;
    QWidget *w = modulos.abre(repnum ? QStringLiteral("RepRnum") : que,
                              shell::PeticionModulo{sesion, nullptr, repnum ? (danada ? QStringLiteral("REPARAR") : que)
                                                                            : QString()});
    auto *d = qobject_cast<QDialog *>(w);
    if (!d)
        return 1;
    d->show();
    if (auto *r = qobject_cast<ownstation::RepRnum *>(d); r && danada) {
        r->file2()->setCurrentItem(r->file2()->findItems(reparada, Qt::MatchExactly).value(0));
        QTimer::singleShot(300, r, [r] { r->aceptarClick(); });
    }
    if (auto *a = qobject_cast<ownstation::ActEstad *>(d))
        a->actualiza();
    if (auto *c = qobject_cast<ownstation::CopiaSeg *>(d)) {
        c->fijaSoporte(medio.path());
        c->salvarClick();
        c->file1()->setCurrentItem(c->file1()->findItems(QStringLiteral("Estacion.Mdb"), Qt::MatchExactly).value(0));
        c->aceptarClick();
        c->recuperaClick();
    }
    return d->exec();
}
