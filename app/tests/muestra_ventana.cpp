// Shows one window of the program on a data folder of fresh templates with an
// own station, a few QSOs and queued labels, for screenshots and for reading
// its size on the screen it runs on:
//
//   muestra_ventana NOMBRE [PARAMETRO] [BOTON...]
//
// NOMBRE is a window opened as the menu opens it (FEstaciones, FPaises,
// FLocator, FBase, CopiaSeg, ActEstad, RepRnum, QslBmp, FQslUser, imetiqsl,
// SelBases, FEnviaSpot, Etiqueta, EtiqDirec, EtiqVQso) or one that another
// window opens (GeoMapas, Detalle, FListMun, Imetidir, FTipoQsl, ConfDig,
// ConectarCat, ConfigCw, ConfigCq, ConfCqN, FGraba). Each BOTON (an object
// name) is clicked in turn, a second apart, in whichever window shows it. Two
// seconds after the last, the frame and inner size of every visible window go
// to standard output (and with $KZ40_MEDIDAS set the program ends there).

#include "app/RegistroModulos.h"

#include "app/tests/VentanasDeOtras.h"
#include "labelprint/Imetidir.h"
#include "shell/Sesion.h"
#include "shell/SesionCat.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "platform/serial/Puerto.h"
#include "platform/sound/DispositivoOndaFalso.h"
#include "platform/sound/RelojSonido.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/Mensajes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

QAbstractButton *botonVisible(const QString &nombre)
{
    for (QWidget *v : QApplication::topLevelWidgets())
        if (v->isVisible())
            for (QAbstractButton *b : v->findChildren<QAbstractButton *>(nombre))
                if (b->isVisible())
                    return b;
    return nullptr;
}

void informa()
{
    for (QWidget *v : QApplication::topLevelWidgets())
        if (v->isVisible() && !v->inherits("QMenu") && !v->inherits("QToolTip") && v->windowType() != Qt::ToolTip)
            std::printf("%s %s: marco %dx%d en %d,%d; dentro %dx%d\n", v->metaObject()->className(),
                        qPrintable(v->windowTitle()), v->frameGeometry().width(), v->frameGeometry().height(),
                        v->frameGeometry().x(), v->frameGeometry().y(), v->width(), v->height());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    ui::Aplicacion app(argc, argv);
    ui::fijaFuentePrograma();
    ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
    const QStringList args = app.arguments();
    const QString que = args.value(1);
    const QString parametro = args.value(2);
    const QStringList botones = args.mid(3);

    QTemporaryDir dir;
    db::instalaFaltantes(dir.path());
    shell::Sesion sesion;
    sesion.rutas = shell::Rutas::porDefecto(dir.path());
    sesion.carpetaPrograma = dir.path();
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        libro.execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo, QraLocator, HoraUtc) VALUES "
                                     "('EA4ZZZ', 'IN80DK', 0)"));
        const char *llamadas[] = {"EA4ABC", "DL1ABC", "F5XYZ", "JA1AAA", "K1ABC"};
        for (int i = 0; i < 5; ++i)
            libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, "
                                         "Modo) VALUES (?, ?, '10:00', ?, '14', 'SSB')"),
                          {10 - i, QDateTime(QDate(2026, 12, 16 - i), QTime()), QString::fromLatin1(llamadas[i])});
        for (int i = 0; i < 40; ++i) {
            libro.execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoFecha, DatoHora, DatoRst, "
                                         "DatoBanda, DatoModo) VALUES (?, '16-12-26', '10:00', '599', '14', 'RTTY')"),
                          {QStringLiteral("EA%1ABC").arg(i)});
            libro.execute(QStringLiteral("INSERT INTO DatosDirecciones (Nombre, Direccion, Poblacion, Provincia) "
                                         "VALUES (?, 'Calle Mayor 1', 'Madrid', 'Madrid')"),
                          {QStringLiteral("EA%1ABC").arg(i)});
        }
    }
    app::Componentes componentes;
    shell::Modulos modulos;
    app::registraModulos(modulos, componentes);

    sonido::RelojSonidoQt relojSonido;
    sonido::DispositivoOndaFalso onda(relojSonido);
    std::unique_ptr<rig::MotorCat> cat;
    rig::SondeoPuertos sondeo;
    sondeo.carpetaDatos = dir.path();
    QWidget *w = nullptr;
    if (modulos.tiene(que)) {
        w = modulos.abre(que, shell::PeticionModulo{sesion, nullptr, parametro});
    } else if (que == QLatin1String("Imetidir")) {
        etiquetas::DatosImetidir d;
        d.rutaLibro = sesion.rutas.RutaLibro;
        d.paisPropio = QStringLiteral("ESPAÑA");
        d.ficha = [] {
            return std::optional<etiquetas::FichaDireccion>(etiquetas::FichaDireccion{
                "F5XY", "Jean", "", "1 rue de la Paix", "75001", "Paris", "", "France"});
        };
        w = new etiquetas::Imetidir(d);
    } else {
        compuesto::Duenos duenos{sesion, dir.path(), sondeo, relojSonido, onda, [&cat, &sesion]() -> rig::MotorCat & {
                                     if (!cat)
                                         cat = std::make_unique<rig::MotorCat>(
                                             shell::sesionCat(sesion),
                                             [](int) { return std::unique_ptr<serie::Puerto>(); });
                                     return *cat;
                                 }};
        w = compuesto::abreVentanaDeOtra(que == QLatin1String("Detalle") ? QStringLiteral("GeoMapas") : que,
                                         parametro, duenos);
    }
    if (!w) {
        std::fprintf(stderr, "no se abre %s\n", qPrintable(que));
        return 1;
    }
    if (!w->isVisible())
        w->show();
    int paso = 0;
    for (const QString &b : botones)
        QTimer::singleShot(1000 * ++paso, &app, [b] {
            if (QAbstractButton *x = botonVisible(b))
                x->click();
            else
                std::fprintf(stderr, "sin botón %s\n", qPrintable(b));
        });
    QTimer::singleShot(1000 * paso + 2000, &app, [] {
        informa();
        if (qEnvironmentVariableIsSet("KZ40_MEDIDAS"))
            QApplication::exit(0);
    });
    return app.exec();
}
