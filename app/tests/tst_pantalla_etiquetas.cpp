// The label designers as the operator reaches them on a real screen
// (Imprimir ETIQUETAS QSL or DIRECCIONES, USUARIO, Ir a Diseño Etiqueta),
// each shipped layout opened from the designer's list: every placed item's
// box lies inside the virtual label and apart from every other. The same
// layout, made active by opening it, is then printed from the label dialog
// through a PDF print queue with data as long as the designer's samples:
// every printed word lies inside its label and apart from every other.
// The user layout the dialog shows, stores and prints is always the active
// one of the kind chosen, however the options were changed on the way, and
// printing without one says so. Every way to the dialog (the menu, the QSL
// dialog, the address-label dialog of the log book, nets and stations
// windows) offers the designer. The printing and the address-label dialogs
// have a fixed border: the window manager offers neither resizing nor
// maximising them.
// With $KZ40_CAPTURAS set, the screens and the printed pages are kept there.

#include "app/tests/VentanasEnPantalla.h"

#include "labeldesign/DescripcionDisenador.h"
#include "labeldesign/DisenadorEtiquetas.h"
#include "labelprint/imetiqsl.h"
#include "labelstore/AlmacenEtiquetas.h"
#include "labelstore/DisenoEtiqueta.h"
#include "logbook/FLibroG.h"
#include "nets/FQsos.h"
#include "qsl/FTipoQsl.h"
#include "stations/FEstaciones.h"

#include <QAbstractButton>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/print/ImpresoraSistema.h"
#include "platform/report/VistaPreviaInforme.h"
#include "platform/ui/Mensajes.h"

namespace {

using etiquetas::ClaseEtiqueta;
using pantalla::escribeAlFoco;
using pantalla::conQslDeLaLista;
using pantalla::teclaAlFoco;
using pantalla::VentanasEnPantalla;

// A word of the printed page and its box, in points from the page's corner.
struct Palabra {
    QString texto;
    QRectF caja;
};

// The words pdftotext finds on the first page of `pdf`, with their boxes.
std::vector<Palabra> palabrasImpresas(const QString &pdf, QString *error)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty()) {
        *error = QStringLiteral("pdftotext (poppler-utils) no está instalado");
        return {};
    }
    QProcess p;
    p.start(programa, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                       QStringLiteral("1"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *error = QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    static const QRegularExpression palabra(QStringLiteral(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    std::vector<Palabra> out;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    for (auto m = palabra.globalMatch(html); m.hasNext();) {
        const QRegularExpressionMatch w = m.next();
        out.push_back({w.captured(5), QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                             QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))});
    }
    return out;
}

// What lies outside every one of `zonas` or over another: `cajas` named by
// `nombres`. Boxes that only touch (a shared edge, within `tolerancia`) are apart.
QStringList faltasDeColocacion(const std::vector<QRectF> &cajas, const QStringList &nombres,
                               const std::vector<QRectF> &zonas, double tolerancia)
{
    QStringList faltas;
    for (size_t i = 0; i < cajas.size(); ++i) {
        bool dentro = false;
        for (const QRectF &z : zonas)
            dentro = dentro || z.adjusted(-tolerancia, -tolerancia, tolerancia, tolerancia).contains(cajas[i]);
        if (!dentro)
            faltas << QStringLiteral("\"%1\" sale de la etiqueta").arg(nombres[int(i)]);
        for (size_t j = i + 1; j < cajas.size(); ++j) {
            const QRectF x = cajas[i].intersected(cajas[j]);
            if (x.width() > tolerancia && x.height() > tolerancia)
                faltas << QStringLiteral("\"%1\" pisa \"%2\"").arg(nombres[int(i)], nombres[int(j)]);
        }
    }
    return faltas;
}

// The placed items of a designer: inside the virtual label and apart.
QStringList faltasEnPantalla(etiquetas::DisenadorEtiquetas *d)
{
    QWidget *etiqueta = d->findChild<QWidget *>(QStringLiteral("Picture1"));
    std::vector<QRectF> cajas;
    QStringList nombres;
    for (int g = 0; g < d->modelo().grupos(); ++g)
        for (int i = 0; i < d->modelo().cantidad(g); ++i)
            if (QLabel *l = d->item(g, i); l->isVisible()) {
                // Pixels: a box ends where the next pixel begins.
                cajas.push_back(QRectF(l->geometry().topLeft(), QSizeF(l->geometry().size())));
                nombres << l->text();
            }
    return faltasDeColocacion(cajas, nombres, {QRectF(QPointF(0, 0), QSizeF(etiqueta->size()))}, 0);
}

QString nombreFichero(const QString &t)
{
    QString n = t;
    return n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
}

// How the operator goes through the dialog's options before printing with
// the user format: the controls clicked in order, and the kind whose active
// layout must then be the one shown, stored back and printed.
struct Camino {
    const char *nombre;
    const char *parametro;   // the menu option's
    std::vector<const char *> clics;
    ClaseEtiqueta clase;
    bool usuario = true;     // the user format chosen at the end (else a predefined one)
};
const Camino kUsuarioVariosUsuario = {
    "USUARIO, Varios, USUARIO", "QSL", {"Picture1", "VariosQsoEtiqueta", "Picture1"}, ClaseEtiqueta::Qsl};
const Camino kUsuarioDirecciones = {"USUARIO", "DIRECCIONES", {"Picture1"}, ClaseEtiqueta::Direcciones};

class Etiquetas : public VentanasEnPantalla {
protected:
    // The queues hold one label's worth of data as long as the samples:
    // one QSO, five of one station for the several-QSO label, one address.
    Etiquetas()
    {
        // A print that fails is not tried again: the test fails instead of looping.
        ui::instalaRespondedor([](const ui::Aviso &a) {
            return a.botones == ui::Botones::ReintentarCancelar ? ui::Respuesta::Cancelar : a.defecto;
        });
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        for (int i = 0; i < 5; ++i)
            libro.execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoFecha, DatoHora, DatoRst, "
                                         "DatoBanda, DatoModo, DatoConcurso, DatoLiteralEnviado, DatoManager) "
                                         "VALUES ('XX1/YY1YYY', '00-00-00', '00:00', '599', '1.296', 'PACKET', ?, "
                                         "'XXXX', 'XX1XXX')"),
                          {QString(27, QLatin1Char('X'))});
        libro.execute(QStringLiteral("INSERT INTO DatosDirecciones (Nombre, Direccion, Poblacion, Provincia, Pais) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {QStringLiteral("OperadorXXXXXXXXXXXXXXXXXXXXXXX"),
                       QStringLiteral("Dirección-Apartado PostalXXXXXXXXXX"),
                       QStringLiteral("Código Postal-PoblaciónXXXXXXXXX"), QStringLiteral("ProvinciaXXXXXXXXXXX"),
                       QStringLiteral("PaísXXXXXXXXXXXX")});
    }
    ~Etiquetas() override
    {
        impresion::fijaFuenteImpresora([](QPrinter::PrinterMode) { return std::unique_ptr<QPrinter>(); });
        ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
    }

    // Runs `dentro` on the designer that `disenar` opens (modal), which it closes.
    static bool conDisenador(QPushButton *disenar, const std::function<void(etiquetas::DisenadorEtiquetas *)> &dentro)
    {
        const auto quieto = [&](etiquetas::DisenadorEtiquetas *d) {
            pruebas::esperaVentanaQuieta(d);
            dentro(d);
        };
        return compuesto::conModal<etiquetas::DisenadorEtiquetas>(disenar, [disenar] { disenar->click(); }, quieto);
    }

    // The printer is a PDF file of the layout's sheet whose unprintable
    // margin is the one the printing allows for: a label prints where the
    // sheet has it.
    static void imprimeEn(const QString &pdf, const etiquetas::GeometriaTwips &g)
    {
        impresion::fijaFuenteImpresora([pdf, g](QPrinter::PrinterMode modo) {
            auto p = std::make_unique<QPrinter>(modo);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            p->setPageSize(QPageSize(QSizeF(g.anchoHoja / 56.7, g.altoHoja / 56.7), QPageSize::Millimeter));
            const double margen = 172 / 20.0;
            p->setPageMargins(QMarginsF(margen, margen, margen, margen), QPageLayout::Point);
            return p;
        });
    }

    // The label printing dialog that `abre` brings up, modal over `contexto`:
    // `dentro` runs on it and leaves it. False when it did not show.
    static bool conImetiqsl(QObject *contexto, const std::function<void()> &abre,
                            const std::function<void(etiquetas::imetiqsl *)> &dentro)
    {
        return compuesto::conModal<etiquetas::imetiqsl>(contexto, abre, [&](etiquetas::imetiqsl *w) {
            pruebas::esperaVentanaQuieta(w);
            dentro(w);
        });
    }

    // Goes `c` through the dialog on show, by the operator's clicks on the
    // screen, and looks at what it leads to: the panel names the active
    // layout of the kind; with the user format, the sheet fields show its
    // rows, columns and row options, the design button opens that kind's
    // designer, and "Imprimir etiquetas almacenadas" previews the queue with
    // it and prints it into `pdf`. The dialog stays open.
    void revisaCamino(etiquetas::imetiqsl *imp, const Camino &c, const QString &pdf)
    {
        for (const char *nombre : c.clics) {
            auto *b = imp->findChild<QAbstractButton *>(QLatin1String(nombre));
            ASSERT_NE(b, nullptr) << nombre;
            pantalla::clicReal(b);
        }
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        etiquetas::AlmacenEtiquetas almacen(libro, c.clase);
        const QString activa = almacen.activa();
        ASSERT_FALSE(activa.isEmpty());
        const etiquetas::DisenoEtiqueta diseno = *almacen.lee(activa);
        const auto texto = [imp](const char *nombre) {
            if (auto *l = imp->findChild<QLabel *>(QLatin1String(nombre)))
                return l->text().toStdString();
            return imp->findChild<QLineEdit *>(QLatin1String(nombre))->text().toStdString();
        };
        EXPECT_EQ(texto("NombreEtiqueta"), activa.toStdString());
        // A fixed border: Salir is the way out, and the window keeps its size.
        const QStringList borde = pantalla::faltasDeBordeFijo(imp);
        EXPECT_TRUE(borde.isEmpty()) << borde.join(QLatin1Char('\n')).toStdString();
        // Its own background, whichever window opened it (not the address-label dialog's cyan).
        EXPECT_NE(imp->grab().toImage().pixelColor(3, 3).name().toStdString(), QColor(128, 255, 255).name().toStdString());
        EXPECT_EQ(imp->findChild<QWidget *>(QStringLiteral("PanelEtiquetaUsuario"))->isEnabled(), c.usuario);
        if (!c.usuario)
            return;
        EXPECT_EQ(texto("NumFilas"), std::to_string(diseno.geometria.filas));
        EXPECT_EQ(texto("NumCol"), std::to_string(diseno.geometria.columnas));
        EXPECT_EQ(texto("PrimeraFila"), diseno.geometria.primeraFila.toStdString());
        EXPECT_EQ(texto("UltimaFila"), diseno.geometria.ultimaFila.toStdString());
        EXPECT_EQ(imp->findChild<QWidget *>(QStringLiteral("OrdenarQso"))->isVisible(),
                  c.clase == ClaseEtiqueta::VariosQso);
        const QStringList enPanel =
            pantalla::revisa(imp, QStringLiteral("imetiqsl-usuario-") + etiquetas::descripcion(c.clase).nombre);
        EXPECT_TRUE(enPanel.isEmpty()) << enPanel.join(QLatin1Char('\n')).toStdString();

        auto *disenar = imp->findChild<QPushButton *>(QString::fromUtf8("DiseñarEtiqueta"));
        ASSERT_TRUE(disenar->isEnabled());
        QString abierto;
        EXPECT_TRUE(conDisenador(disenar, [&](etiquetas::DisenadorEtiquetas *d) {
            abierto = d->objectName();
            // Opened from here too with its fixed border.
            const QStringList bordeDisenador = pantalla::faltasDeBordeFijo(d);
            EXPECT_TRUE(bordeDisenador.isEmpty()) << bordeDisenador.join(QLatin1Char('\n')).toStdString();
            d->findChild<QPushButton *>(QStringLiteral("Cerrar"))->click();
        }));
        EXPECT_EQ(abierto.toStdString(), etiquetas::descripcion(c.clase).nombre.toStdString());
        EXPECT_EQ(texto("NombreEtiqueta"), activa.toStdString());

        QFile::remove(pdf);
        imprimeEn(pdf, etiquetas::enTwips(diseno.geometria));
        ui::borraAvisos();
        pantalla::clicReal(imp->findChild<QPushButton *>(QStringLiteral("Imprimir")));
        for (const ui::Aviso &a : ui::avisosMostrados())
            ADD_FAILURE() << "Imprimir dice: " << a.texto.toStdString();
        ASSERT_TRUE(imp->findChild<QWidget *>(QStringLiteral("PanelSalidaPagina"))->isVisible());
        // The page is drawn at full size: its view scrolls over it.
        pruebas::OpcionesRevision o;
        o.sinBarras = false;
        const QStringList faltas =
            pantalla::revisa(imp, QStringLiteral("imetiqsl-vista-") + etiquetas::descripcion(c.clase).nombre, o);
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
        pantalla::clicReal(imp->findChild<QPushButton *>(QStringLiteral("ImprimirUsuario")));
        pantalla::clicReal(imp->findChild<QPushButton *>(QStringLiteral("CerrarPaginas")));
        QString error;
        EXPECT_FALSE(palabrasImpresas(pdf, &error).empty()) << error.toStdString();
    }
};

// The layouts of the three kinds as stored: name, rows, columns and row options.
std::string disenosGuardados(db::Database &libro)
{
    QStringList filas;
    for (ClaseEtiqueta c : etiquetas::clases()) {
        const QString &tabla = etiquetas::tablas(c).tablaEtiquetas;
        for (const QVariantList &f : libro.rows(QStringLiteral("SELECT Etiqueta, Filas, Columnas, PrimeraFila, UltimaFila "
                                                                "FROM %1 ORDER BY rowid")
                                                     .arg(tabla)))
            filas << QStringLiteral("%1: %2 %3x%4 %5/%6")
                         .arg(tabla, f[0].toString(), f[1].toString(), f[2].toString(), f[3].toString(), f[4].toString());
    }
    return filas.join(QLatin1Char('\n')).toStdString();
}

struct Caso {
    ClaseEtiqueta clase;
    const char *parametro;   // the menu option's
};

TEST_F(Etiquetas, LasEtiquetasDeFabricaCabenEnPantallaYEnPapel)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString capturas = QString::fromLocal8Bit(qgetenv("KZ40_CAPTURAS"));
    arranca();
    QTemporaryDir tmp;
    const Caso casos[] = {{ClaseEtiqueta::Qsl, "QSL"}, {ClaseEtiqueta::VariosQso, "QSL"},
                          {ClaseEtiqueta::Direcciones, "DIRECCIONES"}};
    for (const Caso &c : casos) {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        etiquetas::AlmacenEtiquetas almacen(libro, c.clase);
        const QStringList disenos = almacen.lista();
        ASSERT_FALSE(disenos.isEmpty());
        EXPECT_TRUE(conModalDelMenu(QStringLiteral("imetiqsl"), QLatin1String(c.parametro), [&](QWidget *imp) {
            imp->findChild<QPushButton *>(QStringLiteral("Picture1"))->click();   // USUARIO
            if (c.clase == ClaseEtiqueta::VariosQso)
                imp->findChild<QRadioButton *>(QStringLiteral("VariosQsoEtiqueta"))->click();
            // The note printed as long as note 1's sample.
            if (c.clase != ClaseEtiqueta::Direcciones)
                imp->findChild<QLineEdit *>(QStringLiteral("NotaQsl"))->setText(etiquetas::kNota1Cargada);
            for (const QString &nombre : disenos) {
                SCOPED_TRACE(nombre.toStdString());
                const QString fichero = nombreFichero(nombre);
                auto *disenar = imp->findChild<QPushButton *>(QString::fromUtf8("DiseñarEtiqueta"));
                ASSERT_TRUE(disenar->isEnabled());
                QStringList faltas;
                EXPECT_TRUE(conDisenador(disenar, [&](etiquetas::DisenadorEtiquetas *d) {
                    d->findChild<QPushButton *>(QStringLiteral("Abrir"))->click();
                    auto *lista = d->findChild<QListWidget *>(QStringLiteral("ListaEtiquetas"));
                    const QList<QListWidgetItem *> fila = lista->findItems(nombre, Qt::MatchExactly);
                    if (fila.isEmpty()) {
                        faltas << QStringLiteral("no está en la lista");
                    } else {
                        lista->setCurrentItem(fila.front());
                        d->findChild<QPushButton *>(QStringLiteral("AceptarEtiqueta"))->click();
                    }
                    faltas << pantalla::revisa(d, d->objectName() + QLatin1Char('-') + fichero);
                    faltas << faltasEnPantalla(d);
                    d->findChild<QPushButton *>(QStringLiteral("Cerrar"))->click();
                }));
                EXPECT_TRUE(faltas.isEmpty()) << "en pantalla:\n" << faltas.join(QLatin1Char('\n')).toStdString();

                // The layout opened is the active one: the dialog prints it.
                EXPECT_EQ(imp->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text().toStdString(),
                          nombre.toStdString());
                const etiquetas::DisenoEtiqueta diseno = *almacen.lee(nombre);
                const etiquetas::GeometriaTwips g = etiquetas::enTwips(diseno.geometria);
                const QString pdf = tmp.filePath(fichero + QStringLiteral(".pdf"));
                imprimeEn(pdf, g);
                imp->findChild<QPushButton *>(QStringLiteral("Imprimir"))->click();
                imp->findChild<QPushButton *>(QStringLiteral("ImprimirUsuario"))->click();
                imp->findChild<QPushButton *>(QStringLiteral("CerrarPaginas"))->click();
                ASSERT_TRUE(QFileInfo::exists(pdf));
                QString error;
                const std::vector<Palabra> palabras = palabrasImpresas(pdf, &error);
                ASSERT_TRUE(error.isEmpty()) << error.toStdString();
                EXPECT_FALSE(palabras.empty());
                std::vector<QRectF> cajas;
                QStringList textos;
                for (const Palabra &p : palabras) {
                    cajas.push_back(p.caja);
                    textos << p.texto;
                }
                // The labels of the sheet, in points.
                std::vector<QRectF> etiquetasHoja;
                for (int f = 0; f < diseno.geometria.filas; ++f)
                    for (int col = 0; col < diseno.geometria.columnas; ++col)
                        etiquetasHoja.push_back(QRectF((g.margenIzquierdo + col * g.anchoEtiqueta) / 20,
                                                       (g.margenSuperior + f * g.altoEtiqueta) / 20,
                                                       g.anchoEtiqueta / 20, g.altoEtiqueta / 20));
                const QStringList enPapelFaltas = faltasDeColocacion(cajas, textos, etiquetasHoja, 0.05);
                EXPECT_TRUE(enPapelFaltas.isEmpty())
                    << "en papel:\n" << enPapelFaltas.join(QLatin1Char('\n')).toStdString();
                if (!capturas.isEmpty() && !pdftoppm.isEmpty())
                    QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                                 QStringLiteral("-singlefile"), pdf,
                                                 QDir(capturas).filePath(QStringLiteral("papel-") + fichero)});
            }
            imp->findChild<QPushButton *>(QStringLiteral("Salir"))->click();
        }));
    }
}

// Whatever way the options took, the panel shows the active layout of the
// kind chosen, the designer opened is that kind's, the queue prints with it,
// and leaving stores into that layout what it showed: no layout of another
// kind changes, not even one of the same name.
TEST_F(Etiquetas, LaEtiquetaDeUsuarioEsLaDeLaClaseElegidaPorCualquierCamino)
{
    arranca();
    {
        // A one-QSO layout named as the active several-QSO one, of another size.
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        etiquetas::AlmacenEtiquetas uno(libro, ClaseEtiqueta::Qsl);
        const QString activa = uno.activa();
        etiquetas::DisenoEtiqueta d = *uno.lee(activa);
        d.nombre = etiquetas::AlmacenEtiquetas(libro, ClaseEtiqueta::VariosQso).activa();
        d.geometria.filas = 4;
        d.geometria.columnas = 1;
        uno.crea(d);
        uno.activa(activa);
    }
    const std::string antes = [this] {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        return disenosGuardados(libro);
    }();
    const Camino caminos[] = {
        kUsuarioVariosUsuario,
        {"USUARIO, Varios", "QSL", {"Picture1", "VariosQsoEtiqueta"}, ClaseEtiqueta::VariosQso},
        {"Varios, USUARIO", "QSL", {"VariosQsoEtiqueta", "Picture1"}, ClaseEtiqueta::Qsl},
        {"USUARIO, Varios, Un QSO", "QSL", {"Picture1", "VariosQsoEtiqueta", "UnQsoEtiqueta"}, ClaseEtiqueta::Qsl},
        {"USUARIO, Varios, formato 7, USUARIO", "QSL", {"Picture1", "VariosQsoEtiqueta", "Image7", "Picture1"},
         ClaseEtiqueta::Qsl},
        {"USUARIO, Varios, USUARIO, Varios", "QSL",
         {"Picture1", "VariosQsoEtiqueta", "Picture1", "VariosQsoEtiqueta"}, ClaseEtiqueta::VariosQso},
        {"USUARIO, Varios, formato 7, Un QSO", "QSL", {"Picture1", "VariosQsoEtiqueta", "Image7", "UnQsoEtiqueta"},
         ClaseEtiqueta::Qsl, false},
        kUsuarioDirecciones,
    };
    QTemporaryDir tmp;
    for (const Camino &c : caminos) {
        SCOPED_TRACE(c.nombre);
        // Each opens on format 1, as on a first use.
        db::Database::open(sesion.rutas.RutaLibro).execute(QStringLiteral("UPDATE Control SET NumFilas = 1, NumFilasDir = 1"));
        EXPECT_TRUE(conModalDelMenu(QStringLiteral("imetiqsl"), QLatin1String(c.parametro), [&](QWidget *w) {
            auto *imp = qobject_cast<etiquetas::imetiqsl *>(w);
            ASSERT_NE(imp, nullptr);
            revisaCamino(imp, c, tmp.filePath(QStringLiteral("camino.pdf")));
            imp->findChild<QPushButton *>(QStringLiteral("Salir"))->click();
        }));
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        EXPECT_EQ(disenosGuardados(libro), antes);
    }
}

// "Imprimir etiquetas almacenadas" with the user format and no layout to
// print with (no active layout, or an active name that names none) says so
// in one message, and the dialog stays as usable as before.
TEST_F(Etiquetas, ImprimirSinEtiquetaDeUsuarioLoDice)
{
    struct Caso {
        const char *parametro;
        ClaseEtiqueta clase;
        std::vector<const char *> clics;
        const char *activa;
        const char *mensaje;
    };
    const char *sinActiva = "No hay ninguna etiqueta de usuario activa que imprimir: elija una con 'Seleccionar "
                            "Etiqueta' o créela en 'Ir a Diseño Etiqueta'.";
    const Caso casos[] = {
        {"QSL", ClaseEtiqueta::Qsl, {"Picture1"}, "", sinActiva},
        {"QSL", ClaseEtiqueta::VariosQso, {"Picture1", "VariosQsoEtiqueta"}, "Borrada",
         "La etiqueta de usuario 'Borrada' no está guardada: elija otra con 'Seleccionar Etiqueta' o créela en 'Ir a "
         "Diseño Etiqueta'."},
        {"DIRECCIONES", ClaseEtiqueta::Direcciones, {"Picture1"}, "", sinActiva},
    };
    arranca();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.activa);
        const QString control = etiquetas::tablas(c.clase).tablaControl;
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        const QString antes = etiquetas::AlmacenEtiquetas(libro, c.clase).activa();
        libro.execute(QStringLiteral("UPDATE %1 SET EtiquetaActiva = ?").arg(control), {QString::fromUtf8(c.activa)});
        EXPECT_TRUE(conModalDelMenu(QStringLiteral("imetiqsl"), QLatin1String(c.parametro), [&](QWidget *imp) {
            for (const char *nombre : c.clics)
                pantalla::clicReal(imp->findChild<QAbstractButton *>(QLatin1String(nombre)));
            ui::borraAvisos();
            pantalla::clicReal(imp->findChild<QPushButton *>(QStringLiteral("Imprimir")));
            QStringList vistos;
            for (const ui::Aviso &a : ui::avisosMostrados())
                vistos << a.titulo + QStringLiteral(": ") + a.texto;
            EXPECT_EQ(vistos.join(QLatin1Char('\n')).toStdString(), "VERIFICAR: " + std::string(c.mensaje));
            EXPECT_FALSE(imp->findChild<QWidget *>(QStringLiteral("PanelSalidaPagina"))->isVisible());
            EXPECT_TRUE(imp->findChild<QWidget *>(QStringLiteral("Frame3D1"))->isVisible());
            EXPECT_TRUE(imp->findChild<QPushButton *>(QStringLiteral("Imprimir"))->isEnabled());
            EXPECT_TRUE(imp->findChild<QPushButton *>(QString::fromUtf8("DiseñarEtiqueta"))->isEnabled());
            imp->findChild<QPushButton *>(QStringLiteral("Salir"))->click();
        }));
        libro.execute(QStringLiteral("UPDATE %1 SET EtiquetaActiva = ?").arg(control), {antes});
    }
}

// "Imprimir etiquetas almacenadas" with the sheet's first row barred and the
// print starting at row 1, or its last row barred and the start in it, is
// refused before anything is done, whichever way the button is pressed and
// whatever the format: one message, the focus on the start row, the row
// option as the operator left it, the listing of the last run untouched and
// no preview. A start row typed and left as 1 still means the first row.
TEST_F(Etiquetas, LaFilaQueNoSeImprimeSeRechazaAntesDeImprimir)
{
    struct Caso {
        const char *nombre;
        const char *formato;        // the format's button
        const char *primera;        // "Imprimir en primera fila" as stored, or as the layout has it
        const char *ultima;
        bool enUltima;              // the start row typed as the sheet's last and left with Enter (else the "1" shown)
        const char *escribePrimera; // typed into "Imprimir en primera fila", which keeps the focus
        bool teclado;               // Alt+I instead of a click
        const char *mensaje;
    };
    const char *primera = "ERROR EN FILA DE IMPRESIÓN: Ha optado por 'NO imprimir en primera fila'";
    const char *ultima = "ERROR EN FILA DE IMPRESIÓN: Ha optado por 'NO imprimir en última fila'";
    const Caso casos[] = {
        {"formato 1, NO guardado", "Image1", "NO", "SI", false, nullptr, false, primera},
        {"formato 1, NO tecleado", "Image1", "SI", "SI", false, "no", false, primera},
        {"formato 1, NO tecleado, Alt+I", "Image1", "SI", "SI", false, "no", true, primera},
        {"formato 7, NO guardado, Alt+I", "Image7", "NO", "SI", false, nullptr, true, primera},
        {"usuario, NO en la etiqueta", "Picture1", "NO", "SI", false, nullptr, false, primera},
        {"formato 1, última NO, en la última", "Image1", "SI", "NO", true, nullptr, false, ultima},
        {"usuario, última NO, en la última", "Picture1", "SI", "NO", true, nullptr, true, ultima},
    };
    arranca();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const bool usuario = QLatin1String(c.formato) == QLatin1String("Picture1");
        {
            db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
            libro.execute(QStringLiteral("UPDATE Control SET NumFilas = 1, PrimeraFila = ?, UltimaFila = ?"),
                          {QLatin1String(c.primera), QLatin1String(c.ultima)});
            const QString activa = etiquetas::AlmacenEtiquetas(libro, ClaseEtiqueta::Qsl).activa();
            libro.execute(QStringLiteral("UPDATE EtiquetasUsuario SET PrimeraFila = ?, UltimaFila = ? WHERE Etiqueta = ?"),
                          {QLatin1String(c.primera), QLatin1String(c.ultima), activa});
            // What the last run left for the report.
            libro.execute(QStringLiteral("DELETE FROM ListadoEtiquetasQsl"));
            libro.execute(QStringLiteral("INSERT INTO ListadoEtiquetasQsl (DatoQso) VALUES ('ANTERIOR')"));
        }
        EXPECT_TRUE(conModalDelMenu(QStringLiteral("imetiqsl"), QStringLiteral("QSL"), [&](QWidget *imp) {
            const auto caja = [imp](const char *n) { return imp->findChild<QLineEdit *>(QLatin1String(n)); };
            pantalla::clicReal(imp->findChild<QAbstractButton *>(QLatin1String(c.formato)));
            if (usuario)
                ASSERT_EQ(caja("PrimeraFila")->text().toStdString(), c.primera);
            if (c.enUltima) {
                const QString filas = imp->findChild<QLabel *>(QStringLiteral("NumFilas"))->text();
                pantalla::clicReal(caja("FilaInicial"));
                pantalla::teclaReal(QStringLiteral("ctrl+a"));
                pantalla::escribeReal(filas);
                pantalla::teclaReal(QStringLiteral("Return"));
            }
            if (c.escribePrimera) {
                pantalla::clicReal(caja("PrimeraFila"));
                pantalla::teclaReal(QStringLiteral("ctrl+a"));
                pantalla::escribeReal(QLatin1String(c.escribePrimera));
            }
            const QString filaAntes = caja("FilaInicial")->text();
            const QString primeraAntes = caja("PrimeraFila")->text();
            ui::borraAvisos();
            if (c.teclado)
                pantalla::teclaReal(QStringLiteral("alt+i"));
            else
                pantalla::clicReal(imp->findChild<QPushButton *>(QStringLiteral("Imprimir")));
            QStringList vistos;
            for (const ui::Aviso &a : ui::avisosMostrados())
                vistos << a.titulo + QStringLiteral(": ") + a.texto;
            EXPECT_EQ(vistos.join(QLatin1Char('\n')).toStdString(), c.mensaje);
            for (const ui::Aviso &a : ui::avisosMostrados())
                EXPECT_EQ(a.icono, ui::Icono::Error);
            EXPECT_EQ(QApplication::focusWidget(), caja("FilaInicial"))
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "(nada)");
            EXPECT_EQ(caja("PrimeraFila")->text().toStdString(), primeraAntes.toStdString());
            EXPECT_EQ(caja("FilaInicial")->text().toStdString(), filaAntes.toStdString());
            // No run: the preview is not shown and the listing is the last run's.
            EXPECT_FALSE(imp->findChild<QWidget *>(QStringLiteral("PanelSalidaPagina"))->isVisible());
            for (QWidget *w : QApplication::topLevelWidgets())
                EXPECT_FALSE(w->isVisible() && w != imp && w != menu.get())
                    << "abierta: " << w->metaObject()->className() << " " << w->windowTitle().toStdString();
            db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
            EXPECT_EQ(libro.scalar(QStringLiteral("SELECT group_concat(DatoQso) FROM ListadoEtiquetasQsl"))
                          .toString()
                          .toStdString(),
                      "ANTERIOR");
            EXPECT_TRUE(imp->findChild<QPushButton *>(QStringLiteral("Imprimir"))->isEnabled());
            EXPECT_TRUE(imp->findChild<QPushButton *>(QStringLiteral("Salir"))->isEnabled());
            imp->findChild<QPushButton *>(QStringLiteral("Salir"))->click();
        }));
    }
    // The start row typed as 1 and left: the first row is printed after all.
    db::Database::open(sesion.rutas.RutaLibro)
        .execute(QStringLiteral("UPDATE Control SET NumFilas = 1, PrimeraFila = 'NO', UltimaFila = 'SI'"));
    EXPECT_TRUE(conModalDelMenu(QStringLiteral("imetiqsl"), QStringLiteral("QSL"), [&](QWidget *imp) {
        auto *fila = imp->findChild<QLineEdit *>(QStringLiteral("FilaInicial"));
        pantalla::clicReal(fila);
        pantalla::teclaReal(QStringLiteral("ctrl+a"));
        pantalla::escribeReal(QStringLiteral("1"));
        pantalla::teclaReal(QStringLiteral("Return"));
        EXPECT_EQ(imp->findChild<QLineEdit *>(QStringLiteral("PrimeraFila"))->text().toStdString(), "SI");
        imp->findChild<QPushButton *>(QStringLiteral("Salir"))->click();
    }));
}

// A start row or column typed below 0 stays as typed, and so does the first-
// row option: the run on a predefined sheet then leaves no blank label before
// the first one, and with "Imprimir en primera fila" at NO still keeps the
// first row empty. 0 or nothing means the first row (the option turns to SI)
// or column; a lone "-" is refused like any text that is no number. What was
// left in the boxes is what Cancelar stores. The report opens at the
// screen's top-left corner with the dialog's size.
TEST_F(Etiquetas, UnInicioNegativoSeQuedaComoSeEscribio)
{
    struct Caso {
        const char *nombre;
        const char *caja;       // the box typed into and left with Enter
        const char *escrito;
        const char *primera;    // "Imprimir en primera fila" before
        const char *fila;       // the two start boxes and the option afterwards
        const char *col;
        const char *primeraDespues;
        const char *listado;    // the listing of Imprimir: "." blank, "L" label; null: refused
        const char *aviso;      // the message on leaving, with its title
    };
    const Caso casos[] = {
        {"fila -3, primera NO", "FilaInicial", "-3", "NO", "-3", "1", "NO", "..LLLLL", nullptr},
        {"fila -9, primera SI", "FilaInicial", "-9", "SI", "-9", "1", "SI", "LLLLL", nullptr},
        {"fila 0, primera NO", "FilaInicial", "0", "NO", "1", "1", "SI", "LLLLL", nullptr},
        {"fila vacía, primera NO", "FilaInicial", "", "NO", "1", "1", "SI", "LLLLL", nullptr},
        {"columna -2, fila 1", "ColInicial", "-2", "SI", "1", "-2", "SI", "LLLLL", nullptr},
        {"columna 0", "ColInicial", "0", "NO", "1", "1", "NO", nullptr, nullptr},
        {"un guion solo", "FilaInicial", "-", "NO", "-", "1", "NO", nullptr,
         "VERIFICAR NUMERO : Error en FORMATO NUMERICO"},
    };
    arranca();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        db::Database::open(sesion.rutas.RutaLibro)
            .execute(QStringLiteral("UPDATE Control SET NumFilas = 1, PrimeraFila = ?, UltimaFila = 'SI'"),
                     {QLatin1String(c.primera)});
        EXPECT_TRUE(conModalDelMenu(QStringLiteral("imetiqsl"), QStringLiteral("QSL"), [&](QWidget *imp) {
            const auto caja = [imp](const char *n) { return imp->findChild<QLineEdit *>(QLatin1String(n)); };
            ui::borraAvisos();
            pantalla::clicReal(caja(c.caja));
            pantalla::teclaReal(QStringLiteral("ctrl+a"));
            pantalla::teclaReal(QStringLiteral("BackSpace"));
            if (*c.escrito)
                pantalla::escribeReal(QLatin1String(c.escrito));
            pantalla::teclaReal(QStringLiteral("Return"));
            QStringList vistos;
            for (const ui::Aviso &a : ui::avisosMostrados()) {
                vistos << a.titulo + QStringLiteral(": ") + a.texto;
                EXPECT_EQ(a.icono, ui::Icono::Pregunta);
            }
            EXPECT_EQ(vistos.join(QLatin1Char('\n')).toStdString(), c.aviso ? c.aviso : "");
            EXPECT_EQ(caja("FilaInicial")->text().toStdString(), c.fila);
            EXPECT_EQ(caja("ColInicial")->text().toStdString(), c.col);
            EXPECT_EQ(caja("PrimeraFila")->text().toStdString(), c.primeraDespues);
            if (c.aviso) {
                // Refused: the focus stays in the box until it holds a number.
                EXPECT_EQ(QApplication::focusWidget(), caja(c.caja));
                pantalla::teclaReal(QStringLiteral("ctrl+a"));
                pantalla::escribeReal(QStringLiteral("2"));
                pantalla::teclaReal(QStringLiteral("Return"));
            }
            if (c.listado) {
                ui::borraAvisos();
                pantalla::clicReal(imp->findChild<QPushButton *>(QStringLiteral("Imprimir")));
                for (const ui::Aviso &a : ui::avisosMostrados())
                    ADD_FAILURE() << "Imprimir dice: " << a.texto.toStdString();
                QPointer<informes::VistaPreviaInforme> vista;
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return (vista = compuesto::ventanaVisible<informes::VistaPreviaInforme>()); }, 5000));
                db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
                QString listado;
                for (const QVariantList &f :
                     libro.rows(QStringLiteral("SELECT DatoQso FROM ListadoEtiquetasQsl ORDER BY rowid")))
                    listado += f[0].isNull() ? QLatin1Char('.') : QLatin1Char('L');
                EXPECT_EQ(listado.toStdString(), c.listado);
                if (vista) {
                    const QRect pantallaLibre = imp->screen()->availableGeometry();
                    EXPECT_EQ(vista->size(), imp->size());
                    EXPECT_LE(vista->frameGeometry().left() - pantallaLibre.left(), 10);
                    EXPECT_LE(vista->frameGeometry().top() - pantallaLibre.top(), 10);
                    vista->close();
                    (void)QTest::qWaitFor([&] { return !vista; }, 5000);
                }
            }
            const QString fila = caja("FilaInicial")->text(), col = caja("ColInicial")->text();
            const QString primera = caja("PrimeraFila")->text();
            imp->findChild<QPushButton *>(QStringLiteral("Salir"))->click();
            const auto guardados = db::Database::open(sesion.rutas.RutaLibro)
                                       .rows(QStringLiteral("SELECT FilaInicial, ColInicial, PrimeraFila FROM Control"));
            ASSERT_FALSE(guardados.empty());
            const QVariantList &guardado = guardados.front();
            EXPECT_EQ(guardado.value(0).toString(), fila);
            EXPECT_EQ(guardado.value(1).toString(), col);
            EXPECT_EQ(guardado.value(2).toString(), primera);
        }));
    }
}

// Every way to the label printing dialog gives it the designers: the menu's
// two options, the label print of the QSL dialog over the log book's list,
// and the print of the address-label dialog (F10) of the log book, nets and
// stations windows. On each, the panel and the print are those of the kind
// printed, as through the menu.
TEST_F(Etiquetas, CadaCaminoAlDialogoOfreceElDisenador)
{
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Operador, "
                                     "Banda, Modo, RsEnviado, RsRecibido) VALUES (1, ?, '10:20', 'EA4ABC', 'PEPE', '14', "
                                     "'SSB', '59', '59')"),
                      {QDateTime(QDate(2026, 12, 1), QTime(0, 0))});
        libro.execute(QStringLiteral("UPDATE Control SET UltimoQso = 1, OpcionQsl = 3"));
        db::Database::open(sesion.rutas.estaciones())
            .execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, Direccion, Codigo_Postal, Provincia, "
                                    "Pais) VALUES ('EA4ABC', 'PEPE', 'C/ SOL 1', '28001-MADRID', 'MADRID', 'ESPAÑA')"));
    }
    arranca();
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("camino.pdf"));
    const auto revisa = [&](const Camino &c) {
        return [&, c](etiquetas::imetiqsl *imp) {
            revisaCamino(imp, c, pdf);
            imp->findChild<QPushButton *>(QStringLiteral("Salir"))->click();
        };
    };
    // The address-label dialog over `ventana`, opened by F10: the card stored, then printed.
    const auto porDireccion = [&](QWidget *ventana) {
        bool visto = false;
        EXPECT_TRUE(compuesto::conModal(ventana, [] { teclaAlFoco(Qt::Key_F10); }, [&](QWidget *d) {
            pruebas::esperaVentanaQuieta(d);
            EXPECT_EQ(d->objectName().toStdString(), "Imetidir");
            const QStringList faltas = pantalla::revisa(d, QStringLiteral("Imetidir")) + pantalla::faltasDeBordeFijo(d);
            EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
            QTest::keyClick(d, Qt::Key_F12);
            visto = conImetiqsl(d, [d] { d->findChild<QPushButton *>(QStringLiteral("Imprimir"))->click(); },
                                revisa(kUsuarioDirecciones));
            QTest::keyClick(d, Qt::Key_Escape);
        }));
        EXPECT_TRUE(visto);
    };

    {
        SCOPED_TRACE("menú, Imprimir ETIQUETAS QSL");
        EXPECT_TRUE(conModalDelMenu(QStringLiteral("imetiqsl"), QStringLiteral("QSL"), [&](QWidget *w) {
            revisa(kUsuarioVariosUsuario)(qobject_cast<etiquetas::imetiqsl *>(w));
        }));
    }
    {
        SCOPED_TRACE("menú, Imprimir DIRECCIONES");
        EXPECT_TRUE(conModalDelMenu(QStringLiteral("imetiqsl"), QStringLiteral("DIRECCIONES"), [&](QWidget *w) {
            revisa(kUsuarioDirecciones)(qobject_cast<etiquetas::imetiqsl *>(w));
        }));
    }
    {
        SCOPED_TRACE("diálogo QSL del Libro de Guardia");
        auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
        ASSERT_NE(libro, nullptr);
        teclaAlFoco(Qt::Key_F2);
        teclaAlFoco(Qt::Key_F12);
        bool visto = false;
        EXPECT_TRUE(conQslDeLaLista<qsl::FTipoQsl>(libro, 0, [&](qsl::FTipoQsl *d) {
            pruebas::esperaVentanaQuieta(d);
            EXPECT_EQ(d->opcion(), 3);
            QTest::keyClick(d, Qt::Key_F12);   // Almacenar
            visto = conImetiqsl(d, [d] { d->imprimir()->click(); }, revisa(kUsuarioVariosUsuario));
            QTest::keyClick(d, Qt::Key_Escape);
        }));
        EXPECT_TRUE(visto);
        libro->close();
        QApplication::processEvents();
    }
    {
        SCOPED_TRACE("Etiqueta (F10) del Libro de Guardia");
        auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
        ASSERT_NE(libro, nullptr);
        teclaAlFoco(Qt::Key_F2);
        escribeAlFoco(QStringLiteral("EA4ABC"));
        teclaAlFoco(Qt::Key_F12);
        ASSERT_TRUE(libro->controles().direccion->isEnabled());
        porDireccion(libro);
        libro->close();
        QApplication::processEvents();
    }
    {
        SCOPED_TRACE("Etiqueta (F10) de la ventana de ruedas");
        auto *ruedas = qobject_cast<nets::FQsos *>(abreDelMenu(QStringLiteral("FQsos")));
        ASSERT_NE(ruedas, nullptr);
        escribeAlFoco(QStringLiteral("EA4ABC"));
        teclaAlFoco(Qt::Key_Return);
        teclaAlFoco(Qt::Key_F12);
        teclaAlFoco(Qt::Key_Up);
        ASSERT_TRUE(ruedas->controles().direccion->isEnabled());
        porDireccion(ruedas);
        ruedas->close();
        QApplication::processEvents();
    }
    {
        SCOPED_TRACE("Etiqueta (F10) de la ventana de estaciones");
        auto *estaciones = qobject_cast<stations::FEstaciones *>(abreDelMenu(QStringLiteral("FEstaciones")));
        ASSERT_NE(estaciones, nullptr);
        teclaAlFoco(Qt::Key_F2);
        escribeAlFoco(QStringLiteral("EA4ABC"));
        teclaAlFoco(Qt::Key_F12);
        ASSERT_TRUE(estaciones->boton(stations::FEstaciones::Direccion)->isEnabled());
        porDireccion(estaciones);
        estaciones->close();
        QApplication::processEvents();
    }
}

} // namespace
